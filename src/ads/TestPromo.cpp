/*
 * Forwards two button calls to the promotion panel, which is looked up afresh at each press, so no
 * reference is kept between presses and a panel loaded later is still found.
 */
#include "ads/TestPromo.h"

#include "ads/CrossPromo.h"
#include "platform/core/Engine.h"

namespace furrow {

FURROW_REGISTER(TestPromo)

void TestPromo::declare(ClassBuilder<TestPromo>& c) {
    c.methods<&TestPromo::btnOrvexShowAds, &TestPromo::btnOrvexRequestAds>();
}

void TestPromo::btnOrvexShowAds() {
    if (CrossPromo* panel = engine().FindObjectOfType<CrossPromo>()) {
        panel->showOrvexAds();
    }
}

void TestPromo::btnOrvexRequestAds() {
    if (CrossPromo* panel = engine().FindObjectOfType<CrossPromo>()) {
        panel->requestOrvexAds();
    }
}

} // namespace furrow
