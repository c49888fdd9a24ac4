/*
 * Plays a parsed scenario against an engine. ScenarioRunner walks the steps in order with one
 * cursor, and each step's type acts through a StepRunner, which holds what the steps share: the
 * log lines, the sounds and links heard in the trace, and the simulated fingers. A condition goes
 * through evaluate, which answers with a verdict and a text of what was found, and conclude turns
 * a failed verdict into an exception. A failed expectation ends the run with exit code 1, a step
 * that cannot be carried out with exit code 2. The recording sinks are attached while the
 * StepRunner lives, so it must be destroyed before the engine.
 */
#include "platform/script/ScenarioRunner.h"

#include "platform/script/ScenarioSteps.h"
#include "platform/script/detail/StepRunner.h"

#include "platform/ads/MobileAds.h"
#include "platform/ads/VideoAds.h"
#include "platform/anim/Animator.h"
#include "platform/app/Application.h"
#include "platform/core/Declare.h"
#include "platform/core/Engine.h"
#include "platform/core/EventList.h"
#include "platform/input/InputService.h"
#include "platform/net/ContentType.h"
#include "platform/net/LocalServer.h"
#include "platform/net/WebRequests.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsService.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/scene/AssetLibrary.h"
#include "platform/scene/SceneManager.h"
#include "platform/script/FieldValue.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiService.h"
#include "platform/vehicle/CarController.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace furrow {

using detail::ExpectationFailed;
using detail::StepError;

namespace {

// Walks from the object up its parents until it meets the root or runs out of parents. An object
// counts as within itself.
bool isWithin(const GameObject& object, const GameObject& root) noexcept {
    for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
        if (at == &root) {
            return true;
        }
    }
    return false;
}

/// `found` OP `expected` (a number the parser checked).
bool compareNumbers(double found, Comparison comparison, std::string_view expected) {
    // Stays 0 if no number can be read from the text. The comparison has no tolerance: a found 0.5
    // equals "0.5", while a found 0.5001 does not.
    double wanted = 0;
    std::from_chars(expected.data(), expected.data() + expected.size(), wanted);
    switch (comparison) {
    case Comparison::Equal:
        return found == wanted;
    case Comparison::NotEqual:
        return found != wanted;
    case Comparison::Less:
        return found < wanted;
    case Comparison::LessOrEqual:
        return found <= wanted;
    case Comparison::Greater:
        return found > wanted;
    case Comparison::GreaterOrEqual:
        return found >= wanted;
    }
    // Reached only by a value outside the enumeration, since each case above returns.
    return false;
}

// The "expected" half of a failure message; the "found" half comes from StepRunner::evaluate.
// Kinds whose value is clear without further words (Tag, Text, Fill, Scene, Pref, State) share the
// default and show the value as the script wrote it.
std::string expectedText(const Condition& condition) {
    switch (condition.kind) {
    case ConditionKind::Active:
        return "active";
    case ConditionKind::Inactive:
        return "inactive";
    case ConditionKind::Missing:
        return "no object at that path";
    case ConditionKind::Log:
        return fmt::format("a log line \"{}\"", condition.value);
    case ConditionKind::LogContains:
        return fmt::format("a log line containing \"{}\"", condition.value);
    case ConditionKind::Field:
    case ConditionKind::LogCount:
    case ConditionKind::Param:
    case ConditionKind::Children:
    case ConditionKind::Tweens:
    case ConditionKind::TimeScale:
        return compared(condition);
    case ConditionKind::Near:
        // An empty member means that the condition names a point, so its three coordinates are
        // printed, as in "within 0.1 of 1 0 2"; otherwise the other object's path is.
        return condition.member.empty()
                   ? fmt::format("within {:g} of {:g} {:g} {:g}", condition.distance, condition.point.x,
                                 condition.point.y, condition.point.z)
                   : fmt::format("within {:g} of {}", condition.distance, condition.member);
    case ConditionKind::Link:
        return fmt::format("a link \"{}\"", condition.value);
    case ConditionKind::LinkContains:
        return fmt::format("a link containing \"{}\"", condition.value);
    case ConditionKind::Sound:
        return fmt::format("clip \"{}\" played{}", condition.value,
                           condition.path.empty() ? "" : " on " + condition.path);
    case ConditionKind::Seen:
        return "seen";
    case ConditionKind::AdOpen:
        return "a full-screen ad on screen";
    case ConditionKind::AdClosed:
        return "no full-screen ad on screen";
    default:
        return condition.value;
    }
}

} // namespace

// Building the StepRunner already acts on the engine: it adds the sinks and changes how the scene
// manager treats failed loads, before any step has run.
ScenarioRunner::ScenarioRunner(Engine& engine, const Scenario& scenario)
    : engine_(engine)
    , scenario_(scenario)
    , steps_(std::make_unique<detail::StepRunner>(engine, scenario)) {}

// Defaulted here, where StepRunner is a complete type, because destroying the owning pointer needs
// its full definition.
ScenarioRunner::~ScenarioRunner() = default;

// Runs the leading steps whose type sets up the world and stops in front of the first other step.
// The cursor is shared with run, which goes on from there: with set-up steps at 0, 1 and 3, this
// runs 0 and 1, and run later takes 2 and 3.
RunOutcome ScenarioRunner::runPrelude() {
    while (next_ < scenario_.steps.size() && scenario_.steps[next_].type->setsUpTheWorld) {
        // The cursor moves on before the step runs, so a step that fails is not repeated if the
        // runner is called again.
        if (RunOutcome outcome = runOne(scenario_.steps[next_++]); outcome.exitCode != 0) {
            return outcome;
        }
    }
    return {};
}

