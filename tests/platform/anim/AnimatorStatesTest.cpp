// Keyed transform tracks, transitions on parameter conditions and triggers consumed by them.

#include "platform/anim/Animator.h"
#include "platform/core/Transform.h"
#include "support/EngineFixture.h"
#include "support/VecAsserts.h"

#include <gmock/gmock.h>

#include <memory>

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;

TransformKey key(float time, Vec3 value) {
    return {time, value};
}

// object is a path from the animator's own object: "Trolley" names a child, "Trolley/Hook" a
// grandchild, and an empty string the animated object itself. Key times are seconds from the start
// of the state.
TransformTrack track(std::string object, TransformProperty property, std::vector<TransformKey> keys) {
    TransformTrack t;
    t.object = std::move(object);
    t.property = property;
    t.keys = std::move(keys);
    return t;
}

// The defaults suit a bool or trigger that must be set: If does not need the value, so
// when("Load") is a complete condition.
AnimatorCondition when(std::string parameter, AnimatorConditionMode mode = AnimatorConditionMode::If,
                       float value = 0) {
    return {std::move(parameter), mode, value};
}

AnimatorTransition to(std::string state, std::vector<AnimatorCondition> conditions) {
    AnimatorTransition t;
    t.to = std::move(state);
    t.conditions = std::move(conditions);
    return t;
}

// Has no conditions, so the exit time alone decides when it is taken. exitTime keeps its default,
// which the tests expect to mean the end of the state.
AnimatorTransition atEnd(std::string state) {
    AnimatorTransition t = to(std::move(state), {});
    t.hasExitTime = true;
    return t;
}

// A crane with a trolley and a hook below it; 60 frames a second.
class AnimatorStates : public ::testing::Test, public EngineFixture {
protected:
    std::unique_ptr<AnimatorController> controller = std::make_unique<AnimatorController>();
    // The EngineFixture base is constructed before these members, so engine can be used here. Keep
    // the order of the three lines, because each child needs its parent's transform.
    GameObject* crane = engine.CreateGameObject("Crane");
    GameObject* trolley = engine.CreateGameObject("Trolley", &crane->transform());
    GameObject* hook = engine.CreateGameObject("Hook", &trolley->transform());

    AnimatorStates() { controller->setName("CraneCycle"); }

    // The state added first is the one an animator starts in. The reference points into
    // controller->states, so finish with it before adding another state, as growing the container
    // may move its elements.
    AnimatorState& addState(std::string name, float length, bool loop = false) {
        AnimatorState state;
        state.name = std::move(name);
        state.length = length;
        state.loop = loop;
        controller->states.push_back(std::move(state));
        return controller->states.back();
    }
    // Each call adds a further Animator to the crane. The fixture keeps ownership of the
    // controller and hands over just its address.
    Animator* animator() {
        auto* a = crane->AddComponent<Animator>();
        a->controller = controller.get();
        return a;
    }
};

