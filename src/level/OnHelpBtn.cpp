/*
 * Shows the mission panel when OnHelp is called, or logs an error and does nothing when no panel
 * is set.
 */
#include "level/OnHelpBtn.h"

#include "platform/core/Engine.h"

namespace furrow {

FURROW_REGISTER(OnHelpBtn)

void OnHelpBtn::OnHelp() {
    GameObject* panel = pnMissionBrief.get();
    if (panel == nullptr) {
        engine().error("OnHelpBtn on '{}': pnMissionBrief is not set, no panel to open", gameObject().path());
        return;
    }
    panel->SetActive(true);
}

} // namespace furrow
