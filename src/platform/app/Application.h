#pragma once
// The application as the device sees it: its identifier and platform, the development-build flag,
// the screen sleep timeout, the device activity indicator, quitting, and opening external links.
// The headless build launches nothing: a quit request and every opened link are recorded and
// traced ("quit", "link") for the runner and the transcript.

#include "platform/core/Service.h"

#include <string>
#include <string_view>
#include <vector>

namespace furrow {

enum class AppPlatform { Android, IPhone, Headless };

[[nodiscard]] std::string_view appPlatformName(AppPlatform platform) noexcept;

/// Styles of the device activity indicator; with DontShow, starting it shows nothing.
enum class ActivityIndicatorStyle { DontShow, Large, InversedLarge, Small, InversedSmall };

/// Values of the screen sleep timeout besides a number of seconds.
inline constexpr int kSleepTimeoutNeverSleep = -1;
inline constexpr int kSleepTimeoutSystemSetting = -2;

struct ApplicationSettings {
    /// The dotted reverse-domain identifier that app stores use.
    std::string identifier = "com.furrow.farming";
    AppPlatform platform = AppPlatform::Android;
    bool developmentBuild = false;
};

class Application final : public Service {
public:
    explicit Application(Engine& engine)
        : Service(engine) {}

    void configure(ApplicationSettings settings) { settings_ = std::move(settings); }
    [[nodiscard]] const std::string& identifier() const noexcept { return settings_.identifier; }
    [[nodiscard]] AppPlatform platform() const noexcept { return settings_.platform; }
    [[nodiscard]] bool isDevelopmentBuild() const noexcept { return settings_.developmentBuild; }
    void setDevelopmentBuild(bool development) noexcept { settings_.developmentBuild = development; }

    /// Seconds of inactivity before the screen dims, or kSleepTimeoutNeverSleep /
    /// kSleepTimeoutSystemSetting.
    [[nodiscard]] int sleepTimeout() const noexcept { return sleepTimeout_; }
    void setSleepTimeout(int timeout);

    void setActivityIndicatorStyle(ActivityIndicatorStyle style) noexcept { indicatorStyle_ = style; }
    [[nodiscard]] ActivityIndicatorStyle activityIndicatorStyle() const noexcept { return indicatorStyle_; }
    void startActivityIndicator();
    void stopActivityIndicator();
    [[nodiscard]] bool isActivityIndicatorRunning() const noexcept { return indicatorRunning_; }
    /// Running with a style that shows something.
    [[nodiscard]] bool isActivityIndicatorShown() const noexcept {
        return indicatorRunning_ && indicatorStyle_ != ActivityIndicatorStyle::DontShow;
    }

    /// Asks the application to end; the first request is traced, the runner stops on it.
    void Quit();
    [[nodiscard]] bool quitRequested() const noexcept { return quitRequested_; }

    /// Opens an http, https or market link (recorded and traced here); any other link is refused
    /// with one error line. True when the link was accepted.
    bool OpenURL(std::string_view url);
    /// Every accepted link, in order.
    [[nodiscard]] const std::vector<std::string>& openedLinks() const noexcept { return openedLinks_; }

private:
    ApplicationSettings settings_;
    int sleepTimeout_ = kSleepTimeoutSystemSetting;
    ActivityIndicatorStyle indicatorStyle_ = ActivityIndicatorStyle::DontShow;
    bool indicatorRunning_ = false;
    bool quitRequested_ = false;
    std::vector<std::string> openedLinks_;
};

} // namespace furrow
