// `furrow monkey LEVEL|sandbox/NAME|SCENE.json --seed N --minutes M`: random taps, presses, drags and
// releases of two fingers on the controls on screen, on world objects the camera sees and on random
// points, reproducibly from the seed, with what must always hold checked after every frame. The
// monkey writes what it does as a scenario script as it goes; a failure prints that script, ended by
// the expectation that fails, so `furrow run` replays it.
#include "Autopilot.h"
#include "AutopilotPlan.h"
#include "Commands.h"
#include "DataDirectory.h"
#include "ExitCode.h"
#include "ScriptedScene.h"

#include "platform/app/Screen.h"
#include "platform/core/BoundedFile.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/script/ScenarioRunner.h"
#include "platform/script/ScenarioSteps.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UiService.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace furrow {

namespace {

struct MonkeyOptions {
    std::string target; // "1".."12", "sandbox/NAME" or a scene file
    std::uint32_t seed = 1;
    double minutes = 2;
    int fps = 60;
    std::string script; // where to write the script played, or empty
    int unlocked = 0;   // the stored levelUnlock to start from; 0: a level's own number, else none
    bool development = false;
    bool done = false; // a level: its autopilot script is played up to the level done
    bool mayQuit = false;
};

constexpr int kFingers = 2;
constexpr double kMostMinutes = 500;
static_assert(kMostMinutes * 60 + 600 < kDefaultMaxSeconds, "a replay of the longest run fits its time");

// Far more than any level holds at once, so that reaching one means something grows without end
// (and every frame's work with it).
constexpr std::size_t kMostObjects = 20000;
constexpr int kMostTweens = 2000;
constexpr std::size_t kMostRoutines = 2000;

constexpr std::string_view kLevelControls = "Levels/";
constexpr std::string_view kPauseButton = "Canvas/HUD/PauseButton";
constexpr std::string_view kPausePanel = "Canvas/pnPause";
constexpr std::string_view kQuitButton = "Canvas/ExitPanel/YesButton";

/// Where the monkey plays: the scene loaded first and the start of its script (a comment saying how
/// to replay it, then the steps that lead to where the random touches begin).
struct Stage {
    std::string scene;
    std::vector<std::string> lines;
};

/// `text` as one quoted word of a script line.
std::string quotedWord(std::string_view text) {
    std::string word = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            word += '\\';
        }
        word += c;
    }
    return word + '"';
}

/// What the checks read from the log and the trace: the first error line, the completions, the
/// scene loads.
class Watch final : public LogSink, public TraceSink {
public:
    void write(LogLevel level, std::string_view text) override {
        if (level == LogLevel::Error && !firstError) {
            firstError = std::string(text);
        }
        if (text == "Level Complete") {
            ++completions;
            ++completionsSinceLoad;
        }
    }
    void record(const TraceEvent& event) override {
        if (event.kind == "scene" && event.text.starts_with("load ")) {
            completionsSinceLoad = 0;
        }
    }
    std::optional<std::string> firstError;
    int completions = 0;
    int completionsSinceLoad = 0;
};

class Monkey {
public:
    Monkey(Engine& engine, const MonkeyOptions& options, Stage stage)
        : engine_(engine)
        , options_(options)
        , stage_(std::move(stage))
        , random_(options.seed)
        , runner_(engine, session_) {
        session_.file = "monkey";
        engine_.logger().addSink(&watch_);
        engine_.logger().addTraceSink(&watch_);
    }
    ~Monkey() {
        engine_.logger().removeSink(&watch_);
        engine_.logger().removeTraceSink(&watch_);
    }
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    /// Plays the stage's steps, then random touches until the time is up, the game quits or a check
    /// fails, then checks that the pause button opens the pause panel. Exit 2 when the stage cannot
    /// be set up.
    int play() {
        if (const int code = setUp(); code != exitOk) {
            return code;
        }
        if (playing()) {
            startTicks_ = engine_.clock().unscaledTicks();
            startFrame_ = engine_.clock().frameCount();
            started_ = true;
            const auto frames = static_cast<std::int64_t>(options_.minutes * 60 * options_.fps);
            while (playing() && played() < frames) {
                act();
            }
        }
        if (playing()) {
            checkPauseOpens(true);
        }
        releaseFingers();
        if (failure_.empty()) {
            return exitOk;
        }
        // The first line of the failure heads the report; the rest (expected, found) closes the
        // script as comments.
        std::istringstream lines(failure_);
        std::getline(lines, headline_);
        for (std::string line; std::getline(lines, line);) {
            script_.push_back("# " + line);
        }
        return exitExpectationFailed;
    }

