/*
 * Registers the sound asset class and declares its length as a field.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Declare.h"

namespace furrow {

FURROW_REGISTER(AudioClip)

void AudioClip::declare(ClassBuilder<AudioClip>& c) {
    c.fields<&AudioClip::length>();
}

} // namespace furrow
