/*
 * Start hands the wait to a coroutine and returns at once, so frames keep running until the
 * coroutine loads the menu scene by its name.
 */
#include "shell/SplashScene.h"

#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "shell/LevelSelection.h"

namespace furrow {

FURROW_REGISTER(SplashScene)

void SplashScene::declare(ClassBuilder<SplashScene>& /*c*/) {}

void SplashScene::Start() {
    // The game never hides the indicator again.
    LevelSelection::startDialog();
    StartCoroutine(showThenLoadMenu());
}

Routine SplashScene::showThenLoadMenu() {
    co_await WaitForSeconds{3};
    engine().service<SceneManager>().LoadScene("MainMenu");
}

} // namespace furrow
