#pragma once
// The oil refinery machine shared by OilRefiningProcess and OilRefiningProcessL10: its whole show is
// one slow animation (speed `animSpeed`) on the station's own object. At seven moments an animation
// event ("OnAnimationEvent") stops it and asks the player for one action: touching a highlighted
// part (`filler1`, `filler2`, `needle`, `filler3`, each tagged "PickMe" with a box collider and a
// highlight tween), then two fills, which each twin asks for in its own way; the seventh moment
// reports the task to the running level manager. Each action lets the animation run on to the next
// moment.
//
// A moment takes only the action it asks for: a touch on another part, or a fill pressed when no
// fill is asked for, changes nothing, so the count always reaches the report.

#include "platform/core/Declare.h"
#include "platform/core/Event.h"
#include "platform/physics/Plane.h"
#include "stations/StationTouchPicking.h"

namespace furrow {

class ParticleSystem;

class OilRefiningMoments : public Behaviour {
    FURROW_CLASS(OilRefiningMoments, Behaviour)
    static void declare(ClassBuilder<OilRefiningMoments>& c);

    Ref<GameObject> filler1;
    Ref<GameObject> filler2;
    Ref<GameObject> needle;
    Ref<GameObject> filler3;
    /// The UI fill button.
    Ref<GameObject> fillerButton;
    /// Foam, switched on by each press of the fill button.
    Ref<ParticleSystem> soapParticles_1;
    /// The animation's speed while it runs.
    float animSpeed = 0.1f;
    /// A part may be touched.
    bool activeTouch = false;
    /// Actions so far, 0 to 6.
    int counter = 0;

    void Start() override;
    void Update() override;

    /// The animation reached a moment: it stops until the player acts.
    void OnAnimationEvent();
    /// The fill button: one fill, when a moment asks for one.
    void OnFillBtn();

protected:
    /// What the fifth and sixth moments ask for, up to the action that lets the animation run on.
    virtual Routine Fill() = 0;
    /// Highlights `part` and lets it be touched; resumes once it was, and lets the animation run on.
    Routine TouchOf(GameObject* part);
    /// A fill button is asked for (OnFillBtn counts); resumes on the press.
    Routine FillPress();
    void resume();

    Ref<GameObject> gObj;
    Plane objPlane;
    Vec3 mO{0, 0, 0};

private:
    /// The seven moments, in order.
    Routine Moments();
    /// Reports the task to the running level manager (an animation event may call it by name).
    void GamePlay();

    StationTouchPicking picking_{*this, gObj, objPlane, mO};
    Event<> moment_;
    Event<GameObject*> touched_;
    Event<> filled_;
    bool fillAsked_ = false;
};

} // namespace furrow
