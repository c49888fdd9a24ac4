#pragma once
// The durable integer key-value store behind the game's progress. One plain-text file holds a
// header and a journal of whole snapshots, each closed by a checksum line:
//
//   furrow-prefs 1
//   save 1 2
//   level 3
//   levelUnlock 4
//   end 9c1e07aa
//
// followed by free space (zero bytes). A save writes one snapshot into the free space and flushes it
// (one data flush, like a database commit: the file's size and blocks stay as they were). When the
// free space is used up, or the file is new or had a torn tail, the save instead writes a fresh file
// beside it (one snapshot, then free space up to the compaction size), flushes it, renames it over
// the old one and flushes the directory. Either way a crash or a kill at any moment leaves the old or
// the new snapshot, never a mix: a last snapshot that is cut short is the torn write of a killed
// process and is ignored.

#include "platform/core/Log.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace furrow {

class PreferenceStore {
public:
    /// Receives the store's problem reports (unreadable file, failed save), one line each.
    using Report = std::function<void(LogLevel, std::string_view)>;

    /// The system calls a save makes, replaceable so that tests can make each one fail.
    struct FileCalls {
        ssize_t (*pwrite)(int fd, const void* bytes, std::size_t count, off_t offset) = ::pwrite;
        int (*fsync)(int fd) = ::fsync;
        int (*fdatasync)(int fd) = ::fdatasync;
        int (*rename)(const char* from, const char* to) = std::rename;
    };

    struct Options {
        /// The file's size: the file is rewritten as one snapshot once this is full.
        std::size_t compactBytes = 64 * 1024;
        /// Empty: lines go to the running engine's log, or to standard error when none runs.
        Report report;
        /// Only reads: a file that cannot be read is reported and left where it is, a torn last save
        /// is not mended, and Save() writes nothing.
        bool readOnly = false;
        FileCalls calls;
    };

    /// A store kept in `file`, loaded now. A file that cannot be read is reported, moved aside to
    /// "<file>.corrupt-<n>" and the store starts empty. A path that is no regular file (a directory,
    /// a device) is reported and left alone: nothing is read from or saved to it.
    explicit PreferenceStore(std::filesystem::path file);
    PreferenceStore(std::filesystem::path file, Options options);
    /// A store that never touches the disk (tests, tools).
    [[nodiscard]] static std::unique_ptr<PreferenceStore> inMemory();
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// $XDG_DATA_HOME/furrow/prefs, else ~/.local/share/furrow/prefs, else ./furrow-prefs.
    [[nodiscard]] static std::filesystem::path defaultPath();

    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    [[nodiscard]] bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// Makes every change durable; false (and one reported line) when the disk refused it. A save
    /// with nothing changed since the last one touches nothing.
    bool Save();

    [[nodiscard]] const std::filesystem::path& file() const noexcept { return file_; }
    /// Every key and value, in key order.
    [[nodiscard]] const std::map<std::string, int, std::less<>>& entries() const noexcept { return values_; }
    [[nodiscard]] bool hasUnsavedChanges() const noexcept { return dirty_; }
    /// Counts the changes made to the values since the store was opened, so a reader that keeps
    /// copies (the player's progress) can tell that someone else wrote.
    [[nodiscard]] std::uint64_t changeCount() const noexcept { return changes_; }

    /// The process-wide store the game uses; opened at defaultPath() on first use unless one was
    /// installed.
    [[nodiscard]] static PreferenceStore& shared();
    /// Installs `store` as the process-wide store and returns the previous one (may be null).
    static std::unique_ptr<PreferenceStore> exchangeShared(std::unique_ptr<PreferenceStore> store);

    /// Installs a store for its lifetime and puts the previous one back afterwards (tests).
    class SharedScope {
    public:
        explicit SharedScope(std::unique_ptr<PreferenceStore> store = inMemory());
        ~SharedScope();
        SharedScope(const SharedScope&) = delete;
        SharedScope& operator=(const SharedScope&) = delete;

    private:
        std::unique_ptr<PreferenceStore> previous_;
    };

private:
    struct MemoryTag {};
    explicit PreferenceStore(MemoryTag);

    void load();
    void setAside(std::string_view problem);
    bool append(const std::string& snapshot);
    bool rewrite(const std::string& snapshot);
    void closeJournal() noexcept;
    void report(LogLevel level, std::string_view text) const;

    std::filesystem::path file_;
    Options options_;
    std::map<std::string, int, std::less<>> values_;
    std::uint64_t sequence_ = 0;
    std::size_t fileBytes_ = 0; // where the free space begins
    std::size_t capacity_ = 0;  // the file's size
    int journal_ = -1;          // open for appending once the file on disk is known to be sound
    bool dirty_ = false;
    std::uint64_t changes_ = 0;
    std::string notSaving_; // why saves are refused (the path is unusable); empty when they go ahead
    bool reportedFailure_ = false;
};

} // namespace furrow
