/*
 * Runs an interactive session: lines read from standard input are either answered with a report on
 * the game or parsed as scenario steps and played. The reports read the engine without running a
 * frame. Played steps are appended to one growing script that a single runner keeps playing, then
 * one more frame runs and the state is shown again. A line that fails to parse, or a step that
 * fails, is reported and the session goes on.
 */
#include "Prompt.h"

#include "Autopilot.h"
#include "ExitCode.h"

#include "ads/CrossPromo.h"
#include "ads/PromoIcon2.h"
#include "level/GameManager.h"
#include "level/ProgressTraker.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/script/Scenario.h"
#include "platform/script/ScenarioRunner.h"
#include "platform/ui/AxisButton.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiService.h"
#include "platform/vehicle/CarController.h"

#include <fmt/format.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace furrow {

namespace {

constexpr const char* kHelp =
    "Type scenario-script lines, one at a time; the game runs only while a line runs. For example:\n"
    "  tap on Canvas/MainMenu/PlayButton         a finger taps what is on screen there\n"
    "  press on Levels/Level1/Controls/Driving/Gas   a finger goes down and stays down\n"
    "  press on Levels/Level1/Controls/Driving/Right finger 1   a second finger, at once\n"
    "  release finger 1                          ... and lifts (`release` lifts finger 0)\n"
    "  drag 300 400 finger 0                     a pressed finger moves (a stick, a scroll list)\n"
    "  seconds 3                                 let 3 s of game time pass (fingers stay down)\n"
    "  wait until active Canvas/pnLevelComplete within 20   run until something holds\n"
    "  expect fill Levels/Level1/Controls/Progress/Fill 0.5  check something\n"
    "  hold key Space | hold axis Horizontal 1 | release axis Horizontal\n"
    "Looking, without time passing:\n"
    "  state      the scene, the panels shown and the buttons that can be pressed\n"
    "  controls   every on-screen control a touch reaches now: where it is and its state\n"
    "  status     the vehicle or worker you play, where it is and how fast, and the task's progress\n"
    "  help       this text;  quit (or the end of input) leaves\n";

// Rounds to whole units in the form the script lines take: (300.4, 399.8) gives "300 400".
std::string point(Vec2 at) {
    return fmt::format("{:.0f} {:.0f}", at.x, at.y);
}

// Reports by walking the scene's roots and asking the UI service, so it shows the moment it is
// called and runs no frame.
void printState(Engine& engine, std::ostream& out) {
    out << "  scene:   " << engine.service<SceneManager>().GetActiveScene().name << '\n';
    std::vector<std::string> panels;
    for (GameObject* root : engine.roots()) {
        const Canvas* canvas = root->GetComponent<Canvas>();
        if (canvas == nullptr || !canvas->isVisible()) {
            continue;
        }
        // Only direct children of a visible root canvas count as panels; anything nested deeper is
        // left out, and so are roots without a Canvas.
        for (const GameObject* child : root->children()) {
            if (child->activeInHierarchy()) {
                panels.push_back(child->path());
            }
        }
    }
    out << "  panels:  " << (panels.empty() ? "(none)" : "") << '\n';
    for (const std::string& panel : panels) {
        out << "           " << panel << '\n';
    }
    std::vector<std::string> promotions;
    for (const CrossPromo* panel : engine.FindObjectsOfType<CrossPromo>()) {
        if (panel->isShown()) {
            promotions.push_back(
                fmt::format("panel {}: \"{}\"", panel->gameObject().path(), panel->pickedTitle()));
        }
    }
    for (const PromoIcon2* icon : engine.FindObjectsOfType<PromoIcon2>()) {
        if (icon->isShown()) {
            promotions.push_back(
                fmt::format("icon {}: \"{}\"", icon->gameObject().path(), icon->pickedTitle()));
        }
    }
    // Unlike panels and buttons, which print "(none)", promotions get no heading at all when none
    // is shown.
    if (!promotions.empty()) {
        out << "  promos:  \n";
        for (const std::string& promotion : promotions) {
            out << "           " << promotion << '\n';
        }
    }
    const std::vector<PressableWidget> widgets = engine.service<UiService>().pressableWidgets();
    out << "  buttons: " << (widgets.empty() ? "(none)" : "") << '\n';
    for (const PressableWidget& widget : widgets) {
        out << "           tap on \"" << widget.path << '"';
        if (!widget.label.empty()) {
            out << "   (" << widget.label << ')';
        }
        out << '\n';
    }
}

/// What kind of control it is and what it does now, in the player's words.
std::string describeControl(const ScreenControl& control) {
    std::string kind = "touch area";
    std::string state;
    // The first cast that succeeds decides. The two button kinds come before HoldControl so that
    // one which is also a HoldControl is still described with its axis or button name, and
    // Selectable comes after Toggle for the same reason: a toggle that is also a Selectable must
    // show on or off.
    if (const auto* axis = dynamic_cast<const AxisButton*>(control.control)) {
        // The sign is always written, so the two directions of an axis read apart: 1 gives "+1"
        // and -0.5 gives "-0.5".
        kind = fmt::format("hold: axis {} {:+g}", axis->axisName, axis->axisValue);
        state = axis->isHeld() ? "held" : "";
    } else if (const auto* button = dynamic_cast<const HoldButton*>(control.control)) {
        kind = fmt::format("hold: button {}", button->buttonName);
        state = button->isHeld() ? "held" : "";
    } else if (const auto* hold = dynamic_cast<const HoldControl*>(control.control)) {
        kind = "hold";
        state = hold->isHeld() ? "held" : "";
    } else if (const auto* stick = dynamic_cast<const Joystick*>(control.control)) {
        kind = fmt::format("stick: axes {} and {} (press, drag, release)", stick->horizontalAxis,
                           stick->verticalAxis);
    } else if (const auto* toggle = dynamic_cast<const Toggle*>(control.control)) {
        kind = "toggle";
        state = toggle->isOn() ? "on" : "off";
    } else if (dynamic_cast<const Selectable*>(control.control) != nullptr) {
        kind = "button";
    }
    // Added to the state rather than replacing it: a held control reads "held, not interactable",
    // and one with no state reads "not interactable" without a leading comma.
    if (!control.interactable) {
        state = state.empty() ? "not interactable" : state + ", not interactable";
    }
    std::string line = fmt::format("  {}  at {}  {}", control.path, point(control.rect.centre()), kind);
    if (!control.label.empty()) {
        line += fmt::format(" \"{}\"", control.label);
    }
    if (!state.empty()) {
        line += "  [" + state + "]";
    }
    return line;
}

void printControls(Engine& engine, std::ostream& out) {
    const std::vector<ScreenControl> controls = engine.service<UiService>().screenControls();
    if (controls.empty()) {
        out << "  no control on screen takes a touch now\n";
        return;
    }
    out << "  on screen (touch with tap/press on PATH, or at the point given):\n";
    for (const ScreenControl& control : controls) {
        out << describeControl(control) << '\n';
    }
}

/// The speed to show for what the player drives or walks: km/h for a car, m/s otherwise.
std::string speedOf(const GameObject& object) {
    // The car is asked first, so an object with both a CarController and a Rigidbody shows km/h.
    if (const auto* car = object.GetComponent<CarController>()) {
        return fmt::format("{:.1f} km/h", car->speed);
    }
    // The body may sit on a parent of the tagged object. With neither component the text is empty
    // and the caller leaves the speed out.
    if (const auto* body = object.GetComponentInParent<Rigidbody>()) {
        return fmt::format("{:.2f} m/s", glm::length(body->velocity));
    }
    return "";
}

void printStatus(Engine& engine, std::ostream& out) {
    out << fmt::format("  time:    {:.2f} s{}\n", engine.clock().time(),
                       engine.clock().timeScale() == 0 ? " (paused)" : "");
    const std::vector<GameObject*> players = engine.FindGameObjectsWithTag("Player");
    if (players.empty()) {
        out << "  player:  (nothing you drive or walk is in this scene now)\n";
    }
    for (const GameObject* player : players) {
        const Vec3 at = player->transform().position();
        const std::string speed = speedOf(*player);
        out << fmt::format("  player:  {}  at {:.2f} {:.2f} {:.2f}{}\n", player->path(), at.x, at.y, at.z,
                           speed.empty() ? "" : "  " + speed);
    }
    // The cast gives null both when there is no instance and when it is of another type, and the
    // level line is then skipped.
    if (const auto* level = dynamic_cast<const GameManager*>(GameManager::instance)) {
        // call_Once is tested first, so "complete" wins whatever `task` holds; otherwise a task of
        // 0 or 1 is "briefing" and 2 or more is "playing".
        const char* stage = GameManager::call_Once ? "complete" : level->task <= 1 ? "briefing" : "playing";
        out << fmt::format("  level:   {} ({})\n", level->levelNum, stage);
    }
    for (const ProgressTraker* tracker : engine.FindObjectsOfType<ProgressTraker>()) {
        for (const Image* image : tracker->gameObject().GetComponentsInChildren<Image>()) {
            // Takes the first image named "Fill" or, under any other name, one that is not full.
            // The break then keeps it to one line per tracker; a tracker with no such image prints
            // nothing.
            if (image->gameObject().name() == "Fill" || image->fillAmount() < 1) {
                // std::round takes halves away from zero, where the format alone would take them
                // to the even number: a fill of 0.125 is 12.5 and shows as 13 %, not 12 %.
                out << fmt::format("  progress: {}  {:.0f} %\n", image->gameObject().path(),
                                   std::round(image->fillAmount() * 100));
                break;
            }
        }
    }
}

/// One prompt session: every line's steps join one script, played by one runner, so what a line
/// leaves held (a finger, a key, an axis, a drag) is still held for the next.
class Prompt {
public:
    // The runner is built on `session_` while it still has no steps; play() adds them later.
    explicit Prompt(Engine& engine)
        : engine_(engine)
        , runner_(engine, session_) {
        session_.file = "prompt";
    }

