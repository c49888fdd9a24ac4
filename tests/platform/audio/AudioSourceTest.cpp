/*
 * Measures audio playback in engine frames: a clip here is only a name and a length, and a source
 * counts as playing until enough scaled time has passed. The fixture owns the clips and records
 * trace events, so tests can check duration, position, object lifetime and the text traced for a
 * play. Playback advances only while frames run, so a test starts a source, runs frames and then
 * reads its state.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioService.h"
#include "support/Journal.h"

#include <gtest/gtest.h>

#include <memory>

namespace furrow::testing {
namespace {

class AudioTest : public ::testing::Test, public EngineFixture {
protected:
    TraceRecorder trace;
    GameObject* car = engine.CreateGameObject("Car");

    AudioTest() { engine.logger().addTraceSink(&trace); }
    // Members are destroyed before the base that holds the engine, so the recorder has to be taken
    // off the logger here or the logger would keep a pointer to a dead object.
    ~AudioTest() override { engine.logger().removeTraceSink(&trace); }

    // The clip lives until the fixture ends. Since each is allocated separately, earlier pointers
    // stay valid when the list grows.
    AudioClip* clip(const std::string& name, float length) {
        clips_.push_back(std::make_unique<AudioClip>());
        clips_.back()->setName(name);
        clips_.back()->length = length;
        return clips_.back().get();
    }
    /// Frames (from the next one on) in which the source reads as playing.
    int framesPlaying(const AudioSource& source, int limit = 200) {
        int frames = 0;
        while (source.isPlaying() && frames < limit) {
            engine.runFrame();
            ++frames;
        }
        return frames;
    }
    // Other kinds of trace event are filtered out, so expectations list audio lines alone, in the
    // order they occurred.
    std::vector<std::string> audioTrace() const {
        std::vector<std::string> lines;
        for (const TraceEvent& event : trace.events()) {
            if (event.kind == "audio") {
                lines.push_back(event.text);
            }
        }
        return lines;
    }

private:
    std::vector<std::unique_ptr<AudioClip>> clips_;
};

TEST_F(AudioTest, APlayedClipSoundsForExactlyItsLength) {
    struct Case {
        float length;
        float timeScale;
        int frames;
    };
    // The count is the length times 60, divided by the time scale and rounded up: 0.11 s is 6.6
    // frames and gives 7, and 0.1 s at half speed gives 12. A clip of length 0 still reads as
    // playing until one frame has run.
    const Case cases[] = {{0.1f, 1, 6},     {0.5f, 1, 30}, {1.0f / 60, 1, 1},
                          {0.1f, 0.5f, 12}, {0.11f, 1, 7}, {0, 1, 1}};
    auto* source = car->AddComponent<AudioSource>();
    for (const Case& c : cases) {
        engine.clock().setTimeScale(c.timeScale);
        source->clip = clip("beep", c.length);
        source->Play();
        EXPECT_EQ(framesPlaying(*source), c.frames) << c.length << " s at time scale " << c.timeScale;
    }
}

// The clip lasts 6 frames. The temporary object is still there after 5 and gone after the sixth,
// leaving the car as the only object.
TEST_F(AudioTest, AOneShotAtAPointIsRemovedExactlyWhenItEnds) {
    AudioSource::PlayClipAtPoint(clip("horn", 0.1f), {1, 2, 3});
    engine.runFrames(5);
    GameObject* temporary = engine.Find("One shot audio");
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->transform().position(), Vec3(1, 2, 3));
    EXPECT_TRUE(temporary->GetComponent<AudioSource>()->isPlaying());
    engine.runFrame();
    EXPECT_EQ(engine.Find("One shot audio"), nullptr);
    EXPECT_EQ(engine.objects().size(), 1u);
}

TEST_F(AudioTest, GlobalPauseStopsPlaybackTime) {
    auto* source = car->AddComponent<AudioSource>();
    source->clip = clip("music", 0.1f);
    source->Play();
    engine.runFrames(3);
    AudioListener::setPause(true);
    engine.runFrames(20);
    // Under the global pause a source still reads as playing, unlike after its own Pause; only its
    // time stands still, at 3/60 s.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.05f);
    AudioListener::setPause(false);
    EXPECT_EQ(framesPlaying(*source), 3);
}

TEST_F(AudioTest, PausedSourcesKeepTheirPlaceAndLoopsNeverEnd) {
    auto* source = car->AddComponent<AudioSource>();
    source->clip = clip("siren", 0.5f);
    source->loop = true;
    source->Play();
    engine.runFrames(10);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    engine.runFrames(10);
    source->UnPause();
    // Together with the 10 frames before the pause this makes 45, or 0.75 s, which is 0.25 s into
    // the second pass. Had the paused frames counted, the time would read 25/60 s.
    engine.runFrames(35);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 15.0f / 60, 1e-6);
    // Unlike Pause, this gives up the position and goes back to 0.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndEveryPlayIsTraced) {
    auto* source = car->AddComponent<AudioSource>();
    source->volume = 0.5f;
    // No clip is assigned yet, and the source still reads as playing for the 3 frames of the
    // one-shot. The traced volume is the product of both factors, 0.5 * 0.2 = 0.1.
    source->PlayOneShot(clip("beep", 0.05f), 0.2f);
    EXPECT_EQ(framesPlaying(*source), 3);
    source->clip = clip("engine", 1.0f);
    source->loop = true;
    source->Play();
    EXPECT_EQ(audioTrace(), (std::vector<std::string>{"PlayOneShot 'beep' on 'Car' volume 0.1",
                                                      "Play 'engine' on 'Car' volume 0.5 loop"}));
}

TEST_F(AudioTest, NamedSourcesAreChildrenAndStayUnlessRemoveWhenDone) {
    AudioClip* siren = clip("siren", 0.1f);
    // Of the boolean settings in the two calls, only the last differs, and it decides whether the
    // object goes when its clip ends. Both clips end after 6 frames, so the surviving object is a
    // silent one.
    AudioSource* kept = AudioSource::Create(*car, {"Siren Sound", siren, 1, false, true, false, 5, 50});
    AudioSource* removed =
        AudioSource::Create(*car, {"Fuel End Beep", siren, 0.1f, false, true, true, 5, 10});
    EXPECT_EQ(kept->gameObject().parent(), car);
    EXPECT_EQ(kept->minDistance, 5.0f);
    EXPECT_EQ(kept->maxDistance, 50.0f);
    EXPECT_TRUE(kept->isPlaying());
    EXPECT_TRUE(removed->isPlaying());
    // The removed source's object is gone after these frames, so its pointer must not be used from
    // here on; the checks look the objects up by path instead.
    engine.runFrames(6);
    EXPECT_NE(engine.Find("Car/Siren Sound"), nullptr);
    EXPECT_EQ(engine.Find("Car/Fuel End Beep"), nullptr);
}

TEST_F(AudioTest, DisablingStopsAndPlayWithoutAClipWarns) {
    auto* source = car->AddComponent<AudioSource>();
    source->Play();
    EXPECT_TRUE(log.contains("AudioSource on 'Car' has no clip to play"));
    source->clip = clip("music", 1.0f);
    source->Play();
    // Deactivating the object ends playback, and the source reads as stopped at once, without a
    // frame being run.
    car->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    car->SetActive(true); // playOnAwake starts it again
    EXPECT_TRUE(source->isPlaying());
    // A null clip is reported in the log and the call returns normally.
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(log.contains("AudioSource on 'Car': PlayOneShot was called without a clip"));
}

} // namespace
} // namespace furrow::testing
