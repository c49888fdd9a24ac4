#pragma once
// The ad kit's test screen: buttons that show ad sequences 1 and 2, show and hide the native view,
// reload the screen, and a click counter whose clicks are sent to the analytics service.

#include "platform/core/Declare.h"

namespace furrow {

class Text;

class Sample final : public Behaviour {
    FURROW_CLASS(Sample, Behaviour)
    static void declare(ClassBuilder<Sample>& c);

    /// The click counter's label.
    Ref<Text> text;
    /// Shows `money`.
    Ref<Text> txtRewarded;
    /// The done panel a click opens.
    Ref<GameObject> pnDone;
    /// Set in the scene, not read.
    Ref<GameObject> canvasInAppStore;

    void Start() override;
    void Update() override;

    void ButtonClick();
    void btnReward();
    void btnShowNative();
    void btnHideNative();
    void btnOpenStore();
    void btnReloadScene();
    void resetDone();
    void btnShowNativeAdvanced();

private:
    void reload();

    int count = 0;
    int money = 0;
};

} // namespace furrow
