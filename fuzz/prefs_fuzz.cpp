// The preference-file reader, through a file on disk: any file opens as a store (a file that cannot
// be read is moved aside and the store starts empty), and what it holds after a save is exactly what
// the next open reads back, without a complaint.

#include "Fuzzing.h"

#include "platform/prefs/PreferenceStore.h"

#include <fmt/format.h>

#include <map>

namespace {

using furrow::PreferenceStore;

struct Opened {
    std::unique_ptr<PreferenceStore> store;
    std::vector<std::string> reports;
};

Opened open(const std::filesystem::path& file) {
    Opened opened;
    PreferenceStore::Options options;
    options.report = [&reports = opened.reports](furrow::LogLevel, std::string_view line) {
        reports.emplace_back(line);
    };
    opened.store = std::make_unique<PreferenceStore>(file, options);
    return opened;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static const furrow::fuzz::ScratchFolder folder;
    folder.clear();
    const auto file = folder.write("prefs", furrow::fuzz::text(data, size));

    auto first = open(file);
    for (const std::string& line : first.reports) {
        furrow::fuzz::expectOneLine("PreferenceStore", line);
    }
    std::map<std::string, int, std::less<>> expected = first.store->entries();
    first.store->SetInt("fuzzed", first.store->GetInt("fuzzed") + 1);
    expected["fuzzed"] = first.store->GetInt("fuzzed");
    if (!first.store->Save()) {
        furrow::fuzz::fail("PreferenceStore::Save", first.reports.empty() ? "" : first.reports.back());
    }
    first.store.reset();

    const auto second = open(file);
    if (!second.reports.empty()) {
        furrow::fuzz::fail("PreferenceStore", "the saved file does not read back: " + second.reports.front());
    }
    if (second.store->entries() != expected) {
        furrow::fuzz::fail("PreferenceStore", fmt::format("saved {} values, read back {}", expected.size(),
                                                          second.store->entries().size()));
    }
    return 0;
}
