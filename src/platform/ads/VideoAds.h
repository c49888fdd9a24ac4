#pragma once
// The simulated video ad network: initialised once with a game id, it fetches a video for each
// placement; a ready placement can be shown, and its result (finished, skipped, failed) reaches
// the show's callback when the video ends. Results and readiness change only in the SDK's delivery
// phase at the start of a frame. Every request and show is one log line and one "ad" trace entry.

#include "platform/ads/AdCallbackQueue.h"
#include "platform/ads/VideoAdsSettings.h"
#include "platform/core/Service.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace furrow {

[[nodiscard]] std::string_view showResultName(ShowResult result) noexcept;

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

class VideoAds final : public Service {
public:
    explicit VideoAds(Engine& engine);

    /// The network of the engine that runs now.
    [[nodiscard]] static VideoAds& current();

    VideoAdsSettings settings;

    [[nodiscard]] bool isSupported() const noexcept { return settings.supported; }
    [[nodiscard]] bool isInitialized() const noexcept { return initialized_; }
    /// Starts initialising; the network is initialised (and starts fetching videos) after the
    /// initialise latency. Ignored, with a warning, when unsupported or already begun.
    void Initialize(std::string gameId, bool testMode);
    /// A video is waiting in `placement`. False before initialisation; an unknown placement is
    /// reported once.
    [[nodiscard]] bool IsReady(std::string_view placement);
    /// Shows the placement's video; one that is not ready is not shown (one warning).
    void Show(std::string_view placement);
    /// As Show; the callback gets the result when the video ends, or Failed (in a later frame)
    /// when nothing could be shown.
    void Show(std::string_view placement, ShowOptions options);

    [[nodiscard]] bool isShowing() const noexcept { return !showing_.empty(); }
    /// The placement whose video plays now; empty when none does.
    [[nodiscard]] const std::string& showingPlacement() const noexcept { return showing_; }
    [[nodiscard]] const std::string& gameId() const noexcept { return gameId_; }
    [[nodiscard]] bool testMode() const noexcept { return testMode_; }

    void beginFrame() override { queue_.deliverDue(); }

private:
    enum class PlacementState { Idle, Fetching, Ready, Empty, Showing };

    void report(std::string_view text, bool warning = false);
    void fetch(const std::string& placement);
    void fail(const ShowOptions& options);
    [[nodiscard]] bool known(std::string_view placement);

    AdCallbackQueue queue_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::map<std::string, PlacementState, std::less<>> placements_;
    std::set<std::string, std::less<>> reportedUnknown_;
    std::string showing_;
    std::string gameId_;
    bool initializing_ = false;
    bool initialized_ = false;
    bool testMode_ = false;
};

} // namespace furrow
