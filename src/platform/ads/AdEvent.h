#pragma once
// Events of the mobile ad SDK: handlers receive the ad that raised the event and its arguments.
// They are raised only from the SDK's delivery phase (see AdCallbackQueue).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace furrow {

class AdObject;
class NativeAppInstallAd;
class NativeContentAd;
class CustomNativeTemplateAd;

struct EventArgs {};

struct AdFailedToLoadEventArgs {
    std::string Message;
};

/// What a rewarded video grants when watched to the end.
struct Reward {
    std::string Type;
    double Amount = 0;
};

struct NativeAppInstallAdEventArgs {
    std::shared_ptr<NativeAppInstallAd> nativeAppInstallAd;
};
struct NativeContentAdEventArgs {
    std::shared_ptr<NativeContentAd> nativeContentAd;
};
struct CustomNativeEventArgs {
    std::shared_ptr<CustomNativeTemplateAd> nativeAd;
};

template <class Args>
class AdEvent {
public:
    using Handler = std::function<void(AdObject& sender, const Args& args)>;
    using HandlerId = std::uint64_t;

    /// Adds a handler; handlers run in the order they were added.
    HandlerId add(Handler handler) {
        handlers_.push_back({nextId_, std::move(handler)});
        return nextId_++;
    }
    HandlerId operator+=(Handler handler) { return add(std::move(handler)); }
    void remove(HandlerId id) {
        std::erase_if(handlers_, [id](const Entry& entry) { return entry.id == id; });
    }
    void clear() noexcept { handlers_.clear(); }
    [[nodiscard]] std::size_t count() const noexcept { return handlers_.size(); }

    /// Calls every handler; a handler may add or remove handlers without disturbing this call.
    void raise(AdObject& sender, const Args& args) const {
        const std::vector<Entry> snapshot = handlers_;
        for (const Entry& entry : snapshot) {
            entry.handler(sender, args);
        }
    }

private:
    struct Entry {
        HandlerId id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    HandlerId nextId_ = 1;
};

} // namespace furrow