// The one place where a step's exceptions become exit codes. An exception of another type passes
// through to the caller.
RunOutcome ScenarioRunner::runOne(const ScenarioStep& step) {
    try {
        step.type->run(*steps_, step);
    } catch (const ExpectationFailed& e) {
        // The message is passed on as it is, because conclude and drive have already put the file
        // and line in front. The two errors below carry no position, so it is added there.
        return {1, e.what()};
    } catch (const StepError& e) {
        return {2, fmt::format("{}:{}: {}", scenario_.file, step.line, e.what())};
    } catch (const RunStopped& e) {
        return {2, fmt::format("{}:{}: {}", scenario_.file, step.line, e.what())};
    }
    return {};
}

// Runs what runPrelude left, or the whole script if it was not called. The first step with a
// non-zero exit code ends the run.
RunOutcome ScenarioRunner::run() {
    while (next_ < scenario_.steps.size()) {
        const ScenarioStep& step = scenario_.steps[next_++];
        if (RunOutcome outcome = runOne(step); outcome.exitCode != 0) {
            return outcome;
        }
        // Asked after each successful step, since a step may run frames in which the game quits.
        // The service may be absent, and then nothing can request a quit. A quit ends the script
        // as a success, so expectations after it are not checked; a failure of the step itself has
        // already returned above.
        const Application* app = engine_.findService<Application>();
        if (app != nullptr && app->quitRequested()) {
            engine_.trace("runner", fmt::format("the game quit at line {}; the rest of the script is not run",
                                                step.line));
            break;
        }
    }
    return {};
}