    int run() {
        std::cout << kHelp;
        printState(engine_, std::cout);
        std::string line;
        // Checked before each read, so a line that makes the game quit ends the session without
        // another prompt.
        while (!quitRequested(engine_)) {
            std::cout << "furrow> " << std::flush;
            // End of input leaves the cursor behind the prompt text, hence the newline before
            // leaving.
            if (!std::getline(std::cin, line)) {
                std::cout << '\n';
                break;
            }
            // Counted before blank lines and comments are dropped, so the number in a message
            // matches what the person typed.
            ++lineNumber_;
            const auto first = line.find_first_not_of(" \t\r");
            const auto last = line.find_last_not_of(" \t\r");
            // For "  quit\r" first is 2 and last is 5, so four characters are kept: "quit". A line
            // of blanks alone has no first character and becomes empty.
            const std::string command =
                first == std::string::npos ? "" : line.substr(first, last - first + 1);
            if (command == "quit" || command == "exit") {
                break;
            }
            // A comment, as scripts have them, is no step: nothing to run, and nothing to refuse.
            if (!command.empty() && !command.starts_with('#')) {
                answer(command);
            }
        }
        // Steps that failed do not change the exit code; they were reported as they happened.
        return exitOk;
    }

private:
    // The words taken here never reach the script parser, so a script step with one of these names
    // could not be typed alone at the prompt.
    void answer(const std::string& command) {
        if (command == "help") {
            std::cout << kHelp;
        } else if (command == "state") {
            printState(engine_, std::cout);
        } else if (command == "controls") {
            printControls(engine_, std::cout);
        } else if (command == "status") {
            printStatus(engine_, std::cout);
        } else {
            play(command);
        }
    }

