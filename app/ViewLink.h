#pragma once
// What `furrow view`'s server threads and the engine's frame share, behind one mutex: the page's
// input waiting for a frame, the pause / step / speed bar, the latest frame's snapshot and the
// transcript so far. The server threads only queue and read here; the engine's frame alone takes
// the input and acts on it (see ViewerFrame), so no call ever crosses from a server thread into
// the engine.

#include "ViewSnapshot.h"

#include "platform/core/Math.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace furrow {

/// One touch of the page, in the engine's screen pixels (origin bottom left).
struct PageInput {
    enum class Kind { Press, Drag, Release };
    Kind kind = Kind::Press;
    int finger = 0;
    Vec2 point{0, 0};
};

class ViewLink {
public:
    /// Touches the page may have waiting for frames before it is told to slow down.
    static constexpr std::size_t kMaxQueuedInput = 256;
    static constexpr double kMinSpeed = 0.125;
    static constexpr double kMaxSpeed = 16;

    explicit ViewLink(double speed);

    enum class Queued { Yes, Full, Held };

    // Server threads
    /// Full when the queue is full, Held while the engine holds the page's input back.
    [[nodiscard]] Queued pushInput(const PageInput& input);
    void setPaused(bool paused);
    /// While paused, lets one more frame run.
    void step();
    /// Clamped to kMinSpeed..kMaxSpeed.
    void setSpeed(double speed);
    void quit();
    /// The latest snapshot with the transcript lines from `transcriptFrom` on, as one JSON text.
    [[nodiscard]] std::string state(std::size_t transcriptFrom) const;
    /// A picture the snapshots name by `id`; null when there is none of that id (any more).
    [[nodiscard]] std::shared_ptr<const PagePicture> picture(const std::string& id) const;

    // The engine's frame
    [[nodiscard]] std::optional<PageInput> popInput();
    /// While held, the page's touches are refused (a recorded script plays).
    void holdInput(bool held);
    /// The frame's snapshot and transcript lines, with the pictures it names first and those no
    /// snapshot names any more.
    void publish(std::string snapshot, std::vector<std::string> transcriptLines,
                 std::vector<std::shared_ptr<const PagePicture>> newPictures = {},
                 const std::vector<std::string>& droppedPictures = {});
    /// Blocks while paused (and no step is due) and not quitting; takes a due step.
    void waitUntilRunnable();
    [[nodiscard]] double speed() const;
    [[nodiscard]] bool paused() const;
    [[nodiscard]] bool quitting() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<PageInput> input_;
    bool paused_ = false;
    bool inputHeld_ = false;
    int stepsDue_ = 0;
    bool quit_ = false;
    double speed_ = 1;
    std::string snapshot_ = "null";
    std::vector<std::string> transcript_;
    std::map<std::string, std::shared_ptr<const PagePicture>, std::less<>> pictures_;
};

} // namespace furrow
