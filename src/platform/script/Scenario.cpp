/*
 * Turns the text of a script into a Scenario, and turns parsed conditions back into text.
 * parseScenario takes the text line by line, splitWords cuts a line into words, and a LineReader
 * hands those words out in order. readStepType picks the step kind from the leading words, and
 * that kind's own parse function reads the rest. Conditions have a table of their own,
 * kConditions, which readCondition searches by keyword. Wrong input anywhere below parseScenario
 * ends in fail, whose LineError unwinds to parseScenario, where file and line number are put in
 * front. The expected numbers of conditions are checked here but mostly kept as text.
 */
#include "platform/script/Scenario.h"

#include "platform/script/ScenarioSteps.h"
#include "platform/script/detail/LineReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace furrow {

namespace detail {

// Does not return: it throws a LineError, which parseScenario catches. readCondition relies on
// this by ending on a call to it with no return statement.
void fail(std::string message) {
    throw LineError(message);
}

// The whole text has to be the number: "12" passes, while "12x" stops at the x and is refused, as
// is "+5", since from_chars takes no plus sign. A refused text may still have changed `out`: "2.5"
// returns false but leaves 2 there.
bool parseInt(std::string_view text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// from_chars also reads "inf" and "nan" as floats, hence the isfinite test at the end. A number
// too large for a float, such as 1e99, is already refused through `ec`.
bool parseFloat(std::string_view text, float& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Looks at each part of a value between spaces and commas, so that one bad component is found
// inside a vector: "0 inf 2" fails on its second part. Parts that are not numbers pass, because
// the value may just as well be a name or a path.
void refuseNonFinite(std::string_view value) {
    std::size_t at = 0;
    while ((at = value.find_first_not_of(" ,", at)) != std::string_view::npos) {
        // With no separator left, find_first_of gives npos, which min turns into the end of the
        // value.
        const std::size_t end = std::min(value.find_first_of(" ,", at), value.size());
        const std::string word(value.substr(at, end - at));
        char* stop = nullptr;
        const double number = std::strtod(word.c_str(), &stop);
        // strtod has to use up the whole part for it to count as a number: "inf" is refused, but
        // "info" is an ordinary word because reading stops before the o. An overflow such as 1e999
        // comes back as infinity and is refused too.
        if (stop == word.c_str() + word.size() && !std::isfinite(number)) {
            fail(fmt::format("numbers are finite, found \"{}\"", word));
        }
        at = end;
    }
}

// The two lists run in parallel: quoted[i] tells whether words[i] stood in quotes. They must have
// the same length, since nextIs uses one index for both.
LineReader::LineReader(std::vector<std::string> words, std::vector<bool> quoted)
    : words_(std::move(words))
    , quoted_(std::move(quoted)) {}

// Peeks without moving on. A quoted word never matches, which lets a script use a keyword as plain
// text by quoting it. Looking past the last word is allowed and gives false.
bool LineReader::nextIs(std::string_view word, std::size_t ahead) const noexcept {
    const std::size_t at = next_ + ahead;
    return at < words_.size() && !quoted_[at] && words_[at] == word;
}

// Takes the next word whether quoted or not and moves past it. `what` is used in the message
// alone, to say which word the line lacks.
std::string LineReader::word(std::string_view what) {
    if (done()) {
        fail(fmt::format("missing {}", what));
    }
    return words_[next_++];
}

// Unlike word, this insists on one unquoted word, and moves on only once it has matched.
void LineReader::keyword(std::string_view expected) {
    if (!nextIs(expected)) {
        fail(done() ? fmt::format("missing \"{}\"", expected)
                    : fmt::format("expected \"{}\", found \"{}\"", expected, words_[next_]));
    }
    ++next_;
}

// A quoted number is accepted as well, because word does not look at the quotes.
float LineReader::number(std::string_view what) {
    const std::string text = word(what);
    float value = 0;
    if (!parseFloat(text, value)) {
        fail(fmt::format("{} must be a number, found \"{}\"", what, text));
    }
    return value;
}

// Both limits are allowed values. Two comparisons are enough, since parseFloat has already refused
// NaN, which would slip through both.
float LineReader::duration(std::string_view what) {
    const float value = number(what);
    if (value < 0 || value > kLongestStepSeconds) {
        fail(fmt::format("{} lies between 0 and {:.0f} seconds, found {:g}", what, kLongestStepSeconds,
                         value));
    }
    return value;
}

// "2.0" is refused here although it is whole, because parseInt stops at the point.
int LineReader::integer(std::string_view what) {
    const std::string text = word(what);
    int value = 0;
    if (!parseInt(text, value)) {
        fail(fmt::format("{} must be a whole number, found \"{}\"", what, text));
    }
    return value;
}

// parseScenario calls this after the step's parse function, so words which that function did not
// take become an error instead of being ignored.
void LineReader::end() {
    if (!done()) {
        fail(fmt::format("unexpected \"{}\" at the end of the line", words_[next_]));
    }
}

} // namespace detail

namespace {

using detail::fail;
using detail::LineReader;
using detail::parseFloat;
using detail::parseInt;

// Read in both directions: readComparison looks up the text, comparisonText the enum entry. Whole
// words are compared, so "<" standing before "<=" does not shadow it.
constexpr std::pair<std::string_view, Comparison> kComparisons[] = {
    {"=", Comparison::Equal},        {"!=", Comparison::NotEqual}, {"<", Comparison::Less},
    {"<=", Comparison::LessOrEqual}, {">", Comparison::Greater},   {">=", Comparison::GreaterOrEqual},
};

/// An optional comparison operator before the expected value.
void readComparison(LineReader& in, Condition& condition) {
    // The operator must be a word of its own. In ">= 5" it is found, whereas ">=5" matches no
    // entry and is left to be read as the value. When nothing matches, no word is taken and the
    // condition's comparison stays as it was.
    for (const auto& [text, comparison] : kComparisons) {
        if (in.nextIs(text)) {
            in.keyword(text);
            condition.comparison = comparison;
            return;
        }
    }
}

/// An optional comparison and a number: "3", ">= 2.5".
void readCompared(LineReader& in, Condition& condition, std::string_view what) {
    // The operator has to be read before the number. The parsed number is thrown away: parsing
    // only proves that the text is one, and the condition keeps the text as the script wrote it.
    readComparison(in, condition);
    condition.value = in.word(what);
    float unused = 0;
    if (!parseFloat(condition.value, unused)) {
        fail(fmt::format("{} must be a number, found \"{}\"", what, condition.value));
    }
}

/// "contains" next: read it.
bool readContains(LineReader& in) {
    // Quotes make the difference: log contains Saved searches for a part of a line, while log
    // "contains" asks for a line that reads exactly that.
    if (!in.nextIs("contains")) {
        return false;
    }
    in.keyword("contains");
    return true;
}

// The conditions a script can wait for or expect, in the order of the reference. The reference
// lines give the syntax, padded to the 33rd column, then the meaning.
constexpr ConditionType kConditions[] = {
    {.keyword = "active",
     .reference = "active PATH                     the object is active in the hierarchy",
     .parse =
         [](LineReader& in, Condition& condition) {
             condition.kind = ConditionKind::Active;
             condition.path = in.word("the object's path");
         }},
    {.keyword = "inactive",
     .reference = "inactive PATH                   the object is there but not active in the hierarchy",
     .parse =
         [](LineReader& in, Condition& condition) {
             condition.kind = ConditionKind::Inactive;
             condition.path = in.word("the object's path");
         }},
    {.keyword = "missing",
     .reference =
         "missing PATH                    no object is at the path (it was destroyed, or never made)",
     .parse =
         [](LineReader& in, Condition& condition) {
             condition.kind = ConditionKind::Missing;
             condition.path = in.word("the object's path");
         }},
    {.keyword = "field",
     .reference =
         "field PATH CLASS.FIELD VALUE    a component's declared field has this value (numbers within\n"
         "                                1e-4; vectors as \"x y z\"; references as the object's path)\n"
         "field PATH CLASS.FIELD OP N     ... compared with a number: OP is = != < <= > >= (= and != also\n"
         "                                take any value; the others a number field: int, float, enum)\n"
         "                                CLASS.FIELD.FIELD reads a field of what a reference field holds\n"
         "                                (`MeshRenderer.material.mainTextureOffset`)",
     .parse =
         [](LineReader& in, Condition& condition) {
             condition.kind = ConditionKind::Field;
             condition.path = in.word("the object's path");
             condition.member = in.word("Class.field");
             // Only the presence of a dot is checked, so longer chains such as
             // MeshRenderer.material.mainTextureOffset pass too. Whether the class and the field
             // exist is not looked up while parsing.
             if (condition.member.find('.') == std::string::npos) {
                 fail(fmt::format("write the field as Class.field, found \"{}\"", condition.member));
             }
             readComparison(in, condition);
             condition.value = in.word("the expected value");
             // Quoted values are checked as well, since a vector has to be quoted to be a single
             // word: "0 nan 1" is refused here.
             detail::refuseNonFinite(condition.value);
             float unused = 0;
             // = and != accept any text, but an order such as >= needs a number. A line ending in
             // ">= open" therefore fails when the script is parsed, not when it is played.
             if (condition.comparison != Comparison::Equal && condition.comparison != Comparison::NotEqual &&
                 !parseFloat(condition.value, unused)) {
                 fail(fmt::format("\"{}\" compares numbers, found \"{}\"",
                                  comparisonText(condition.comparison), condition.value));
             }
         }},
    {.keyword = "tag",
     .reference = "tag PATH TAG                    the object's tag",
     .parse =
         [](LineReader& in, Condition& condition) {
             condition.kind = ConditionKind::Tag;
             condition.path = in.word("the object's path");
             condition.value = in.word("the expected tag");
         }},
    {.keyword = "text",
     .reference = "text PATH TEXT                  the UI text label on the object reads TEXT",
     .parse =
         [](LineReader& in, Condition& condition) {
             condition.kind = ConditionKind::Text;
             condition.path = in.word("the object's path");
             condition.value = in.word("the expected text");
         }},
    {.keyword = "fill",
     .reference = "fill PATH AMOUNT                the UI image on the object is filled to AMOUNT",
     .parse =
         [](LineReader& in, Condition& condition) {
             condition.kind = ConditionKind::Fill;
             condition.path = in.word("the object's path");
             condition.value = in.word("the fill amount");
             float unused = 0;
             // The amount stays in the condition as text; this only makes sure that it reads as a
             // finite number.
             if (!parseFloat(condition.value, unused)) {
                 fail(fmt::format("the fill amount must be a number, found \"{}\"", condition.value));
             }
         }},
    {.keyword = "log",
     .reference =
         "log TEXT | log contains TEXT    a line logged so far is exactly TEXT (or contains it)\n"
         "log count [contains] TEXT [OP] N  the number of lines logged since the script began that are\n"
         "                                TEXT (or contain it): `log count \"Saved\" 0` says none was",
     .parse =
         [](LineReader& in, Condition& condition) {
             // Only the unquoted word starts a count; log "count" looks for a line that reads
             // count.
             if (in.nextIs("count")) {
                 in.keyword("count");
                 condition.kind = ConditionKind::LogCount;
                 condition.contains = readContains(in);
                 // The log text goes into member here, because value is needed for the number.
                 // From log count contains "Saved" >= 2 come contains = true, member = Saved,
                 // comparison = GreaterOrEqual and value = 2.
                 condition.member = in.word("the log line");
                 readCompared(in, condition, "the number of lines");
                 return;
             }
             // readContains takes the keyword from the line if it is there, so it has to run
             // before the text is read.
             condition.kind = readContains(in) ? ConditionKind::LogContains : ConditionKind::Log;
             condition.value = in.word("the log line");
         }},
    {.keyword = "scene",
     .reference = "scene NAME                      the active scene",
     .parse =
         [](LineReader& in, Condition& condition) {
             condition.kind = ConditionKind::Scene;
             condition.value = in.word("the scene name");
         }},
    {.keyword = "pref",
     .reference = "pref KEY VALUE                  the preference store holds the integer VALUE under KEY",
     .parse =
         [](LineReader& in, Condition& condition) {
             condition.kind = ConditionKind::Pref;
             // The key is kept in path, the field that holds an object's path in other conditions;
             // describeCondition prints it from there.
             condition.path = in.word("the preference key");
             condition.value = in.word("the expected value");
             int unused = 0;
             if (!parseInt(condition.value, unused)) {
                 fail(fmt::format("a preference holds a whole number, found \"{}\"", condition.value));
             }
         }},
    {.keyword = "param",
     .reference =
         "param PATH NAME [OP] VALUE      the animator's parameter: true/false (bools and triggers) or a\n"
         "                                number",
     .parse =
         [](LineReader& in, Condition& condition) {
             condition.kind = ConditionKind::Param;
             condition.path = in.word("the animator's object");
             condition.member = in.word("the parameter name");
             readComparison(in, condition);
             condition.value = in.word("the expected value");
             float number = 0;
             // true and false are recognised by their exact spelling. Every other value has to
             // parse as a number.
             const bool isBool = condition.value == "true" || condition.value == "false";
             if (!isBool && !parseFloat(condition.value, number)) {
                 fail(fmt::format("a parameter is true, false or a number, found \"{}\"", condition.value));
             }
             // Bools have no order, so = and != are the operators they may take: "> true" is
             // refused.
             if (isBool && condition.comparison != Comparison::Equal &&
                 condition.comparison != Comparison::NotEqual) {
                 fail(fmt::format("\"{}\" compares numbers, found \"{}\"",
                                  comparisonText(condition.comparison), condition.value));
             }
         }},
    {.keyword = "state",
     .reference = "state PATH NAME                 the animator's current state",
     .parse =
         [](LineReader& in, Condition& condition) {
             condition.kind = ConditionKind::State;
             condition.path = in.word("the animator's object");
             condition.value = in.word("the state name");
         }},
    {.keyword = "near",
     .reference =
         "near PATH X Y Z [distance D]    the object's world position lies within D (default 0.1) of the\n"
         "near PATH OTHER [distance D]    point, or of the other object's position",
     .parse =
         [](LineReader& in, Condition& condition) {
             condition.kind = ConditionKind::Near;
             condition.path = in.word("the object's path");
             const std::string first = in.word("a world point X Y Z or another object's path");
             float x = 0;
             // The first word decides between the two forms. An unquoted number begins a point,
             // and y and z must then follow; anything else is the other object's path. Quoting "3"
             // makes it the path of an object with that name.
             if (!in.lastQuoted() && parseFloat(first, x)) {
                 // Initialisers in braces are evaluated from left to right, which is what makes y
                 // be read before z. Arguments of an ordinary function call have no such order.
                 condition.point = {x, in.number("y"), in.number("z")};
             } else {
                 // A filled member marks the form with another object; describeCondition tells the
                 // two forms apart by it.
                 condition.member = first;
             }
             // Without the keyword the condition keeps the distance it was created with. Zero is
             // allowed.
             if (in.nextIs("distance")) {
                 in.keyword("distance");
                 condition.distance = in.number("the distance");
                 if (condition.distance < 0) {
                     fail("a distance cannot be negative");
                 }
             }
         }},
    {.keyword = "children",
     .reference = "children PATH [OP] N            the object's number of children (active or not)",
     .parse =
         [](LineReader& in, Condition& condition) {
             condition.kind = ConditionKind::Children;
             condition.path = in.word("the object's path");
             readCompared(in, condition, "the number of children");
         }},
    {.keyword = "tweens",
     .reference = "tweens [OP] N                   the number of live tweens (playing or paused)",
     .parse =
         [](LineReader& in, Condition& condition) {
             condition.kind = ConditionKind::Tweens;
             readCompared(in, condition, "the number of tweens");
         }},
    {.keyword = "timescale",
     .reference = "timescale [OP] N                the time scale",
     .parse =
         [](LineReader& in, Condition& condition) {
             condition.kind = ConditionKind::TimeScale;
             readCompared(in, condition, "the time scale");
         }},
    {.keyword = "link",
     .reference = "link URL | link contains TEXT   a link opened since the script began",
     .parse =
         [](LineReader& in, Condition& condition) {
             condition.kind = readContains(in) ? ConditionKind::LinkContains : ConditionKind::Link;
             condition.value = in.word("the link");
         }},
    {.keyword = "sound",
     .reference =
         "sound CLIP [on NAME]            the clip was played (Play or PlayOneShot) since the script\n"
         "                                began, on the object of that name if given",
     .parse =
         [](LineReader& in, Condition& condition) {
             condition.kind = ConditionKind::Sound;
             condition.value = in.word("the clip's name");
             // An empty path stands for a sound played on any object; describeCondition leaves out
             // the "on" part in that case.
             if (in.nextIs("on")) {
                 in.keyword("on");
                 condition.path = in.word("the playing object's name");
             }
         }},
    {.keyword = "seen",
     .reference =
         "seen PATH [distance D]          the main camera sees the object: its position lies in front of\n"
         "                                the camera, within the screen (and within D of the camera);\n"
         "                                a widget is seen where a tap at its centre reaches it (on top\n"
         "                                there, not clipped)",
     .parse =
         [](LineReader& in, Condition& condition) {
             condition.kind = ConditionKind::Seen;
             condition.path = in.word("the object's path");
             condition.distance = -1; // as far as the camera sees
             if (in.nextIs("distance")) {
                 in.keyword("distance");
                 condition.distance = in.number("the distance");
                 // A negative number from the script would be taken for the -1 above, which means
                 // that no limit was given.
                 if (condition.distance < 0) {
                     fail("a distance cannot be negative");
                 }
             }
         }},
    {.keyword = "ad",
     .reference =
         "ad open | ad closed             a full-screen ad (an interstitial, a video) is on screen and\n"
         "                                takes every touch (or none is: a touch reaches the game)",
     .parse =
         [](LineReader& in, Condition& condition) {
             if (in.nextIs("open")) {
                 in.keyword("open");
                 condition.kind = ConditionKind::AdOpen;
             } else {
                 // Requiring "closed" here, rather than testing for it, turns any other word or a
                 // missing one into an error that names it.
                 in.keyword("closed");
                 condition.kind = ConditionKind::AdClosed;
             }
         }},
};

// Joins the keywords with commas in table order, for the messages of readCondition. A new entry in
// kConditions appears there without further work.
std::string conditionNames() {
    std::string names;
    for (const ConditionType& type : kConditions) {
        names += fmt::format("{}{}", names.empty() ? "" : ", ", type.keyword);
    }
    return names;
}

/// The words of a step kind's keyword after the first ("hold axis": "axis").
std::vector<std::string_view> keywordTail(std::string_view keyword) {
    // For "hold axis" the first space is at 4, no other follows, and the rest from 5 on gives
    // "axis". A keyword of one word gives an empty list. The views point into the keyword's own
    // characters, which must outlive them.
    std::vector<std::string_view> words;
    std::size_t at = keyword.find(' ');
    while (at != std::string_view::npos) {
        const std::size_t next = keyword.find(' ', at + 1);
        words.push_back(keyword.substr(at + 1, next == std::string_view::npos ? next : next - at - 1));
        at = next;
    }
    return words;
}

/// The step kind whose keyword starts the line (the longest that matches: "release axis" before
/// "release"), its keyword read.
const StepType& readStepType(LineReader& in) {
    const std::string verb = in.word("a command");
    const StepType* found = nullptr;
    std::size_t foundWords = 0;
    std::vector<std::string_view> expected; // what may follow the verb, when nothing matches
    for (const StepType& type : stepTypes()) {
        const std::string_view keyword = type.keyword;
        // For a keyword of one word, find gives npos and substr returns all of it, so both forms
        // are compared with the verb in the same way.
        if (keyword.substr(0, keyword.find(' ')) != verb) {
            continue;
        }
        const std::vector<std::string_view> tail = keywordTail(keyword);
        bool matches = true;
        for (std::size_t i = 0; i < tail.size() && matches; ++i) {
            // The verb has already been taken, so the tail word i stands i words ahead. This only
            // peeks: several kinds are tried against the same words.
            matches = in.nextIs(tail[i], i);
        }
        // For "release axis", the kind "release" matches with one word and "release axis" with
        // two, so the longer one wins whichever comes first in the table. Between equal lengths
        // the earlier entry stays.
        if (matches && (found == nullptr || tail.size() + 1 > foundWords)) {
            found = &type;
            foundWords = tail.size() + 1;
        } else if (!matches) {
            // A kind that did not match has at least one tail word, since an empty tail leaves
            // matches true; front therefore has something to return.
            expected.push_back(tail.front());
        }
    }
    // An empty list means that no kind starts with this verb at all. Otherwise the verb is known
    // and the message below can say what may follow it.
    if (found == nullptr && expected.empty()) {
        fail(fmt::format("unknown command \"{}\"", verb));
    }
    if (found == nullptr) {
        std::string choices;
        // Joins the choices as in "a", "b" or "c": nothing before the first, "or" before the last,
        // commas before the others.
        for (std::size_t i = 0; i < expected.size(); ++i) {
            choices += fmt::format("{}\"{}\"",
                                   i == 0                     ? ""
                                   : i + 1 == expected.size() ? " or "
                                                              : ", ",
                                   expected[i]);
        }
        // word is called here just to quote the offending word; the test of done before it means
        // that there is one.
        fail(in.done() ? fmt::format("missing {}", choices)
                       : fmt::format("expected {}, found \"{}\"", choices, in.word("")));
    }
    // Matching left the tail words unread, so they are taken now and the step's parse function
    // starts at its first argument.
    for (const std::string_view word : keywordTail(found->keyword)) {
        in.keyword(word);
    }
    // The reference leads to an entry of stepTypes(), and parseScenario keeps its address in the
    // step. Those entries must outlive the Scenario.
    return *found;
}

} // namespace

namespace detail {

// Reads one condition and leaves whatever follows it on the line to the caller, as it does not
// call end. The list of names is built on the first call and kept.
Condition readCondition(LineReader& in) {
    static const std::string names = conditionNames();
    Condition condition;
    const std::string kind = in.word(fmt::format("a condition ({})", names));
    for (const ConditionType& type : kConditions) {
        if (type.keyword == kind) {
            type.parse(in, condition);
            return condition;
        }
    }
    fail(fmt::format("unknown condition \"{}\" ({})", kind, names));
}

// No words left gives nullopt, which differs from an empty argument written as "". For an unquoted
// word the kind follows from how it is spelled; a quoted one is a string even if it reads true or
// 3.
std::optional<ScriptArgument> readArgument(LineReader& in) {
    if (in.done()) {
        return std::nullopt;
    }
    ScriptArgument argument;
    if (in.nextIs("object")) {
        in.keyword("object");
        argument.kind = ParamKind::Object;
        argument.text = in.word("the object's path");
        return argument;
    }
    argument.text = in.word("the argument");
    // An unquoted nan would fail both number parsers below and quietly become a string, so it is
    // refused first. In quotes it is plain text and allowed.
    if (!in.lastQuoted()) {
        refuseNonFinite(argument.text);
    }
    if (in.lastQuoted()) {
        argument.kind = ParamKind::String;
    } else if (argument.text == "true" || argument.text == "false") {
        argument.kind = ParamKind::Bool;
        argument.boolValue = argument.text == "true";
    } else if (parseInt(argument.text, argument.intValue)) {
        argument.kind = ParamKind::Int;
    } else if (parseFloat(argument.text, argument.floatValue)) {
        argument.kind = ParamKind::Float;
    } else {
        argument.kind = ParamKind::String;
    }
    return argument;
}

// Accepts either "on PATH" or two screen coordinates. atPoint is set for the coordinates alone,
// which tells the two forms apart later.
void readTouchTarget(LineReader& in, ScenarioStep& step, bool optional) {
    // An optional target may be left out at the end of the line or before "finger". The step then
    // stays untouched, and "finger" is left for readFinger.
    if (optional && (in.done() || in.nextIs("finger"))) {
        return;
    }
    if (in.nextIs("on")) {
        in.keyword("on");
        step.path = in.word("the object's path");
        return;
    }
    step.atPoint = true;
    step.vector.x = in.number("the screen x");
    step.vector.y = in.number("the screen y");
}

// Without the keyword the step keeps the finger it already has. Numbers run from 0 to kFingers -
// 1.
void readFinger(LineReader& in, ScenarioStep& step) {
    if (!in.nextIs("finger")) {
        return;
    }
    in.keyword("finger");
    step.finger = in.integer("the finger number");
    if (step.finger < 0 || step.finger >= kFingers) {
        fail(fmt::format("a finger is numbered 0 to {}, found {}", kFingers - 1, step.finger));
    }
}

// Takes three separate words, one statement each, so they are read in the order x, y, z. This
// differs from a vector used as a field value, which is one quoted word.
Vec3 readVector(LineReader& in) {
    Vec3 v;
    v.x = in.number("x");
    v.y = in.number("y");
    v.z = in.number("z");
    return v;
}

// Returns `otherwise` unchanged when no "within" follows. A time-out that is given has to keep to
// the limits of duration, to which `otherwise` is not held.
double readTimeOut(LineReader& in, double otherwise) {
    if (!in.nextIs("within")) {
        return otherwise;
    }
    in.keyword("within");
    return in.duration("the time-out");
}

} // namespace detail

// The span refers to the constant table above, which lasts as long as the program, so callers may
// keep it.
std::span<const ConditionType> conditionTypes() noexcept {
    return kConditions;
}

// Appends to both lists in step and does not clear them, so the caller passes empty ones. When it
// returns false for an open quote, the words before that quote are already in the lists.
bool splitWords(std::string_view line, std::vector<std::string>& words, std::vector<bool>& quoted) {
    std::size_t i = 0;
    while (i < line.size()) {
        // The carriage return counts as a blank, which lets files with Windows line ends parse
        // like others.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        // A quote opens a quoted word only where a word begins. Inside an unquoted word it is an
        // ordinary character: ab"c d" gives the two words ab"c and d".
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                // A backslash makes the next character literal, which is how a quote or a
                // backslash gets into quoted text. There are no other escapes: \n gives the letter
                // n.
                if (c == '\\' && i < line.size()) {
                    word += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed) {
                return false;
            }
            // An empty pair of quotes still yields a word, so a script can state an empty text.
            // The closing quote ends the word even when no blank follows.
            words.push_back(std::move(word));
            quoted.push_back(true);
            continue;
        }
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            word += line[i++];
        }
        words.push_back(std::move(word));
        quoted.push_back(false);
    }
    return true;
}

