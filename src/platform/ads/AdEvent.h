#pragma once
// Events of the mobile ad SDK: handlers receive the ad that raised the event and its arguments.
// They are raised only from the SDK's delivery phase (see AdCallbackQueue).

#include "platform/core/Event.h"

#include <memory>
#include <string>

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

/// An SDK event: listeners and awaiting routines receive the ad that raised it and its arguments.
template <class Args>
using AdEvent = Event<AdObject&, const Args&>;

} // namespace furrow
