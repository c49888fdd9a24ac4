#pragma once
// The main menu: switches between the menu panel, level selection, help, the exit confirmation and
// the rate-us panel; plays a click on every button; opens the store links the ad facade builds and
// shows the banner while the menu is up. Entering it also undoes what a paused level may have left
// on: time scale 0 and the global audio pause.

#include "platform/core/Declare.h"

namespace furrow {

class AudioClip;
class AudioSource;

class MainMenuUI final : public Behaviour {
    FURROW_CLASS(MainMenuUI, Behaviour)
    static void declare(ClassBuilder<MainMenuUI>& c);

    Ref<AudioClip> BtnClickClip;
    /// Created on the menu's own object when the menu starts.
    Ref<AudioSource> srcBtnClick;
    Ref<GameObject> MainMenu;
    Ref<GameObject> panelLevel;
    Ref<GameObject> helpScreen;
    Ref<GameObject> exit_Panel;
    /// Hidden at start and closed by its two buttons; nothing in the menu opens it.
    Ref<GameObject> rate_Us_Panel;

    void Start() override;

    void btn_Play();
    void btn_RemoveAds();
    void btn_help();
    void btn_help_Back();
    void btn_More_Fun();
    void btn_rate_Now();
    void btn_rate_Later();
    void btn_Exit();
    void btn_Exit_Yes();
    void btn_Exit_No();
    /// The click sound.
    void PlaySound();

private:
    void show(const Ref<GameObject>& panel, bool shown, const char* field);
    void openLink(bool rateUs);
};

} // namespace furrow
