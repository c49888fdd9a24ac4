#pragma once
// The help button of a level's HUD: opens the mission panel again, so the player can read what the
// level asks for at any moment.

#include "platform/core/Declare.h"

namespace furrow {

class OnHelpBtn final : public Behaviour {
    FURROW_CLASS(OnHelpBtn, Behaviour)
    static void declare(ClassBuilder<OnHelpBtn>& c) {
        c.field<&OnHelpBtn::pnMissionBrief>(FieldFlags::Required).methods<&OnHelpBtn::OnHelp>();
    }

    Ref<GameObject> pnMissionBrief;

    /// Button handler: activates the mission panel.
    void OnHelp();
};

} // namespace furrow
