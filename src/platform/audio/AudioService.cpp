/*
 * Moves the registered sources on by the frame's scaled ticks and destroys the objects of those
 * that are done. Sources register and unregister themselves as they are enabled and disabled,
 * possibly in the middle of the walk, so remove() just empties a slot and endFrame() closes the
 * gaps afterwards.
 */
#include "platform/audio/AudioService.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

#include <algorithm>

namespace furrow {

void AudioService::endFrame() {
    const Ticks step = engine().clock().deltaTicks();
    // Sources enabled during this phase join from the next frame; removed ones leave a gap.
    const std::size_t count = sources_.size();
    // Indexing stays valid when add() makes the vector reallocate during the loop; an iterator
    // would not.
    for (std::size_t i = 0; i < count; ++i) {
        AudioSource* source = sources_[i];
        // A global pause also skips the destroy check below, so finished sources keep their
        // objects until it is lifted.
        if (source == nullptr || paused_) {
            continue;
        }
        source->advance(step);
        if (source->destroyWhenDone && !source->isPlaying() && !source->isPaused()) {
            engine().Destroy(&source->gameObject());
        }
    }
    if (hasGaps_) {
        std::erase(sources_, nullptr);
        hasGaps_ = false;
    }
}

void AudioService::add(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
        sources_.push_back(&source);
    }
}

void AudioService::remove(AudioSource& source) {
    const auto it = std::find(sources_.begin(), sources_.end(), &source);
    if (it != sources_.end()) {
        *it = nullptr;
        hasGaps_ = true;
    }
}

bool AudioListener::pause() {
    return Engine::running().service<AudioService>().pause();
}

void AudioListener::setPause(bool paused) {
    Engine::running().service<AudioService>().setPause(paused);
}

} // namespace furrow
