/*
 * Holds what the application asks of the device as plain state, and traces a setting when its
 * value really changes, so repeated calls stay silent. Quitting sets a flag for others to read,
 * and a link is recorded once externalLinkProblem has found nothing against it.
 */
#include "platform/app/Application.h"

#include "platform/app/ExternalLink.h"
#include "platform/core/Engine.h"

namespace furrow {

std::string_view appPlatformName(AppPlatform platform) noexcept {
    switch (platform) {
    case AppPlatform::Android:
        return "Android";
    case AppPlatform::IPhone:
        return "IPhone";
    case AppPlatform::Headless:
        return "Headless";
    }
    return "Headless";
}

// A negative value passes just when it is one of the two named constants: -1 and -2 are stored,
// while -3 is refused and the old timeout stays. Zero counts as a number of seconds.
void Application::setSleepTimeout(int timeout) {
    if (timeout < 0 && timeout != kSleepTimeoutNeverSleep && timeout != kSleepTimeoutSystemSetting) {
        engine().error("Screen sleep timeout {} refused: seconds, never-sleep ({}) or system setting ({})",
                       timeout, kSleepTimeoutNeverSleep, kSleepTimeoutSystemSetting);
        return;
    }
    if (timeout != sleepTimeout_) {
        sleepTimeout_ = timeout;
        engine().trace("sleep-timeout", std::to_string(timeout));
    }
}

void Application::startActivityIndicator() {
    if (!indicatorRunning_) {
        indicatorRunning_ = true;
        // The running flag must already be set here, because isActivityIndicatorShown() reads it
        // along with the style.
        engine().trace("activity-indicator",
                       isActivityIndicatorShown() ? "shown" : "started, style shows nothing");
    }
}

void Application::stopActivityIndicator() {
    if (indicatorRunning_) {
        indicatorRunning_ = false;
        engine().trace("activity-indicator", "stopped");
    }
}

void Application::Quit() {
    if (!quitRequested_) {
        quitRequested_ = true;
        engine().trace("quit", "");
    }
}

bool Application::OpenURL(std::string_view url) {
    if (const auto problem = externalLinkProblem(url)) {
        engine().error("Link refused: \"{}\": {}", printableLink(url), *problem);
        return false;
    }
    // Opening the same link twice records and traces it twice.
    openedLinks_.emplace_back(url);
    engine().trace("link", url);
    return true;
}

} // namespace furrow