    /// The first line of what failed.
    [[nodiscard]] const std::string& failure() const noexcept { return headline_; }
    [[nodiscard]] const std::vector<std::string>& script() const noexcept { return script_; }

    /// What the run did: its seconds, where they were spent, the pause checks, the most of what is
    /// bounded.
    [[nodiscard]] std::string summary() const {
        std::string scenes;
        for (const auto& [name, frames] : framesIn_) {
            scenes += fmt::format("{}{} {:.0f} s", scenes.empty() ? "" : ", ", name,
                                  static_cast<double>(frames) / options_.fps);
        }
        const auto counted = [](std::size_t count, std::string_view what) {
            return fmt::format("{} {}{}", count, what, count == 1 ? "" : what.ends_with("h") ? "es" : "s");
        };
        return fmt::format(
            "{:.1f} simulated seconds ({}), {}; the pause panel opened {}{}; at most {}, {}, {}{}", seconds(),
            scenes, counted(static_cast<std::size_t>(touches_), "touch"),
            counted(static_cast<std::size_t>(pauses_), "time"),
            pausedAtTheEnd_ ? "" : " (at the end no pause button was on screen)",
            counted(mostObjects_, "object"), counted(static_cast<std::size_t>(mostTweens_), "tween"),
            counted(mostRoutines_, "routine"), quit_ ? "; the monkey quit the game" : "");
    }

    [[nodiscard]] double seconds() const noexcept { return static_cast<double>(played()) / options_.fps; }

    /// When the failure came: on the way in, or after so many seconds of touches.
    [[nodiscard]] std::string when() const {
        return started_ ? fmt::format("at {:.2f} s", seconds())
                        : fmt::format("on the way in, at {:.2f} s of the run",
                                      ticksToSeconds(engine_.clock().unscaledTicks()));
    }

private:
    [[nodiscard]] std::int64_t played() const noexcept { return engine_.clock().frameCount() - startFrame_; }
    [[nodiscard]] bool playing() const noexcept { return failure_.empty() && !quit_; }

    int setUp() {
        std::string text;
        for (const std::string& line : stage_.lines) {
            text += line + '\n';
        }
        std::string problem;
        std::optional<Scenario> parsed = parseScenario(text, "monkey", problem);
        if (!parsed) {
            std::cerr << "furrow monkey: the way into " << options_.target << ": " << problem << '\n';
            return exitBadInput;
        }
        // The steps that set the world up come before the scene loads, as in `furrow run`.
        std::vector<ScenarioStep>& steps = parsed->steps;
        auto rest = steps.begin();
        while (rest != steps.end() && rest->type->setsUpTheWorld) {
            session_.steps.push_back(std::move(*rest++));
        }
        // The script holds the stage's lines up to the step played last, so that a failure's
        // expectation follows the step it failed after.
        const auto linesTo = [&](std::size_t count) {
            count = std::min(count, stage_.lines.size());
            script_.assign(stage_.lines.begin(), stage_.lines.begin() + static_cast<std::ptrdiff_t>(count));
        };
        linesTo(rest == steps.end() ? stage_.lines.size() : static_cast<std::size_t>(rest->line) - 1);
        SceneManager& scenes = engine_.service<SceneManager>();
        if (stage_.scene.ends_with(".json")) {
            // Other scenes next to a scene file can be loaded by name, after the game's own.
            scenes.setSceneDirectories(
                {dataDirectory() / "scenes", std::filesystem::path(stage_.scene).parent_path()});
        }
        if (const RunOutcome prelude = runner_.runPrelude(); prelude.exitCode != exitOk) {
            std::cerr << prelude.message << '\n';
            return exitBadInput;
        }
        std::vector<std::string> problems;
        if (!scenes.loadNow(stage_.scene, problems)) {
            for (const std::string& line : problems) {
                std::cerr << line << '\n';
            }
            return exitBadInput;
        }
        lastUnlock_ = PreferenceStore::shared().GetInt("levelUnlock", 1);
        // The way in is played as the game would be, checked after each step: a fault on it is
        // what the monkey found.
        for (; rest != steps.end() && playing(); ++rest) {
            linesTo(static_cast<std::size_t>(rest->line));
            session_.steps.push_back(std::move(*rest));
            run();
        }
        if (playing()) {
            linesTo(stage_.lines.size());
        }
        return exitOk;
    }

