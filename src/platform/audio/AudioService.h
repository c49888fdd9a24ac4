#pragma once
// Advances every enabled audio source at the end of each frame by the frame's scaled time, unless
// audio is paused globally, and removes the objects of finished remove-when-done sources in the
// same frame end.

#include "platform/core/Service.h"

#include <vector>

namespace furrow {

class AudioSource;

class AudioService final : public Service {
public:
    explicit AudioService(Engine& engine)
        : Service(engine) {}

    void endFrame() override;

    /// Global pause: while on, no source advances (each keeps its place and its playing flag).
    [[nodiscard]] bool pause() const noexcept { return paused_; }
    void setPause(bool paused) noexcept { paused_ = paused; }

    void add(AudioSource& source);
    void remove(AudioSource& source);

private:
    std::vector<AudioSource*> sources_;
    bool hasGaps_ = false;
    bool paused_ = false;
};

/// The global audio pause, for game code that has no engine at hand.
class AudioListener {
public:
    [[nodiscard]] static bool pause();
    static void setPause(bool paused);
};

} // namespace furrow
