#pragma once
// The level manager: one per level scene, on the object tagged "GameManager". It activates the
// chosen level's root, shows the briefing, counts the mission step, completes the level once
// (unlocking the next) and serves the in-level buttons. Every task component reports with
// Game_Play(), through the task report (task/TaskReport.h): `instance` or the object tagged
// "GameManager".

#include "task/TaskReport.h"

#include <string>
#include <vector>

namespace furrow {

class AudioSource;
class AudioClip;
class Material;

class GameManager final : public LevelManager {
    FURROW_CLASS(GameManager, LevelManager)
    static void declare(ClassBuilder<GameManager>& c);

    Ref<GameObject> pnMissionBriefing;
    Ref<GameObject> pnMissingTxt;
    Ref<GameObject> pnLevelComplete;
    Ref<GameObject> pnGameOver;
    Ref<GameObject> pnPause;
    Ref<GameObject> nextButton;
    Ref<GameObject> pnMission_OnHelpBtn;
    Ref<GameObject> bg_Black;
    bool testlevel = false;
    int task = 1;
    std::vector<Ref<GameObject>> level;
    // Scene lighting, vehicles, characters, control UIs, cameras and feedback objects the levels'
    // own components reach through the manager; it does not read them itself.
    Ref<GameObject> directionalLight;
    Ref<Material> night;
    Ref<GameObject> ContainerCrane, loader, loader_Dummy, heli, heliConstrols, grinder, paintMachine,
        snowBlower, truckCrane, forkLifter, pickupTruck, roadRoller, pizzaBike, firstPersonCh,
        firstPersonFreeMove, santaclause, firstPersonWithGrinder, firstPerWithTray, thrdPrsnDigger,
        bullPlowing, bullCart, concreetMixture, horseCart, thrdPrsnWatring, humanCart, thrdprsnJewlCollect,
        horseCartL11;
    Ref<GameObject> gamePlay_Ui;
    Ref<GameObject> touch_Ui, propeller_UI, propeller_UI_Touch, fadeScrn, propellerCam, freeLook_Cam,
        trackPad, veh_Cam, mainCamera, traffic_1, traffic_2, traffic_3;
    Ref<AudioSource> mySource;
    Ref<AudioClip> gamPlayMusic;
    Ref<GameObject> helpBtn, goodBad, thankYouImg, startRaceImg, bikeUITouch, l9Obj1, l9Obj2;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Advances the mission: the briefing with task 1, completion with task 2.
    void Game_Play() override;
    /// Completes the level once: complete panel, unlock, audio pause, ad sequence 2.
    void LevelComplete() override;
    /// Shows the briefing panel and has its typewriter type `st`.
    void SetmissionStat(const std::string& st);
    /// Shows the briefing panel with the text as it stood when it was last closed.
    void GetmissionStat();
    void OnGamePlayUi();
    void btn_pause();
    void btn_resume();
    void btn_Next();
    void OnReplay();
    void btn_MainMenu();

private:
    /// Switches on the root of level x (0-based) among `level`.
    void SetObjects(int x);
};

} // namespace furrow
