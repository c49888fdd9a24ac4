/*
 * Opens or locks the level buttons according to the stored progress, and turns button clicks into
 * navigation. Start does the sorting once, passing each set button to lock or unlock, so progress
 * stored later does not show until Start runs again. A chosen level travels to the next scene
 * through Preferences, and the click sound goes through the scene's MainMenuUI.
 */
#include "shell/LevelSelection.h"

#include "platform/app/Application.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "shell/MainMenuUI.h"
#include "shell/Preferences.h"

#include <algorithm>

namespace furrow {

FURROW_REGISTER(LevelSelection)

void LevelSelection::declare(ClassBuilder<LevelSelection>& c) {
    c.fields<&LevelSelection::BtnClickClip, &LevelSelection::needle, &LevelSelection::mainMenu,
             &LevelSelection::levelSelection, &LevelSelection::levels, &LevelSelection::lockSprite,
             &LevelSelection::multipleLocks, &LevelSelection::multipleLockSprite>()
        .methods<&LevelSelection::btnSelectLevel, &LevelSelection::btn_back, &LevelSelection::PlaySound>();
}

void LevelSelection::Start() {
    Preferences& prefs = Preferences::Instance();
    if (engine().service<Application>().isDevelopmentBuild()) {
        // Every button opens; a store past the last level (13, every level done) keeps its progress.
        prefs.LevelUnlock(std::max(prefs.LevelUnlock(), static_cast<int>(levels.size())));
    }
    engine().clock().setTimeScale(1);
    const int unlocked = prefs.LevelUnlock();
    for (std::size_t j = 0; j < levels.size(); ++j) {
        // An unset entry is skipped without shifting the others, so the later buttons keep their
        // level numbers.
        Button* button = required<&LevelSelection::levels>(j);
        if (button == nullptr) {
            continue;
        }
        // With 3 levels unlocked, entries 0 to 2 open and entry 3 onward is locked. The cast keeps
        // the comparison signed: with 0 unlocked the right side is -1 and every button locks,
        // whereas an unsigned comparison would open them all.
        if (static_cast<int>(j) > unlocked - 1) {
            lock(*button, static_cast<int>(j));
        } else {
            unlock(*button, static_cast<int>(j));
        }
    }
}

void LevelSelection::lock(Button& button, int index) {
    button.setEnabled(false);
    button.interactable = false;
    Transform& transform = button.transform();
    if (transform.childCount() > 0) {
        // The icon is found by position here but by name in unlock, so the child named "lock" must
        // stay first; another child placed before it would be shown instead.
        transform.GetChild(0)->gameObject().SetActive(true);
    } else {
        engine().error("LevelSelection on '{}': level button {} has no lock icon child", gameObject().path(),
                       index + 1);
    }
    if (Image* image = button.GetComponent<Image>()) {
        image->setEnabled(false);
    }
}

void LevelSelection::unlock(Button& button, int index) {
    if (Image* image = button.GetComponent<Image>()) {
        image->setEnabled(true);
    }
    if (Transform* icon = button.transform().Find("lock")) {
        icon->gameObject().SetActive(false);
    } else {
        engine().error("LevelSelection on '{}': level button {} has no child named \"lock\"",
                       gameObject().path(), index + 1);
    }
}

void LevelSelection::btnSelectLevel(int levelNum) {
    PlaySound();
    // Stored before the load is requested, so the scene that starts can read the chosen level.
    Preferences::Instance().Level(levelNum);
    engine().service<SceneManager>().LoadScene(1);
}

void LevelSelection::btn_back() {
    PlaySound();
    if (GameObject* menu = mainMenu.get()) {
        menu->SetActive(true);
    }
    if (GameObject* panel = levelSelection.get()) {
        panel->SetActive(false);
    }
}

void LevelSelection::PlaySound() {
    if (MainMenuUI* menu = engine().FindObjectOfType<MainMenuUI>()) {
        menu->PlaySound();
    } else {
        // A missing menu costs only the sound: the callers carry on with their navigation after
        // this error.
        engine().error("LevelSelection on '{}' finds no MainMenuUI to play the click", gameObject().path());
    }
}

void LevelSelection::startDialog() {
    // A static method has no component to ask for its engine, so it takes the running one.
    Application& app = Engine::running().service<Application>();
    app.setActivityIndicatorStyle(ActivityIndicatorStyle::Large);
    app.startActivityIndicator();
}

} // namespace furrow