    // What the checks and touches look at is read without creating a service the game has not
    // made, so that the frames run as in a replay.
    [[nodiscard]] std::vector<ScreenControl> screenControls() const {
        const UiService* ui = engine_.findService<UiService>();
        return ui == nullptr ? std::vector<ScreenControl>{} : ui->screenControls();
    }
    [[nodiscard]] int liveTweens() const {
        const TweenService* tweens = engine_.findService<TweenService>();
        return tweens == nullptr ? 0 : tweens->activeCount();
    }

    int uniform(int low, int high) { return random_.range(low, high + 1); }
    float unit() { return random_.value(); }

    /// The screen points of the world objects with a collider that the main camera sees.
    [[nodiscard]] std::vector<Vec2> worldPoints() const {
        std::vector<Vec2> points;
        const Camera* camera = Camera::main();
        if (camera == nullptr) {
            return points;
        }
        const ScreenRect screen{{0, 0}, engine_.service<Screen>().size()};
        for (const auto& object : engine_.objects()) {
            const Collider* collider = object->GetComponent<Collider>();
            if (collider == nullptr || !collider->enabled() || !object->activeInHierarchy()) {
                continue;
            }
            const Vec3 at = camera->WorldToScreenPoint(object->transform().position());
            if (at.z > 0 && screen.contains({at.x, at.y})) {
                points.push_back({at.x, at.y});
            }
        }
        return points;
    }

    /// Somewhere a finger might go: on a control on screen (anywhere inside it), on a world object
    /// the camera sees, or anywhere on the screen.
    Vec2 somePoint() {
        const int choice = uniform(0, 99);
        if (choice < 55) {
            const std::vector<ScreenControl> controls = screenControls();
            if (!controls.empty()) {
                // A player in a level mostly plays its own controls, now and then the HUD and panels.
                const auto weight = [](const ScreenControl& control) {
                    return control.path.starts_with(kLevelControls) ? 4 : 1;
                };
                int left = 0;
                for (const ScreenControl& control : controls) {
                    left += weight(control);
                }
                left = uniform(0, left - 1);
                std::size_t picked = 0;
                while (left >= weight(controls[picked])) {
                    left -= weight(controls[picked++]);
                }
                const ScreenRect& rect = controls[picked].rect;
                return rect.min + Vec2{unit(), unit()} * (rect.max - rect.min);
            }
        } else if (choice < 80) {
            const std::vector<Vec2> points = worldPoints();
            if (!points.empty()) {
                return points[static_cast<std::size_t>(uniform(0, static_cast<int>(points.size()) - 1))];
            }
        }
        return Vec2{unit(), unit()} * engine_.service<Screen>().size();
    }

    /// Whether a press at the point reaches the exit panel's yes button, which quits the game.
    [[nodiscard]] bool quitsAt(Vec2 point) const {
        const UiService* ui = engine_.findService<UiService>();
        const GameObject* hit = ui == nullptr ? nullptr : ui->hitTest(point);
        if (hit == nullptr) {
            return false;
        }
        const std::string path = hit->path();
        return path.starts_with(kQuitButton) &&
               (path.size() == kQuitButton.size() || path[kQuitButton.size()] == '/');
    }

    /// Where a finger goes down: unless the monkey may quit, never on the button that quits the game
    /// (a run would end there), so it plays on through the exit panel's other way out.
    std::optional<Vec2> pressPoint() {
        for (int attempt = 0; attempt < 8; ++attempt) {
            const Vec2 point = somePoint();
            if (options_.mayQuit || !quitsAt(point)) {
                return point;
            }
        }
        return std::nullopt;
    }

    static std::string at(Vec2 point) { return fmt::format("{:.0f} {:.0f}", point.x, point.y); }
    static std::string finger(int which) { return which == 0 ? "" : fmt::format(" finger {}", which); }

