#pragma once
// The oil refinery whose two fills are presses of the UI fill button `fillerButton`: it is shown
// at the fifth and sixth moments and hidden by each press that counts.

#include "stations/OilRefiningMoments.h"

namespace furrow {

class OilRefiningProcess final : public OilRefiningMoments {
    FURROW_CLASS(OilRefiningProcess, OilRefiningMoments)
    static void declare(ClassBuilder<OilRefiningProcess>& c);

protected:
    Routine Fill() override;
};

} // namespace furrow
