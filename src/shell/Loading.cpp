/*
 * Runs a loading screen: Start begins a background load and holds back its activation, the
 * _Loading coroutine animates the bar, and LoadingCompleted lifts the hold. They share the async
 * handle, which must therefore be set before the coroutine starts. OnClick starts a separate load
 * that activates without waiting for the bar.
 */
#include "shell/Loading.h"

#include "ads/OrvexSdk.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

namespace furrow {

FURROW_REGISTER(Loading)

void Loading::declare(ClassBuilder<Loading>& c) {
    c.fields<&Loading::load, &Loading::blackscreen, &Loading::level, &Loading::wait_after_loading>()
        .methods<&Loading::_Loading, &Loading::LoadingCompleted, &Loading::OnClick>();
}

void Loading::Start() {
    engine().clock().setTimeScale(1);
    async = engine().service<SceneManager>().LoadSceneAsync(level);
    async->allowSceneActivation = false;
    if (load.get() != nullptr) {
        StartCoroutine(_Loading());
    } else {
        // No coroutine runs without a bar, so nothing else here would lift the hold on its own.
        async->allowSceneActivation = true;
    }
    hideBanner();
}

Routine Loading::_Loading() {
    // The bar follows the real progress in one-second steps with half-second pauses...
    for (;;) {
        // Fetched again on each pass, because the image may be destroyed while the coroutine
        // waits.
        Image* bar = load.get();
        if (bar == nullptr || async == nullptr) {
            co_return;
        }
        const float progress = async->progress();
        if (progress >= 0.9f) {
            break;
        }
        // At a progress of 0.4 the fill takes one second to reach 0.4; with the pause, progress is
        // read about every 1.5 seconds.
        co_await fillTo(*bar, progress, 1);
        co_await WaitForSeconds{0.5f};
    }
    // ...and once the scene is loaded it fills up in five seconds, and the black screen shows.
    co_await fillTo(*load, 1, 5);
    if (Image* black = blackscreen.get()) {
        black->setEnabled(true);
    }
    hideBanner();
    co_await WaitForSeconds{wait_after_loading};
    LoadingCompleted();
}

void Loading::LoadingCompleted() {
    // The handle is null until Start or OnClick has begun a load.
    if (async != nullptr) {
        async->allowSceneActivation = true;
    }
}

void Loading::OnClick(std::string sceneName) {
    engine().clock().setTimeScale(1);
    if (Image* bar = load.get()) {
        bar->setFillAmount(0);
    }
    // Replaces the handle, so a later LoadingCompleted acts on this load and no longer on the one
    // from Start.
    async = engine().service<SceneManager>().LoadSceneAsync(sceneName);
    async->allowSceneActivation = true;
}

void Loading::hideBanner() {
    if (OrvexSdk* ads = OrvexSdk::Instance()) {
        ads->HideBanner();
    } else {
        engine().error("Loading on '{}' finds no OrvexSdk to hide the banner", gameObject().path());
    }
}

void Loading::startDialog() {
    Application& app = Engine::running().service<Application>();
    app.setActivityIndicatorStyle(ActivityIndicatorStyle::Large);
    app.startActivityIndicator();
}

} // namespace furrow
