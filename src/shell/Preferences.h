#pragma once
// The player's progress: eight integers in the durable preference store. Every property write
// saves all eight keys and flushes the store at once, so progress survives a kill at any moment.
// The object is created on first use and lives for the whole run; scene loads do not touch it.
// When someone else writes the store (a script's `set pref`, another store installed), the next
// Instance() reads the eight keys again.

#include <cstdint>
#include <memory>

namespace furrow {

class PreferenceStore;

class Preferences {
public:
    /// The store object, created with the defaults and loaded on first use.
    [[nodiscard]] static Preferences& Instance();

    [[nodiscard]] int Level() const noexcept { return _level; }
    void Level(int value);
    [[nodiscard]] int LevelUnlock() const noexcept { return _levelUnlock; }
    void LevelUnlock(int value);
    [[nodiscard]] int Score() const noexcept { return _score; }
    void Score(int value);
    [[nodiscard]] int RateUs() const noexcept { return _rateUs; }
    void RateUs(int value);
    [[nodiscard]] int SwordSelected() const noexcept { return _SwordSelected; }
    void SwordSelected(int value);
    [[nodiscard]] int Sword1Unlock() const noexcept { return _Sword1Unlock; }
    void Sword1Unlock(int value);
    [[nodiscard]] int Sword2Unlock() const noexcept { return _Sword2Unlock; }
    void Sword2Unlock(int value);
    [[nodiscard]] int Control() const noexcept { return _control; }
    void Control(int value);

    /// Reads the eight keys, a missing key giving its default.
    void Load();
    /// Writes the eight keys and flushes the store to disk.
    void Save();
    /// Deletes every key of the store (other parts' keys too), flushes, and loads the defaults.
    void Reset();

    /// Drops the store object, so the next Instance() loads afresh from the store in use. Tests
    /// pair it with PreferenceStore::SharedScope through Preferences::Scope.
    static void forget() noexcept;

    /// For tests: while alive, progress lives in `store` (empty by default) and the store object is
    /// loaded from it; on exit the previous store is back and nothing of this scope's progress is
    /// left in memory.
    class Scope {
    public:
        Scope();
        explicit Scope(std::unique_ptr<PreferenceStore> store);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::unique_ptr<PreferenceStore> previous_;
    };

private:
    Preferences() = default;
    void set(int& field, int value);
    static PreferenceStore& store();
    /// Remembers the store's state as this object's own, after reading or writing it.
    void markInStep();
    [[nodiscard]] bool inStep() const;

    int _level = 1;
    int _levelUnlock = 1;
    int _score = 0;
    int _rateUs = 1;
    int _SwordSelected = 1;
    int _Sword1Unlock = 0;
    int _Sword2Unlock = 0;
    int _control = 1;

    const PreferenceStore* seenStore_ = nullptr;
    std::uint64_t seenChanges_ = 0;

    static std::unique_ptr<Preferences> _instance;
};

} // namespace furrow
