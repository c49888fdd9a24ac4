/*
 * Runs one level from briefing to completion and handles its buttons. Awake publishes the instance
 * and settles levelNum, and Start then clears what the last scene left behind, activates the
 * level's root and makes the first Game_Play call, which shows the briefing. Later Game_Play calls
 * come from task components and lead to LevelComplete. The chosen and unlocked levels live in
 * Preferences, which is how btn_Next passes the choice on to the next scene load.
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

namespace furrow {

FURROW_REGISTER(GameManager)

GameManager* GameManager::instance = nullptr;
// Static, so it outlives the scene; Start has to clear it or the next level could not complete.
bool GameManager::call_Once = false;

namespace {

/// The facade, or null with one error line naming what could not be asked of it.
OrvexSdk* facade(Engine& engine, std::string_view what) {
    // Looked up anew on each call, so no pointer is kept that could outlast the facade. Callers
    // skip their ad step on null and carry on.
    OrvexSdk* sdk = OrvexSdk::Instance();
    if (sdk == nullptr) {
        engine.error("GameManager: no OrvexSdk in the scene, {} skipped", what);
    }
    return sdk;
}

void setAudioPaused(bool paused) {
    AudioListener::setPause(paused);
}

} // namespace

void GameManager::declare(ClassBuilder<GameManager>& c) {
    c.field<&GameManager::pnMissionBriefing>("pnMissionBriefing")
        .field<&GameManager::pnMissingTxt>("pnMissingTxt")
        .field<&GameManager::pnLevelComplete>("pnLevelComplete")
        .field<&GameManager::pnGameOver>("pnGameOver")
        .field<&GameManager::pnPause>("pnPause")
        .field<&GameManager::nextButton>("nextButton")
        .field<&GameManager::pnMission_OnHelpBtn>("pnMission_OnHelpBtn")
        .field<&GameManager::bg_Black>("bg_Black")
        .field<&GameManager::testlevel>("testlevel")
        .field<&GameManager::levelNum>("levelNum")
        .field<&GameManager::task>("task")
        .field<&GameManager::level>("level")
        .field<&GameManager::directionalLight>("directionalLight")
        .field<&GameManager::night>("night")
        .field<&GameManager::ContainerCrane>("ContainerCrane")
        .field<&GameManager::loader>("loader")
        .field<&GameManager::loader_Dummy>("loader_Dummy")
        .field<&GameManager::heli>("heli")
        .field<&GameManager::heliConstrols>("heliConstrols")
        .field<&GameManager::grinder>("grinder")
        .field<&GameManager::paintMachine>("paintMachine")
        .field<&GameManager::snowBlower>("snowBlower")
        .field<&GameManager::truckCrane>("truckCrane")
        .field<&GameManager::forkLifter>("forkLifter")
        .field<&GameManager::pickupTruck>("pickupTruck")
        .field<&GameManager::roadRoller>("roadRoller")
        .field<&GameManager::pizzaBike>("pizzaBike")
        .field<&GameManager::firstPersonCh>("firstPersonCh")
        .field<&GameManager::firstPersonFreeMove>("firstPersonFreeMove")
        .field<&GameManager::santaclause>("santaclause")
        .field<&GameManager::firstPersonWithGrinder>("firstPersonWithGrinder")
        .field<&GameManager::firstPerWithTray>("firstPerWithTray")
        .field<&GameManager::thrdPrsnDigger>("thrdPrsnDigger")
        .field<&GameManager::bullPlowing>("bullPlowing")
        .field<&GameManager::bullCart>("bullCart")
        .field<&GameManager::concreetMixture>("concreetMixture")
        .field<&GameManager::horseCart>("horseCart")
        .field<&GameManager::thrdPrsnWatring>("thrdPrsnWatring")
        .field<&GameManager::humanCart>("humanCart")
        .field<&GameManager::thrdprsnJewlCollect>("thrdprsnJewlCollect")
        .field<&GameManager::horseCartL11>("horseCartL11")
        .field<&GameManager::gamePlay_Ui>("gamePlay_Ui")
        .field<&GameManager::touch_Ui>("touch_Ui")
        .field<&GameManager::propeller_UI>("propeller_UI")
        .field<&GameManager::propeller_UI_Touch>("propeller_UI_Touch")
        .field<&GameManager::fadeScrn>("fadeScrn")
        .field<&GameManager::propellerCam>("propellerCam")
        .field<&GameManager::freeLook_Cam>("freeLook_Cam")
        .field<&GameManager::trackPad>("trackPad")
        .field<&GameManager::veh_Cam>("veh_Cam")
        .field<&GameManager::mainCamera>("mainCamera")
        .field<&GameManager::traffic_1>("traffic_1")
        .field<&GameManager::traffic_2>("traffic_2")
        .field<&GameManager::traffic_3>("traffic_3")
        .field<&GameManager::mySource>("mySource")
        .field<&GameManager::gamPlayMusic>("gamPlayMusic")
        .field<&GameManager::helpBtn>("helpBtn")
        .field<&GameManager::goodBad>("goodBad")
        .field<&GameManager::thankYouImg>("thankYouImg")
        .field<&GameManager::startRaceImg>("startRaceImg")
        .field<&GameManager::bikeUITouch>("bikeUITouch")
        .field<&GameManager::l9Obj1>("l9Obj1")
        .field<&GameManager::l9Obj2>("l9Obj2")
        .method<&GameManager::Game_Play>("Game_Play")
        .method<&GameManager::LevelComplete>("LevelComplete")
        .method<&GameManager::SetmissionStat>("SetmissionStat")
        .method<&GameManager::GetmissionStat>("GetmissionStat")
        .method<&GameManager::OnGamePlayUi>("OnGamePlayUi")
        .method<&GameManager::btn_pause>("btn_pause")
        .method<&GameManager::btn_resume>("btn_resume")
        .method<&GameManager::btn_Next>("btn_Next")
        .method<&GameManager::OnReplay>("OnReplay")
        .method<&GameManager::btn_MainMenu>("btn_MainMenu");
}

// The instance is set before the testlevel exit, so components can report in a test level too.
// With testlevel on, levelNum keeps the value set in the scene and no ad sequence is shown;
// otherwise the saved level replaces it, in time for Start to use.
void GameManager::Awake() {
    setActive<&GameManager::bg_Black>(true);
    instance = this;
    if (testlevel) {
        return;
    }
    if (OrvexSdk* sdk = facade(engine(), "ad sequence 1")) {
        sdk->ShowSequence(1);
    }
    levelNum = Preferences::Instance().Level();
}

void GameManager::Start() {
    // The time scale, the completion latch, the saved briefing and the audio pause are shared
    // beyond this object and can carry over from the previous scene. LevelComplete, for instance,
    // leaves the audio paused and btn_Next does not undo it.
    engine().clock().setTimeScale(1);
    call_Once = false;
    TyppingText::saveMyText.clear();
    setAudioPaused(false);
    // This replaces whatever the scene set in mySource with the AudioSource on the manager's own
    // object.
    mySource = GetComponent<AudioSource>();
    if (AudioSource* source = mySource.get()) {
        source->clip = gamPlayMusic;
        source->Play();
        source->volume = 0.3f;
    } else {
        engine().error("GameManager on '{}': no AudioSource on the manager's object, no level music",
                       gameObject().path());
    }
    // Level numbers count from 1 and the roots from 0, so level 1 activates level[0].
    SetObjects(level, levelNum - 1);
    // With task at its default of 1, this call shows the briefing and moves task to 2, so the
    // first report from a task component completes the level.
    Game_Play();
}

void GameManager::OnDestroy() {
    // The check keeps a manager that is destroyed late from clearing the pointer when another
    // manager has already taken it over.
    if (instance == this) {
        instance = nullptr;
    }
}

// Switches on the one root for index x and leaves the others as the scene has them. With 3 roots,
// x = 2 gives level[2], while x = 5 or x = -1 falls back to level[1].
void GameManager::SetObjects(const std::vector<Ref<GameObject>>& obj, int x) {
    const bool inside = x >= 0 && static_cast<std::size_t>(x) < obj.size();
    // A level past the roots plays on the second root; the line follows its activation.
    const std::size_t index = inside ? static_cast<std::size_t>(x) : 1;
    // Reached only by the fallback, when there are fewer than two roots and index 1 does not exist
    // either.
    if (index >= obj.size()) {
        engine().log("Level is not set in the inspector");
        engine().error("GameManager on '{}': level holds {} roots, none to activate", gameObject().path(),
                       obj.size());
        return;
    }
    if (GameObject* root = obj[index].get()) {
        root->SetActive(true);
    } else {
        engine().error("GameManager on '{}': level[{}] is not set", gameObject().path(), index);
    }
    if (!inside) {
        engine().log("Level is not set in the inspector");
    }
}

// Works as a small state machine on task: 1 shows the briefing and moves to 2, 2 completes the
// level and moves to the mission's taskAfterCompletion, and other values do nothing. A level
// number without a mission leaves task as it is. Callers do not say which task they finished, so
// each call counts as one step.
void GameManager::Game_Play() {
    const Mission* mission = missionOf(levelNum);
    if (mission == nullptr) {
        return;
    }
    if (task == 1) {
        SetmissionStat(std::string(mission->briefing));
        task = 2;
    } else if (task == 2) {
        // LevelComplete may return early on its latch, but task moves on in either case.
        LevelComplete();
        task = mission->taskAfterCompletion;
    }
}

// The latch is set before anything else, so repeated reports cannot unlock a second level or show
// the ads again. Both the next button and the unlock go by the saved level in Preferences, not by
// levelNum, and the two can differ when testlevel is on.
void GameManager::LevelComplete() {
    if (call_Once) {
        return;
    }
    call_Once = true;
    engine().log("Level Complete");
    setActive<&GameManager::gamePlay_Ui>(false);
    setActive<&GameManager::pnLevelComplete>(true);
    Preferences& prefs = Preferences::Instance();
    // From level 12 on there is no next level to offer, so the button is hidden; at 11 it still
    // shows.
    if (prefs.Level() > 11) {
        setActive<&GameManager::nextButton>(false);
    }
    // Only finishing the newest unlocked level opens another. With level 4 played and 4 unlocked,
    // the unlock becomes 5; replaying level 2 with 5 unlocked changes nothing.
    if (prefs.Level() == prefs.LevelUnlock()) {
        prefs.LevelUnlock(prefs.LevelUnlock() + 1);
    }
    setAudioPaused(true);
    if (OrvexSdk* sdk = facade(engine(), "ad sequence 2")) {
        sdk->ShowSequence(2);
    }
}

void GameManager::GameOver() {
    // Shares the latch with LevelComplete, so a completion reported afterwards returns at once.
    // Start clears it for the next run.
    call_Once = true;
}

void GameManager::SetmissionStat(const std::string& st) {
    setActive<&GameManager::gamePlay_Ui>(false);
    setActive<&GameManager::pnMissionBriefing>(true);
    // The panel is already open here, so without a typewriter the player sees it with no new text,
    // and OnGamePlayUi is still what closes it.
    TyppingText* typewriter = pnMissingTxt ? pnMissingTxt->GetComponent<TyppingText>() : nullptr;
    if (typewriter == nullptr) {
        engine().error("GameManager on '{}': pnMissingTxt has no TyppingText, briefing not typed",
                       gameObject().path());
        return;
    }
    typewriter->text = st;
}

void GameManager::GetmissionStat() {
    setActive<&GameManager::gamePlay_Ui>(false);
    setActive<&GameManager::pnMissionBriefing>(true);
    Text* label = pnMissingTxt ? pnMissingTxt->GetComponent<Text>() : nullptr;
    if (label == nullptr) {
        engine().error("GameManager on '{}': pnMissingTxt has no Text, briefing not shown",
                       gameObject().path());
        return;
    }
    // Writes the saved text straight to the label instead of having it typed again. Start empties
    // saveMyText, so a briefing from an earlier level cannot turn up here.
    label->text = TyppingText::saveMyText;
}

// Undoes the panel switch made by SetmissionStat and GetmissionStat, giving the play controls
// back.
void GameManager::OnGamePlayUi() {
    setActive<&GameManager::gamePlay_Ui>(true);
    setActive<&GameManager::pnMissionBriefing>(false);
}

// Stops the game clock and the audio separately, as each has its own switch. A missing facade
// skips only the banner and the ads; the pause itself still takes effect.
void GameManager::btn_pause() {
    if (OrvexSdk* sdk = facade(engine(), "pause banner and ad sequence 2")) {
        sdk->ShowBanner();
        sdk->ShowSequence(2);
    }
    engine().clock().setTimeScale(0);
    setActive<&GameManager::gamePlay_Ui>(false);
    setActive<&GameManager::pnPause>(true);
    setAudioPaused(true);
}

// Reverses each lasting change made by btn_pause: clock, panels, audio and banner. A new step
// added to one needs its counterpart in the other.
void GameManager::btn_resume() {
    engine().clock().setTimeScale(1);
    setActive<&GameManager::gamePlay_Ui>(true);
    setActive<&GameManager::pnPause>(false);
    setAudioPaused(false);
    if (OrvexSdk* sdk = facade(engine(), "hiding the banner")) {
        sdk->HideBanner();
    }
}

void GameManager::btn_Next() {
    Preferences& prefs = Preferences::Instance();
    // The new number has to be stored before the load, because Awake in the loaded scene reads it
    // to pick the level.
    prefs.Level(prefs.Level() + 1);
    engine().service<SceneManager>().LoadScene(1);
}

void GameManager::btn_MainMenu() {
    // The pause panel leaves the time scale at 0, so it is set back to 1 before leaving for scene
    // 0.
    engine().clock().setTimeScale(1);
    engine().service<SceneManager>().LoadScene(0);
}

// Loads the same scene as btn_Next but leaves the saved level alone, so the same level starts
// over. The clock is set running again in case the replay was chosen while paused.
void GameManager::OnReplay() {
    engine().service<SceneManager>().LoadScene(1);
    engine().clock().setTimeScale(1);
}

} // namespace furrow
