/*
 * Parses a scenario script, one command per line, into a list of steps, and writes conditions back
 * as text for messages. parseScenario cuts the text into lines, splitWords cuts a line into words
 * and remembers which were quoted, and a LineReader hands those words in order to readStep, which
 * fills one step and may call readCondition or readArgument. A helper reports a problem by
 * throwing LineError, which parseScenario turns into its error text; the first one ends the parse.
 * Paths, classes and names are stored as written and are not looked up here.
 */
#include "platform/script/Scenario.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace furrow {

namespace {

/// A problem with one line; caught once per line and turned into "FILE:LINE: ...".
struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Does not return, so the readers below go on after a check as if it had passed. It must be called
// within the try block of parseScenario, which is where LineError is caught.
[[noreturn]] void fail(std::string message) {
    throw LineError(message);
}

/// The longest a single step may run (about eleven days of game time: scripts that mean "until the
/// game is stopped" stay under it), so that a slip of the keyboard cannot hang the run.
constexpr float kLongestStepSeconds = 1e6;
// Checked in readStep for a count of frames; the limit in seconds is checked in
// LineReader::duration.
constexpr int kMostStepFrames = 60'000'000;

// The whole text has to be the number, so "", "12a" and "+3" fail. A failed call can still have
// written to out: "3.5" leaves 3 there and returns false, so the result counts and not the
// variable.
bool parseInt(std::string_view text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

/// A finite number: from_chars also reads "nan" and "inf", which no step can use.
bool parseFloat(std::string_view text, float& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// A cursor over the words of one line. The two vectors run in parallel and must have the same
// length. Optional parts are peeked at with nextIs and then taken, while word, keyword and the
// number readers take the next word or fail.
class LineReader {
public:
    LineReader(std::vector<std::string> words, std::vector<bool> quoted)
        : words_(std::move(words))
        , quoted_(std::move(quoted)) {}

    [[nodiscard]] bool done() const noexcept { return next_ >= words_.size(); }
    // A quoted word is not a keyword, so a script can quote a name or text that happens to read
    // like one, such as "within" or "count".
    [[nodiscard]] bool nextIs(std::string_view word) const noexcept {
        return !done() && !quoted_[next_] && words_[next_] == word;
    }
    // Takes quoted and unquoted words alike; a caller that needs the difference asks lastQuoted
    // before it takes another word.
    std::string word(std::string_view what) {
        if (done()) {
            fail(fmt::format("missing {}", what));
        }
        return words_[next_++];
    }
    void keyword(std::string_view expected) {
        if (!nextIs(expected)) {
            // done() is tested first because at the end of the line there is no word to show, and
            // words_[next_] would lie outside the vector.
            fail(done() ? fmt::format("missing \"{}\"", expected)
                        : fmt::format("expected \"{}\", found \"{}\"", expected, words_[next_]));
        }
        ++next_;
    }
    float number(std::string_view what) {
        const std::string text = word(what);
        float value = 0;
        if (!parseFloat(text, value)) {
            fail(fmt::format("{} must be a number, found \"{}\"", what, text));
        }
        return value;
    }
    /// A number of seconds one step may run: 0 up to kLongestStepSeconds.
    float duration(std::string_view what) {
        const float value = number(what);
        // NaN would slip past both comparisons, but parseFloat has already refused it. Both limits
        // themselves are allowed.
        if (value < 0 || value > kLongestStepSeconds) {
            fail(fmt::format("{} lies between 0 and {:.0f} seconds, found {:g}", what, kLongestStepSeconds,
                             value));
        }
        return value;
    }
    int integer(std::string_view what) {
        const std::string text = word(what);
        int value = 0;
        if (!parseInt(text, value)) {
            fail(fmt::format("{} must be a whole number, found \"{}\"", what, text));
        }
        return value;
    }
    // Tells about the word taken last, not the one coming next; false before the first word is
    // taken.
    bool lastQuoted() const noexcept { return next_ > 0 && quoted_[next_ - 1]; }
    // Has to follow the last optional part of a command. Without it a misspelt keyword such as
    // "withn 5" would be silently ignored.
    void end() {
        if (!done()) {
            fail(fmt::format("unexpected \"{}\" at the end of the line", words_[next_]));
        }
    }

private:
    std::vector<std::string> words_;
    std::vector<bool> quoted_;
    std::size_t next_ = 0;
};

// Serves both directions: readComparison looks up the text and comparisonText the value. The order
// of entries does not matter for reading, since whole words are compared and "<=" is not mistaken
// for "<". An operator needs a space after it: ">=3" is one word and not an operator.
constexpr std::pair<std::string_view, Comparison> kComparisons[] = {
    {"=", Comparison::Equal},        {"!=", Comparison::NotEqual}, {"<", Comparison::Less},
    {"<=", Comparison::LessOrEqual}, {">", Comparison::Greater},   {">=", Comparison::GreaterOrEqual},
};

/// An optional comparison operator before the expected value.
void readComparison(LineReader& in, Condition& condition) {
    // With no operator the condition keeps the comparison it was created with. A quoted operator
    // is left in place and read as the expected value.
    for (const auto& [text, comparison] : kComparisons) {
        if (in.nextIs(text)) {
            in.keyword(text);
            condition.comparison = comparison;
            return;
        }
    }
}

constexpr std::string_view kConditionNames =
    "active, inactive, field, tag, text, fill, log, scene, pref, param, state, near, children, tweens, "
    "timescale, link, sound";

/// An optional comparison and a number: "3", ">= 2.5".
void readCompared(LineReader& in, Condition& condition, std::string_view what) {
    readComparison(in, condition);
    condition.value = in.word(what);
    // The number is parsed just to check it; the condition keeps the text as written, so "children
    // Road >= 3" stores the value "3".
    float unused = 0;
    if (!parseFloat(condition.value, unused)) {
        fail(fmt::format("{} must be a number, found \"{}\"", what, condition.value));
    }
}

// Takes the words of one condition and leaves the rest of the line alone, because "wait until" may
// be followed by "within". The caller checks for leftovers. The fields of Condition are shared
// between kinds, so what path, member and value hold depends on the kind.
Condition readCondition(LineReader& in) {
    Condition condition;
    const std::string kind = in.word(fmt::format("a condition ({})", kConditionNames));
    if (kind == "active" || kind == "inactive") {
        condition.kind = kind == "active" ? ConditionKind::Active : ConditionKind::Inactive;
        condition.path = in.word("the object's path");
    } else if (kind == "field") {
        condition.kind = ConditionKind::Field;
        condition.path = in.word("the object's path");
        condition.member = in.word("Class.field");
        // Just the dot is checked, so that a class without a field is caught at parsing.
        if (condition.member.find('.') == std::string::npos) {
            fail(fmt::format("write the field as Class.field, found \"{}\"", condition.member));
        }
        readComparison(in, condition);
        condition.value = in.word("the expected value");
        float unused = 0;
        // Equality may be tested against any text, such as an enum entry or a quoted "1 2 3", but
        // an ordering needs a number on the right.
        if (condition.comparison != Comparison::Equal && condition.comparison != Comparison::NotEqual &&
            !parseFloat(condition.value, unused)) {
            fail(fmt::format("\"{}\" compares numbers, found \"{}\"", comparisonText(condition.comparison),
                             condition.value));
        }
    } else if (kind == "tag" || kind == "text" || kind == "fill") {
        // These three take no operator: in "tag Car = Player" the "=" would become the expected
        // value and "Player" would be reported as left over.
        condition.kind = kind == "tag"    ? ConditionKind::Tag
                         : kind == "text" ? ConditionKind::Text
                                          : ConditionKind::Fill;
        condition.path = in.word("the object's path");
        condition.value = in.word(kind == "fill" ? "the fill amount" : "the expected " + kind);
        float unused = 0;
        if (kind == "fill" && !parseFloat(condition.value, unused)) {
            fail(fmt::format("the fill amount must be a number, found \"{}\"", condition.value));
        }
    } else if (kind == "log") {
        condition.kind = ConditionKind::Log;
        // To look for a line that itself reads count or contains, the script quotes it: log
        // "count" checks for that text, while log count "ready" 2 counts lines.
        if (in.nextIs("count")) {
            in.keyword("count");
            condition.kind = ConditionKind::LogCount;
            if (in.nextIs("contains")) {
                in.keyword("contains");
                condition.contains = true;
            }
            // The line goes into member because value is needed for the expected number that
            // follows.
            condition.member = in.word("the log line");
            readCompared(in, condition, "the number of lines");
        } else {
            if (in.nextIs("contains")) {
                in.keyword("contains");
                condition.kind = ConditionKind::LogContains;
            }
            condition.value = in.word("the log line");
        }
    } else if (kind == "scene") {
        condition.kind = ConditionKind::Scene;
        condition.value = in.word("the scene name");
    } else if (kind == "pref") {
        condition.kind = ConditionKind::Pref;
        condition.path = in.word("the preference key");
        condition.value = in.word("the expected value");
        int unused = 0;
        if (!parseInt(condition.value, unused)) {
            fail(fmt::format("a preference holds a whole number, found \"{}\"", condition.value));
        }
    } else if (kind == "param") {
        condition.kind = ConditionKind::Param;
        condition.path = in.word("the animator's object");
        condition.member = in.word("the parameter name");
        readComparison(in, condition);
        condition.value = in.word("the expected value");
        float number = 0;
        // Words other than true and false must be numbers. The two truth values have no order, so
        // the check below lets them go with = and != but not with < or >=.
        const bool isBool = condition.value == "true" || condition.value == "false";
        if (!isBool && !parseFloat(condition.value, number)) {
            fail(fmt::format("a parameter is true, false or a number, found \"{}\"", condition.value));
        }
        if (isBool && condition.comparison != Comparison::Equal &&
            condition.comparison != Comparison::NotEqual) {
            fail(fmt::format("\"{}\" compares numbers, found \"{}\"", comparisonText(condition.comparison),
                             condition.value));
        }
    } else if (kind == "state") {
        condition.kind = ConditionKind::State;
        condition.path = in.word("the animator's object");
        condition.value = in.word("the state name");
    } else if (kind == "near") {
        condition.kind = ConditionKind::Near;
        condition.path = in.word("the object's path");
        const std::string first = in.word("a world point X Y Z or another object's path");
        float x = 0;
        // A quoted word is taken as an object even if it reads as a number, so an object named 3
        // is written "3". Unquoted, a number starts a point and makes y and z compulsory.
        if (!in.lastQuoted() && parseFloat(first, x)) {
            // A braced list is evaluated from left to right, so y is taken from the line before z.
            condition.point = {x, in.number("y"), in.number("z")};
        } else {
            condition.member = first;
        }
        if (in.nextIs("distance")) {
            in.keyword("distance");
            condition.distance = in.number("the distance");
            if (condition.distance < 0) {
                fail("a distance cannot be negative");
            }
        }
    } else if (kind == "children") {
        condition.kind = ConditionKind::Children;
        condition.path = in.word("the object's path");
        readCompared(in, condition, "the number of children");
    } else if (kind == "tweens") {
        condition.kind = ConditionKind::Tweens;
        readCompared(in, condition, "the number of tweens");
    } else if (kind == "timescale") {
        condition.kind = ConditionKind::TimeScale;
        readCompared(in, condition, "the time scale");
    } else if (kind == "link") {
        condition.kind = ConditionKind::Link;
        if (in.nextIs("contains")) {
            in.keyword("contains");
            condition.kind = ConditionKind::LinkContains;
        }
        condition.value = in.word("the link");
    } else if (kind == "sound") {
        condition.kind = ConditionKind::Sound;
        condition.value = in.word("the clip's name");
        // Without "on" the path stays empty, which describeCondition uses to leave that part out.
        if (in.nextIs("on")) {
            in.keyword("on");
            condition.path = in.word("the playing object's name");
        }
    } else {
        fail(fmt::format("unknown condition \"{}\" ({})", kind, kConditionNames));
    }
    return condition;
}

// Picks the argument's type from its spelling, and nullopt means that none was given. Quoted text
// is a string even if it reads "5" or "true"; unquoted, 5 is an int, 5.5 a float and anything
// else, such as nan, a string.
std::optional<ScriptArgument> readArgument(LineReader& in) {
    if (in.done()) {
        return std::nullopt;
    }
    ScriptArgument argument;
    // The word object must be unquoted and makes the next word a path; quoted, it is an ordinary
    // string argument.
    if (in.nextIs("object")) {
        in.keyword("object");
        argument.kind = ParamKind::Object;
        argument.text = in.word("the object's path");
        return argument;
    }
    argument.text = in.word("the argument");
    if (in.lastQuoted()) {
        argument.kind = ParamKind::String;
    } else if (argument.text == "true" || argument.text == "false") {
        argument.kind = ParamKind::Bool;
        // The kind says which member to read. A later parse attempt may leave a value in another
        // one: for "3.5" the int attempt puts 3 into intValue before the float attempt succeeds.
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

/// A touch step: at a screen point ("X Y") or on an object ("on PATH").
void readTouchTarget(LineReader& in, ScenarioStep& step, bool optional) {
    // For a step whose target may be left out, the end of the line or "finger" means that there is
    // none; path then stays empty and atPoint is not set.
    if (optional && (in.done() || in.nextIs("finger"))) {
        return;
    }
    if (in.nextIs("on")) {
        in.keyword("on");
        step.path = in.word("the object's path");
        return;
    }
    // Marks that a point was given, since the coordinates 0 0 are a valid point and could not be
    // told from an absent one.
    step.atPoint = true;
    step.vector.x = in.number("the screen x");
    step.vector.y = in.number("the screen y");
}

/// The most fingers a script moves at once.
constexpr int kFingers = 10;

/// An optional "finger N" after a touch step: which finger (0, the first, by default).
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

// One statement per component fixes the order in which the words are taken.
Vec3 readVector(LineReader& in) {
    Vec3 v;
    v.x = in.number("x");
    v.y = in.number("y");
    v.z = in.number("z");
    return v;
}

// Chooses the step by its verb, which the caller has already taken, and reads the rest of the
// line. Members that a verb does not use keep their defaults from ScenarioStep, and some are used
// for different things: name holds an axis, a field, a method or the target of a drive.
ScenarioStep readStep(LineReader& in, const std::string& verb) {
    ScenarioStep step;
    if (verb == "frames") {
        step.kind = StepKind::Frames;
        step.frames = in.integer("the number of frames");
        if (step.frames < 0) {
            fail("the number of frames cannot be negative");
        }
        if (step.frames > kMostStepFrames) {
            fail(fmt::format("the number of frames lies between 0 and {}, found {}", kMostStepFrames,
                             step.frames));
        }
    } else if (verb == "seconds") {
        step.kind = StepKind::Seconds;
        step.seconds = in.duration("the number of seconds");
    } else if (verb == "wait") {
        step.kind = StepKind::WaitUntil;
        in.keyword("until");
        step.condition = readCondition(in);
        // The time-out in seconds when the script gives none; "within" replaces it. The drive step
        // below works the same way with 30.
        step.seconds = 10;
        if (in.nextIs("within")) {
            in.keyword("within");
            step.seconds = in.duration("the time-out");
        }
    } else if (verb == "expect") {
        step.kind = StepKind::Expect;
        step.condition = readCondition(in);
    } else if (verb == "click") {
        step.kind = StepKind::Click;
        step.path = in.word("the button's path");
    } else if (verb == "tap" || verb == "press" || verb == "drag") {
        step.kind = verb == "tap" ? StepKind::Tap : verb == "press" ? StepKind::Press : StepKind::Drag;
        readTouchTarget(in, step, false);
        readFinger(in, step);
    } else if (verb == "release" && (in.nextIs("axis") || in.nextIs("button") || in.nextIs("key"))) {
        // The kind is chosen while the word is still ahead; the next line then takes the word just
        // to move past it.
        step.kind = in.nextIs("axis")     ? StepKind::ReleaseAxis
                    : in.nextIs("button") ? StepKind::ReleaseButton
                                          : StepKind::ReleaseKey;
        in.word("axis, button or key");
        step.name = in.word("the name");
    } else if (verb == "release") {
        step.kind = StepKind::Release;
        readTouchTarget(in, step, true);
        readFinger(in, step);
    } else if (verb == "hold") {
        if (in.nextIs("axis")) {
            in.keyword("axis");
            step.kind = StepKind::HoldAxis;
            step.name = in.word("the axis name");
            step.value = in.number("the axis value");
            if (step.value < -1 || step.value > 1) {
                fail("an axis value lies between -1 and 1");
            }
        } else if (in.nextIs("key")) {
            in.keyword("key");
            step.kind = StepKind::HoldKey;
            step.name = in.word("the key name");
        } else {
            // With neither axis nor key, button is compulsory, so "hold fire" fails with a message
            // that asks for "button".
            in.keyword("button");
            step.kind = StepKind::HoldButton;
            step.name = in.word("the button name");
        }
    } else if (verb == "key") {
        step.kind = StepKind::Key;
        step.name = in.word("the key name");
    } else if (verb == "mouse") {
        step.kind = StepKind::Mouse;
        step.vector.x = in.number("the screen x");
        step.vector.y = in.number("the screen y");
        // Both parts are optional and their order is fixed: "mouse 100 200 down button 1" is read,
        // but with "button 1" before "down" the last word is reported as left over.
        if (in.nextIs("down") || in.nextIs("up")) {
            step.name = in.word("down or up");
        }
        if (in.nextIs("button")) {
            in.keyword("button");
            step.number = in.integer("the mouse button");
            if (step.number < 0 || step.number > 6) {
                fail(fmt::format("a mouse button is numbered 0 to 6, found {}", step.number));
            }
        }
    } else if (verb == "drive") {
        step.kind = StepKind::Drive;
        step.path = in.word("the vehicle's path");
        in.keyword("to");
        step.name = in.word("the target's path");
        step.seconds = 30;
        if (in.nextIs("within")) {
            in.keyword("within");
            step.seconds = in.duration("the time-out");
        }
    } else if (verb == "set") {
        if (in.nextIs("pref")) {
            in.keyword("pref");
            step.kind = StepKind::SetPref;
            step.path = in.word("the preference key");
            step.number = in.integer("the value (a preference holds a whole number)");
        } else {
            // What is not a preference must be a field, so any other word after set is reported
            // here.
            in.keyword("field");
            step.kind = StepKind::SetField;
            step.path = in.word("the object's path");
            step.name = in.word("Class.field");
            if (step.name.find('.') == std::string::npos) {
                fail(fmt::format("write the field as Class.field, found \"{}\"", step.name));
            }
            step.text = in.word("the value");
        }
    } else if (verb == "serve") {
        step.kind = StepKind::Serve;
        step.path = in.word("the path to answer (/feed.xml), off or on");
        // off and on stand alone. Any other word must be a path starting with / and needs an
        // answer: "serve /feed.xml status 404" sets a status, "serve /feed.xml news.xml" names a
        // file. A file called status has to be quoted.
        if (step.path != "off" && step.path != "on") {
            if (!step.path.starts_with('/')) {
                fail(fmt::format("a served path starts with /, found \"{}\"", step.path));
            }
            if (in.nextIs("status")) {
                in.keyword("status");
                step.number = in.integer("the HTTP status");
                if (step.number < 100 || step.number > 599) {
                    fail(fmt::format("an HTTP status lies between 100 and 599, found {}", step.number));
                }
            } else {
                step.text = in.word("the file to answer with");
            }
        }
    } else if (verb == "ads") {
        // Neither the setting nor its value is checked here; both are passed on as text.
        step.kind = StepKind::Ads;
        step.name = in.word("the ad setting (fillRate, failAll, video.fillRate ...)");
        step.text = in.word("the value");
    } else if (verb == "teleport") {
        step.kind = StepKind::Teleport;
        step.path = in.word("the object's path");
        in.keyword("to");
        step.vector = readVector(in);
    } else if (verb == "move") {
        step.kind = StepKind::MoveBy;
        step.path = in.word("the object's path");
        in.keyword("by");
        step.vector = readVector(in);
    } else if (verb == "send") {
        step.kind = StepKind::Send;
        step.path = in.word("the object's path");
        step.name = in.word("the method name");
        step.argument = readArgument(in);
    } else if (verb == "call") {
        step.kind = StepKind::Call;
        step.path = in.word("the object's path");
        step.name = in.word("Class.method");
        if (step.name.find('.') == std::string::npos) {
            fail(fmt::format("write the method as Class.method, found \"{}\"", step.name));
        }
        step.argument = readArgument(in);
    } else {
        fail(fmt::format("unknown command \"{}\"", verb));
    }
    // Shared by the verbs above, so a new verb gets the check for leftover words without calling
    // it.
    in.end();
    return step;
}

} // namespace

// Appends to words and quoted in step, one entry each per word, and does not clear them first.
// Returns false for an unclosed quote, with the words before it already appended. Quotes count at
// the start of a word only: a"b is one unquoted word, while "a"b gives the two words a and b. An
// empty pair of quotes gives an empty word.
bool splitWords(std::string_view line, std::vector<std::string>& words, std::vector<bool>& quoted) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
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

std::optional<Scenario> parseScenario(std::string_view text, std::string file, std::string& error) {
    Scenario scenario;
    scenario.file = std::move(file);
    int lineNumber = 0;
    // Editors on some systems start a UTF-8 file with a byte order mark.
    std::size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    // The <= lets an empty text and the part after a final line break count as a line, which is
    // then skipped as empty. The loop ends because the last line sets start to text.size() + 1.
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
        // Tested before the words are moved into the reader. A # starts a comment as the first
        // word of a line; further along it is part of an ordinary word.
        if (words.empty() || (!quoted[0] && words[0].starts_with('#'))) {
            continue;
        }
        try {
            LineReader in(std::move(words), std::move(quoted));
            const std::string verb = in.word("a command");
            if (verb == "scene") {
                // Lines are counted from 1, so a sceneLine of 0 means that no scene has been named
                // yet.
                if (!scenario.steps.empty() || scenario.sceneLine != 0) {
                    fail("the scene is named once, before the first step");
                }
                scenario.scene = in.word("the scene name");
                scenario.sceneLine = lineNumber;
                in.end();
                continue;
            }
            ScenarioStep step = readStep(in, verb);
            step.line = lineNumber;
            // The line has at least one word, so both searches find a character. Cutting the \r as
            // well keeps it out of the stored text when lines end in \r\n.
            const std::size_t first = line.find_first_not_of(" \t");
            step.source = std::string(line.substr(first, line.find_last_not_of(" \t\r") + 1 - first));
            scenario.steps.push_back(std::move(step));
        } catch (const LineError& e) {
            error = fmt::format("{}:{}: {}", scenario.file, lineNumber, e.what());
            return std::nullopt;
        }
    }
    return scenario;
}

// The returned view points at a literal in the table, so it stays valid after the call.
std::string_view comparisonText(Comparison comparison) noexcept {
    for (const auto& [text, entry] : kComparisons) {
        if (entry == comparison) {
            return text;
        }
    }
    return "=";
}

// Equality is left out, as in the short form a script may use: "3" for equal to 3, ">= 3"
// otherwise.
std::string compared(const Condition& condition) {
    return condition.comparison == Comparison::Equal
               ? condition.value
               : fmt::format("{} {}", comparisonText(condition.comparison), condition.value);
}

// Follows the script's own wording, but for reading and not for parsing again: paths and names are
// not quoted, so one with a space would split into two words, and quotes inside a text are not
// escaped.
std::string describeCondition(const Condition& condition) {
    switch (condition.kind) {
    case ConditionKind::Active:
        return "active " + condition.path;
    case ConditionKind::Inactive:
        return "inactive " + condition.path;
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
        return fmt::format("log count {}\"{}\" {}", condition.contains ? "contains " : "", condition.member,
                           compared(condition));
    case ConditionKind::Param:
        return fmt::format("param {} {} {}", condition.path, condition.member, compared(condition));
    case ConditionKind::State:
        return fmt::format("state {} {}", condition.path, condition.value);
    case ConditionKind::Near:
        // An empty member means that the condition was given a point. The distance is printed even
        // if the script left it out, so the value in use can be seen.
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
    }
    return {};
}

} // namespace furrow
