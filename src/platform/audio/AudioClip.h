#pragma once
// A sound asset: its name and length. Nothing is decoded; playback is state that advances with time.

#include "platform/core/Component.h"

namespace furrow {

class AudioClip final : public Object {
    FURROW_CLASS(AudioClip, void)
    static void declare(ClassBuilder<AudioClip>& c);

    float length = 0; // seconds
};

} // namespace furrow
