#pragma once
// A trigger volume that acts on what enters it and runs designer-bound event lists. In tag mode
// (`useTag`) only touchers carrying one of `otherTags` count, and an entering one also gets the
// actions switched on below, once per contact even when its tag is listed twice; in plain mode
// every toucher runs the lists and no action applies. `Parking` is bound in the event lists to
// bring a vehicle to rest at a parking pose.

#include "platform/core/Declare.h"

#include <string>
#include <vector>

namespace furrow {

class OnTriggerAction final : public Behaviour {
    FURROW_CLASS(OnTriggerAction, Behaviour)
    static void declare(ClassBuilder<OnTriggerAction>& c);

    bool useTag = false;
    bool deActiveFirstChild = false;
    bool destroyOther = false;
    bool playOtherTween = false;
    bool playOthersTweenOnChild = false;
    /// Kept for scenes that set it; nothing reads it.
    bool playMoveTransform = false;
    bool isKinematic = false;
    bool activeMesh = false;
    bool deactiveOtherColl = false;
    bool otherRdBody = false;
    /// Tag mode: the stay list runs on the first matching stay only, once in this component's life.
    bool onceEnter = true;
    /// Kept for scenes that set it; nothing reads it.
    bool onceExit = true;
    std::vector<std::string> otherTags;
    Ref<Transform> otherTransformForParking;
    EventList On_Trigger;
    EventList On_Trigger_Stay;
    EventList On_Trigger_Exit;

    void Awake() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    /// Freezes `otherTransformForParking`'s body and brings it to `parkTransform`'s position and
    /// angles in 2 seconds (linear), then frees the body again.
    void Parking(Transform* parkTransform);

private:
    [[nodiscard]] bool listed(const GameObject& toucher) const;
    void applyActions(Collider& other);
    /// One error line when a switched-on action finds nothing to act on; the others still apply.
    void missing(const GameObject& toucher, std::string_view action, std::string_view what) const;
};

} // namespace furrow
