/*
 * Finds the level manager by one of two routes, the tagged scene object or the static instance,
 * and answers a failed search with null, so callers must test the pointer before they report.
 */
#include "task/TaskReport.h"

#include "platform/core/Engine.h"
#include "task/Tags.h"

namespace furrow {

FURROW_REGISTER(LevelManager)

LevelManager* LevelManager::instance = nullptr;
// Being static, a true value outlives the manager that was running and holds until it is cleared.
bool LevelManager::call_Once = false;

LevelManager* gameManagerByTag(const Component& asker) {
    Engine& engine = asker.engine();
    GameObject* holder = engine.FindWithTag(tags::GameManager);
    if (holder == nullptr) {
        engine.error("{} on '{}': no active object tagged \"GameManager\", report dropped",
                     asker.declaration().name, asker.gameObject().path());
        return nullptr;
    }
    auto* manager = holder->GetComponent<LevelManager>();
    // Kept apart from the case above so that the error line can name the wrongly tagged object;
    // the null then falls through to the return.
    if (manager == nullptr) {
        engine.error("{} on '{}': '{}' is tagged \"GameManager\" but has no GameManager, report dropped",
                     asker.declaration().name, asker.gameObject().path(), holder->path());
    }
    return manager;
}

LevelManager* gameManagerInstance(const Component& asker) {
    if (LevelManager::instance == nullptr) {
        asker.engine().error("{} on '{}': no level manager is running, report dropped",
                             asker.declaration().name, asker.gameObject().path());
    }
    return LevelManager::instance;
}

} // namespace furrow
