/*
 * Activates the mission panel when the help button is pressed; nothing here closes it.
 */
#include "level/OnHelpBtn.h"

#include "platform/core/Engine.h"

namespace furrow {

FURROW_REGISTER(OnHelpBtn)

void OnHelpBtn::OnHelp() {
    if (GameObject* panel = required<&OnHelpBtn::pnMissionBrief>()) {
        panel->SetActive(true);
    }
}

} // namespace furrow
