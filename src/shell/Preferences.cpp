/*
 * Caches the progress values in one object that Instance() creates and reloads whenever the shared
 * store is no longer in the state last recorded. A setter changes its field and passes through
 * Save, which writes the whole set, records the store's state and flushes. Load and Save both end
 * up in step with the store, so only changes made elsewhere cause a reload.
 */
#include "shell/Preferences.h"

#include "platform/prefs/PreferenceStore.h"

namespace furrow {

std::unique_ptr<Preferences> Preferences::_instance;

Preferences& Preferences::Instance() {
    if (!_instance) {
        _instance.reset(new Preferences());
    }
    if (!_instance->inStep()) {
        _instance->Load();
    }
    return *_instance;
}

PreferenceStore& Preferences::store() {
    return PreferenceStore::shared();
}

void Preferences::Load() {
    const PreferenceStore& prefs = store();
    _level = prefs.GetInt("level", 1);
    _levelUnlock = prefs.GetInt("levelUnlock", 1);
    _score = prefs.GetInt("score", 0);
    _rateUs = prefs.GetInt("rateUs", 1);
    _control = prefs.GetInt("control", 1);
    _SwordSelected = prefs.GetInt("swordSelected", 1);
    _Sword1Unlock = prefs.GetInt("sword1Unlock", 0);
    _Sword2Unlock = prefs.GetInt("sword2Unlock", 0);
    markInStep();
}

void Preferences::markInStep() {
    seenStore_ = &store();
    seenChanges_ = seenStore_->changeCount();
}

// Both the address and the count must match: two different stores may each stand at, say, 8
// changes, and only the address tells them apart.
bool Preferences::inStep() const {
    return seenStore_ == &store() && seenChanges_ == seenStore_->changeCount();
}

void Preferences::Save() {
    PreferenceStore& prefs = store();
    prefs.SetInt("level", _level);
    prefs.SetInt("levelUnlock", _levelUnlock);
    prefs.SetInt("score", _score);
    prefs.SetInt("rateUs", _rateUs);
    prefs.SetInt("control", _control);
    prefs.SetInt("swordSelected", _SwordSelected);
    prefs.SetInt("sword1Unlock", _Sword1Unlock);
    prefs.SetInt("sword2Unlock", _Sword2Unlock);
    // Recorded after the writes above, so that this object's own changes do not make the next
    // Instance() reload.
    markInStep();
    prefs.Save();
}

void Preferences::Reset() {
    PreferenceStore& prefs = store();
    prefs.DeleteAll();
    prefs.Save();
    Load();
}

// Saves the other seven fields from memory too, so fetch the object through Instance() before
// writing; values held from before a foreign change would overwrite it.
void Preferences::set(int& field, int value) {
    field = value;
    Save();
}

void Preferences::Level(int value) {
    set(_level, value);
}
void Preferences::LevelUnlock(int value) {
    set(_levelUnlock, value);
}
void Preferences::Score(int value) {
    set(_score, value);
}
void Preferences::RateUs(int value) {
    set(_rateUs, value);
}
void Preferences::SwordSelected(int value) {
    set(_SwordSelected, value);
}
void Preferences::Sword1Unlock(int value) {
    set(_Sword1Unlock, value);
}
void Preferences::Sword2Unlock(int value) {
    set(_Sword2Unlock, value);
}
void Preferences::Control(int value) {
    set(_control, value);
}

void Preferences::forget() noexcept {
    _instance.reset();
}

Preferences::Scope::Scope()
    : Scope(PreferenceStore::inMemory()) {}

Preferences::Scope::Scope(std::unique_ptr<PreferenceStore> store)
    : previous_(PreferenceStore::exchangeShared(std::move(store))) {
    // The cached object belongs to the store just replaced, so it is dropped once the exchange is
    // done.
    forget();
}

Preferences::Scope::~Scope() {
    forget();
    PreferenceStore::exchangeShared(std::move(previous_));
}

} // namespace furrow