    /// One thing a player's hands might do next.
    void act() {
        const int which = uniform(0, kFingers - 1);
        const int choice = uniform(0, 99);
        if (choice == 0) {
            checkPauseOpens(false);
        } else if (held_[which]) {
            if (choice < 40) {
                touch(fmt::format("drag {}{}", at(somePoint()), finger(which)));
            } else if (choice < 70) {
                touch(fmt::format("release{}", finger(which)));
                held_[which] = false;
            } else {
                idle(uniform(1, 90));
            }
        } else if (choice < 70) {
            const std::optional<Vec2> point = pressPoint();
            if (!point) {
                idle(1);
            } else if (choice < 40) {
                touch(fmt::format("tap {}{}", at(*point), finger(which)));
            } else {
                touch(fmt::format("press {}{}", at(*point), finger(which)));
                held_[which] = true;
            }
        } else {
            idle(uniform(1, 120));
        }
    }

    void touch(const std::string& line) {
        ++touches_;
        step(line);
    }

    /// Adds a line to the script and plays it, as the prompt does.
    void step(const std::string& line) {
        idleLine_.reset();
        script_.push_back(line);
        std::string problem;
        std::optional<Scenario> parsed = parseScenario(line, "monkey", problem);
        if (!parsed) {
            failure_ = "the monkey wrote a line the scripts do not take: " + problem;
            return;
        }
        for (ScenarioStep& parsedStep : parsed->steps) {
            parsedStep.line = static_cast<int>(script_.size());
            session_.steps.push_back(std::move(parsedStep));
        }
        run();
    }

    /// Plays the steps not played yet, then checks.
    void run() {
        const std::int64_t before = engine_.clock().frameCount();
        const RunOutcome outcome = runner_.run();
        count(engine_.clock().frameCount() - before);
        if (outcome.exitCode != exitOk) {
            failure_ = outcome.message;
            return;
        }
        quit_ = quitRequested(engine_);
        check();
    }

    /// Frames without a touch, each checked: one `frames N` line of the script.
    void idle(int frames) {
        for (int i = 0; i < frames && playing(); ++i) {
            if (!idleLine_) {
                idleLine_ = script_.size();
                script_.emplace_back();
                idleFrames_ = 0;
            }
            ++idleFrames_;
            script_[*idleLine_] = fmt::format("frames {}", idleFrames_);
            try {
                engine_.runFrame();
            } catch (const RunStopped& stopped) {
                failure_ = fmt::format("monkey:{}: {}", *idleLine_ + 1, stopped.what());
                return;
            }
            count(1);
            quit_ = quitRequested(engine_);
            check();
        }
    }

    void count(std::int64_t frames) {
        if (!started_) {
            return;
        }
        framesIn_[engine_.service<SceneManager>().GetActiveScene().name] += frames;
    }

    /// Ends the run with a failure that the script replays by the expectation `expect`.
    void fail(const std::string& what, const std::string& expect) {
        failure_ = what;
        script_.push_back(expect);
    }

    /// What must hold after every frame.
    void check() {
        if (watch_.firstError) {
            fail("an error was logged: " + *watch_.firstError,
                 "expect log count " + quotedWord(*watch_.firstError) + " 0");
            return;
        }
        const Ticks ran = engine_.clock().unscaledTicks() - startTicks_;
        const Ticks frameTime = static_cast<Ticks>(played()) * engine_.clock().frameTicks();
        if (ran != frameTime) {
            fail(fmt::format("{} frames ran {} ticks of simulated time, not {}", played(), ran, frameTime),
                 "# (each frame runs one frame of simulated time: no script condition reads the clock)");
            return;
        }
        mostObjects_ = std::max(mostObjects_, engine_.objects().size());
        mostTweens_ = std::max(mostTweens_, liveTweens());
        mostRoutines_ = std::max(mostRoutines_, engine_.scheduler().runningCount());
        if (engine_.objects().size() > kMostObjects) {
            fail(fmt::format("{} objects are alive (more than {})", engine_.objects().size(), kMostObjects),
                 fmt::format("# ({} objects are alive here: no script condition counts objects)",
                             engine_.objects().size()));
            return;
        }
        if (liveTweens() > kMostTweens) {
            fail(fmt::format("{} tweens are live (more than {})", liveTweens(), kMostTweens),
                 fmt::format("expect tweens <= {}", kMostTweens));
            return;
        }
        if (engine_.scheduler().runningCount() > kMostRoutines) {
            fail(fmt::format("{} routines are running (more than {})", engine_.scheduler().runningCount(),
                             kMostRoutines),
                 fmt::format("# ({} routines are running here: no script condition counts them)",
                             engine_.scheduler().runningCount()));
            return;
        }
        const int unlock = PreferenceStore::shared().GetInt("levelUnlock", 1);
        if (unlock < lastUnlock_) {
            fail(fmt::format("the stored progress went back: levelUnlock {} after {}", unlock, lastUnlock_),
                 fmt::format("expect pref levelUnlock {}", lastUnlock_));
            return;
        }
        lastUnlock_ = unlock;
        if (watch_.completionsSinceLoad > 1) {
            fail(fmt::format("\"Level Complete\" was logged {} times since the level was loaded",
                             watch_.completionsSinceLoad),
                 fmt::format("expect log count \"Level Complete\" <= {}", watch_.completions - 1));
        }
    }

