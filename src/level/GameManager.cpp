/*
 * Runs one level from briefing to completion. Awake publishes the instance and settles levelNum;
 * Start then resets the state an earlier level may have left, switches on the level's root and
 * calls Game_Play, which opens the briefing. Task components call Game_Play again to report, and
 * that call completes the level. The field task holds the position between these calls, and
 * call_Once keeps completion from running twice. The button handlers pause, resume or change
 * scene, and progress passes between scenes through Preferences.
 */
#include "level/GameManager.h"

#include "ads/OrvexSdk.h"
#include "level/Mission.h"
#include "level/TyppingText.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "shell/Preferences.h"
#include "task/SetActive.h"

namespace furrow {

FURROW_REGISTER(GameManager)

namespace {

/// The facade, or null with one error line naming what could not be asked of it.
OrvexSdk* facade(Engine& engine, std::string_view what) {
    OrvexSdk* sdk = OrvexSdk::Instance();
    if (sdk == nullptr) {
        engine.error("GameManager: no OrvexSdk in the scene, {} skipped", what);
    }
    return sdk;
}

void setAudioPaused(bool paused) {
    // Set on the listener, not on mySource, so the pause is not limited to the level music.
    AudioListener::setPause(paused);
}

} // namespace

void GameManager::declare(ClassBuilder<GameManager>& c) {
    c.fields<
         &GameManager::pnMissionBriefing, &GameManager::pnMissingTxt, &GameManager::pnLevelComplete,
         &GameManager::pnGameOver, &GameManager::pnPause, &GameManager::nextButton,
         &GameManager::pnMission_OnHelpBtn, &GameManager::bg_Black, &GameManager::testlevel,
         &GameManager::levelNum, &GameManager::task, &GameManager::level, &GameManager::directionalLight,
         &GameManager::night, &GameManager::ContainerCrane, &GameManager::loader, &GameManager::loader_Dummy,
         &GameManager::heli, &GameManager::heliConstrols, &GameManager::grinder, &GameManager::paintMachine,
         &GameManager::snowBlower, &GameManager::truckCrane, &GameManager::forkLifter,
         &GameManager::pickupTruck, &GameManager::roadRoller, &GameManager::pizzaBike,
         &GameManager::firstPersonCh, &GameManager::firstPersonFreeMove, &GameManager::santaclause,
         &GameManager::firstPersonWithGrinder, &GameManager::firstPerWithTray, &GameManager::thrdPrsnDigger,
         &GameManager::bullPlowing, &GameManager::bullCart, &GameManager::concreetMixture,
         &GameManager::horseCart, &GameManager::thrdPrsnWatring, &GameManager::humanCart,
         &GameManager::thrdprsnJewlCollect, &GameManager::horseCartL11, &GameManager::gamePlay_Ui,
         &GameManager::touch_Ui, &GameManager::propeller_UI, &GameManager::propeller_UI_Touch,
         &GameManager::fadeScrn, &GameManager::propellerCam, &GameManager::freeLook_Cam,
         &GameManager::trackPad, &GameManager::veh_Cam, &GameManager::mainCamera, &GameManager::traffic_1,
         &GameManager::traffic_2, &GameManager::traffic_3, &GameManager::mySource, &GameManager::gamPlayMusic,
         &GameManager::helpBtn, &GameManager::goodBad, &GameManager::thankYouImg, &GameManager::startRaceImg,
         &GameManager::bikeUITouch, &GameManager::l9Obj1, &GameManager::l9Obj2>()
        .methods<&GameManager::Game_Play, &GameManager::LevelComplete, &GameManager::SetmissionStat,
                 &GameManager::GetmissionStat, &GameManager::OnGamePlayUi, &GameManager::btn_pause,
                 &GameManager::btn_resume, &GameManager::btn_Next, &GameManager::OnReplay,
                 &GameManager::btn_MainMenu>();
}

void GameManager::Awake() {
    setActive<&GameManager::bg_Black>(*this, true);
    // Set ahead of the testlevel return, so gameManagerInstance finds the manager in test runs
    // too.
    instance = this;
    // A test run keeps the levelNum set in the scene and asks for no ad.
    if (testlevel) {
        return;
    }
    if (OrvexSdk* sdk = facade(engine(), "ad sequence 1")) {
        sdk->ShowSequence(1);
    }
    // Must happen before Start, which picks the root and the mission by this number.
    levelNum = Preferences::Instance().Level();
}

void GameManager::Start() {
    // Pausing sets the scale to 0, and the clock belongs to the engine, so a level sets its own
    // starting value.
    engine().clock().setTimeScale(1);
    call_Once = false;
    // The text is static and would otherwise carry the last level's briefing into GetmissionStat.
    TyppingText::saveMyText.clear();
    setAudioPaused(false);
    // Replaces whatever source the scene assigned to the field.
    mySource = GetComponent<AudioSource>();
    if (AudioSource* source = mySource.get()) {
        source->clip = gamPlayMusic;
        source->Play();
        source->volume = 0.3f;
    } else {
        engine().error("GameManager on '{}': no AudioSource on the manager's object, no level music",
                       gameObject().path());
    }
    // Levels count from 1 and roots from 0: level 3 uses root 2.
    SetObjects(levelNum - 1);
    // With task at 1 this opens the briefing and moves task to 2, ready for the first report.
    Game_Play();
}

void GameManager::OnDestroy() {
    // A newer manager may already have taken the slot; only the current holder clears it.
    if (instance == this) {
        instance = nullptr;
    }
}

void GameManager::SetObjects(int x) {
    const std::vector<Ref<GameObject>>& obj = level;
    // The sign is tested before the cast, which would turn -1 into a huge index. With 12 roots, x
    // = 12 and x = -1 both count as outside and fall back to index 1.
    const bool inside = x >= 0 && static_cast<std::size_t>(x) < obj.size();
    // A level past the roots plays on the second root; the line follows its activation.
    const std::size_t index = inside ? static_cast<std::size_t>(x) : 1;
    // Reached when the fallback does not exist either, that is, with fewer than two roots.
    if (index >= obj.size()) {
        engine().log("Level is not set in the inspector");
        engine().error("GameManager on '{}': level holds {} roots, none to activate", gameObject().path(),
                       obj.size());
        return;
    }
    if (GameObject* root = required<&GameManager::level>(index)) {
        root->SetActive(true);
    }
    if (!inside) {
        engine().log("Level is not set in the inspector");
    }
}

// A two-step state machine: task 1 shows the briefing, task 2 completes the level, and other
// values do nothing. A level without a mission leaves task as it is.
void GameManager::Game_Play() {
    const Mission* mission = missionOf(levelNum);
    if (mission == nullptr) {
        return;
    }
    if (task == 1) {
        SetmissionStat(std::string(mission->briefing));
        task = 2;
    } else if (task == 2) {
        LevelComplete();
        // Should the mission leave task at 2, a further report reaches LevelComplete again and
        // stops at call_Once.
        task = mission->taskAfterCompletion;
    }
}

void GameManager::LevelComplete() {
    if (call_Once) {
        return;
    }
    // Set before the work below, so a second call cannot unlock another level or request the ads
    // again.
    call_Once = true;
    engine().log("Level Complete");
    setActive<&GameManager::gamePlay_Ui>(*this, false);
    setActive<&GameManager::pnLevelComplete>(*this, true);
    Preferences& prefs = Preferences::Instance();
    // From stored level 12 on, there is no Next button.
    if (prefs.Level() > 11) {
        setActive<&GameManager::nextButton>(*this, false);
    }
    // Only finishing the newest unlocked level opens another: level 4 with 4 unlocked makes it 5,
    // while replaying level 2 leaves it at 5. The stored level is compared, not levelNum, which a
    // test run may set differently.
    if (prefs.Level() == prefs.LevelUnlock()) {
        prefs.LevelUnlock(prefs.LevelUnlock() + 1);
    }
    setAudioPaused(true);
    if (OrvexSdk* sdk = facade(engine(), "ad sequence 2")) {
        sdk->ShowSequence(2);
    }
}

void GameManager::SetmissionStat(const std::string& st) {
    setActive<&GameManager::gamePlay_Ui>(*this, false);
    setActive<&GameManager::pnMissionBriefing>(*this, true);
    // The reference is tested first, so an unset field and an object without the component end in
    // the same error, with the panel already open.
    TyppingText* typewriter = pnMissingTxt ? pnMissingTxt->GetComponent<TyppingText>() : nullptr;
    if (typewriter == nullptr) {
        engine().error("GameManager on '{}': pnMissingTxt has no TyppingText, briefing not typed",
                       gameObject().path());
        return;
    }
    typewriter->text = st;
}

// Reopens the briefing from the saved text, written straight to the label in one go instead of
// through the typewriter.
void GameManager::GetmissionStat() {
    setActive<&GameManager::gamePlay_Ui>(*this, false);
    setActive<&GameManager::pnMissionBriefing>(*this, true);
    Text* label = pnMissingTxt ? pnMissingTxt->GetComponent<Text>() : nullptr;
    if (label == nullptr) {
        engine().error("GameManager on '{}': pnMissingTxt has no Text, briefing not shown",
                       gameObject().path());
        return;
    }
    label->text = TyppingText::saveMyText;
}

// Closes the panel that SetmissionStat or GetmissionStat opened and gives the controls back; task
// does not change.
void GameManager::OnGamePlayUi() {
    setActive<&GameManager::gamePlay_Ui>(*this, true);
    setActive<&GameManager::pnMissionBriefing>(*this, false);
}

void GameManager::btn_pause() {
    // Without the facade only the ads are skipped; the game still pauses.
    if (OrvexSdk* sdk = facade(engine(), "pause banner and ad sequence 2")) {
        sdk->ShowBanner();
        sdk->ShowSequence(2);
    }
    engine().clock().setTimeScale(0);
    setActive<&GameManager::gamePlay_Ui>(*this, false);
    setActive<&GameManager::pnPause>(*this, true);
    setAudioPaused(true);
}

// Undoes btn_pause piece by piece: clock, panels, sound and banner. A change to one needs its
// match in the other.
void GameManager::btn_resume() {
    engine().clock().setTimeScale(1);
    setActive<&GameManager::gamePlay_Ui>(*this, true);
    setActive<&GameManager::pnPause>(*this, false);
    setAudioPaused(false);
    if (OrvexSdk* sdk = facade(engine(), "hiding the banner")) {
        sdk->HideBanner();
    }
}

void GameManager::btn_Next() {
    Preferences& prefs = Preferences::Instance();
    // Stored before the load, because the manager's Awake in the new scene reads its level from
    // here.
    prefs.Level(prefs.Level() + 1);
    engine().service<SceneManager>().LoadScene(1);
}

void GameManager::btn_MainMenu() {
    // The pause may have left the clock at 0, which would carry over into the next scene.
    engine().clock().setTimeScale(1);
    engine().service<SceneManager>().LoadScene(0);
}

// The stored level is left alone, so the same level starts again.
void GameManager::OnReplay() {
    engine().service<SceneManager>().LoadScene(1);
    engine().clock().setTimeScale(1);
}

} // namespace furrow
