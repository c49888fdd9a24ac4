#pragma once
// How task components reach the level manager to report: through the scene object tagged
// "GameManager", or through the manager's static instance. A manager that cannot be found is one
// error line naming the component that asked, and the report is dropped.

namespace furrow {

class Component;
class GameManager;

/// The GameManager on the active object tagged "GameManager"; null (with one error line) when
/// there is no such object or it carries no GameManager.
[[nodiscard]] GameManager* gameManagerByTag(const Component& asker);

/// GameManager::instance; null (with one error line) when no level manager is running.
[[nodiscard]] GameManager* gameManagerInstance(const Component& asker);

} // namespace furrow