// Each row plays one track in a fresh two-second state that does not loop, then reads the property
// that the track keys.
TEST_F(AnimatorStates, TracksKeyNamedDescendantsOverTheStateLength) {
    struct Row {
        const char* what;
        TransformTrack track;
        // Divide by 60 for the time reached: 60 frames are 1 s, so keys at 0.5 s (z 2) and 1.5 s
        // (z 2.5) give z 2.25. 200 frames run well past the 2 s state and must still show its last
        // key.
        int frames;
        GameObject* target;
        Vec3 (*read)(const Transform&);
        Vec3 expected;
    };
    const auto position = [](const Transform& t) { return t.localPosition(); };
    // Turning the forward vector compares directions, which avoids the two quaternions of opposite
    // sign that stand for one rotation. At 1.5 s of 2 s, 270 degrees gives 202.5, hence (sin, 0,
    // cos) = (-0.38268, 0, -0.92388). Blending quaternions the short way would give -67.5 degrees
    // and fail.
    const auto facing = [](const Transform& t) { return t.localRotation() * Vec3(0, 0, 1); };
    const auto scale = [](const Transform& t) { return t.localScale(); };
    const Row rows[] = {
        {"half way along two keys",
         track("Trolley", TransformProperty::LocalPosition, {key(0, {0, 0, 0}), key(2, {0, 0, 8})}),
         60,
         trolley,
         position,
         {0, 0, 4}},
        {"between the second and third key",
         track("Trolley", TransformProperty::LocalPosition,
               {key(0, {0, 0, 0}), key(0.5f, {0, 0, 2}), key(1.5f, {0, 0, 2.5f})}),
         60,
         trolley,
         position,
         {0, 0, 2.25f}},
        {"holds the last key once the state has ended",
         track("Trolley", TransformProperty::LocalPosition, {key(0, {0, 0, 0}), key(1, {0, 0, 8})}),
         200,
         trolley,
         position,
         {0, 0, 8}},
        {"holds the first key before it",
         track("Trolley", TransformProperty::LocalPosition, {key(1, {1, 0, 0}), key(2, {3, 0, 0})}),
         30,
         trolley,
         position,
         {1, 0, 0}},
        {"a grandchild by its path, lowered",
         track("Trolley/Hook", TransformProperty::LocalPosition, {key(0, {0, 0, 0}), key(2, {0, -4, 0})}),
         90,
         hook,
         position,
         {0, -3, 0}},
        {"rotation keyed in degrees, past a half turn",
         track("Trolley", TransformProperty::LocalRotation, {key(0, {0, 0, 0}), key(2, {0, 270, 0})}),
         90,
         trolley,
         facing,
         {-0.38268f, 0, -0.92388f}}, // 202.5 degrees about Y
        {"scale of the animator's own object",
         track("", TransformProperty::LocalScale, {key(0, {1, 1, 1}), key(2, {1, 3, 1})}),
         60,
         crane,
         scale,
         {1, 2, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The rows share one controller, so the previous row's state has to go, or it would stay
        // first and be played instead.
        controller->states.clear();
        addState("AutoLoad", 2).tracks.push_back(row.track);
        Animator* a = animator();
        engine.runFrames(row.frames);
        expectNear(row.read(row.target->transform()), row.expected, 1e-3f);
        // The old animator is destroyed and a frame is run before the next row adds its own, so
        // that the two do not drive the same objects.
        engine.Destroy(a);
        engine.runFrame();
        // The scale row leaves the crane stretched to 2 in y. Leftover trolley and hook values do
        // no harm, as each row keys the property it reads.
        crane->transform().setLocalScale({1, 1, 1});
    }
}

TEST_F(AnimatorStates, ALoopingStateStartsItsKeysOverEachPass) {
    // The middle key tells a wrapped time from a held one: 75 frames are 1.25 s, which wraps to
    // 0.25 s and y -0.5, while holding the last key would give y 0.
    addState("Stroke", 1, true)
        .tracks.push_back(track("Trolley", TransformProperty::LocalPosition,
                                {key(0, {0, 0, 0}), key(0.5f, {0, -1, 0}), key(1, {0, 0, 0})}));
    animator();
    engine.runFrames(60 + 15); // a quarter into the second pass
    expectNear(trolley->transform().localPosition(), Vec3(0, -0.5f, 0), 1e-3f);
}

TEST_F(AnimatorStates, ATriggerTakesATransitionOnceAndIsConsumed) {
    controller->parameters.push_back({"Load", AnimatorParameterType::Trigger, 0});
    AnimatorState& idle = addState("Idle", 1, true);
    // Without an exit time this transition may be taken at any point of Idle's loop, as soon as
    // the trigger is set.
    idle.transitions.push_back(to("AutoLoad", {when("Load")}));
    AnimatorState& load = addState("AutoLoad", 1);
    load.tracks.push_back(
        track("Trolley", TransformProperty::LocalPosition, {key(0, {0, 0, 0}), key(1, {0, 0, 6})}));
    load.transitions.push_back(atEnd("Idle"));
    Animator* a = animator();

    // Idle runs for a while with the trigger unset, to show that the declared parameter alone does
    // not start the transition.
    engine.runFrames(10);
    EXPECT_EQ(a->currentStateName(), "Idle");
    a->SetTrigger("Load");
    engine.runFrame();
    EXPECT_EQ(a->currentStateName(), "AutoLoad");
    EXPECT_FALSE(a->GetBool("Load")); // consumed by the transition it moved
    // The frame that took the transition already counts as AutoLoad's first step, so 1 + 29 frames
    // make 0.5 s, half of the way to z 6.
    engine.runFrames(29);
    expectNear(trolley->transform().localPosition(), Vec3(0, 0, 3), 1e-3f);
    engine.runFrames(31); // the state's end, then its exit-time transition
    EXPECT_EQ(a->currentStateName(), "Idle");
    // Idle has no tracks, so the trolley stays where AutoLoad left it.
    expectNear(trolley->transform().localPosition(), Vec3(0, 0, 6), 1e-3f);
    // The exact list also rules out extra transitions. Each trace entry holds the object's name,
    // then the state left and the state entered.
    EXPECT_THAT(traced("anim"), ElementsAre("Crane Idle -> AutoLoad", "Crane AutoLoad -> Idle"));
}

// Each row gives Idle one conditional transition to Busy, sets a parameter and runs a single
// frame. The parameters are not declared on the controller; the setters bring them into being.
TEST_F(AnimatorStates, ConditionsCompareParametersOfEveryType) {
    struct Row {
        const char* what;
        AnimatorCondition condition;
        void (*set)(Animator&);
        bool taken;
    };
    using M = AnimatorConditionMode;
    // Rows at the limit pin down strict comparison: Speed 0.5 is not Greater than 0.5. In the last
    // row the setter does nothing, so Equals 0 has to hold for a parameter that does not exist.
    const Row rows[] = {
        {"bool set", when("Busy"), [](Animator& a) { a.SetBool("Busy", true); }, true},
        {"bool unset", when("Busy"), [](Animator& a) { a.SetBool("Busy", false); }, false},
        {"IfNot on an unset bool", when("Busy", M::IfNot), [](Animator& a) { a.SetBool("Busy", false); },
         true},
        {"int equals", when("CitizenAnim", M::Equals, 7), [](Animator& a) { a.SetInteger("CitizenAnim", 7); },
         true},
        {"int differs", when("CitizenAnim", M::Equals, 7),
         [](Animator& a) { a.SetInteger("CitizenAnim", 18); }, false},
        {"int not equal", when("CitizenAnim", M::NotEqual, 0),
         [](Animator& a) { a.SetInteger("CitizenAnim", 2); }, true},
        {"float above", when("Speed", M::Greater, 0.5f), [](Animator& a) { a.SetFloat("Speed", 0.6f); },
         true},
        {"float not above", when("Speed", M::Greater, 0.5f), [](Animator& a) { a.SetFloat("Speed", 0.5f); },
         false},
        {"float below", when("Speed", M::Less, 0.5f), [](Animator& a) { a.SetFloat("Speed", 0.1f); }, true},
        {"a parameter nobody set reads 0", when("Missing", M::Equals, 0), [](Animator&) {}, true},
    };
    addState("Idle", 1, true);
    addState("Busy", 1, true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Index 0 is Idle, the starting state. Assigning the whole list drops the previous row's
        // transition, which could otherwise still fire.
        controller->states[0].transitions = {to("Busy", {row.condition})};
        // Parameter values live in the component, so a new one per row keeps a "Busy" set to true
        // from leaking into the next row.
        auto* a = crane->AddComponent<Animator>();
        a->controller = controller.get();
        row.set(*a);
        engine.runFrame();
        EXPECT_EQ(a->currentStateName(), row.taken ? "Busy" : "Idle");
        engine.Destroy(a);
        engine.runFrame();
    }
}

TEST_F(AnimatorStates, AllConditionsMustHoldAndAnExitTimeWaits) {
    controller->parameters.push_back({"Go", AnimatorParameterType::Trigger, 0});
    // Three things must hold together here: the trigger, the bool and the exit time, which lies
    // half way through the one-second state, at 30 frames.
    AnimatorTransition gated = to("Next", {when("Go"), when("Ready")});
    gated.hasExitTime = true;
    gated.exitTime = 0.5f;
    addState("First", 1).transitions.push_back(gated);
    addState("Next", 1);
    Animator* a = animator();
    a->SetTrigger("Go");
    engine.runFrames(5);
    EXPECT_EQ(a->currentStateName(), "First"); // "Ready" is not set
    EXPECT_TRUE(a->GetBool("Go"));             // an untaken transition leaves its trigger set
    a->SetBool("Ready", true);
    // 5 + 20 frames reach 25/60, about 0.42, still short of 0.5 although both conditions now hold.
    // The next 10 frames reach 0.58 and let the transition through.
    engine.runFrames(20);
    EXPECT_EQ(a->currentStateName(), "First"); // not half way yet
    engine.runFrames(10);
    EXPECT_EQ(a->currentStateName(), "Next");
}

TEST_F(AnimatorStates, AnyStateTransitionsLeaveEveryStateButTheirOwnTarget) {
    controller->anyStateTransitions.push_back(
        to("Walk", {when("CitizenAnim", AnimatorConditionMode::Equals, 7)}));
    addState("Idle", 1, true);
    addState("Walk", 1, true);
    Animator* a = animator();
    engine.runFrame();
    // The parameter stays at 7 for the rest of the test, so the condition also holds while Walk is
    // playing. Were Walk allowed to enter itself, its time would stay near 0 instead of reaching
    // 30/60.
    a->SetInteger("CitizenAnim", 7);
    engine.runFrames(30);
    EXPECT_EQ(a->currentStateName(), "Walk");
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 0.02f); // entered once, not again every step
}

TEST_F(AnimatorStates, DesignersSlipsAreReportedOnceAndMoveNothing) {
    // At 0.1 s a pass, the 30 frames below cover about five passes, so a report made on each pass
    // would be counted more than once.
    AnimatorState& idle = addState("Idle", 0.1f, true);
    idle.tracks.push_back(track("Trolly", TransformProperty::LocalPosition, {key(0, {0, 0, 1})}));
    idle.transitions.push_back(to("Nowhere", {}));
    // front() is the same Idle state, so it now has two transitions: the one with the unknown
    // target, then one back to itself at its end.
    controller->states.front().transitions.push_back(atEnd("Idle"));
    animator();
    engine.runFrames(30);
    EXPECT_EQ(log.count("Animator on 'Crane': state 'Idle' keys 'Trolly', which is not below 'Crane'; that "
                        "track moves nothing"),
              1);
    EXPECT_EQ(log.count("Animator on 'Crane': controller 'CraneCycle' has a transition from 'Idle' to "
                        "'Nowhere', which is none of its states; it is never taken"),
              1);
    // A tolerance of 0 asks for the exact starting position, since the misnamed track must not
    // fall back to the real trolley.
    expectNear(trolley->transform().localPosition(), Vec3(0, 0, 0), 0);
}

} // namespace
} // namespace furrow::testing
