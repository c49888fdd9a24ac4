#pragma once
// The kit's test screen for the promotion panel: one button shows it, one asks it for a new game.
// Each acts on the first panel found among the loaded objects; with none, nothing happens.

#include "platform/core/Declare.h"

namespace furrow {

class TestPromo final : public Behaviour {
    FURROW_CLASS(TestPromo, Behaviour)
    static void declare(ClassBuilder<TestPromo>& c);

    void btnOrvexShowAds();
    void btnOrvexRequestAds();
};

} // namespace furrow
