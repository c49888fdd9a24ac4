/*
 * Finds the level manager for a component that wants to report, either by tag lookup or through
 * the static instance. Both ways log the asker's name and path on failure and return null, so a
 * caller only has to test the pointer and skip its report.
 */
#include "interaction/TaskReport.h"

#include "interaction/Tags.h"
#include "level/GameManager.h"
#include "platform/core/Engine.h"

namespace furrow {

GameManager* gameManagerByTag(const Component& asker) {
    Engine& engine = asker.engine();
    GameObject* holder = engine.FindWithTag(tags::GameManager);
    if (holder == nullptr) {
        engine.error("{} on '{}': no active object tagged \"GameManager\", report dropped",
                     asker.declaration().name, asker.gameObject().path());
        return nullptr;
    }
    auto* manager = holder->GetComponent<GameManager>();
    if (manager == nullptr) {
        engine.error("{} on '{}': '{}' is tagged \"GameManager\" but has no GameManager, report dropped",
                     asker.declaration().name, asker.gameObject().path(), holder->path());
    }
    // Null here when the tagged object lacks the component; the error above has then been logged
    // already.
    return manager;
}

GameManager* gameManagerInstance(const Component& asker) {
    if (GameManager::instance == nullptr) {
        asker.engine().error("{} on '{}': no level manager is running, report dropped",
                             asker.declaration().name, asker.gameObject().path());
    }
    return GameManager::instance;
}

} // namespace furrow
