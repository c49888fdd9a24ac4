#pragma once
// The start scene's splash: shows the device's activity indicator and, three seconds after the
// scene started, loads the main menu.

#include "platform/core/Declare.h"

namespace furrow {

class SplashScene final : public Behaviour {
    FURROW_CLASS(SplashScene, Behaviour)
    static void declare(ClassBuilder<SplashScene>& c);

    void Start() override;

private:
    Routine showThenLoadMenu();
};

} // namespace furrow
