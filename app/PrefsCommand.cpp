// `furrow prefs`: shows, mends or clears the stored progress.
#include "Commands.h"
#include "ExitCode.h"

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

namespace furrow {

namespace {

// One object serves all three subcommands; key and value stay empty for show and reset. The value
// is kept as text so that set can judge the number and word the error itself.
struct PrefsOptions {
    std::string prefs;
    std::string key;
    std::string value;
};

std::filesystem::path storePath(const PrefsOptions& options) {
    return options.prefs.empty() ? PreferenceStore::defaultPath() : std::filesystem::path(options.prefs);
}

/// The store, with its problem reports (a file set aside, a failed save) on standard error.
std::unique_ptr<PreferenceStore> open(const PrefsOptions& options, bool& failed, bool readOnly = false) {
    PreferenceStore::Options storeOptions;
    storeOptions.readOnly = readOnly;
    // The callback keeps a reference to failed, so the flag must outlive the store; the callers
    // declare it first for that reason. Reports below Error are printed but leave the exit code
    // alone.
    storeOptions.report = [&failed](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) {
            failed = true;
        }
        std::cerr << text << '\n';
    };
    return std::make_unique<PreferenceStore>(storePath(options), storeOptions);
}

/// A directory, a pipe or a device in the store's place: the command could only report success
/// while nothing was read or saved.
bool refuseDirectory(const PrefsOptions& options) {
    std::error_code error;
    // A file that does not exist yet, or a path that cannot be examined, counts as not existing
    // and passes both tests, so a first `set` can still create the store. Links are followed: one
    // to a regular file is accepted.
    const auto status = std::filesystem::status(storePath(options), error);
    if (std::filesystem::is_directory(status)) {
        std::cerr << storePath(options).string() << ": is a directory, not a preference file\n";
        return true;
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        std::cerr << storePath(options).string()
                  << ": is not a regular file (a pipe or a device), not a preference file\n";
        return true;
    }
    return false;
}

int show(const PrefsOptions& options) {
    if (refuseDirectory(options)) {
        return exitBadInput;
    }
    // Showing never writes: a file that cannot be read is reported and left for `reset` to clear.
    bool failed = false;
    const auto store = open(options, failed, true);
    // Entries that were read are printed even after an Error report; the failure shows only in the
    // exit code.
    for (const auto& [key, value] : store->entries()) {
        std::cout << key << '=' << value << '\n';
    }
    return failed ? exitBadInput : exitOk;
}

int set(const PrefsOptions& options) {
    if (refuseDirectory(options)) {
        return exitBadInput;
    }
    int value = 0;
    const char* begin = options.value.data();
    const char* end = begin + options.value.size();
    // from_chars skips no spaces and takes no plus sign: "-5" is accepted, "+5" and "" are
    // invalid, and 2147483648 is out of range. "12x" parses as 12 but stops at the x, which the
    // comparison with end catches.
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end) {
        std::cerr << "prefs set " << options.key << ": the value \"" << options.value
                  << "\" is not a whole number in the 32-bit range\n";
        return exitBadInput;
    }
    // show prints key=value lines, so an '=' or a line break inside a key would make its output
    // ambiguous.
    const bool printable = !options.key.empty() && options.key.find_first_of(" \t\r\n=") == std::string::npos;
    if (!printable) {
        std::cerr << "prefs set: the key \"" << options.key << "\" must be a word without spaces or '='\n";
        return exitBadInput;
    }
    bool failed = false;
    const auto store = open(options, failed);
    store->SetInt(options.key, value);
    // Save() stands first so that failed is read after saving has had its chance to report. An
    // Error report from opening the store also gives exitBadInput, even when the save succeeds.
    return store->Save() && !failed ? exitOk : exitBadInput;
}

int reset(const PrefsOptions& options) {
    if (refuseDirectory(options)) {
        return exitBadInput;
    }
    bool failed = false;
    const auto store = open(options, failed);
    store->DeleteAll();
    return store->Save() && !failed ? exitOk : exitBadInput;
}

} // namespace

void addPrefsCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<PrefsOptions>();
    CLI::App* prefs = app.add_subcommand(
        "prefs", "Show, set or clear the stored progress (one key=value a line, sorted by key).");
    prefs->add_option("--prefs", options->prefs,
                      "Preference file (default: " + PreferenceStore::defaultPath().string() + ")");
    // Exactly one subcommand is required, so a bare `furrow prefs` is a parse error and no
    // callback runs.
    prefs->require_subcommand(1);
    prefs->add_subcommand("show", "Print every stored key as key=value, sorted")
        ->callback([options, &exitCode] { exitCode = show(*options); });
    CLI::App* setCommand = prefs->add_subcommand("set", "Store one integer value");
    setCommand->add_option("KEY", options->key, "Key, for example levelUnlock")->required();
    setCommand->add_option("VALUE", options->value, "Whole number")->required();
    setCommand->callback([options, &exitCode] { exitCode = set(*options); });
    prefs->add_subcommand("reset", "Delete every stored key")->callback([options, &exitCode] {
        exitCode = reset(*options);
    });
}

} // namespace furrow
