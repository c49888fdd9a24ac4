/*
 * Keeps the playback state of a sound on a scene object: one main clip with a position in ticks,
 * and a list of one-shot voices that each count their own. Enabling adds the source to
 * AudioService; disabling stops it and takes it out again. In between, advance moves the positions
 * on by scaled time and ends what has reached its clip's length. The main clip and the one-shots
 * share one pause flag, so pausing holds both.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioService.h"
#include "platform/core/Declare.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace furrow {

FURROW_REGISTER(AudioSource)

namespace {

// A missing clip or one without a positive length counts as 0 ticks, so whatever plays it ends at
// its next advance.
Ticks lengthTicks(const AudioClip* clip) noexcept {
    return clip != nullptr && clip->length > 0 ? secondsToTicks(clip->length) : 0;
}

} // namespace

void AudioSource::declare(ClassBuilder<AudioSource>& c) {
    c.fields<&AudioSource::clip, &AudioSource::volume, &AudioSource::loop, &AudioSource::playOnAwake,
             &AudioSource::minDistance, &AudioSource::maxDistance, &AudioSource::destroyWhenDone>()
        .methods<&AudioSource::Play, &AudioSource::Stop, &AudioSource::Pause, &AudioSource::UnPause>();
}

void AudioSource::OnEnable() {
    engine().service<AudioService>().add(*this);
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    // Stopping also resets the position, so a source that is enabled again does not resume where
    // it was.
    Stop();
    engine().service<AudioService>().remove(*this);
}

void AudioSource::Play() {
    AudioClip* playing = clip.get();
    if (playing == nullptr) {
        engine().warning("AudioSource on '{}' has no clip to play", gameObject().name());
        return;
    }
    if (!isActiveAndEnabled()) {
        engine().warning("AudioSource on '{}' cannot play while it is disabled or inactive",
                         gameObject().name());
        return;
    }
    // Playing again restarts the clip from 0 and lifts a pause, which also lets held one-shots go
    // on. One-shots already running are kept.
    playing_ = true;
    paused_ = false;
    playedTicks_ = 0;
    engine().trace("audio", fmt::format("Play '{}' on '{}' volume {}{}", playing->name(), gameObject().name(),
                                        volume, loop ? " loop" : ""));
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    playedTicks_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (oneShot == nullptr) {
        engine().error("AudioSource on '{}': PlayOneShot was called without a clip", gameObject().name());
        return;
    }
    if (!isActiveAndEnabled()) {
        engine().warning("AudioSource on '{}' cannot play while it is disabled or inactive",
                         gameObject().name());
        return;
    }
    // The main clip and earlier voices are untouched. On a paused source the new voice waits at 0
    // until the pause is lifted.
    oneShots_.push_back({oneShot, 0});
    engine().trace("audio", fmt::format("PlayOneShot '{}' on '{}' volume {}", oneShot->name(),
                                        gameObject().name(), volume * volumeScale));
}

bool AudioSource::isPlaying() const noexcept {
    return !paused_ && (playing_ || !oneShots_.empty());
}

void AudioSource::setTime(float seconds) {
    const Ticks length = lengthTicks(clip.get());
    if (!std::isfinite(seconds) || seconds < 0) {
        engine().error("AudioSource on '{}': time {} is not a position in the clip", gameObject().name(),
                       seconds);
        return;
    }
    // The position is capped at the clip's end, and without a clip the length is 0, so any valid
    // time becomes 0.
    playedTicks_ = std::min(secondsToTicks(seconds), length);
}

void AudioSource::advance(Ticks scaledTicks) {
    if (paused_) {
        return;
    }
    if (playing_) {
        const Ticks length = lengthTicks(clip.get());
        playedTicks_ += scaledTicks;
        // The remainder keeps the overshoot: a 1 s loop at 0.9 s advanced by 0.3 s continues at
        // 0.2 s. The length test prevents a division by zero; a looping clip without length ends
        // through the other branch.
        if (loop && length > 0) {
            playedTicks_ %= length;
        } else if (playedTicks_ >= length) {
            playing_ = false;
            playedTicks_ = 0;
        }
    }
    std::erase_if(oneShots_, [&](Voice& voice) {
        voice.played += scaledTicks;
        // A voice ends on the frame that reaches its length: 0.1 s is 360360 ticks, which six
        // frames of 60060 ticks fill exactly.
        return voice.played >= lengthTicks(voice.clip.get());
    });
}

AudioSource* AudioSource::PlayClipAtPoint(AudioClip* clip, Vec3 position, float volume) {
    Engine& engine = Engine::running();
    GameObject* object = engine.CreateGameObject("One shot audio");
    object->transform().setPosition(position);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = clip;
    source->volume = volume;
    source->destroyWhenDone = true;
    source->Play();
    return source;
}

AudioSource* AudioSource::Create(GameObject& owner, const AudioSourceDef& def) {
    GameObject* object = owner.engine().CreateGameObject(def.name, &owner.transform());
    auto* source = object->AddComponent<AudioSource>();
    source->clip = def.clip;
    source->volume = def.volume;
    source->loop = def.loop;
    source->minDistance = def.minDistance;
    source->maxDistance = def.maxDistance;
    source->destroyWhenDone = def.destroyWhenDone;
    // Play comes after the assignments because it needs the clip and writes the volume and loop
    // flag to the trace.
    if (def.playNow) {
        source->Play();
    }
    return source;
}

} // namespace furrow
