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
        _Loading();
    } else {
        async->allowSceneActivation = true;
    }
    hideBanner();
}

void Loading::_Loading() {
    Image* bar = load.get();
    if (bar == nullptr || async == nullptr) {
        return;
    }
    const float progress = async->progress();
    if (progress >= 0.9f) {
        fillTo(*bar, 1, 5).onComplete(whileAlive(*this, [this] {
            if (Image* black = blackscreen.get()) {
                black->setEnabled(true);
            }
            hideBanner();
            Invoke("LoadingCompleted", wait_after_loading);
        }));
    } else {
        fillTo(*bar, progress, 1).onComplete(whileAlive(*this, [this] { Invoke("_Loading", 0.5f); }));
    }
}

void Loading::LoadingCompleted() {
    if (async != nullptr) {
        async->allowSceneActivation = true;
    }
}

void Loading::OnClick(std::string sceneName) {
    engine().clock().setTimeScale(1);
    if (Image* bar = load.get()) {
        bar->setFillAmount(0);
    }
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
