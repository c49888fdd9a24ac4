#pragma once
// A scenario script: the steps `furrow run` (and `furrow play`, for the autopilot and the
// sandboxes) plays against a scene, one per line.
//
//   # a comment; blank lines are skipped. Words are separated by spaces; "double quotes" keep
//   # spaces (and \" and \\) in one word, so paths like "Main Camera/Lens" are quoted.
//   scene MainMenu                  the scene to load (a name or a .json path); before any step
//   frames 30                       run 30 frames
//   seconds 2.5                     run frames until 2.5 s have passed
//   wait until CONDITION            run frames until CONDITION holds; fails after 10 s
//   wait until CONDITION within 4   ... or after 4 s
//   expect CONDITION                fails the run (exit 1) unless CONDITION holds now
//   click PATH                      click the button (or toggle) on the object at PATH directly:
//                                   a panel covering it does not stop the click (use `tap on`)
//   tap X Y | tap on PATH           a touch pressed and released at a screen point or on a widget;
//                                   it goes to whatever is on top there, as a finger's would
//   press X Y | press on PATH       a touch pressed ...
//   drag X Y | drag on PATH         ... moved while pressed ...
//   release | release X Y           ... and released (where it is, or at a point)
//   ... finger N                    any touch step: by finger N (0 to 9; 0, the first, by default),
//                                   so one finger can hold an on-screen control while another acts
//   hold axis NAME VALUE            hold a named axis of the on-screen controls at VALUE (-1..1)
//   release axis NAME               ... back to 0
//   hold button NAME                hold a named button of the on-screen controls down
//   release button NAME             ... and let it go
//   key NAME                        press and release a key (pressed one frame, released the next)
//   hold key NAME | release key NAME  hold a key down (LeftAlt, Space, a...) until released
//   mouse X Y [down|up] [button N]  move the mouse, pressing or releasing a button (0 left, the
//                                   default; 1 right; 2 middle; up to 6)
//   drive PATH to TARGET [within S] steer and throttle the car at PATH towards TARGET each frame
//                                   until a contact event between one of its colliders (on or
//                                   below PATH) and one of the triggers TARGET has when the step
//                                   starts (then brake); a car on the on-screen axes is driven by
//                                   holding the axes it reads, and brakes by putting them back to 0
//                                   and holding its brake axis, if it has one, at 1. Fails after S
//                                   seconds (default 30).
//   teleport PATH to X Y Z          put an object at a world position
//   move PATH by X Y Z              move an object by a world offset
//   send PATH METHOD [ARG]          send a message by name to the object (every component with it)
//   call PATH CLASS.METHOD [ARG]    call one component's method by name (CLASS may be GameObject)
//   set pref KEY VALUE              store a whole number in the preference store and save it; the
//                                   player's progress reads the store again before it is next used
//   set field PATH CLASS.FIELD VALUE  set a component's declared field, written as conditions read
//                                   it (numbers, true/false, texts, enum names, "x y z", an object's
//                                   path, an asset's name, null; a list as "a, b, c"); records and
//                                   event lists cannot be set
//   serve PATH FILE                 the stand-in web server answers PATH ("/ads/list.xml") with the
//                                   file's bytes from now on (typed by its extension)
//   serve PATH status N             ... with an empty answer of HTTP status N (100 to 599)
//   serve off | serve on            nothing listens (downloads fail to connect) / it listens again
//                                   From the first serve step on, every download of the run goes to
//                                   the stand-in, whatever host its address names; paths it was not
//                                   told about answer 404.
//   ads SETTING VALUE               change a setting of the simulated mobile ad network (fillRate,
//                                   loadLatencySeconds, failAll, failingAdUnits "a, b",
//                                   failureMessage, noFillMessage, interstitialSeconds,
//                                   rewardedVideoSeconds, skipRewardedVideos, rewardType,
//                                   rewardAmount, clickAwaySeconds, customTemplateId);
//                                   `video.SETTING` one of the video
//                                   network (supported, fillRate, failAll, failingPlacements,
//                                   initializeLatencySeconds, loadLatencySeconds, retrySeconds,
//                                   videoSeconds, outcome Failed|Skipped|Finished, placements)
//
// `set pref`, `ads` and `serve` steps at the start of a script, before any other step, run before
// the scene is loaded, so the scene's components wake to them.
//
// Every input step (click, press, drag, release, hold, key, mouse) runs the one frame in which it
// takes effect; a tap runs two (pressed in one, released in the next), and so does a key. A touch is a
// finger of the input service, which the UI reads like any other; "on PATH" touches the centre of the
// object's UI rect, or where the main camera sees the object. ARG: true or false, an integer, a number
// with a point, "a quoted text", or `object PATH`.
//
// Numbers are finite (nan and inf are refused). `seconds` and every `within` lie between 0 and
// 1000000, `frames` between 0 and 60000000, so a mistyped number cannot hang a run. A UTF-8 byte
// order mark at the start of the file and CR line ends are ignored.
//
// Conditions:
//   active PATH | inactive PATH     the object is active in the hierarchy (or not)
//   field PATH CLASS.FIELD VALUE    a component's declared field has this value (numbers within
//                                   1e-4; vectors as "x y z"; references as the object's path)
//   field PATH CLASS.FIELD OP N     ... compared with a number: OP is = != < <= > >= (= and != also
//                                   take any value; the others a number field: int, float, enum)
//                                   CLASS.FIELD.FIELD reads a field of what a reference field holds
//                                   (`MeshRenderer.material.mainTextureOffset`)
//   tag PATH TAG                    the object's tag
//   text PATH TEXT                  the UI text label on the object reads TEXT
//   fill PATH AMOUNT                the UI image on the object is filled to AMOUNT
//   log TEXT | log contains TEXT    a line logged so far is exactly TEXT (or contains it)
//   scene NAME                      the active scene
//   pref KEY VALUE                  the preference store holds the integer VALUE under KEY
//   log count [contains] TEXT [OP] N  the number of lines logged since the script began that are
//                                   TEXT (or contain it): `log count "Saved" 0` says none was
//   param PATH NAME [OP] VALUE      the animator's parameter: true/false (bools and triggers) or a
//                                   number
//   state PATH NAME                 the animator's current state
//   near PATH X Y Z [distance D]    the object's world position lies within D (default 0.1) of the
//   near PATH OTHER [distance D]    point, or of the other object's position
//   children PATH [OP] N            the object's number of children (active or not)
//   tweens [OP] N                   the number of live tweens (playing or paused)
//   timescale [OP] N                the time scale
//   link URL | link contains TEXT   a link opened since the script began
//   sound CLIP [on NAME]            the clip was played (Play or PlayOneShot) since the script
//                                   began, on the object of that name if given
// OP is one of = != < <= > >= and may be left out (=).

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

