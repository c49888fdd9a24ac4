/*
 * Keeps one running count of debris pieces and derives the bar, the pile and the end of the level
 * from it. Start empties the bar and places the machine; after that the work is done in OnTrigger,
 * which raises pickedObjs first so that the later steps read the new count. The bar and the pile
 * are checked separately, so a missing one does not stop the count from reaching numToPick.
 */
#include "vehicles/BildozerControls.h"

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "task/TaskReport.h"

namespace furrow {

FURROW_REGISTER(BildozerControls)

void BildozerControls::declare(ClassBuilder<BildozerControls>& c) {
    c.fields<&BildozerControls::startPos, &BildozerControls::objOnBlade, &BildozerControls::veh_UI,
             &BildozerControls::pickedObjs, &BildozerControls::numToPick, &BildozerControls::once,
             &BildozerControls::progressBar, &BildozerControls::progress, &BildozerControls::itemOnBlade>()
        .methods<&BildozerControls::OnTrigger>();
}

void BildozerControls::Start() {
    for (GameObject* panel :
         {required<&BildozerControls::progressBar>(), required<&BildozerControls::veh_UI>()}) {
        if (panel != nullptr) {
            panel->SetActive(true);
        }
    }
    if (Transform* start = required<&BildozerControls::startPos>()) {
        transform().setPosition(start->position());
        transform().setLocalEulerAngles(start->localEulerAngles());
    }
    if (Image* bar = required<&BildozerControls::progress>()) {
        bar->setFillAmount(0);
    }
}

void BildozerControls::OnTrigger(GameObject* other) {
    if (other == nullptr) {
        return;
    }
    pickedObjs += 1;
    if (Image* bar = required<&BildozerControls::progress>()) {
        // A target of 0 reads as a full bar rather than a division by zero.
        bar->setFillAmount(numToPick > 0 ? static_cast<float>(pickedObjs) / static_cast<float>(numToPick)
                                         : 1.0f);
    }
    // Switched off, the piece cannot be touched and counted again.
    other->SetActive(false);
    GameObject* pile = required<&BildozerControls::objOnBlade>();
    if (pile != nullptr) {
        if (!once) {
            once = true;
            pile->SetActive(true);
        }
        // The count is already raised here, so the first piece shows child 1. A pile of 5 children
        // shows its last, child 4, with the fourth piece; later pieces leave the pile as it is.
        if (pickedObjs < pile->transform().childCount()) {
            pile->transform().GetChild(pickedObjs)->gameObject().SetActive(true);
        }
    }
    if (pickedObjs >= numToPick) {
        engine().log("Here");
        if (LevelManager* manager = gameManagerByTag(*this)) {
            manager->LevelComplete();
        }
    }
}

} // namespace furrow