    // Parses the line as a script of its own, and adds its steps to the session only once it is
    // accepted: a refused line leaves the session as it was.
    void play(const std::string& command) {
        std::string problem;
        std::optional<Scenario> typed = parseScenario(command, "prompt", problem);
        if (!typed) {
            // The parser counts the one line it saw; the person counts the lines typed.
            constexpr std::string_view firstLine = "prompt:1:";
            if (problem.starts_with(firstLine)) {
                // On the seventh typed line "prompt:1: text" becomes "prompt:7: text"; a problem
                // without that prefix is printed unchanged.
                problem = fmt::format("prompt:{}:{}", lineNumber_, problem.substr(firstLine.size()));
            }
            std::cout << problem << '\n';
            return;
        }
        // A `scene` line parses well but names a scene instead of adding a step, so it is refused
        // here before anything joins the session.
        if (!typed->scene.empty()) {
            std::cout << "the game changes scenes itself: press its buttons\n";
            return;
        }
        for (ScenarioStep& step : typed->steps) {
            // The parser numbered the step 1, as it saw one line; the typed number replaces it.
            step.line = lineNumber_;
            session_.steps.push_back(std::move(step));
        }
        // The same runner is run again after each line. A failure is printed only, and the state
        // below is shown either way.
        const RunOutcome outcome = runner_.run();
        if (outcome.exitCode != exitOk) {
            std::cout << outcome.message << '\n';
        }
        // One more frame, so that panels the line opened have started (locks applied, pages laid
        // out) before the person is shown what can be pressed.
        engine_.runFrame();
        printState(engine_, std::cout);
    }

    Engine& engine_;
    // Must stay declared before `runner_`: members are initialized in this order, and the runner
    // is constructed from it.
    Scenario session_;
    ScenarioRunner runner_;
    int lineNumber_ = 0;
};

} // namespace

// The session lasts as long as this call, while the engine belongs to the caller and must outlive
// it.
int runPrompt(Engine& engine) {
    Prompt prompt(engine);
    return prompt.run();
}

} // namespace furrow
