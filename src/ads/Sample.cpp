/*
 * Connects the test screen's buttons to the ad facade, which is looked up again at each use, so a
 * scene without one still runs and its ad buttons do nothing. Start reports a missing facade once.
 * Clicks drive a counter, a label and the done panel, while Update refreshes the money label and
 * watches for Escape, which reloads the scene just as the reload button does.
 */
#include "ads/Sample.h"

#include "ads/OrvexSdk.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"

namespace furrow {

FURROW_REGISTER(Sample)

void Sample::declare(ClassBuilder<Sample>& c) {
    c.fields<&Sample::text, &Sample::txtRewarded, &Sample::pnDone, &Sample::canvasInAppStore>()
        .methods<&Sample::ButtonClick, &Sample::btnReward, &Sample::btnShowNative, &Sample::btnHideNative,
                 &Sample::btnOpenStore, &Sample::btnReloadScene, &Sample::resetDone,
                 &Sample::btnShowNativeAdvanced>();
}

void Sample::Start() {
    if (OrvexSdk* sdk = OrvexSdk::Instance()) {
        sdk->LogScreen("Main Menu");
        sdk->SetGenderAge(Gender::Male, 28);
    } else {
        engine().error("Sample on '{}': no ad facade (OrvexSdk) in the scene to test", gameObject().path());
    }
}

void Sample::Update() {
    if (Input::GetKeyDown("Escape")) {
        engine().log("Reloading Level");
        reload();
    }
    // Rewritten at every update, so a missing label is passed over quietly here instead of being
    // reported each time.
    if (Text* label = txtRewarded.get()) {
        label->text = std::to_string(money);
    }
}

void Sample::ButtonClick() {
    // Looked up once for both uses below; without it the label, the counter and the panel still
    // work.
    OrvexSdk* sdk = OrvexSdk::Instance();
    if (sdk != nullptr) {
        sdk->ShowSequence(1);
    }
    if (Text* label = required<&Sample::text>()) {
        label->text = " Button Clicked " + std::to_string(count);
    }
    // The label is written before this step and the screen log after it: the first click shows 0
    // and logs "Level : 1".
    ++count;
    if (GameObject* done = required<&Sample::pnDone>()) {
        done->SetActive(true);
    }
    if (sdk != nullptr) {
        sdk->LogScreen("Level : " + std::to_string(count));
    }
}

void Sample::btnReward() {
    engine().log("rewarded video");
    if (OrvexSdk* sdk = OrvexSdk::Instance()) {
        sdk->ShowSequence(2);
    }
}

void Sample::btnShowNative() {
    if (OrvexSdk* sdk = OrvexSdk::Instance()) {
        sdk->ShowNative();
    }
}

void Sample::btnHideNative() {
    if (OrvexSdk* sdk = OrvexSdk::Instance()) {
        sdk->HideNative();
    }
}

void Sample::btnOpenStore() {
    engine().log("Level Up");
}

void Sample::btnReloadScene() {
    reload();
}

// Closes the panel that ButtonClick opens; the click counter keeps its value.
void Sample::resetDone() {
    if (GameObject* done = required<&Sample::pnDone>()) {
        done->SetActive(false);
    }
}

void Sample::btnShowNativeAdvanced() {
    // The test screen's button for the custom-template view does nothing: that view asks for its
    // own ad when its scene starts.
}

// Loads the active scene again by its own name, so the screen works under whatever name its scene
// has.
void Sample::reload() {
    SceneManager& scenes = engine().service<SceneManager>();
    scenes.LoadScene(scenes.GetActiveScene().name);
}

} // namespace furrow
