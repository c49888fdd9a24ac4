#pragma once
// The oil refinery of the second scene: its two fills are touches of the fill handle `fillHandle`
// in the scene (tagged "PickMe", with a box collider and a highlight tween), highlighted and made
// touchable at the fifth and sixth moments. `fillerButton` is declared for the scenes and not used;
// a press of the fill button counts for nothing here, since no moment asks for it.

#include "stations/OilRefiningMoments.h"

namespace furrow {

class OilRefiningProcessL10 final : public OilRefiningMoments {
    FURROW_CLASS(OilRefiningProcessL10, OilRefiningMoments)
    static void declare(ClassBuilder<OilRefiningProcessL10>& c);

    Ref<GameObject> fillHandle;

protected:
    Routine Fill() override;
};

} // namespace furrow
