/*
 * Drives the main menu by switching panel objects on and off as buttons are pressed. A button
 * method plays the click first; panel changes then go through show() and store links through
 * openLink(). The ad facade is looked up at each use and may be absent, which costs the banner or
 * the link while the rest of the menu works on.
 */
#include "shell/MainMenuUI.h"

#include "ads/OrvexSdk.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace furrow {

FURROW_REGISTER(MainMenuUI)

void MainMenuUI::declare(ClassBuilder<MainMenuUI>& c) {
    c.fields<&MainMenuUI::BtnClickClip, &MainMenuUI::MainMenu, &MainMenuUI::panelLevel,
             &MainMenuUI::helpScreen, &MainMenuUI::exit_Panel, &MainMenuUI::rate_Us_Panel>()
        .methods<&MainMenuUI::btn_Play, &MainMenuUI::btn_RemoveAds, &MainMenuUI::btn_help,
                 &MainMenuUI::btn_help_Back, &MainMenuUI::btn_More_Fun, &MainMenuUI::btn_rate_Now,
                 &MainMenuUI::btn_rate_Later, &MainMenuUI::btn_Exit, &MainMenuUI::btn_Exit_Yes,
                 &MainMenuUI::btn_Exit_No, &MainMenuUI::PlaySound>();
}

void MainMenuUI::Start() {
    engine().clock().setTimeScale(1);
    // Added by code, so the menu object needs no audio source of its own beforehand; PlaySound()
    // gives it the clip.
    srcBtnClick = gameObject().AddComponent<AudioSource>();
    show(rate_Us_Panel, false, "rate_Us_Panel");
    engine().service<AudioService>().setPause(false);
    if (OrvexSdk* ads = OrvexSdk::Instance()) {
        ads->ShowBanner();
    } else {
        engine().error("MainMenuUI on '{}' finds no OrvexSdk to show the banner", gameObject().path());
    }
}

// An unset panel is logged under the name passed in `field`, and the caller carries on with its
// next panel.
void MainMenuUI::show(const Ref<GameObject>& panel, bool shown, const char* field) {
    if (GameObject* object = panel.get()) {
        object->SetActive(shown);
    } else {
        engine().error("MainMenuUI on '{}' has no {} set", gameObject().path(), field);
    }
}

// Without the facade there is no address to open, so this logs and returns. btn_rate_Now() still
// closes its panel in that case.
void MainMenuUI::openLink(bool rateUs) {
    OrvexSdk* ads = OrvexSdk::Instance();
    if (ads == nullptr) {
        engine().error("MainMenuUI on '{}' finds no OrvexSdk for the store link", gameObject().path());
        return;
    }
    engine().service<Application>().OpenURL(rateUs ? ads->RateUsURL() : ads->MoreFunURL());
}

void MainMenuUI::btn_Play() {
    PlaySound();
    show(MainMenu, false, "MainMenu");
    show(panelLevel, true, "panelLevel");
}

void MainMenuUI::btn_RemoveAds() {
    PlaySound();
}

void MainMenuUI::btn_help() {
    PlaySound();
    show(MainMenu, false, "MainMenu");
    show(helpScreen, true, "helpScreen");
}

void MainMenuUI::btn_help_Back() {
    PlaySound();
    show(MainMenu, true, "MainMenu");
    show(helpScreen, false, "helpScreen");
}

void MainMenuUI::btn_More_Fun() {
    PlaySound();
    openLink(false);
}

void MainMenuUI::btn_rate_Now() {
    PlaySound();
    openLink(true);
    show(rate_Us_Panel, false, "rate_Us_Panel");
    show(MainMenu, true, "MainMenu");
}

void MainMenuUI::btn_rate_Later() {
    PlaySound();
    show(MainMenu, true, "MainMenu");
    show(rate_Us_Panel, false, "rate_Us_Panel");
}

// MainMenu is not hidden here, unlike in btn_Play() and btn_help(), so the confirmation joins
// whatever is already showing.
void MainMenuUI::btn_Exit() {
    PlaySound();
    show(exit_Panel, true, "exit_Panel");
}

void MainMenuUI::btn_Exit_Yes() {
    PlaySound();
    engine().service<Application>().Quit();
}

void MainMenuUI::btn_Exit_No() {
    PlaySound();
    show(exit_Panel, false, "exit_Panel");
    show(MainMenu, true, "MainMenu");
}

void MainMenuUI::PlaySound() {
    AudioSource* source = srcBtnClick.get();
    if (source == nullptr) {
        // A click before the menu started (or after its source was removed) plays nothing.
        return;
    }
    // Assigned at each click, so a BtnClickClip replaced while the menu is up is used from the
    // next press on.
    source->clip = BtnClickClip.get();
    source->Play();
}

} // namespace furrow