namespace {

/// Words of the script quoted in an error line, with any control character (a carriage return, a
/// zero byte) shown as \xNN, so that the error stays one line.
std::string oneLine(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        // Plain char may be signed, and bytes of UTF-8 characters would then be negative and count
        // as below 0x20. As unsigned values they lie at 0x80 and above and are kept.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            shown += fmt::format("\\x{:02x}", byte);
        } else {
            shown += c;
        }
    }
    return shown;
}

} // namespace

// Stops at the first wrong line: the result is then nullopt and `error` holds one message with
// file and line number. Steps read before it are dropped with the scenario.
std::optional<Scenario> parseScenario(std::string_view text, std::string file, std::string& error) {
    Scenario scenario;
    scenario.file = std::move(file);
    int lineNumber = 0;
    // Editors on some systems start a UTF-8 file with a byte order mark.
    std::size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    // The end of the text is still a valid start, for a last line that is empty. For "a\n" the
    // lines start at 0 and 2, then start becomes 3 and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        std::vector<std::string> words;
        std::vector<bool> quoted;
        if (!splitWords(line, words, quoted)) {
            error = fmt::format("{}:{}: a quote is not closed", scenario.file, lineNumber);
            return std::nullopt;
        }
        // This test also guarantees a first word for the code below. A # starts a comment only at
        // the beginning of the line and unquoted; further along it is part of an ordinary word.
        if (words.empty() || (!quoted[0] && words[0].starts_with('#'))) {
            continue;
        }
        try {
            // Has to be noted before the next line moves the words into the reader.
            const bool namesTheScene = words[0] == "scene";
            LineReader in(std::move(words), std::move(quoted));
            if (namesTheScene) {
                // Lines are counted from 1, so a sceneLine of 0 means that no scene has been named
                // yet.
                if (!scenario.steps.empty() || scenario.sceneLine != 0) {
                    fail("the scene is named once, before the first step");
                }
                (void)in.word("a command");
                scenario.scene = in.word("the scene name");
                scenario.sceneLine = lineNumber;
                in.end();
                continue;
            }
            ScenarioStep step;
            // The type is set before its parse function runs, so that function already finds it in
            // the step.
            step.type = &readStepType(in);
            step.type->parse(in, step);
            in.end();
            step.line = lineNumber;
            // Keeps the line as written, without the blanks around it and without a carriage
            // return. For "  wait 2\r" first is 2 and the last kept character is at 7, which gives
            // 8 - 2 = 6 characters, "wait 2".
            const std::size_t first = line.find_first_not_of(" \t");
            step.source = std::string(line.substr(first, line.find_last_not_of(" \t\r") + 1 - first));
            scenario.steps.push_back(std::move(step));
        } catch (const detail::LineError& e) {
            // The message may quote words from the script, so control characters in them are made
            // visible first.
            error = fmt::format("{}:{}: {}", scenario.file, lineNumber, oneLine(e.what()));
            return std::nullopt;
        }
    }
    // An empty file (or /dev/null) would otherwise pass, having checked nothing.
    if (scenario.steps.empty()) {
        error = fmt::format("{}: has no step (a script plays one step or more)", scenario.file);
        return std::nullopt;
    }
    return scenario;
}

