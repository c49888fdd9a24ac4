#pragma once
// A bare level manager for tests of task components: it answers to GameManager::instance and to the
// tag "GameManager", and counts the completions it is asked for. The briefing is skipped, so the
// first report completes; `rearm` lets the next report complete again, so a test can tell one
// report from two.

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "shell/Preferences.h"

#include <cstddef>

namespace furrow::testing {

class LevelManagerProbe {
public:
    LevelManagerProbe(Engine& engine, CaptureSink& log)
        : log_(log) {
        GameObject* object = engine.CreateGameObject("GameManager");
        object->SetActive(false);
        object->setTag("GameManager");
        manager_ = object->AddComponent<GameManager>();
        manager_->testlevel = true;
        object->SetActive(true);
        engine.runFrame(); // the manager starts with its briefing
        rearm();
    }
    ~LevelManagerProbe() { GameManager::call_Once = false; }
    LevelManagerProbe(const LevelManagerProbe&) = delete;
    LevelManagerProbe& operator=(const LevelManagerProbe&) = delete;

    /// Completions so far.
    [[nodiscard]] std::size_t reports() const { return log_.count("Level Complete"); }
    /// The next report completes again.
    void rearm() {
        GameManager::call_Once = false;
        manager_->task = 2;
    }
    [[nodiscard]] GameManager& manager() const noexcept { return *manager_; }

private:
    Preferences::Scope prefs_;
    CaptureSink& log_;
    GameManager* manager_ = nullptr;
};

} // namespace furrow::testing
