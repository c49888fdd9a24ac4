/*
 * Looks up a GameManager, through its static pointer or by tag, and calls Game_Play() on it;
 * without one the report is dropped after a logged error.
 */
#include "level/LevelReport.h"

#include "level/GameManager.h"
#include "platform/core/Engine.h"

namespace furrow {

void reportToLevelManager(const Component& reporter) {
    if (GameManager* manager = GameManager::instance) {
        manager->Game_Play();
        return;
    }
    reporter.engine().error("{} on '{}': no level manager to report to", reporter.declaration().name,
                            reporter.gameObject().path());
}

void reportToTaggedLevelManager(const Component& reporter) {
    GameObject* object = reporter.engine().FindWithTag("GameManager");
    // A missing tagged object and a tagged object without the component both give null, so they
    // share one error path.
    GameManager* manager = object != nullptr ? object->GetComponent<GameManager>() : nullptr;
    if (manager != nullptr) {
        manager->Game_Play();
        return;
    }
    reporter.engine().error("{} on '{}': no GameManager on an object tagged \"GameManager\" to report to",
                            reporter.declaration().name, reporter.gameObject().path());
}

} // namespace furrow
