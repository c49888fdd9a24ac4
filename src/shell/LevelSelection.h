#pragma once
// The level-selection panel: one button per level, in level order, each with its lock icon as its
// first child (named "lock"). Levels above the highest unlocked one are locked when the panel
// starts; choosing a level stores it and loads build index 1 (the loading screen or the level).

#include "platform/core/Declare.h"

#include <vector>

namespace furrow {

class AudioClip;
class Button;
class Sprite;

class LevelSelection final : public Behaviour {
    FURROW_CLASS(LevelSelection, Behaviour)
    static void declare(ClassBuilder<LevelSelection>& c);

    /// Kept for the scenes that set it; the click is played by the main menu.
    Ref<AudioClip> BtnClickClip;
    /// Kept for the scenes that set it; nothing reads it.
    Ref<GameObject> needle;
    Ref<GameObject> mainMenu;
    Ref<GameObject> levelSelection;
    /// Entry j is level j + 1.
    std::vector<Ref<Button>> levels;
    /// Kept for the scenes that set them; the lock icons are the buttons' "lock" children.
    Ref<Sprite> lockSprite;
    bool multipleLocks = false;
    std::vector<Ref<Sprite>> multipleLockSprite;

    /// Locks the levels above the highest unlocked one; a development build first stores every
    /// level as unlocked.
    void Start() override;

    /// Stores `levelNum` (1-based) as the level to play and loads build index 1.
    void btnSelectLevel(int levelNum);
    /// Back to the main menu.
    void btn_back();
    /// The click sound, played by the scene's main menu.
    void PlaySound();
    /// Shows the device's large activity indicator.
    static void startDialog();

private:
    void lock(Button& button, int index);
    void unlock(Button& button, int index);
};

} // namespace furrow
