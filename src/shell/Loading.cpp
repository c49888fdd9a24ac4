#include "shell/Loading.h"

#include "ads/OrvexSdk.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"

namespace furrow {

FURROW_REGISTER(Loading)

void Loading::declare(ClassBuilder<Loading>& c) {
    c.field<&Loading::load>("load")
        .field<&Loading::blackscreen>("blackscreen")
        .field<&Loading::level>("level")
        .field<&Loading::wait_after_loading>("wait_after_loading")
        .method<&Loading::_Loading>("_Loading")
        .method<&Loading::LoadingCompleted>("LoadingCompleted")
        .method<&Loading::OnClick>("OnClick");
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
    TweenService& tweens = engine().service<TweenService>();
    auto fill = [bar] { return bar->fillAmount(); };
    auto setFill = [bar](float value) { bar->setFillAmount(value); };
    const Ref<Loading> self(this);
    const float progress = async->progress();
    if (progress >= 0.9f) {
        tweens.floatTo(bar, fill, setFill, 1, 5).onComplete([self] {
            Loading* loading = self.get();
            if (loading == nullptr) {
                return;
            }
            if (Image* black = loading->blackscreen.get()) {
                black->setEnabled(true);
            }
            loading->hideBanner();
            loading->Invoke("LoadingCompleted", loading->wait_after_loading);
        });
    } else {
        tweens.floatTo(bar, fill, setFill, progress, 1).onComplete([self] {
            if (Loading* loading = self.get()) {
                loading->Invoke("_Loading", 0.5f);
            }
        });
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