    void releaseFingers() {
        for (int which = 0; which < kFingers && playing(); ++which) {
            if (held_[which]) {
                step(fmt::format("release{}", finger(which)));
                held_[which] = false;
            }
        }
    }

    [[nodiscard]] bool pauseButtonOnScreen() const {
        const std::vector<ScreenControl> controls = screenControls();
        return std::any_of(controls.begin(), controls.end(), [](const ScreenControl& control) {
            return control.path == kPauseButton && control.interactable;
        });
    }

    /// When the pause button is on screen and takes touches, a tap on it opens the pause panel.
    void checkPauseOpens(bool atTheEnd) {
        if (!pauseButtonOnScreen()) {
            pausedAtTheEnd_ = !atTheEnd;
            return;
        }
        // The fingers let go first, as a player's would; a release may itself land on a button
        // that covers the pause button (help opens the briefing), so look again after it.
        releaseFingers();
        pausedAtTheEnd_ = !atTheEnd || pauseButtonOnScreen();
        if (!playing() || !pauseButtonOnScreen()) {
            return;
        }
        step(fmt::format("tap on {}", kPauseButton));
        if (playing()) {
            step(fmt::format("wait until active {} within 1", kPausePanel));
            pauses_ += playing() ? 1 : 0;
        }
    }

    Engine& engine_;
    const MonkeyOptions& options_;
    Stage stage_;
    Random random_; // the monkey's own: the game's draws stay as in a replay
    Scenario session_;
    ScenarioRunner runner_;
    Watch watch_;
    std::array<bool, kFingers> held_{};
    std::vector<std::string> script_;
    std::optional<std::size_t> idleLine_; // the `frames N` line the idle frames go to
    int idleFrames_ = 0;
    std::string failure_;
    std::string headline_;
    bool quit_ = false;
    bool started_ = false; // the way in is played: the random touches begin
    Ticks startTicks_ = 0;
    std::int64_t startFrame_ = 0;
    int lastUnlock_ = 1;
    int touches_ = 0;
    int pauses_ = 0;
    bool pausedAtTheEnd_ = false;
    std::size_t mostObjects_ = 0;
    int mostTweens_ = 0;
    std::size_t mostRoutines_ = 0;
    std::map<std::string, std::int64_t> framesIn_;
};

/// The level number 1..12 of the target, or nullopt.
std::optional<int> levelOf(const std::string& target) {
    int level = 0;
    const auto [end, error] = std::from_chars(target.data(), target.data() + target.size(), level);
    if (error != std::errc() || end != target.data() + target.size() || level < 1 || level > kLastLevel) {
        return std::nullopt;
    }
    return level;
}

/// The command line that replays the script, beside the scene it needs.
std::string replayLine(const MonkeyOptions& options, const std::string& scene) {
    return fmt::format("# The monkey's play of {} from seed {}; replay it with `furrow run {}--script FILE "
                       "--seed {}{}{}`.",
                       options.target, options.seed, scene.empty() ? "" : scene + " ", options.seed,
                       options.fps == 60 ? "" : fmt::format(" --fps {}", options.fps),
                       options.development ? " --development" : "");
}

/// The line of a level's autopilot script after which its level is done.
constexpr std::string_view kLevelDone = "expect log count \"Level Complete\" 1";