namespace detail {

// The scene manager's present setting is saved in the initializer list, before the body replaces
// it, so that the destructor can put it back.
StepRunner::StepRunner(Engine& engine, const Scenario& scenario)
    : engine_(engine)
    , scenario_(scenario)
    , failedLoadsStoppedTheRun_(engine.service<SceneManager>().failedLoadsStopTheRun()) {
    // The logger is given the addresses of two members, so this object must stay where it is until
    // the destructor has taken them out again.
    engine_.logger().addSink(&log_);
    engine_.logger().addTraceSink(&heard_);
    // A scene that cannot be loaded is the run's error, said once, not a log line the script
    // then waits past until it times out.
    engine_.service<SceneManager>().setFailedLoadsStopTheRun(true);
}

// Undoes the constructor. The sinks have to leave the logger here, before the members they point
// to are destroyed, or the next log line would reach a dead object.
StepRunner::~StepRunner() {
    engine_.service<SceneManager>().setFailedLoadsStopTheRun(failedLoadsStoppedTheRun_);
    engine_.logger().removeSink(&log_);
    engine_.logger().removeTraceSink(&heard_);
}

// Keeps the text of audio and link events and drops the rest. The runner's own entries ("runner",
// "touch", "drive", "expect") are of other kinds, so a condition cannot be met by the trace of its
// own check. Nothing is cleared between steps.
void StepRunner::Heard::record(const TraceEvent& event) {
    if (event.kind == "audio") {
        sounds.push_back(event.text);
    } else if (event.kind == "link") {
        links.push_back(event.text);
    }
}

// Throws instead of returning null, so callers use the result unchecked. Conditions for which a
// missing object is an answer, such as Active and Missing, call findByPath themselves.
GameObject& StepRunner::object(const std::string& path) const {
    GameObject* found = engine_.findByPath(path);
    if (found == nullptr) {
        throw StepError(fmt::format("no object at path \"{}\"", path));
    }
    return *found;
}

// Resolves "Class.field" on the object at `path`, following references for longer names. There are
// two ways to fail: a name that is wrong (unknown class or field) throws, while something that is
// merely not there now (no such component, an empty reference) gives a pair of nulls, which each
// caller judges for itself.
std::pair<Object*, const FieldInfo*> StepRunner::fieldOf(const std::string& path,
                                                         const std::string& member) const {
    GameObject& target = object(path);
    // The first dot ends the class name. "Renderer.material.mainTextureOffset" gives "Renderer"
    // and the rest "material.mainTextureOffset", which the loop below takes apart.
    const std::size_t dot = member.find('.');
    const std::string className = member.substr(0, dot);
    const std::string fieldName = member.substr(dot + 1);
    const ClassDecl* decl = Registry::find(className);
    if (decl == nullptr) {
        throw StepError(fmt::format("unknown class {}", className));
    }
    // The game object is not one of its own components, so its class is recognised by name and the
    // object itself becomes the owner.
    Object* owner =
        className == GameObject::className ? static_cast<Object*>(&target) : target.GetComponent(*decl);
    if (owner == nullptr) {
        return {nullptr, nullptr};
    }
    // "Renderer.material.mainTextureOffset": a field of the object a reference field holds.
    std::string_view rest = fieldName;
    std::string_view ownerName = className;
    // Each pass looks up one name in the declaration of the current owner. For
    // "material.mainTextureOffset" the first pass finds "material", moves the owner to the object
    // it refers to and leaves "mainTextureOffset"; the second finds no further dot and returns.
    // `rest` is a view into fieldName, which outlives the loop.
    while (true) {
        const std::size_t next = rest.find('.');
        const std::string name(rest.substr(0, next));
        const FieldInfo* field = owner->decl().findField(name);
        if (field == nullptr) {
            throw StepError(fmt::format("{} has no field {}", ownerName, name));
        }
        if (next == std::string_view::npos) {
            return {owner, field};
        }
        // Only a reference can be followed. A dot after a field of any other kind is an error in
        // the script.
        if (field->type->kind != TypeKind::Ref) {
            throw StepError(fmt::format("{}.{} holds no object with fields", ownerName, name));
        }
        owner = field->type->getRef(field->address(owner));
        if (owner == nullptr) {
            // An empty reference gives the same answer as a missing component: a condition on it
            // is not met, and setField reports an error.
            return {nullptr, nullptr};
        }
        ownerName = owner->decl().name;
        rest = rest.substr(next + 1);
    }
}

// Assigns the text to a field through its declared type. Unlike a condition, which is only not
// met, a missing owner is an error here, as there is nothing to set.
void StepRunner::setField(const ScenarioStep& step) {
    const auto [owner, field] = fieldOf(step.path, step.name);
    if (owner == nullptr) {
        throw StepError(fmt::format("{} has no {}", step.path, step.name.substr(0, step.name.find('.'))));
    }
    // Lets assignFieldValue turn text into an object: an asset is looked up in the asset library,
    // anything else by its path in the scene. Null means not found, also when the engine has no
    // asset library.
    const ReferenceFinder find = [this](std::string_view text, bool asset) -> Object* {
        if (asset) {
            const AssetLibrary* library = engine_.findService<AssetLibrary>();
            return library ? library->find(text) : nullptr;
        }
        return engine_.findByPath(text);
    };
    // A behaviour's enabled flag is switched through setEnabled, so that the engine hears of it
    // (OnEnable or OnDisable, the frame lists, a Start not yet run).
    auto* behaviour = dynamic_cast<Behaviour*>(owner);
    const bool switchesBehaviour = behaviour != nullptr && field->name == "enabled";
    // Read before the assignment, because assignFieldValue writes straight into the flag and the
    // old value would be lost.
    const bool wasEnabled = switchesBehaviour && behaviour->enabled();
    std::string error;
    if (!assignFieldValue(*field->type, field->address(owner), step.text, find, error)) {
        throw StepError(fmt::format("{} cannot be set to \"{}\": {}", step.name, step.text, error));
    }
    if (switchesBehaviour) {
        // The assignment served to parse the text. The old value is then put back so that
        // setEnabled sees a real change: with the flag true and the text "false", wanted becomes
        // false, the flag returns to true, and setEnabled(false) performs the switch. Without this
        // step, setEnabled would find the flag already false.
        bool& flag = *static_cast<bool*>(field->address(owner));
        const bool wanted = flag;
        flag = wasEnabled;
        behaviour->setEnabled(wanted);
    }
    engine_.trace("runner", fmt::format("set {} {} {}", step.path, step.name, step.text));
}

// A missing object and a missing Animator both throw, so either ends the run as a script error and
// not as a failed expectation.
Animator& StepRunner::animatorOn(const std::string& path) const {
    Animator* animator = object(path).GetComponent<Animator>();
    if (animator == nullptr) {
        throw StepError(fmt::format("{} has no Animator", path));
    }
    return *animator;
}

namespace {

/// Sets one declared field of a settings record from its text.
template <class Settings>
void assignSetting(Settings& settings, std::string_view name, const ScenarioStep& step) {
    // `name` comes with its group prefix removed by setAdSetting, while step.name still has it, so
    // the messages show the setting as the script wrote it.
    const FieldInfo* field = recordOf<Settings>().findField(name);
    if (field == nullptr) {
        // The valid names are gathered from the record's declaration, so the message follows any
        // field added there.
        std::string known;
        for (const FieldInfo& each : recordOf<Settings>().fields) {
            known += (known.empty() ? "" : ", ") + std::string(each.name);
        }
        throw StepError(fmt::format("no ad setting \"{}\" (one of {})", step.name, known));
    }
    std::string error;
    // Settings refer to no scene object or asset here, so the finder answers null to every lookup.
    const ReferenceFinder none = [](std::string_view, bool) -> Object* { return nullptr; };
    if (!assignFieldValue(*field->type, field->address(&settings), step.text, none, error)) {
        throw StepError(fmt::format("{} cannot be set to \"{}\": {}", step.name, step.text, error));
    }
}

} // namespace

// step.path is either one of the words "timeout", "off" and "on" or the path to answer for. For a
// path, the answer is chosen in the order of the tests: stall, then a file, then a bare status.
void StepRunner::serve(const ScenarioStep& step) {
    LocalServer& server = engine_.service<LocalServer>();
    if (step.path == "timeout") {
        // Seconds become whole milliseconds, with any fraction cut off: 2.5 gives 2500. This form
        // returns without starting the server.
        engine_.service<WebRequests>().settings().totalTimeoutMs = static_cast<long>(step.seconds * 1000);
        engine_.trace("runner", fmt::format("serve timeout {}", step.seconds));
        return;
    }
    if (step.path == "off") {
        // Routed first, so that "off" before anything was served also keeps downloads local.
        if (server.start()) {
            server.stop();
        }
    } else if (!server.start()) {
        throw StepError("the stand-in web server cannot listen (see the error above)");
    } else if (step.name == "stall") {
        server.answerStall(step.path);
    } else if (!step.text.empty()) {
        std::error_code ec;
        // Opened as binary so that the bytes are served unchanged on platforms that translate line
        // ends.
        std::ifstream in(step.text, std::ios::binary);
        // A directory is tested for separately, because on some platforms opening one as a stream
        // succeeds. The error code overload keeps the test itself from throwing.
        if (std::filesystem::is_directory(step.text, ec) || !in) {
            throw StepError(fmt::format("{}: cannot be read", step.text));
        }
        std::ostringstream body;
        body << in.rdbuf();
        // The contents are read now, so a later change to the file is not served until another
        // serve step reads it. The content type is worked out from the file's name.
        server.answer(step.path, body.str(), std::string(contentTypeOf(step.text)));
    } else if (step.path != "on") {
        // Reached for a path with neither a stall nor a file. Plain "on" skips this, as starting
        // the server was all it asked for.
        server.answerStatus(step.path, step.number);
    }
    // The tail follows the same order as the branches above. "on" and "off" have no tail as long
    // as the step has no name, text or number.
    engine_.trace("runner", fmt::format("serve {}{}", step.path,
                                        step.name == "stall" ? std::string(" stall")
                                        : !step.text.empty() ? " " + step.text
                                        : step.number != 0   ? fmt::format(" status {}", step.number)
                                                             : std::string()));
}

namespace {

/// "URL WxH, URL WxH": the pictures of a native creative.
std::vector<AdTexture> picturesOf(const std::string& text) {
    // For "a.png 300x200, b.png 64x64" the comma splits two entries, and reading word by word
    // skips the space in front of the second. A URL can therefore contain neither a comma nor a
    // space. An empty text gives an empty list.
    std::vector<AdTexture> pictures;
    std::istringstream entries(text);
    std::string entry;
    while (std::getline(entries, entry, ',')) {
        std::istringstream words(entry);
        AdTexture picture;
        std::string size;
        char by = 0;
        std::istringstream sizeWords;
        if (!(words >> picture.url >> size)) {
            throw StepError(
                fmt::format("native.images is a list of \"URL WIDTHxHEIGHT\", found \"{}\"", entry));
        }
        sizeWords.str(size);
        // "300x200" reads as 300, 'x', 200 and ends at the end of the stream. The eof test rejects
        // leftovers, as in "300x200px", and both sides must be above zero.
        if (!(sizeWords >> picture.width >> by >> picture.height) || by != 'x' || picture.width <= 0 ||
            picture.height <= 0 || !sizeWords.eof()) {
            throw StepError(fmt::format("native.images: \"{}\" is no size WIDTHxHEIGHT", size));
        }
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

} // namespace

// Exact names are tested before prefixes: "native.images" holds a list that picturesOf parses, and
// would otherwise fall into the general "native." branch. The prefix chooses the settings record
// and is cut off for the lookup; a name without one belongs to the MobileAds settings.
void StepRunner::setAdSetting(const ScenarioStep& step) {
    constexpr std::string_view video = "video.";
    constexpr std::string_view native = "native.";
    // Not a setting but an action: here step.text is the path of the object to click, and a path
    // that leads nowhere throws.
    if (step.name == "click") {
        // The simulated user's finger on an object a native ad registered: a click on that asset.
        engine_.service<MobileAds>().clickRegisteredObject(object(step.text));
    } else if (step.name == "native.images") {
        engine_.service<MobileAds>().settings.nativeCreative.images = picturesOf(step.text);
    } else if (step.name.starts_with(native)) {
        assignSetting(engine_.service<MobileAds>().settings.nativeCreative,
                      std::string_view(step.name).substr(native.size()), step);
    } else if (step.name.starts_with(video)) {
        assignSetting(engine_.service<VideoAds>().settings, std::string_view(step.name).substr(video.size()),
                      step);
    } else {
        assignSetting(engine_.service<MobileAds>().settings, step.name, step);
    }
    engine_.trace("runner", fmt::format("ads {} {}", step.name, step.text));
}

// A parameter the animator does not have leaves the condition unmet, with a text that says so. A
// parameter of the wrong type throws, since the script compares things that cannot be compared.
StepRunner::Check StepRunner::parameter(const Condition& condition) const {
    Animator& animator = animatorOn(condition.path);
    const std::optional<AnimatorParameterType> type = animator.parameterType(condition.member);
    if (!type) {
        return {false, fmt::format("no parameter {}", condition.member)};
    }
    const bool expectsBool = condition.value == "true" || condition.value == "false";
    const bool isBool = *type == AnimatorParameterType::Bool || *type == AnimatorParameterType::Trigger;
    // The words "true" and "false" mark a comparison with a bool. An Int parameter compared with
    // "true" gives expectsBool true and isBool false, and throws; so does a Bool or Trigger
    // compared with "3".
    if (expectsBool != isBool) {
        throw StepError(fmt::format("parameter {} is {}, not compared with \"{}\"", condition.member,
                                    isBool ? "true or false" : "a number", condition.value));
    }
    if (isBool) {
        const bool value = animator.GetBool(condition.member);
        // For a parameter that is true and the condition "!= false", `equal` is false and the
        // NotEqual below turns it into a success.
        const bool equal = value == (condition.value == "true");
        return {condition.comparison == Comparison::NotEqual ? !equal : equal, value ? "true" : "false"};
    }
    const double value = *type == AnimatorParameterType::Int ? animator.GetInteger(condition.member)
                                                             : animator.GetFloat(condition.member);
    return {compareNumbers(value, condition.comparison, condition.value), fmt::format("{:g}", value)};
}

// Tests a condition once, against the present state and without running a frame. The second part
// of the result is the text for "found". Kinds that read through object() or animatorOn() throw
// when the object is missing, so a mistyped path ends the run instead of counting as a failed
// check.
StepRunner::Check StepRunner::evaluate(const Condition& condition) const {
    switch (condition.kind) {
    case ConditionKind::Active:
    case ConditionKind::Inactive: {
        // An object that is not there is neither: a mistyped path asserts nothing (see missing).
        const GameObject* found = engine_.findByPath(condition.path);
        if (found == nullptr) {
            return {false, "no object at that path"};
        }
        const bool active = found->activeInHierarchy();
        // One comparison serves both kinds: for an inactive object `active` is false, which
        // differs from (kind == Active) under Active and equals it under Inactive.
        return {active == (condition.kind == ConditionKind::Active), active ? "active" : "inactive"};
    }
    case ConditionKind::Missing: {
        const GameObject* found = engine_.findByPath(condition.path);
        // An inactive object still exists, so it does not count as missing; the text tells the two
        // apart.
        return {found == nullptr, found == nullptr             ? "no object at that path"
                                  : found->activeInHierarchy() ? "an active object"
                                                               : "an inactive object"};
    }
    case ConditionKind::Field: {
        const auto [owner, field] = fieldOf(condition.path, condition.member);
        if (owner == nullptr) {
            return {false, fmt::format("{} has no {}", condition.path,
                                       condition.member.substr(0, condition.member.find('.')))};
        }
        const void* value = field->address(owner);
        const std::string found = formatFieldValue(*field->type, value);
        // Equality is decided by the field's type and so works for fields that are not numbers.
        // The four orderings need a number and go on below the switch.
        switch (condition.comparison) {
        case Comparison::Equal:
            return {fieldValueMatches(*field->type, value, condition.value), found};
        case Comparison::NotEqual:
            return {!fieldValueMatches(*field->type, value, condition.value), found};
        default:
            break;
        }
        const std::optional<double> number = fieldNumber(*field->type, value);
        if (!number) {
            // An ordering on a field without a numeric value can never hold, so it is a script
            // error and not a failed check.
            throw StepError(fmt::format("{} is no number to compare ({})", condition.member, found));
        }
        return {compareNumbers(*number, condition.comparison, condition.value), found};
    }
    case ConditionKind::Tag: {
        const GameObject& target = object(condition.path);
        return {target.tag() == condition.value, target.tag()};
    }
    case ConditionKind::Text: {
        const Text* label = object(condition.path).GetComponent<Text>();
        if (label == nullptr) {
            throw StepError(fmt::format("{} has no Text", condition.path));
        }
        return {label->text == condition.value, fmt::format("\"{}\"", label->text)};
    }
    case ConditionKind::Fill: {
        const Image* image = object(condition.path).GetComponent<Image>();
        if (image == nullptr) {
            throw StepError(fmt::format("{} has no Image", condition.path));
        }
        // Compared with a tolerance of 0.0001, because the fill is a float that is often computed.
        // A fill of one third meets "0.3333" (about 0.00003 off) but not "0.333" (about 0.0003
        // off).
        float wanted = 0;
        std::from_chars(condition.value.data(), condition.value.data() + condition.value.size(), wanted);
        return {std::abs(image->fillAmount() - wanted) <= 1e-4f, fmt::format("{:g}", image->fillAmount())};
    }
    case ConditionKind::Log:
    case ConditionKind::LogContains: {
        const bool exact = condition.kind == ConditionKind::Log;
        // Searches all the lines recorded so far, so a line logged during an earlier step also
        // meets the condition. On failure only the last line is shown.
        for (const LogLine& line : log_.lines()) {
            if (exact ? line.text == condition.value : line.text.find(condition.value) != std::string::npos) {
                return {true, line.text};
            }
        }
        return {false, log_.lines().empty() ? "no log line"
                                            : fmt::format("last line \"{}\"", log_.lines().back().text)};
    }
    case ConditionKind::LogCount: {
        // The text sought is in `member`, because `value` holds the number to compare with. No
        // matching line counts as 0, so comparing with 0 states that the line has not been logged
        // so far.
        const auto matches = [&](const LogLine& line) {
            return condition.contains ? line.text.find(condition.member) != std::string::npos
                                      : line.text == condition.member;
        };
        const auto count = std::count_if(log_.lines().begin(), log_.lines().end(), matches);
        return {compareNumbers(static_cast<double>(count), condition.comparison, condition.value),
                fmt::format("{} line{}", count, count == 1 ? "" : "s")};
    }
    case ConditionKind::Param:
        return parameter(condition);
    case ConditionKind::State: {
        Animator& animator = animatorOn(condition.path);
        // Empty while no state is playing, which the found text puts into words.
        const std::string current(animator.currentStateName());
        return {current == condition.value, current.empty() ? "no state playing" : current};
    }
    case ConditionKind::Near: {
        const Vec3 at = object(condition.path).transform().position();
        const Vec3 wanted =
            condition.member.empty() ? condition.point : object(condition.member).transform().position();
        // Straight-line distance between the two positions, with the limit included: 0.08 away
        // meets the default of 0.1. The other object's position is read anew at each evaluation,
        // so a moving one is followed.
        const float distance = glm::length(at - wanted);
        return {distance <= condition.distance,
                fmt::format("{:g} {:g} {:g}, {:.3f} away", at.x, at.y, at.z, distance)};
    }
    case ConditionKind::Seen: {
        const GameObject& target = object(condition.path);
        if (const UiRect* rect = target.GetComponent<UiRect>()) {
            // A widget is seen where a tap on it would reach it: on top at its centre, not clipped.
            const Vec2 centre = rect->screenRect().centre();
            const GameObject* hit = engine_.service<UiService>().hitTest(centre);
            // A hit on a child of the target counts, such as the label on a button. A hit on its
            // parent, or on another widget lying over it, does not.
            return {hit != nullptr && isWithin(*hit, target),
                    hit == nullptr ? fmt::format("nothing at {:g} {:g}", centre.x, centre.y)
                                   : fmt::format("{} at {:g} {:g}", hit->path(), centre.x, centre.y)};
        }
        const Vec3 at = target.transform().position();
        const Camera* camera = Camera::main();
        if (camera == nullptr) {
            // Without a main camera nothing can be seen, so the condition is not met; this is no
            // script error.
            return {false, "no main camera"};
        }
        const Vec3 screen = camera->WorldToScreenPoint(at);
        const float away = glm::length(at - camera->transform().position());
        // Only the object's position is tested, not its shape or what stands in front of it.
        // screen.z is the depth checked against the clip planes, while `away` is the straight
        // distance checked against the condition's limit: 3 to the side and 4 ahead gives a depth
        // of 4 but a distance of 5. A negative limit means none.
        const bool seen = screen.z >= camera->nearClipPlane && screen.z <= camera->farClipPlane &&
                          screen.x >= 0 && screen.x <= static_cast<float>(camera->pixelWidth()) &&
                          screen.y >= 0 && screen.y <= static_cast<float>(camera->pixelHeight()) &&
                          (condition.distance < 0 || away <= condition.distance);
        return {seen, fmt::format("at {:.0f} {:.0f}, {:.1f} from {}", screen.x, screen.y, away,
                                  camera->gameObject().path())};
    }
    case ConditionKind::Children: {
        const int count = object(condition.path).transform().childCount();
        return {compareNumbers(count, condition.comparison, condition.value), std::to_string(count)};
    }
    case ConditionKind::Tweens: {
        // Without a tween service no tween can be running, so the count is 0 and a condition that
        // expects none holds.
        const TweenService* tweens = engine_.findService<TweenService>();
        const int count = tweens ? tweens->activeCount() : 0;
        return {compareNumbers(count, condition.comparison, condition.value), std::to_string(count)};
    }
    case ConditionKind::TimeScale: {
        const float scale = engine_.clock().timeScale();
        return {compareNumbers(scale, condition.comparison, condition.value), fmt::format("{:g}", scale)};
    }
    case ConditionKind::Link:
    case ConditionKind::LinkContains: {
        const bool exact = condition.kind == ConditionKind::Link;
        // Like the log conditions, this looks through everything heard so far, earlier steps
        // included.
        for (const std::string& link : heard_.links) {
            if (exact ? link == condition.value : link.find(condition.value) != std::string::npos) {
                return {true, link};
            }
        }
        return {false, heard_.links.empty() ? "no link opened"
                                            : fmt::format("last link \"{}\"", heard_.links.back())};
    }
    case ConditionKind::Sound: {
        // Audio entries read "Play 'clip' on 'object' ..." (or PlayOneShot).
        const std::string played = condition.path.empty()
                                       ? fmt::format("'{}' on '", condition.value)
                                       : fmt::format("'{}' on '{}'", condition.value, condition.path);
        // For the clip "horn" on "Car" the text sought is "'horn' on 'Car'"; without a path it is
        // "'horn' on '", which fits any object. The opening quote keeps "horn" from matching a
        // clip named "carhorn". The path has to be written as the audio trace writes it.
        for (const std::string& sound : heard_.sounds) {
            if (sound.find(played) != std::string::npos) {
                return {true, sound};
            }
        }
        return {false,
                heard_.sounds.empty() ? "no sound played" : fmt::format("last \"{}\"", heard_.sounds.back())};
    }
    case ConditionKind::AdOpen:
    case ConditionKind::AdClosed: {
        // Read from the input service's covered flag and not from the ad services. With no input
        // service the answer is "not covered", so AdClosed holds.
        const InputService* input = engine_.findService<InputService>();
        const bool open = input != nullptr && input->fullScreenCovered();
        return {open == (condition.kind == ConditionKind::AdOpen),
                open ? "a full-screen ad on screen" : "no full-screen ad on screen"};
    }
    case ConditionKind::Scene: {
        const std::string active = engine_.service<SceneManager>().GetActiveScene().name;
        return {active == condition.value, active.empty() ? "no scene" : active};
    }
    case ConditionKind::Pref: {
        const PreferenceStore& prefs = PreferenceStore::shared();
        if (!prefs.HasKey(condition.path)) {
            return {false, "no value stored"};
        }
        // Stored numbers are compared as text: a stored 3 matches "3" but not "03" or "3.0".
        const int stored = prefs.GetInt(condition.path);
        return {std::to_string(stored) == condition.value, std::to_string(stored)};
    }
    }
    // Each kind returns from its own case; this line is for a value outside the enumeration.
    return {};
}

// Writes, for example, "press on Menu (finger 1) at 100 200". The object is left out when the step
// has no path, and the finger when it is finger 0.
void StepRunner::traceTouch(const ScenarioStep& step, Vec2 point) {
    engine_.trace("touch", fmt::format("{}{}{} at {:g} {:g}", step.type->keyword,
                                       step.path.empty() ? "" : " on " + step.path,
                                       step.finger == 0 ? "" : fmt::format(" (finger {})", step.finger),
                                       point.x, point.y));
}

// Finds the screen point of a touch step, in this order: the point given, the finger's present
// place when no object is named, the centre of a widget, and last the object's position as the
// main camera projects it.
Vec2 StepRunner::touchPoint(const ScenarioStep& step) const {
    if (step.atPoint) {
        return {step.vector.x, step.vector.y};
    }
    if (step.path.empty()) {
        // Uses find because this method is const and must not add a finger.
        const auto finger = fingers_.find(step.finger);
        return finger == fingers_.end() ? Vec2{0, 0} : finger->second.position; // a release where it is
    }
    const GameObject& target = object(step.path);
    if (const UiRect* rect = target.GetComponent<UiRect>()) {
        return rect->screenRect().centre();
    }
    const Camera* camera = Camera::main();
    if (camera == nullptr) {
        // A scene object has a screen point only through a camera, so without one the step cannot
        // be carried out.
        throw StepError(fmt::format("{} has no UiRect, and no main camera sees it", step.path));
    }
    const Vec3 screen = camera->WorldToScreenPoint(target.transform().position());
    return {screen.x, screen.y};
}

namespace {

/// Waits for one of the car's colliders to touch one of the target's triggers, by the contact
/// events of the physics steps.
class Arrival final : public ContactWatcher {
public:
    // Registers itself as a watcher for its own lifetime. The physics service is handed a
    // reference to this object, which is why copying is ruled out and the destructor has to
    // unregister it.
    Arrival(PhysicsService& physics, const GameObject& car, const GameObject& target)
        : physics_(physics)
        , car_(car) {
        // The triggers the target has now: one its handler switches off on contact still counts.
        for (Collider* collider : target.GetComponentsInChildren<Collider>()) {
            if (collider->isTrigger && collider->enabled()) {
                triggers_.emplace_back(collider);
            }
        }
        physics_.addContactWatcher(*this);
        // Has to follow the loop, as it goes through the triggers gathered there.
        arrived_ = alreadyTouching();
    }
    ~Arrival() override { physics_.removeContactWatcher(*this); }
    Arrival(const Arrival&) = delete;
    Arrival& operator=(const Arrival&) = delete;

    [[nodiscard]] bool arrived() const noexcept { return arrived_; }
    [[nodiscard]] bool hasTriggers() const noexcept { return !triggers_.empty(); }

    void triggerEntered(Collider& a, Collider& b) override {
        // Once set, the flag stays set, even if the car leaves the trigger again within the same
        // frame. The pair may come in either order, so both are tested.
        arrived_ = arrived_ || (isTarget(a) && isCars(b)) || (isTarget(b) && isCars(a));
    }

private:
    [[nodiscard]] bool isTarget(const Collider& collider) const noexcept {
        return std::any_of(triggers_.begin(), triggers_.end(),
                           [&](const Ref<Collider>& trigger) { return trigger.get() == &collider; });
    }
    [[nodiscard]] bool isCars(const Collider& collider) const noexcept {
        // Every collider on the vehicle or below it counts as the car's, so a wheel or a bumper
        // that touches the trigger is enough.
        return isWithin(collider.gameObject(), car_);
    }
    /// A car parked in the trigger when the step begins has arrived: no enter would come.
    [[nodiscard]] bool alreadyTouching() const {
        for (const Ref<Collider>& trigger : triggers_) {
            for (const Collider* own : car_.GetComponentsInChildren<Collider>()) {
                if (physics_.touching(*trigger.get(), *own)) {
                    return true;
                }
            }
        }
        return false;
    }

    PhysicsService& physics_;
    const GameObject& car_;
    std::vector<Ref<Collider>> triggers_;
    bool arrived_ = false;
};

/// Steers and throttles a car: through its on-screen axes when it reads them, else its inputs.
class Driver {
public:
    Driver(InputService& input, CarController& car)
        : input_(input)
        , car_(car) {}

    // Full throttle with the given steering, from -1 to 1. The brake is released each time because
    // an earlier drive step ends in brake(), which leaves it fully on.
    void drive(float steer) {
        if (car_.useInputAxes) {
            hold(car_.steerAxis, steer);
            hold(car_.throttleAxis, 1);
            hold(car_.brakeAxis, 0);
            return;
        }
        car_.SetSteering(steer);
        car_.SetThrottle(1);
        car_.SetBrake(0);
    }
    // The inputs stay as set here after the step, so the car keeps braking until something else
    // sets them.
    void brake() {
        if (car_.useInputAxes) {
            hold(car_.steerAxis, 0);
            hold(car_.throttleAxis, 0);
            hold(car_.brakeAxis, 1);
            return;
        }
        car_.SetThrottle(0);
        car_.SetSteering(0);
        car_.SetBrake(1);
    }

private:
    void hold(const std::string& axis, float value) {
        // A car may leave one of its axis names empty; that input is then skipped.
        if (!axis.empty()) {
            input_.SetAxis(axis, value);
        }
    }

    InputService& input_;
    CarController& car_;
};

} // namespace

// Steers the car straight at the target's position, frame by frame, until a trigger contact or the
// time-out. There is no path finding, so the way must be open.
void StepRunner::drive(const ScenarioStep& step) {
    GameObject& vehicle = object(step.path);
    const GameObject& target = object(step.name);
    CarController* car = vehicle.GetComponentInChildren<CarController>(true);
    if (car == nullptr) {
        throw StepError(fmt::format("{} has no CarController to drive", step.path));
    }
    // Created before the first frame, so that no contact of the drive is missed, and kept until
    // the function ends, also when it throws.
    Arrival arrival(engine_.service<PhysicsService>(), vehicle, target);
    if (!arrival.hasTriggers()) {
        throw StepError(fmt::format("{} has no trigger collider to drive to", step.name));
    }
    Driver driver(engine_.service<InputService>(), *car);
    const Ticks limit = secondsToTicks(step.seconds);
    Ticks driven = 0;
    // Runs no frame at all if the car already touches the trigger. Time is summed from the engine
    // clock's frame ticks, not taken from a wall clock.
    while (!arrival.arrived() && driven < limit) {
        const Vec3 toTarget = target.transform().position() - car->transform().position();
        const Vec3 local = car->transform().InverseTransformDirection(toTarget);
        // The angle from the car's forward axis (z) to the target, seen from above, with the
        // height ignored: 1 to the side and 1 ahead is 45 degrees, straight behind is 180.
        const float angle = glm::degrees(std::atan2(local.x, local.z));
        // Steering is in proportion to the angle. With a maxSteerAngle of 30, an angle of 6 gives
        // 0.2, while 45 gives 1.5 and is cut to 1. The lower bound of 1 keeps an angle of zero
        // from dividing by zero.
        driver.drive(std::clamp(angle / std::max(car->maxSteerAngle, 1.0f), -1.0f, 1.0f));
        engine_.runFrame();
        driven += engine_.clock().frameTicks();
    }
    // Done on a time-out as well, and before the throw, so the car is not left at full throttle.
    driver.brake();
    const float distance = glm::length(target.transform().position() - car->transform().position());
    engine_.trace("drive", arrival.arrived() ? fmt::format("{} reached {}", step.path, step.name)
                                             : fmt::format("{} did not reach {} ({:.2f} away)", step.path,
                                                           step.name, distance));
    if (!arrival.arrived()) {
        // The message is built here because the step has no condition for conclude to describe. It
        // keeps the same layout, file and line included, since runOne adds none to this exception.
        throw ExpectationFailed(
            fmt::format("{}:{}: {} (timed out after {:g} s)\n  expected: a trigger contact with "
                        "{}\n  found:    {:.2f} units away",
                        scenario_.file, step.line, step.source, step.seconds, step.name, distance));
    }
}

// Writes the verdict to the trace in both cases, before any throw, so the trace shows the failed
// check too. The caller supplies the headline; the expected half comes from the step's condition.
void StepRunner::conclude(const ScenarioStep& step, const Check& check, std::string_view headline) {
    engine_.trace("expect", check.ok
                                ? fmt::format("ok line {}: {}", step.line, describeCondition(step.condition))
                                : fmt::format("failed line {}: {} (found {})", step.line,
                                              describeCondition(step.condition), check.found));
    if (!check.ok) {
        throw ExpectationFailed(fmt::format("{}:{}: {}\n  expected: {}\n  found:    {}", scenario_.file,
                                            step.line, headline, expectedText(step.condition), check.found));
    }
}

// Touches go to the input service only; the UI reads them from there like any finger.
void StepRunner::pressFinger(const ScenarioStep& step, bool lift) {
    // The first use of a finger number creates its entry. The later steps on that finger find its
    // place and whether it is down here.
    Finger& finger = fingers_[step.finger];
    if (finger.pressed) {
        throw StepError(fmt::format("finger {} is down already (release it first)", step.finger));
    }
    // This may throw for a missing object, so it comes before the touch begins; the finger is then
    // still up.
    finger.position = touchPoint(step);
    traceTouch(step, finger.position);
    engine_.service<InputService>().beginTouch(step.finger, finger.position);
    finger.pressed = true;
    // The frame lets the game see the press before the lift follows, so a tap takes two frames.
    // Without it, the press and the lift would both arrive before the same frame.
    engine_.runFrame();
    if (lift) {
        engine_.service<InputService>().endTouch(step.finger, finger.position);
        finger.pressed = false;
        engine_.runFrame();
    }
}

// Serves a drag (lift false) and a release (lift true), each with one frame. A finger that is not
// down is an error, as the input service would be told of a touch that never began.
void StepRunner::moveFinger(const ScenarioStep& step, bool lift) {
    Finger& finger = fingers_[step.finger];
    if (!finger.pressed) {
        throw StepError(fmt::format("{} needs finger {} pressed first (press X Y{})", step.type->keyword,
                                    step.finger,
                                    step.finger == 0 ? "" : fmt::format(" finger {}", step.finger)));
    }
    // For a release that names neither a point nor an object this gives back the finger's present
    // place, so it lifts where it is.
    finger.position = touchPoint(step);
    traceTouch(step, finger.position);
    if (lift) {
        // The touch ends directly at the new point, with no move sent before it.
        engine_.service<InputService>().endTouch(step.finger, finger.position);
        finger.pressed = false;
    } else {
        engine_.service<InputService>().moveTouch(step.finger, finger.position);
    }
    engine_.runFrame();
}

// A step without an argument gives the same empty value as an argument of kind None.
MessageArg StepRunner::argument(const ScenarioStep& step) const {
    return step.argument ? argumentOf(*step.argument) : MessageArg{};
}

MessageArg StepRunner::argumentOf(const ScriptArgument& a) const {
    switch (a.kind) {
    case ParamKind::Object:
        // The path is resolved when the step runs, so it can name an object made by an earlier
        // step. A missing object throws before the method is called.
        return MessageArg::of(static_cast<Object*>(&object(a.text)));
    case ParamKind::Int:
        return MessageArg::of(a.intValue);
    case ParamKind::Float:
        return MessageArg::of(a.floatValue);
    case ParamKind::Bool:
        return MessageArg::of(a.boolValue);
    case ParamKind::String:
        // The view points into the step's own text, which outlives the call.
        return MessageArg::of(std::string_view(a.text));
    case ParamKind::None:
        break;
    }
    return {};
}

// Splits "Door.Open" at the first dot into the component "Door" and the method "Open", and calls
// it with one argument or two, depending on whether the step has a second one.
void StepRunner::call(const ScenarioStep& step) {
    GameObject& target = object(step.path);
    const MessageArg arg = argument(step);
    const std::size_t dot = step.name.find('.');
    // Taken before the call, so that a line logged by the attempt can be told from older ones.
    const std::size_t before = log_.lines().size();
    const std::string component = step.name.substr(0, dot);
    const std::string method = step.name.substr(dot + 1);
    const bool called = step.argument2
                            ? callMethod(target, component, method, arg, argumentOf(*step.argument2))
                            : callMethod(target, component, method, arg);
    if (!called) {
        // If the log has grown, its last line is given as the reason; otherwise a general text is,
        // as an older line would have nothing to do with this call.
        throw StepError(log_.lines().size() > before ? log_.lines().back().text : "the call failed");
    }
}

} // namespace detail

// The time is in seconds, padded to nine characters so that the kinds line up: 1.5 prints as three
// spaces and "1.5000". The columns hold up to 9999.9999 seconds.
std::string formatTraceLine(const TraceEvent& event) {
    return fmt::format("{:9.4f} {} {}", ticksToSeconds(event.ticks), event.kind, event.text);
}

} // namespace furrow
