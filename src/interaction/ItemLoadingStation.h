#pragma once
// What the item-loading station offers to the components that switch it on: its touch input and
// the set-up of the items to drag. The station component implements it; OnActice reaches it
// through this interface only.

namespace furrow {

class ItemLoadingStation {
public:
    /// Lets touches pick and drag the station's items (its `activeTouch`).
    virtual void setActiveTouch(bool active) = 0;
    /// Makes the station's items ready to be dragged.
    virtual void InatializeDragObjs() = 0;

protected:
    ~ItemLoadingStation() = default;
};

} // namespace furrow