/// Adds the lines of an autopilot script to `lines`, "{level}" standing for `level`, up to and
/// including the line `last` when one is given; false (with the reason on standard error) when the
/// file cannot be read or holds no such line.
bool addScriptLines(std::vector<std::string>& lines, const std::filesystem::path& file, int level,
                    std::optional<std::string_view> last = std::nullopt) {
    std::string error;
    const std::optional<std::string> text = readBoundedFile(file, kLargestScript, "scenario script", error);
    if (!text) {
        std::cerr << "furrow monkey: " << error << '\n';
        return false;
    }
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::string token = "{level}";
        for (std::size_t at = line.find(token); at != std::string::npos; at = line.find(token)) {
            line.replace(at, token.size(), std::to_string(level));
        }
        lines.push_back(line);
        if (last && line == *last) {
            return true;
        }
    }
    if (last) {
        std::cerr << "furrow monkey: " << file.string() << ": has no line '" << *last
                  << "' after which the level is done\n";
        return false;
    }
    return true;
}

/// The autopilot's script of a level (data/scripts/NN-name.scenario), or nullopt.
std::optional<std::filesystem::path> levelScript(int level) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dataDirectory() / "scripts", error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".scenario" &&
            scriptLevel(entry.path().filename().string()) == level) {
            return entry.path();
        }
    }
    std::cerr << "furrow monkey: " << (dataDirectory() / "scripts").string() << ": no script of level "
              << level << '\n';
    return std::nullopt;
}

/// The stage of a level: from the start scene, a store where every level before it is done, and the
/// menu's way into it (the autopilot's data/scripts/00-menu.scenario); with --done, the level's own
/// autopilot script too, up to its check that the level is done.
std::optional<Stage> levelStage(const MonkeyOptions& options, int level) {
    const int unlocked = options.unlocked == 0 ? level : options.unlocked;
    if (unlocked < level) {
        std::cerr << "furrow monkey: --unlocked " << unlocked << " keeps level " << level
                  << " locked in the level list\n";
        return std::nullopt;
    }
    const std::filesystem::path menu = dataDirectory() / "scripts" / "00-menu.scenario";
    Stage stage;
    stage.lines = {replayLine(options, ""), fmt::format("set pref levelUnlock {}", unlocked),
                   fmt::format("# The way into level {}: {}", level, menu.string())};
    if (!addScriptLines(stage.lines, menu, level)) {
        return std::nullopt;
    }
    if (options.done) {
        const std::optional<std::filesystem::path> task = levelScript(level);
        if (!task) {
            return std::nullopt;
        }
        stage.lines.push_back(
            fmt::format("# Level {} done: {}, up to its check of the completion", level, task->string()));
        if (!addScriptLines(stage.lines, *task, level, kLevelDone)) {
            return std::nullopt;
        }
    }
    return stage;
}

/// Where the monkey plays, or nullopt with the reason on standard error.
std::optional<Stage> stageOf(const MonkeyOptions& options, Engine& engine) {
    if (const std::optional<int> level = levelOf(options.target)) {
        std::optional<Stage> stage = levelStage(options, *level);
        if (stage) {
            const std::string* start = engine.service<SceneManager>().buildList().nameAt(0);
            if (start == nullptr) {
                std::cerr << "furrow monkey: the build list has no start scene\n";
                return std::nullopt;
            }
            stage->scene = *start;
        }
        return stage;
    }
    if (options.done) {
        std::cerr << "furrow monkey: --done plays a level's own script; \"" << options.target
                  << "\" is no level (1 to 12)\n";
        return std::nullopt;
    }
    std::filesystem::path scene;
    if (options.target.starts_with("sandbox/")) {
        const std::string name = options.target.substr(8);
        const bool plain = !name.empty() && name != "." && name != ".." &&
                           name.find_first_of("/\\") == std::string::npos &&
                           name.find('\0') == std::string::npos;
        if (!plain) {
            std::cerr << "furrow monkey: \"" << options.target << "\" names no sandbox; write sandbox/NAME\n";
            return std::nullopt;
        }
        scene = dataDirectory() / "scenes" / "sandbox" / (name + ".json");
    } else if (options.target.ends_with(".json")) {
        scene = options.target;
    } else {
        std::cerr << "furrow monkey: \"" << options.target
                  << "\" is neither a level (1 to 12), sandbox/NAME nor a scene file (.json)\n";
        return std::nullopt;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(scene, error)) {
        std::cerr << "furrow monkey: " << scene.string()
                  << (std::filesystem::exists(scene, error) ? ": is not a regular file, not a scene\n"
                                                            : ": no such scene file\n");
        return std::nullopt;
    }
    Stage stage{scene.string(), {replayLine(options, scene.string())}};
    if (options.unlocked != 0) {
        stage.lines.push_back(fmt::format("set pref levelUnlock {}", options.unlocked));
    }
    stage.lines.emplace_back("frames 1");
    return stage;
}

