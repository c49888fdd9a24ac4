#pragma once
// How task components reach the level manager: the task report. A task component sees the manager
// only as a LevelManager (the level it plays, the step a finished task advances, completion and
// game over); the level folder's GameManager is the one kind, and task code never includes it.
// The manager is found through the scene object tagged "GameManager" or through the manager of the
// running level; a manager that cannot be found is one error line naming the component that asked,
// and the report is dropped.

#include "platform/core/Declare.h"

namespace furrow {

class LevelManager : public Behaviour {
    FURROW_CLASS(LevelManager, Behaviour)

    /// The manager of the running level scene; null once it is destroyed.
    static LevelManager* instance;
    /// Completion latch: once set, LevelComplete does nothing until the next level scene starts.
    static bool call_Once;

    /// The level played, from 1.
    int levelNum = 1;

    /// Advances the mission: the briefing with task 1, completion with task 2.
    virtual void Game_Play() = 0;
    /// Completes the level once.
    virtual void LevelComplete() = 0;
    /// The level can no longer complete; nothing is shown.
    static void GameOver() noexcept { call_Once = true; }
};

/// The level manager on the active object tagged "GameManager"; null (with one error line) when
/// there is no such object or it carries no level manager.
[[nodiscard]] LevelManager* gameManagerByTag(const Component& asker);

/// LevelManager::instance; null (with one error line) when no level manager is running.
[[nodiscard]] LevelManager* gameManagerInstance(const Component& asker);

} // namespace furrow
