// Every test starts with an empty in-memory process-wide preference store, so no test reads or
// writes the user's real preferences and no test sees another's values.
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

class FreshSharedStore : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        PreferenceStore::exchangeShared(PreferenceStore::inMemory());
    }
    void OnTestEnd(const ::testing::TestInfo&) override { PreferenceStore::exchangeShared(nullptr); }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSharedStore);
    return true;
}();

} // namespace
} // namespace furrow