int runMonkey(const MonkeyOptions& options) {
    PreferenceStore::SharedScope store(PreferenceStore::inMemory());
    Engine engine(EngineSettings{options.fps, options.seed});
    // The promotion feeds of the data, served on the loopback, as `furrow run` serves them.
    if (!setUpGameRun(engine, kDefaultMaxSeconds, options.development, "")) {
        return exitBadInput;
    }
    std::optional<Stage> stage = stageOf(options, engine);
    if (!stage) {
        return exitBadInput;
    }
    std::ofstream scriptFile;
    if (!options.script.empty()) {
        scriptFile.open(options.script, std::ios::binary | std::ios::trunc);
        if (!scriptFile) {
            std::cerr << "furrow monkey: " << options.script << ": cannot be written\n";
            return exitBadInput;
        }
    }
    Monkey monkey(engine, options, std::move(*stage));
    const int code = monkey.play();
    if (!options.script.empty()) {
        for (const std::string& line : monkey.script()) {
            scriptFile << line << '\n';
        }
        if (!scriptFile.flush()) {
            std::cerr << "furrow monkey: " << options.script << ": cannot be written\n";
            return exitBadInput;
        }
    }
    if (code == exitOk) {
        std::cout << fmt::format("monkey {} seed {}: every check held: {}\n", options.target, options.seed,
                                 monkey.summary());
    } else if (code == exitExpectationFailed) {
        std::cout << fmt::format("monkey {} seed {}: failed {}: {}\n", options.target, options.seed,
                                 monkey.when(), monkey.failure());
        for (const std::string& line : monkey.script()) {
            std::cout << line << '\n';
        }
    }
    return code;
}

} // namespace

void addMonkeyCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<MonkeyOptions>();
    CLI::App* monkey = app.add_subcommand(
        "monkey", "Play random taps, holds and drags of two fingers on the controls on screen, on world "
                  "objects the camera sees and on random points, reproducibly from the seed, on a level (1 "
                  "to 12, entered through the menu as the autopilot enters it), a sandbox or a scene file. "
                  "After every frame: no error logged, one frame of simulated time, bounded objects, tweens "
                  "and routines, the stored levelUnlock never lower, \"Level Complete\" at most once per "
                  "level played; now and then and at the end the pause button opens the pause panel. Exit "
                  "1 with the script that replays a failure (furrow run), 2 on bad input.");
    monkey->add_option("TARGET", options->target, "LEVEL (1 to 12), sandbox/NAME or a scene file (.json)")
        ->required();
    monkey->add_option("--seed", options->seed, "Seed of the touches and of the engine's random numbers");
    // At most 500 minutes: with the way in, the run stays inside the time `furrow run` allows a
    // replay by default.
    monkey->add_option("--minutes", options->minutes, "Simulated minutes of random touches (at most 500)")
        ->check(finiteRange(0.0, kMostMinutes))
        ->capture_default_str();
    monkey->add_option("--fps", options->fps, "Frames per simulated second")->check(CLI::Range(1, 1000));
    monkey
        ->add_option("--unlocked", options->unlocked,
                     "The stored levelUnlock to start from (1 to 13; 13: every level done; by default "
                     "a level's own number)")
        ->check(CLI::Range(1, 13));
    monkey->add_flag("--development", options->development, "Run as a development build");
    monkey->add_flag("--done", options->done,
                     "For a level: play its autopilot script up to the check that the level is done, so "
                     "that the random touches begin on its complete panel");
    monkey->add_flag(
        "--may-quit", options->mayQuit,
        "Let the monkey press the exit panel's yes button, which quits the game and ends the run");
    monkey->add_option("--script", options->script,
                       "Also write the script played to this file, whether the checks held or not");
    monkey->callback([options, &exitCode] { exitCode = runMonkey(*options); });
}

} // namespace furrow