std::string_view comparisonText(Comparison comparison) noexcept {
    for (const auto& [text, entry] : kComparisons) {
        if (entry == comparison) {
            return text;
        }
    }
    // Reached only by a value that has no entry in kComparisons.
    return "=";
}

// Leaves the operator out for equality, as a script may: 3 stays "3", while GreaterOrEqual gives
// ">= 3".
std::string compared(const Condition& condition) {
    return condition.comparison == Comparison::Equal
               ? condition.value
               : fmt::format("{} {}", comparisonText(condition.comparison), condition.value);
}

// Writes the condition back in the form of the script's own syntax, starting with its keyword.
// Values that were kept as text appear exactly as the script spelled them, so 0.50 does not turn
// into 0.5.
std::string describeCondition(const Condition& condition) {
    switch (condition.kind) {
    case ConditionKind::Active:
        return "active " + condition.path;
    case ConditionKind::Inactive:
        return "inactive " + condition.path;
    case ConditionKind::Missing:
        return "missing " + condition.path;
    case ConditionKind::Field:
        return fmt::format("field {} {} {}", condition.path, condition.member, compared(condition));
    case ConditionKind::Tag:
        return fmt::format("tag {} {}", condition.path, condition.value);
    case ConditionKind::Text:
        return fmt::format("text {} \"{}\"", condition.path, condition.value);
    case ConditionKind::Fill:
        return fmt::format("fill {} {}", condition.path, condition.value);
    case ConditionKind::Log:
        return fmt::format("log \"{}\"", condition.value);
    case ConditionKind::LogContains:
        return fmt::format("log contains \"{}\"", condition.value);
    case ConditionKind::Scene:
        return "scene " + condition.value;
    case ConditionKind::Pref:
        return fmt::format("pref {} {}", condition.path, condition.value);
    case ConditionKind::LogCount:
        // Mirrors how the parser stored it: the log text comes from member, the number from value,
        // as in log count contains "Saved" >= 2.
        return fmt::format("log count {}\"{}\" {}", condition.contains ? "contains " : "", condition.member,
                           compared(condition));
    case ConditionKind::Param:
        return fmt::format("param {} {} {}", condition.path, condition.member, compared(condition));
    case ConditionKind::State:
        return fmt::format("state {} {}", condition.path, condition.value);
    case ConditionKind::Near:
        // The distance is always printed, even if the script left it out, so the text shows the
        // limit that applies.
        return condition.member.empty()
                   ? fmt::format("near {} {:g} {:g} {:g} distance {:g}", condition.path, condition.point.x,
                                 condition.point.y, condition.point.z, condition.distance)
                   : fmt::format("near {} {} distance {:g}", condition.path, condition.member,
                                 condition.distance);
    case ConditionKind::Children:
        return fmt::format("children {} {}", condition.path, compared(condition));
    case ConditionKind::Tweens:
        return fmt::format("tweens {}", compared(condition));
    case ConditionKind::TimeScale:
        return fmt::format("timescale {}", compared(condition));
    case ConditionKind::Link:
        return fmt::format("link \"{}\"", condition.value);
    case ConditionKind::LinkContains:
        return fmt::format("link contains \"{}\"", condition.value);
    case ConditionKind::Sound:
        return condition.path.empty() ? fmt::format("sound \"{}\"", condition.value)
                                      : fmt::format("sound \"{}\" on {}", condition.value, condition.path);
    case ConditionKind::Seen:
        // A negative distance means that the script gave none, so none is shown.
        return condition.distance < 0
                   ? "seen " + condition.path
                   : fmt::format("seen {} distance {:g}", condition.path, condition.distance);
    case ConditionKind::AdOpen:
        return "ad open";
    case ConditionKind::AdClosed:
        return "ad closed";
    }
    // Each case above returns, so this is reached only by a kind that has no case. A new
    // ConditionKind needs one here, or its description is empty.
    return {};
}

} // namespace furrow