enum class ConditionKind {
    Active,
    Inactive,
    Field,
    Tag,
    Text,
    Fill,
    Log,
    LogContains,
    LogCount,
    Scene,
    Pref,
    Param,
    State,
    Near,
    Children,
    Tweens,
    TimeScale,
    Link,
    LinkContains,
    Sound,
};

/// How a found number is compared with the expected one.
enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

struct Condition {
    ConditionKind kind = ConditionKind::Active;
    std::string path;   // the object; the key (Pref)
    std::string member; // "Class.field" (Field); the parameter (Param); the other object (Near);
                        // the text counted (LogCount, with `contains` set for a part of a line)
    std::string value;  // what is expected, as written
    Comparison comparison = Comparison::Equal;
    bool contains = false; // LogCount: lines containing `member` rather than equal to it
    Vec3 point{0, 0, 0};   // Near, when `member` is empty
    float distance = 0.1f; // Near
};

/// The argument of a send or call step.
struct ScriptArgument {
    ParamKind kind = ParamKind::None;
    std::string text; // the string, or the object's path
    int intValue = 0;
    float floatValue = 0;
    bool boolValue = false;
};

enum class StepKind {
    Frames,
    Seconds,
    WaitUntil,
    Expect,
    Click,
    Tap,
    Press,
    Drag,
    Release,
    Teleport,
    MoveBy,
    Send,
    Call,
    HoldAxis,
    ReleaseAxis,
    HoldButton,
    ReleaseButton,
    Key,
    HoldKey,
    ReleaseKey,
    Mouse,
    Drive,
    SetPref,
    SetField,
    Ads,
    Serve,
};

struct ScenarioStep {
    int line = 0;
    std::string source; // the line as written, for messages
    StepKind kind = StepKind::Frames;
    int frames = 0;
    double seconds = 0;   // Seconds; the time-out of WaitUntil
    std::string path;     // the object acted on
    std::string name;     // Send: the method; Call: "Class.method"; the axis, button or key;
                          // Mouse: "down", "up" or empty; Drive: the target's path
    float value = 0;      // HoldAxis
    int number = 0;       // SetPref: the value stored; Mouse: the button; Serve: the status
    int finger = 0;       // Tap, Press, Drag, Release: which finger (0 is the first)
    std::string text;     // SetField, Ads: the value as written; Serve: the file, or empty
    bool atPoint = false; // Tap, Press, Drag, Release: at `point` rather than on `path`
    Vec3 vector{0, 0, 0}; // Teleport, MoveBy; x and y are the screen point of touch steps
    Condition condition;
    std::optional<ScriptArgument> argument;
};

struct Scenario {
    std::string file;
    std::string scene; // empty: the build list's start scene
    int sceneLine = 0;
    std::vector<ScenarioStep> steps;
};

/// Parses a script; nullopt with "FILE:LINE: what is wrong" in `error` otherwise.
[[nodiscard]] std::optional<Scenario> parseScenario(std::string_view text, std::string file,
                                                    std::string& error);

/// The operator as a script writes it ("=", "!=", "<", "<=", ">", ">=").
[[nodiscard]] std::string_view comparisonText(Comparison comparison) noexcept;

/// Splits a line into words; quoted words keep their spaces. False on an unterminated quote.
[[nodiscard]] bool splitWords(std::string_view line, std::vector<std::string>& words,
                              std::vector<bool>& quoted);

/// The expected value with its comparison, as a script writes it ("3", ">= 2.5").
[[nodiscard]] std::string compared(const Condition& condition);

/// The text of a condition as a script would write it.
[[nodiscard]] std::string describeCondition(const Condition& condition);

} // namespace furrow
