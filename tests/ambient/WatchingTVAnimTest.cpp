// The TV scene: a dark room with the TV on, the phone call at 7 s, the phone at 8 s and the
// casino invitation at 12 s; the room is lit again when the scene is switched off.

#include "ambient/WatchingTVAnim.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

// The constructor only builds and wires the objects and runs no frame, so each test decides when
// the scene's first frame happens.
class WatchingTVAnimTest : public ::testing::Test, protected EngineFixture {
protected:
    WatchingTVAnimTest() {
        // The clip is longer than the 12 s the tests run, so silence after 7 s has to come from
        // the scene and not from the clip running out.
        tvClip.length = 20;
        sun = engine.CreateGameObject("Sun")->AddComponent<Light>();
        watcher = engine.CreateGameObject("Watcher")->AddComponent<Animator>();
        phone = engine.CreateGameObject("Mobile");
        phone->SetActive(false);
        dialog = engine.CreateGameObject("Dialog");
        label = engine.CreateGameObject("Label", &dialog->transform())->AddComponent<Text>();
        // Phone and dialog both start hidden; otherwise the later activeSelf() checks would pass
        // without the scene doing anything.
        dialog->SetActive(false);

        room = engine.CreateGameObject("TVRoom");
        source = room->AddComponent<AudioSource>();
        // With playOnAwake off, the source adds no sound of its own to the audio trace, which must
        // hold exactly one line after the first frame.
        source->playOnAwake = false;
        scene = room->AddComponent<WatchingTVAnim>();
        scene->actor_1 = watcher;
        scene->dialogBox = dialog;
        scene->directionalLight = &sun->gameObject();
        scene->mobile = phone;
        scene->tvSound = &tvClip;
    }

    // Runs whole frames up to an absolute clock time, not for a duration. The 1e-9 absorbs
    // rounding in the summed frame times, so a clock a hair short of the target does not cost an
    // extra frame.
    void runTo(double seconds) {
        while (engine.clock().time() + 1e-9 < seconds) {
            engine.runFrame();
        }
    }

    AudioClip tvClip;
    Light* sun = nullptr;
    Animator* watcher = nullptr;
    GameObject* phone = nullptr;
    GameObject* dialog = nullptr;
    Text* label = nullptr;
    GameObject* room = nullptr;
    AudioSource* source = nullptr;
    WatchingTVAnim* scene = nullptr;
};

TEST_F(WatchingTVAnimTest, PlaysTheCallThePhoneAndTheInvitationOnTime) {
    engine.runFrame();
    EXPECT_FLOAT_EQ(sun->intensity, 0.1f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop);
    ASSERT_EQ(traced("audio").size(), 1u);
    EXPECT_NE(traced("audio")[0].find("PlayOneShot"), std::string::npos);
    EXPECT_NE(traced("audio")[0].find("volume 0.2"), std::string::npos);

    // The targets lie 0.01 s either side of each event, so an event that comes early fails as
    // surely as one that comes late.
    runTo(6.99);
    EXPECT_EQ(watcher->GetInteger("CitizenAnim"), 0);
    runTo(7.01);
    EXPECT_EQ(watcher->GetInteger("CitizenAnim"), 27) << "button press: the call";
    EXPECT_FALSE(source->isPlaying()) << "the TV went quiet";
    EXPECT_FALSE(phone->activeSelf());
    runTo(8.01);
    EXPECT_TRUE(phone->activeSelf());
    runTo(11.99);
    EXPECT_FALSE(dialog->activeSelf());
    runTo(12.01);
    EXPECT_TRUE(dialog->activeSelf());
    // The scene was handed only the dialog, never the label, so the text must have been reached
    // through the dialog.
    EXPECT_EQ(label->text,
              "There is party in casino. Please come and enjoy the party. Let\u2019s go for party");
    EXPECT_TRUE(log.lines().empty());

    room->SetActive(false);
    EXPECT_FLOAT_EQ(sun->intensity, 1);
}

TEST_F(WatchingTVAnimTest, SwitchedOffEarlyTheCallAndTheDialogStillCome) {
    engine.runFrame();
    // Switched off after a single frame, before any timed event; the light comes back at once
    // while the call and the invitation stay pending.
    room->SetActive(false);
    EXPECT_FLOAT_EQ(sun->intensity, 1);
    runTo(12.01);
    EXPECT_EQ(watcher->GetInteger("CitizenAnim"), 27);
    EXPECT_TRUE(dialog->activeSelf());
}

TEST_F(WatchingTVAnimTest, GoingAwayWithItsLightSaysNothing) {
    engine.runFrame();
    // The light goes before the room, so the scene is torn down with nothing left to relight; the
    // extra frame lets any postponed part of the two removals run before the log is checked.
    engine.Destroy(&sun->gameObject());
    engine.Destroy(room);
    engine.runFrame();
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
} // namespace furrow::testing
