/*
 * Hides each tagged spot that the pointer ray finds on a frame with finger movement, and lets one
 * running count drive both the progress bar and the single task report.
 */
#include "stations/WallPaint.h"

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "task/Tags.h"
#include "task/TaskReport.h"

namespace furrow {

FURROW_REGISTER(WallPaint)

void WallPaint::declare(ClassBuilder<WallPaint>& c) {
    c.fields<&WallPaint::touchText, &WallPaint::activeTouch, &WallPaint::numToPick, &WallPaint::progressBar>()
        .field<&WallPaint::progressFiller>(FieldFlags::Required);
}

void WallPaint::Update() {
    if (!activeTouch || !picking_.triggered(PickTrigger::TouchMoved)) {
        return;
    }
    if (GameObject* spot = picking_.pick(); spot != nullptr && spot->CompareTag(tags::PickMe)) {
        paint(*spot);
    }
}

void WallPaint::paint(GameObject& spot) {
    spot.SetActive(false);
    ++counter;
    if (Image* filler = required<&WallPaint::progressFiller>()) {
        // The casts keep the fraction: 3 of 12 spots give 0.25, where integer division would give
        // 0. A target of 0 or less shows a full bar instead of dividing by zero.
        filler->setFillAmount(numToPick > 0 ? static_cast<float>(counter) / static_cast<float>(numToPick)
                                            : 1.0f);
    }
    if (!once && counter >= numToPick) {
        // Set before the manager is looked up, so a report that finds no manager is not tried
        // again by later spots.
        once = true;
        if (LevelManager* manager = gameManagerByTag(*this)) {
            manager->Game_Play();
        }
    }
}

} // namespace furrow
