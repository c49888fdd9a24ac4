#pragma once
// The load cycle shared by the crane handlers: one load at a time is offered (tagged "PickMe",
// its tween playing, its target marker shown), the hook catches it, and once the load comes
// within `placingDistance` of its marker it is released and its items fly onto the placing
// positions of that step. After the last load the task is reported, 3 seconds later.
//
// The cycle's fields are declared by each crane, in its own order; the by-name methods here.

#include "platform/core/Declare.h"

#include <string_view>
#include <utility>
#include <vector>

namespace furrow {

class BoxCollider;

/// The placing positions of one load: the first is its target marker and the spot of its first
/// item, entry j the spot of item j.
struct parent {
    static constexpr std::string_view recordName = "parent";
    static void declare(RecordBuilder<parent>& r);
    std::vector<Ref<GameObject>> PlacingPos;
};

class CraneLoadCycle : public Behaviour {
    FURROW_CLASS(CraneLoadCycle, Behaviour)
    static void declare(ClassBuilder<CraneLoadCycle>& c);

    /// Distance between the current load and its marker below which the load is placed.
    float placingDistance = 2;
    /// Last measured load-to-marker distance.
    float distance = 0;
    /// Index of the current load.
    int repeat = 0;
    /// Guard of the delayed placing call.
    bool once_1 = false;
    /// The current load has been placed.
    bool once_2 = false;
    /// Children of the current load when it was caught (and when it was released).
    int counter = 0;
    /// The loads in the order they are offered; each one's children are the items placed.
    std::vector<Ref<GameObject>> materials;
    /// One record per load.
    std::vector<parent> group;
    /// The hook; its box collider catches loads.
    Ref<GameObject> hook;
    /// The items detached from the load being placed.
    std::vector<Ref<GameObject>> childList;

    /// Catches the load: it hangs from the hook and the hook catches nothing more until release.
    void OnHook(GameObject* other);
    /// Releases the current load and detaches its items.
    void OnPlacingPosition();
    /// Flies the items onto their placing positions and offers the next load.
    void PlacingObjects();
    /// Offers the next load, or schedules the report after the last one.
    void InatializePosAnim();
    /// Reports the task to the level manager.
    void GamePlay();

protected:
    /// `hangBelow`: how far below the hook a caught load hangs.
    explicit CraneLoadCycle(float hangBelow) noexcept
        : hangBelow_(hangBelow) {}

    /// Switches off the colliders of every load but the first and offers the first.
    void beginLoadCycle();
    /// The per-step placement trigger: places the current load once it is near its marker.
    void checkPlacement();
    /// Reports to the manager this crane works for.
    virtual void report() = 0;

private:
    [[nodiscard]] bool cycleSetUpWell();
    [[nodiscard]] bool hasCurrentLoad() const noexcept;
    [[nodiscard]] GameObject* currentLoad() const noexcept;
    [[nodiscard]] GameObject* currentMarker() const noexcept;
    /// The current load and its marker; both null, and the cycle broken, when either is gone.
    [[nodiscard]] std::pair<GameObject*, GameObject*> currentLoadAndMarker();
    [[nodiscard]] BoxCollider* hookCollider() const noexcept;
    /// Logs one line and stops the cycle: a load or marker it needs is missing.
    void breakCycle(std::string_view what);
    void flyItems(const parent& spots);

    float hangBelow_;
    bool broken_ = false;
};

} // namespace furrow
