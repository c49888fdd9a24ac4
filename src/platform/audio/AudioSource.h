#pragma once
// A sound player on a scene object. Playback advances with scaled time at the end of each frame:
// a clip started in a frame plays for exactly its length (a 0.1 s clip at 60 frames a second is
// playing in 6 frames). Each Play and PlayOneShot is one "audio" trace entry.

#include "platform/audio/AudioClip.h"
#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <string>
#include <vector>

namespace furrow {

/// How AudioSource::Create makes a named source.
struct AudioSourceDef {
    std::string name;
    AudioClip* clip = nullptr;
    float volume = 1;
    bool loop = false;
    bool playNow = true;
    bool destroyWhenDone = false;
    float minDistance = 1;
    float maxDistance = 500;
};

class AudioSource final : public Behaviour {
    FURROW_CLASS(AudioSource, Behaviour)
    static void declare(ClassBuilder<AudioSource>& c);

    Ref<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    /// Plays the clip whenever the source becomes enabled.
    bool playOnAwake = true;
    float minDistance = 1;
    float maxDistance = 500;
    /// The object is destroyed at the end of the frame in which nothing plays on it any more
    /// (finished, stopped or disabled), unless it is paused.
    bool destroyWhenDone = false;

    /// Plays the clip from its start.
    void Play();
    /// Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `oneShot` once over whatever plays, at volume × `volumeScale`.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
    /// The clip or a one-shot plays (paused sources do not; a global pause does not change it).
    [[nodiscard]] bool isPlaying() const noexcept;
    [[nodiscard]] bool isPaused() const noexcept { return paused_; }
    /// Seconds into the clip.
    [[nodiscard]] float time() const noexcept { return static_cast<float>(ticksToSeconds(playedTicks_)); }
    void setTime(float seconds);

    /// A temporary object named "One shot audio" at `position` that plays `clip` once and is removed
    /// when it ends.
    static AudioSource* PlayClipAtPoint(AudioClip* clip, Vec3 position, float volume = 1);
    /// A source on a new child of `owner` named `def.name`.
    static AudioSource* Create(GameObject& owner, const AudioSourceDef& def);

    void OnEnable() override;
    void OnDisable() override;

    /// Advances playback by `scaledTicks` (AudioService calls it at the end of a frame).
    void advance(Ticks scaledTicks);

private:
    struct Voice {
        Ref<AudioClip> clip;
        Ticks played = 0;
    };

    std::vector<Voice> oneShots_;
    Ticks playedTicks_ = 0;
    bool playing_ = false;
    bool paused_ = false;
};

} // namespace furrow
