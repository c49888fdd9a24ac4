/*
 * Defines the steps a scenario script can use as one constant table, in which each entry pairs a
 * keyword and its help text with a parse and a run function. Parsing reads the rest of a script
 * line into a ScenarioStep; running takes that step read-only and acts on the engine through a
 * StepRunner. Nothing else passes between the two, so the step's general fields (name, path, text,
 * number) mean whatever the entry's own pair agrees on. Numeric ranges are refused while parsing,
 * whereas object paths are looked up at run time. The reference text is built from the same table.
 */
#include "platform/script/ScenarioSteps.h"

#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/script/detail/LineReader.h"
#include "platform/script/detail/StepRunner.h"
#include "platform/ui/UiService.h"

#include <fmt/format.h>

namespace furrow {

namespace {

using detail::fail;
using detail::LineReader;
using detail::StepRunner;

/// The name after "hold axis", "release key"...
void readName(LineReader& in, ScenarioStep& step, std::string_view what) {
    step.name = in.word(what);
}

/// "Class.member": the step's name, with its dot.
void readMember(LineReader& in, ScenarioStep& step, std::string_view what, std::string_view kind) {
    step.name = in.word(what);
    // Only the presence of a dot is checked here, because parsing has no scene in which to look up
    // the class or member. "Player.Jump" passes; a bare "Jump" is refused with: write the method
    // as Class.method, found "Jump".
    if (step.name.find('.') == std::string::npos) {
        fail(fmt::format("write the {} as {}, found \"{}\"", kind, what, step.name));
    }
}

// Shared by tap, press, drag and release, which differ only in how they run. The target has to be
// read before the finger, as that is their order on the line. Only release passes optional as
// true, since a finger can be lifted where it already is: "release finger 1" has no target and
// goes straight on to the finger.
void readTouch(LineReader& in, ScenarioStep& step, bool optional) {
    detail::readTouchTarget(in, step, optional);
    detail::readFinger(in, step);
}

// Every kind of step, in the order of the reference. Each input step runs the one frame in which
// it takes effect (a tap and a key two: pressed in one, released in the next).
constexpr StepType kSteps[] = {
    {.keyword = "frames",
     .reference = "frames N                        run N frames",
     .parse =
         [](LineReader& in, ScenarioStep& step) {
             step.frames = in.integer("the number of frames");
             // Both ends of the range are allowed, so "frames 0" is accepted and runs nothing. A
             // negative count gets its own message; one above the maximum is told the whole range.
             if (step.frames < 0) {
                 fail("the number of frames cannot be negative");
             }
             if (step.frames > detail::kMostStepFrames) {
                 fail(fmt::format("the number of frames lies between 0 and {}, found {}",
                                  detail::kMostStepFrames, step.frames));
             }
         },
     .run = [](StepRunner& runner, const ScenarioStep& step) { runner.engine().runFrames(step.frames); }},
    {.keyword = "seconds",
     .reference = "seconds S                       run frames until S seconds have passed",
     .parse = [](LineReader& in, ScenarioStep& step) { step.seconds = in.duration("the number of seconds"); },
     .run = [](StepRunner& runner, const ScenarioStep& step) { runner.engine().runSeconds(step.seconds); }},
    {.keyword = "wait until",
     .reference = "wait until CONDITION            run frames until CONDITION holds; fails after 10 s\n"
                  "wait until CONDITION within S   ... or after S seconds",
     .parse =
         [](LineReader& in, ScenarioStep& step) {
             // The condition comes first because "within S" may follow it on the same line;
             // without that ending the limit is 10 seconds.
             step.condition = detail::readCondition(in);
             step.seconds = detail::readTimeOut(in, 10);
         },
     .run =
         [](StepRunner& runner, const ScenarioStep& step) {
             // Counted in frames of unscaled time, so a paused game still times out.
             const Ticks limit = secondsToTicks(step.seconds);
             // The condition is tested once before any frame runs, so a wait for something already
             // true takes no simulated time at all.
             Ticks waited = 0;
             StepRunner::Check check = runner.evaluate(step.condition);
             while (!check.ok && waited < limit) {
                 runner.engine().runFrame();
                 // Each frame adds its own length, and the limit is compared only between frames,
                 // so the wait can end up to one frame late. With frames of 0.02 s, a 10 s limit
                 // allows about 500 of them.
                 waited += runner.engine().clock().frameTicks();
                 check = runner.evaluate(step.condition);
             }
             // The check handed over is always the one made after the last frame, so a condition
             // that comes true on the very frame that uses up the time still counts as met.
             runner.conclude(step, check,
                             fmt::format("{} (timed out after {:g} s)", step.source, step.seconds));
         }},
    {.keyword = "expect",
     .reference = "expect CONDITION                fails the run (exit 1) unless CONDITION holds now",
     .parse = [](LineReader& in, ScenarioStep& step) { step.condition = detail::readCondition(in); },
     .run =
         [](StepRunner& runner, const ScenarioStep& step) {
             // No frame runs here: the condition is judged on the state the previous step left
             // behind. To give the game time to react, a script needs a step that runs frames in
             // between.
             runner.conclude(step, runner.evaluate(step.condition), step.source);
         }},
    {.keyword = "click",
     .reference =
         "click PATH                      click the button (or toggle) on the object at PATH directly:\n"
         "                                a panel covering it does not stop the click (use `tap on`)",
     .parse = [](LineReader& in, ScenarioStep& step) { step.path = in.word("the button's path"); },
     .run =
         [](StepRunner& runner, const ScenarioStep& step) {
             // The path is resolved now rather than at parse time, so the button may be one that
             // an earlier step brought into being. The frame after the click lets the game react
             // before the next step looks at it.
             runner.engine().service<UiService>().click(runner.object(step.path));
             runner.engine().runFrame();
         }},
    {.keyword = "tap",
     .reference =
         "tap X Y | tap on PATH           a touch pressed and released at a screen point or on a widget;\n"
         "                                it goes to whatever is on top there, as a finger's would",
     .parse = [](LineReader& in, ScenarioStep& step) { readTouch(in, step, false); },
     .run = [](StepRunner& runner, const ScenarioStep& step) { runner.pressFinger(step, true); }},
    {.keyword = "press",
     .reference = "press X Y | press on PATH       a touch pressed ...",
     .parse = [](LineReader& in, ScenarioStep& step) { readTouch(in, step, false); },
     .run = [](StepRunner& runner, const ScenarioStep& step) { runner.pressFinger(step, false); }},
    {.keyword = "drag",
     .reference = "drag X Y | drag on PATH         ... moved while pressed ...",
     .parse = [](LineReader& in, ScenarioStep& step) { readTouch(in, step, false); },
     .run = [](StepRunner& runner, const ScenarioStep& step) { runner.moveFinger(step, false); }},
    {.keyword = "release",
     .reference =
         "release [X Y | on PATH]         ... and released (where it is, or at a point)\n"
         "... finger N                    any touch step: by finger N (0 to 9; 0, the first, by default),\n"
         "                                so one finger can hold an on-screen control while another acts",
     .parse = [](LineReader& in, ScenarioStep& step) { readTouch(in, step, true); },
     .run = [](StepRunner& runner, const ScenarioStep& step) { runner.moveFinger(step, true); }},
    {.keyword = "swipe",
     .reference =
         "swipe X Y to X Y until CONDITION [within S]  a finger swipes from the first point to the\n"
         "                                second and lifts, and again once what it moved has settled,\n"
         "                                until CONDITION holds (`seen PATH` of a list's entry); fails\n"
         "                                after S seconds (default 10)",
     .parse =
         [](LineReader& in, ScenarioStep& step) {
             // Values in a braced list are evaluated from left to right, so x is taken off the
             // line before y. Rewriting this as an ordinary function call would lose that
             // guarantee. The start point uses the x and y of the vector field, since `to` holds
             // the end point.
             step.vector = {in.number("x"), in.number("y"), 0};
             in.keyword("to");
             step.to = {in.number("x"), in.number("y")};
             in.keyword("until");
             step.condition = detail::readCondition(in);
             step.seconds = detail::readTimeOut(in, 10);
         },
     .run =
         [](StepRunner& runner, const ScenarioStep& step) {
             Engine& engine = runner.engine();
             InputService& input = engine.service<InputService>();
             const Vec2 from{step.vector.x, step.vector.y};
             const Ticks limit = secondsToTicks(step.seconds);
             const Ticks start = engine.clock().unscaledTicks();
             // Time is measured from the clock instead of being added up frame by frame, which
             // covers the frames of the swipe itself as well as those spent settling. It uses
             // unscaled time, so the limit also runs out while the game is paused.
             const auto waited = [&] { return engine.clock().unscaledTicks() - start; };
             StepRunner::Check check = runner.evaluate(step.condition);
             // When the condition holds from the start, no touch is made. The limit is tested
             // before a swipe begins and not during it, so a swipe under way is finished and its
             // finger lifted even if the time runs out meanwhile.
             while (!check.ok && waited() < limit) {
                 // Traced once per swipe, so the trace shows how many were needed.
                 engine.trace("touch", fmt::format("swipe from {:g} {:g} to {:g} {:g}", from.x, from.y,
                                                   step.to.x, step.to.y));
                 // Down, three moves (a drag begins at its first small one), up: a frame each.
                 input.beginTouch(0, from);
                 engine.runFrame();
                 // The parts are fractions of the whole way, each measured from the start point
                 // and not from the previous move. From 100 800 to 100 300 the finger goes to y
                 // 790, then 780, then 300. The last part has to be 1 for the finger to lift
                 // exactly at the end point.
                 for (const float part : {0.02f, 0.04f, 1.0f}) {
                     input.moveTouch(0, from + (step.to - from) * part);
                     engine.runFrame();
                 }
                 // The lift gets a frame of its own, so the last move and the release are not seen
                 // together. It also leaves finger 0 up before the next round puts it down again.
                 input.endTouch(0);
                 engine.runFrame();
                 // What the swipe moved settles (a page snaps): until the condition holds, or for
                 // at most a second.
                 const Ticks settled = waited() + secondsToTicks(1);
                 // The first test of the condition since the finger went down; it is not looked at
                 // during the moves, so a swipe is never cut short.
                 check = runner.evaluate(step.condition);
                 // Whichever comes first ends the settling: a second after the lift or the limit
                 // of the whole step. With a 10 s limit, a swipe finished at 9.6 s could settle
                 // until 10.6 s but stops at 10. If time is left and the condition still fails,
                 // the outer loop swipes again from the same start point.
                 while (!check.ok && waited() < std::min(settled, limit)) {
                     engine.runFrame();
                     check = runner.evaluate(step.condition);
                 }
             }
             // No frame has run since the last evaluation, so the outcome describes the scene as
             // it now stands.
             runner.conclude(step, check,
                             fmt::format("{} (timed out after {:g} s)", step.source, step.seconds));
         }},
    {.keyword = "hold axis",
     .reference =
         "hold axis NAME VALUE            hold a named axis of the on-screen controls at VALUE (-1..1)",
     .parse =
         [](LineReader& in, ScenarioStep& step) {
             readName(in, step, "the axis name");
             step.value = in.number("the axis value");
             // The range includes both ends, so -1 and 1 mean full deflection either way.
             if (step.value < -1 || step.value > 1) {
                 fail("an axis value lies between -1 and 1");
             }
         },
     .run =
         [](StepRunner& runner, const ScenarioStep& step) {
             // The axis is set before the frame runs, so that this frame already sees it. Nothing
             // here puts it back: the value is left in place for the steps that follow.
             runner.engine().service<InputService>().SetAxis(step.name, step.value);
             runner.engine().runFrame();
         }},
    {.keyword = "release axis",
     .reference = "release axis NAME               ... back to 0",
     .parse = [](LineReader& in, ScenarioStep& step) { readName(in, step, "the axis name"); },
     .run =
         [](StepRunner& runner, const ScenarioStep& step) {
             // Letting go is nothing more than setting the axis to 0, so "hold axis NAME 0" has
             // the same effect.
             runner.engine().service<InputService>().SetAxis(step.name, 0.0f);
             runner.engine().runFrame();
         }},
    {.keyword = "hold button",
     .reference = "hold button NAME                hold a named button of the on-screen controls down",
     .parse = [](LineReader& in, ScenarioStep& step) { readName(in, step, "the button name"); },
     .run =
         [](StepRunner& runner, const ScenarioStep& step) {
             // The matching release is a separate step, which lets a script run frames or use
             // other controls while the button is down.
             runner.engine().service<InputService>().SetButtonDown(step.name);
             runner.engine().runFrame();
         }},
    {.keyword = "release button",
     .reference = "release button NAME             ... and let it go",
     .parse = [](LineReader& in, ScenarioStep& step) { readName(in, step, "the button name"); },
     .run =
         [](StepRunner& runner, const ScenarioStep& step) {
             runner.engine().service<InputService>().SetButtonUp(step.name);
             runner.engine().runFrame();
         }},
    {.keyword = "key",
     .reference =
         "key NAME                        press and release a key (pressed one frame, released the next)",
     .parse = [](LineReader& in, ScenarioStep& step) { readName(in, step, "the key name"); },
     .run =
         [](StepRunner& runner, const ScenarioStep& step) {
             // The frame between press and release matters: without it the key would go down and
             // up before the game had run once with it held. The second frame lets the game see
             // the release before the next step.
             runner.engine().service<InputService>().pressKey(step.name);
             runner.engine().runFrame();
             runner.engine().service<InputService>().releaseKey(step.name);
             runner.engine().runFrame();
         }},
    {.keyword = "hold key",
     .reference = "hold key NAME                   hold a key down (LeftAlt, Space, a...) until released",
     .parse = [](LineReader& in, ScenarioStep& step) { readName(in, step, "the key name"); },
     .run =
         [](StepRunner& runner, const ScenarioStep& step) {
             runner.engine().service<InputService>().pressKey(step.name);
             runner.engine().runFrame();
         }},
    {.keyword = "release key",
     .reference = "release key NAME                ... and let it go",
     .parse = [](LineReader& in, ScenarioStep& step) { readName(in, step, "the key name"); },
     .run =
         [](StepRunner& runner, const ScenarioStep& step) {
             runner.engine().service<InputService>().releaseKey(step.name);
             runner.engine().runFrame();
         }},
    {.keyword = "mouse",
     .reference =
         "mouse X Y [down|up] [button N]  move the mouse, pressing or releasing a button (0 left, the\n"
         "                                default; 1 right; 2 middle; up to 6)",
     .parse =
         [](LineReader& in, ScenarioStep& step) {
             step.vector.x = in.number("the screen x");
             step.vector.y = in.number("the screen y");
             // Whichever word is found is kept in the name field; with neither, the step only
             // moves the mouse. This has to be read before "button N", so the words must come in
             // that order on the line.
             if (in.nextIs("down") || in.nextIs("up")) {
                 step.name = in.word("down or up");
             }
             if (in.nextIs("button")) {
                 in.keyword("button");
                 step.number = in.integer("the mouse button");
                 // The number only has an effect together with "down" or "up", as running a plain
                 // move does not read it.
                 if (step.number < 0 || step.number > 6) {
                     fail(fmt::format("a mouse button is numbered 0 to 6, found {}", step.number));
                 }
             }
         },
     .run =
         [](StepRunner& runner, const ScenarioStep& step) {
             InputService& input = runner.engine().service<InputService>();
             // The position is set first so that a press or release in the same step happens at
             // the new point and not where the mouse was before. Both then reach the game in the
             // same frame.
             input.setMousePosition({step.vector.x, step.vector.y});
             if (step.name == "down") {
                 input.pressMouseButton(step.number);
             } else if (step.name == "up") {
                 input.releaseMouseButton(step.number);
             }
             runner.engine().runFrame();
         }},
    {.keyword = "drive",
     .reference =
         "drive PATH to TARGET [within S] steer and throttle the car at PATH towards TARGET each frame\n"
         "                                until a contact event between one of its colliders (on or\n"
         "                                below PATH) and one of the triggers TARGET has when the step\n"
         "                                starts (then brake); a car on the on-screen axes is driven by\n"
         "                                holding the axes it reads, and brakes by putting them back to 0\n"
         "                                and holding its brake axis, if it has one, at 1. Fails after S\n"
         "                                seconds (default 30).",
     .parse =
         [](LineReader& in, ScenarioStep& step) {
             // The car goes into the path field and the target into the name field, which is where
             // the run has to look for them. The default limit is 30 seconds, against 10 for the
             // waiting steps.
             step.path = in.word("the vehicle's path");
             in.keyword("to");
             step.name = in.word("the target's path");
             step.seconds = detail::readTimeOut(in, 30);
         },
     .run = [](StepRunner& runner, const ScenarioStep& step) { runner.drive(step); }},
    {.keyword = "teleport",
     .reference = "teleport PATH to X Y Z          put an object at a world position",
     .parse =
         [](LineReader& in, ScenarioStep& step) {
             // Running this step sets the position and runs no frame, so an expectation right
             // after it is checked before the game has had a frame in which to respond to the new
             // place.
             step.path = in.word("the object's path");
             in.keyword("to");
             step.vector = detail::readVector(in);
         },
     .run = [](StepRunner& runner,
               const ScenarioStep& step) { runner.object(step.path).transform().setPosition(step.vector); }},
    {.keyword = "move",
     .reference = "move PATH by X Y Z              move an object by a world offset",
     .parse =
         [](LineReader& in, ScenarioStep& step) {
             step.path = in.word("the object's path");
             in.keyword("by");
             step.vector = detail::readVector(in);
         },
     .run =
         [](StepRunner& runner, const ScenarioStep& step) {
             // The offset is added to wherever the object is when the step runs, so repeating the
             // step moves it further, unlike teleport. An object at 1 0 2 moved by 0 3 0 ends at 1
             // 3 2. No frame runs here either.
             Transform& t = runner.object(step.path).transform();
             t.setPosition(t.position() + step.vector);
         }},
    {.keyword = "send",
     .reference =
         "send PATH METHOD [ARG]          send a message by name to the object (every component with it)",
     .parse =
         [](LineReader& in, ScenarioStep& step) {
             step.path = in.word("the object's path");
             step.name = in.word("the method name");
             step.argument = detail::readArgument(in);
         },
     .run =
         [](StepRunner& runner, const ScenarioStep& step) {
             // The receiver is looked up before the argument is worked out, and no frame follows:
             // what the message changes can be checked by the very next step.
             GameObject& target = runner.object(step.path);
             target.SendMessage(step.name, runner.argument(step));
         }},
    {.keyword = "call",
     .reference = "call PATH CLASS.METHOD [ARG [ARG]]  call one component's method by name (CLASS may be\n"
                  "                                GameObject), with the arguments its method takes",
     .parse =
         [](LineReader& in, ScenarioStep& step) {
             step.path = in.word("the object's path");
             readMember(in, step, "Class.method", "method");
             step.argument = detail::readArgument(in);
             // A second argument is looked for only if there was a first, so the arguments are
             // filled from the front and argument2 is never set alone.
             if (step.argument) {
                 step.argument2 = detail::readArgument(in);
             }
         },
     .run = [](StepRunner& runner, const ScenarioStep& step) { runner.call(step); }},
    {.keyword = "set pref",
     .reference =
         "set pref KEY VALUE              store a whole number in the preference store and save it; the\n"
         "                                player's progress reads the store again before it is next used",
     .parse =
         [](LineReader& in, ScenarioStep& step) {
             // The path field holds the preference key here, not the path of an object.
             step.path = in.word("the preference key");
             step.number = in.integer("the value (a preference holds a whole number)");
         },
     .run =
         [](StepRunner& runner, const ScenarioStep& step) {
             // The store is reached through its own shared instance and not through the engine's
             // services. The engine is needed only for the trace line, which records the value the
             // run was given.
             PreferenceStore& prefs = PreferenceStore::shared();
             prefs.SetInt(step.path, step.number);
             prefs.Save();
             runner.engine().trace("runner", fmt::format("pref {} = {}", step.path, step.number));
         },
     .setsUpTheWorld = true},
    {.keyword = "set field",
     .reference =
         "set field PATH CLASS.FIELD VALUE  set a component's declared field, written as conditions read\n"
         "                                it (numbers, true/false, texts, enum names, \"x y z\", an "
         "object's\n"
         "                                path, an asset's name, null; a list as \"a, b, c\"); records and\n"
         "                                event lists cannot be set",
     .parse =
         [](LineReader& in, ScenarioStep& step) {
             step.path = in.word("the object's path");
             readMember(in, step, "Class.field", "field");
             // The value stays as text because parsing has no object at hand to tell the field's
             // type; turning it into a number, a name or a list is left to the run.
             step.text = in.word("the value");
             detail::refuseNonFinite(step.text);
         },
     .run = [](StepRunner& runner, const ScenarioStep& step) { runner.setField(step); }},
    {.keyword = "serve",
     .reference =
         "serve PATH FILE                 the stand-in web server answers PATH (\"/ads/list.xml\") with the\n"
         "                                file's bytes from now on (typed by its extension)\n"
         "serve PATH status N             ... with an empty answer of HTTP status N (100 to 599)\n"
         "serve PATH stall                ... with nothing until the server stops: the download runs into\n"
         "                                its time limit\n"
         "serve timeout S                 downloads started from now on give up after S seconds (0.05 to\n"
         "                                60; 20 by default)\n"
         "serve off | serve on            nothing listens (downloads fail to connect) / it listens again\n"
         "                                `furrow run` and `furrow play` start the stand-in with the run:\n"
         "                                every download goes to it, whatever host its address names; it\n"
         "                                serves data/feeds/ for the promotion server's host and answers\n"
         "                                other hosts 502. These steps override single paths over that.",
     .parse =
         [](LineReader& in, ScenarioStep& step) {
             step.path = in.word("the path to answer (/feed.xml), timeout, off or on");
             // These two forms are complete with one word, so parsing stops here. They share the
             // path field with real paths but cannot be confused with them, as a real path must
             // begin with a slash: "off" is a command, "/off" a path.
             if (step.path == "off" || step.path == "on") {
                 return;
             }
             if (step.path == "timeout") {
                 step.seconds = in.number("the seconds a download may take");
                 // Both limits are included, so 0.05 and 60 are accepted. The word "timeout" stays
                 // in the path field to mark this form, with its value in the seconds field.
                 if (step.seconds < 0.05 || step.seconds > 60) {
                     fail(fmt::format("a download's time limit lies between 0.05 and 60 seconds, found {}",
                                      step.seconds));
                 }
                 return;
             }
             if (!step.path.starts_with('/')) {
                 fail(fmt::format("a served path starts with /, found \"{}\"", step.path));
             }
             // Each kind of answer leaves its mark in a different field, which is how the run can
             // tell them apart: "stall" in name, a status in number, a file in text. So "serve
             // /feed.xml status 404" sets number to 404 and leaves text alone. The two keywords
             // are tried before the file name, so a plain word "stall" or "status" is not taken as
             // a file.
             if (in.nextIs("stall")) {
                 in.keyword("stall");
                 step.name = "stall";
             } else if (in.nextIs("status")) {
                 in.keyword("status");
                 step.number = in.integer("the HTTP status");
                 if (step.number < 100 || step.number > 599) {
                     fail(fmt::format("an HTTP status lies between 100 and 599, found {}", step.number));
                 }
             } else {
                 step.text = in.word("the file to answer with");
             }
         },
     .run = [](StepRunner& runner, const ScenarioStep& step) { runner.serve(step); },
     .setsUpTheWorld = true},
    {.keyword = "ads",
     .reference =
         "ads SETTING VALUE               change a setting of the simulated mobile ad network (fillRate,\n"
         "                                loadLatencySeconds, failAll, failingAdUnits \"a, b\",\n"
         "                                failureMessage, noFillMessage, interstitialSeconds,\n"
         "                                interstitialCloseSeconds, rewardedVideoSeconds,\n"
         "                                skipRewardedVideos, rewardType,\n"
         "                                rewardAmount, clickAwaySeconds, customTemplateId);\n"
         "                                `video.SETTING` one of the video\n"
         "                                network (supported, fillRate, failAll, failingPlacements,\n"
         "                                initializeLatencySeconds, loadLatencySeconds, retrySeconds,\n"
         "                                videoSeconds, outcome Failed|Skipped|Finished, placements);\n"
         "                                `native.SETTING` one of the native ads' creative (headline,\n"
         "                                body, callToAction, advertiser, store, price, starRating,\n"
         "                                images \"URL WxH, URL WxH\")\n"
         "ads click PATH                  the simulated user taps the object at PATH: the native ad that\n"
         "                                registered it takes a click on that asset",
     .parse =
         [](LineReader& in, ScenarioStep& step) {
             // "ads click PATH" fits the same two-word shape: "click" lands in the name field and
             // the object's path in the text field. Parsing accepts any pair of words here and
             // leaves their meaning to setAdSetting.
             step.name = in.word("the ad setting (fillRate, failAll, video.fillRate ...)");
             step.text = in.word("the value");
         },
     .run = [](StepRunner& runner, const ScenarioStep& step) { runner.setAdSetting(step); },
     .setsUpTheWorld = true},
};

} // namespace

// The span points into a constant table that lasts as long as the program, so callers may keep it.
// The order is that of the reference and not one made for matching: "release" stands before
// "release axis", so a lookup by keyword has to prefer the longer match.
std::span<const StepType> stepTypes() noexcept {
    return kSteps;
}

// Puts the help together from the tables themselves, first the steps and then the conditions, each
// in table order. A new entry therefore shows up here without further work, provided its reference
// text is filled in.
std::string scenarioReference() {
    std::string text;
    for (const StepType& type : kSteps) {
        // An entry's text may span several lines but carries no line break at its end, so the one
        // added here keeps it apart from the next.
        text += fmt::format("{}\n", type.reference);
    }
    // The last step already ended its line, so the leading line break produces the blank line
    // above the heading.
    text += "\nConditions:\n";
    for (const ConditionType& type : conditionTypes()) {
        text += fmt::format("{}\n", type.reference);
    }
    return text;
}

} // namespace furrow
