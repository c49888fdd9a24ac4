#pragma once
// The orange juice line. The camera flies along the designer's points; the player presses the
// release button and the orange container opens under a water wash. Then two counted loops, each
// driven by one button: oranges slide under the cutter one at a time, and each press of the cut
// button runs the cutting machine, whose blade (a trigger relay sending "CuttingFunction") turns the
// orange into a slice that travels on to the juicer; then bottles slide under the juice pipes, and
// each press of the fill button lets the stream (a relay sending "SizeOnTriggerStay") fill the
// bottle, which then leaves. After the last bottle the task is reported to the manager of the object
// tagged "GameManager". A progress bar (its first child the fill image) counts each loop.
//
// The blade cuts only the orange waiting under it, once; the stream fills only the bottle standing
// under it, once: a stray orange or juice body reaching them counts for nothing.

#include "platform/core/Declare.h"
#include "platform/core/Event.h"
#include "platform/tween/Tween.h"

#include <vector>

namespace furrow {

class Animator;
class Image;

class OrangeProcessingUnit final : public Behaviour {
    FURROW_CLASS(OrangeProcessingUnit, Behaviour)
    static void declare(ClassBuilder<OrangeProcessingUnit>& c);

    Ref<GameObject> releaseButton;
    Ref<GameObject> wash_Particles;
    Ref<GameObject> containerDoor;
    /// Camera points 0 to 6.
    std::vector<Ref<Transform>> camPos;
    Ref<GameObject> mainCam;
    int task = 0; // not read
    Ref<GameObject> btn_OrangeCutting;
    /// Template of the orange to cut: tagged "Orange", with a capsule collider.
    Ref<GameObject> orangeForCutting;
    Ref<GameObject> orangeSlice;
    /// The cutting machine: int "CutOrange", state "CuttingMachine".
    Ref<Animator> orangeCuttingAnim;
    Ref<Transform> cuttingStartPos;
    Ref<Transform> orangeAtCuttingPos;
    Ref<GameObject> slicesParent;
    Ref<Transform> slicesEndPos;
    Ref<Transform> sliceinJuicerPos;
    int slicesCounter = 0;
    Ref<Image> progressBar;
    int numToCut = 0;
    Ref<GameObject> juicePipes;
    /// Template of a bottle; its juice body (tagged "OrangeJuice", with a box collider) grows to
    /// scale 1 as it fills.
    Ref<GameObject> juiceBotle;
    Ref<Transform> juiceBotle_Start_Pos;
    Ref<Transform> juiceBotle_Fill_Pos;
    Ref<Transform> juiceBotle_FinalPos;
    Ref<GameObject> btn_JuiceFill;
    /// The bottle under the pipes.
    Ref<GameObject> jcBtl;
    /// The current bottle is leaving.
    bool jucieBtlCheck = false;
    int juicesFillCounter = 0;
    int numToFill = 0;
    /// The bar was set up for cutting and not yet for filling.
    bool progress_once = false;
    /// The fill button has been pressed at least once.
    bool progress_once_1 = false;

    void Start() override;

    /// The release button: the container opens and the wash starts.
    void OnOrangeReleaseBtn();
    /// The camera flies to points 3 and 4, above the cutter.
    Routine MoveCamToNewPos();
    /// The cut button: the machine cuts.
    void OnOrangeCutting();
    /// The blade reached `other`: the orange under it becomes a slice that goes to the juicer.
    Routine CuttingFunction(GameObject* other);
    /// The next orange slides under the cutter, and the cut button shows.
    Routine OrangeInatilizationForCutting();
    /// The next bottle slides under the pipes, and the fill button shows.
    Routine JuiceFillingProcess();
    /// The stream reached a juice body: the bottle under the pipes fills.
    Routine SizeOnTriggerStay(GameObject* other);
    /// The fill button: the stream runs.
    void OnFillJuiceBtn();

private:
    /// The whole line, from the intro flight to the report.
    Routine Line();
    /// The full bottle leaves and is counted.
    Routine JuiceBotleToFinalPos();
    /// Flies the camera to point `index`; the move tween (a null one when it cannot fly).
    Tween flyTo(std::size_t index, float turnSeconds, float moveSeconds);
    void setFill(float amount);
    void showBar();

    Ref<GameObject> orange_; // the orange waiting under the cutter
    Event<> released_;
    Event<> sliced_;
    Event<> bottleGone_;
};

} // namespace furrow
