/*
 * Keeps named integers in memory and saves them as a journal of checksummed snapshots. A
 * file-backed store runs load while it is constructed and takes the last snapshot that parses.
 * Save turns the whole map into one snapshot and gives it to append while the journal is open and
 * has room, otherwise to rewrite. A failed append or an unflushed rename closes journal_, which
 * makes the next save replace the file. Failed saves are reported once until a save succeeds.
 */
#include "platform/prefs/PreferenceStore.h"

#include "platform/core/Engine.h"
#include "platform/core/PrintableText.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace furrow {

namespace {

constexpr std::string_view kHeader = "furrow-prefs 1\n";

/// Far above what the store ever writes (it compacts past 64 KiB); a larger file is not ours.
constexpr std::uintmax_t kLargestFile = 16u << 20;

// A function-local static exists before its first use, whatever the order of static
// initialisation. Its destruction at exit also destroys the store, which saves pending changes.
std::unique_ptr<PreferenceStore>& sharedSlot() {
    static std::unique_ptr<PreferenceStore> slot;
    return slot;
}

// The reflected CRC-32 that zlib uses; the characters 123456789 give cbf43926. The result is part
// of the file format, so changing it makes existing saves fail their check.
std::uint32_t crc32(std::string_view bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

// Keys are arbitrary strings; spaces, control bytes and '%' are written as %XX so that every line
// stays "key value". The empty key is written as a lone "%".
std::string encodeKey(std::string_view key) {
    if (key.empty()) {
        return "%";
    }
    std::string out;
    for (const char ch : key) {
        // Unsigned, so UTF-8 bytes from 0x80 up cannot be negative and fall under the 0x20 test.
        // The key "a b%" becomes "a%20b%25".
        const auto byte = static_cast<unsigned char>(ch);
        if (byte <= 0x20 || byte == 0x7F || byte == '%') {
            out += fmt::format("%{:02X}", byte);
        } else {
            out += ch;
        }
    }
    return out;
}

// Reverses encodeKey, and gives nullopt when a '%' lacks its two hex digits. Digits of either case
// are accepted.
std::optional<std::string> decodeKey(std::string_view text) {
    if (text == "%") {
        return std::string();
    }
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        unsigned value = 0;
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        // from_chars stops at the first character that is no hex digit: "%2G" yields 2 with end
        // one short, so end must be checked too.
        if (ec != std::errc() || end != text.data() + i + 3) {
            return std::nullopt;
        }
        out += static_cast<char>(value);
        i += 2;
    }
    return out;
}

// Succeeds only when the number fills the whole text: "12x", an empty text and a number out of T's
// range all fail. A minus sign passes for signed types only.
template <class T>
bool parseWhole(std::string_view text, T& value, int base = 10) {
    if (text.empty() || text.front() == '+') {
        return false;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && end == text.data() + text.size();
}

// One parsed save; end is the offset just past its closing line, where the next snapshot or the
// free space begins.
struct Snapshot {
    std::map<std::string, int, std::less<>> values;
    std::uint64_t sequence = 0;
    std::size_t end = 0;
};

// at is a byte offset into the data, turned into a line number only when load reports it.
struct ParseFailure {
    std::size_t at = 0;
    std::string problem;
};

// Reads the line starting at `pos` (without its newline); false when the data ends first.
bool readLine(std::string_view data, std::size_t& pos, std::string_view& line) {
    const std::size_t newline = data.find('\n', pos);
    if (newline == std::string_view::npos) {
        return false;
    }
    line = data.substr(pos, newline - pos);
    pos = newline + 1;
    return true;
}

// Accepts a snapshot only whole: its first line, the promised number of values, the closing line
// and the checksum. A failure drops the partly filled map, so the store never sees half a save.
std::optional<Snapshot> parseSnapshot(std::string_view data, std::size_t start, ParseFailure& failure) {
    std::size_t pos = start;
    std::string_view line;
    const auto fail = [&](std::size_t at, std::string problem) {
        failure = {at, std::move(problem)};
        return std::nullopt;
    };
    if (!readLine(data, pos, line)) {
        return fail(start, "the last save is cut short");
    }
    Snapshot snapshot;
    std::size_t count = 0;
    {
        // For "save 1 2", a is 4 and b is 6, giving sequence 1 and count 2. The npos test must
        // come before the substr calls that rely on b.
        const std::size_t a = line.find(' ');
        const std::size_t b = a == std::string_view::npos ? a : line.find(' ', a + 1);
        if (line.substr(0, a) != "save" || b == std::string_view::npos ||
            !parseWhole(line.substr(a + 1, b - a - 1), snapshot.sequence) ||
            !parseWhole(line.substr(b + 1), count)) {
            return fail(start, "expected \"save <number> <count>\"");
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t lineStart = pos;
        if (!readLine(data, pos, line)) {
            return fail(lineStart, "the last save is cut short");
        }
        const std::size_t space = line.find(' ');
        int value = 0;
        const std::optional<std::string> key =
            space == std::string_view::npos ? std::nullopt : decodeKey(line.substr(0, space));
        if (!key || !parseWhole(line.substr(space + 1), value)) {
            return fail(lineStart, "expected \"<key> <integer>\"");
        }
        // emplace leaves an existing entry alone and says so, which exposes a repeated key. Two
        // spellings that decode to the same key count as repeated.
        if (!snapshot.values.emplace(*key, value).second) {
            return fail(lineStart, fmt::format("key \"{}\" appears twice", printableText(*key)));
        }
    }
    const std::size_t endLine = pos;
    std::uint32_t stored = 0;
    if (!readLine(data, pos, line)) {
        return fail(endLine, "the last save is cut short");
    }
    // "end " and the eight digits that Save pads to make 12 characters.
    if (!line.starts_with("end ") || line.size() != 12 || !parseWhole(line.substr(4), stored, 16)) {
        return fail(endLine, "expected \"end <checksum>\"");
    }
    // The sum covers "save" through the newline of the last value line, the same bytes Save hashes
    // before adding the closing line.
    if (stored != crc32(data.substr(start, endLine - start))) {
        return fail(start, "checksum mismatch");
    }
    snapshot.end = pos;
    return snapshot;
}

std::size_t lineNumberAt(std::string_view data, std::size_t pos) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < pos && i < data.size(); ++i) {
        line += data[i] == '\n' ? 1 : 0;
    }
    return line;
}

// pwrite may take fewer bytes than asked, so view and offset both advance by what was written;
// EINTR retries without moving. After a failure some of the bytes may already be in the file.
bool writeAll(const PreferenceStore::FileCalls& calls, int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        const ssize_t written = calls.pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return true;
}

// A renamed file's new name is durable only once its directory is flushed. A bare name such as
// "furrow-prefs" has no parent path, so the current directory is used.
bool flushDirectory(const PreferenceStore::FileCalls& calls, const std::filesystem::path& file) {
    const std::filesystem::path parent = file.has_parent_path() ? file.parent_path() : ".";
    const int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = calls.fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Reads the whole file; nullopt with errno set when it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string data;
    std::array<char, 16384> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            // close can overwrite errno, by which load tells an absent file from an unreadable
            // one.
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        data.append(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(fd);
    return data;
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file)
    : PreferenceStore(std::move(file), Options{}) {}

PreferenceStore::PreferenceStore(std::filesystem::path file, Options options)
    : file_(std::move(file))
    , options_(std::move(options)) {
    load();
}

// file_ stays empty, which Save takes as the mark of a store without a disk file.
PreferenceStore::PreferenceStore(MemoryTag) {}

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(MemoryTag{}));
}

PreferenceStore::~PreferenceStore() {
    // Changes not yet saved are kept the way the platform's store keeps them at quit.
    Save();
    // Must follow Save, which may append through the journal or open a new one.
    closeJournal();
}

// Relative values of either variable are passed over, as they would depend on the current
// directory.
std::filesystem::path PreferenceStore::defaultPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        return std::filesystem::path(dataHome) / "furrow" / "prefs";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::filesystem::path(home) / ".local" / "share" / "furrow" / "prefs";
    }
    return "furrow-prefs";
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

// Storing the value a key already has leaves dirty_ and changes_ alone, so it causes no disk
// write.
void PreferenceStore::SetInt(std::string_view key, int value) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), value);
        dirty_ = true;
        ++changes_;
    } else if (found->second != value) {
        found->second = value;
        dirty_ = true;
        ++changes_;
    }
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
        dirty_ = true;
        ++changes_;
    }
}

void PreferenceStore::DeleteAll() {
    if (!values_.empty()) {
        values_.clear();
        dirty_ = true;
        ++changes_;
    }
}

// Writes the whole map rather than the differences, so one snapshot is enough to restore
// everything. After a failure dirty_ stays true and sequence_ stays put, so a later call retries
// under the same number.
bool PreferenceStore::Save() {
    if (!dirty_) {
        return true;
    }
    if (file_.empty()) {
        dirty_ = false;
        return true;
    }
    if (options_.readOnly) {
        return false;
    }
    // Set when the path holds something that must not be overwritten. Nothing clears it, so such a
    // store refuses for its whole life.
    if (!notSaving_.empty()) {
        if (!reportedFailure_) {
            report(LogLevel::Error, fmt::format("prefs: not saving {}: {}", file_.string(), notSaving_));
            reportedFailure_ = true;
        }
        return false;
    }
    std::string snapshot = fmt::format("save {} {}\n", sequence_ + 1, values_.size());
    for (const auto& [key, value] : values_) {
        snapshot += fmt::format("{} {}\n", encodeKey(key), value);
    }
    // The checksum is computed before the closing line is added, so it covers everything above
    // that line.
    snapshot += fmt::format("end {:08x}\n", crc32(snapshot));

    // An exact fit is allowed: with 65500 of 65536 bytes used, 36 more are appended, while 37
    // cause a rewrite.
    const bool appendable = journal_ >= 0 && fileBytes_ + snapshot.size() <= capacity_;
    if (!(appendable ? append(snapshot) : rewrite(snapshot))) {
        return false;
    }
    ++sequence_;
    dirty_ = false;
    reportedFailure_ = false;
    return true;
}

bool PreferenceStore::append(const std::string& snapshot) {
    // The snapshot overwrites free space that was written and flushed with the file, so the file's
    // size and blocks do not change and fdatasync has only these bytes to flush.
    const FileCalls& calls = options_.calls;
    if (!writeAll(calls, journal_, snapshot, static_cast<off_t>(fileBytes_)) ||
        calls.fdatasync(journal_) != 0) {
        const int saved = errno;
        closeJournal(); // a torn tail may be there now; the next save writes the file whole
        if (!reportedFailure_) {
            report(LogLevel::Error,
                   fmt::format("prefs: cannot save {}: {}", file_.string(), std::strerror(saved)));
            reportedFailure_ = true;
        }
        return false;
    }
    // The free space shrinks only after a successful flush. With 59 bytes used, a 44-byte snapshot
    // moves the next start to 103.
    fileBytes_ += snapshot.size();
    return true;
}

// Builds the file under a temporary name, so file_ names either the old content or the complete
// new one. The flush must precede the rename, or the name could point at data that never reached
// the disk. A failure before the rename leaves the old file and its journal_ as they were.
bool PreferenceStore::rewrite(const std::string& snapshot) {
    const std::filesystem::path temporary = file_.string() + ".tmp";
    // fd is -1 when no temporary file is left to remove: it was never created, or it has already
    // been renamed.
    const auto failed = [&](std::string_view step, int fd) {
        const int saved = errno;
        if (fd >= 0) {
            ::close(fd);
            ::unlink(temporary.c_str());
        }
        if (!reportedFailure_) {
            report(LogLevel::Error,
                   fmt::format("prefs: cannot save {}: {}: {}", file_.string(), step, std::strerror(saved)));
            reportedFailure_ = true;
        }
        return false;
    };
    if (file_.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(file_.parent_path(), ignored);
    }
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return failed("creating " + temporary.string(), -1);
    }
    std::string whole(kHeader);
    whole += snapshot;
    // A 15-byte header and a 44-byte snapshot make used 59, padded to 65536 by default. Content
    // that reaches compactBytes gets no free space, so the next changed save rewrites again.
    const std::size_t used = whole.size();
    // Free space for later snapshots, written now so that filling it changes no file metadata.
    whole.resize(std::max(used, options_.compactBytes), '\0');
    const FileCalls& calls = options_.calls;
    if (!writeAll(calls, fd, whole, 0)) {
        return failed("writing", fd);
    }
    if (calls.fsync(fd) != 0) {
        return failed("flushing", fd);
    }
    if (calls.rename(temporary.c_str(), file_.c_str()) != 0) {
        return failed("renaming", fd);
    }
    if (!flushDirectory(calls, file_)) {
        // The new content is in place but its name may not be durable yet; the next save writes the
        // whole file again rather than appending to it.
        const int saved = errno;
        ::close(fd);
        closeJournal();
        errno = saved;
        return failed("flushing the directory", -1);
    }
    // The old descriptor still refers to the replaced file, where later snapshots would be lost.
    closeJournal();
    journal_ = fd; // the descriptor now names the renamed file
    fileBytes_ = used;
    capacity_ = whole.size();
    return true;
}

void PreferenceStore::closeJournal() noexcept {
    if (journal_ >= 0) {
        ::close(journal_);
        journal_ = -1;
    }
}

// Opens the journal only when the file is sound to its end. A missing file is normal: the store
// starts empty without a report, and the first save creates it.
void PreferenceStore::load() {
    // Only a regular file is ever read, moved aside or replaced: a directory given as the path
    // would otherwise be renamed away with everything in it, and a pipe or device would block or
    // never end.
    struct stat info {};
    if (::stat(file_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        const char* kind = S_ISDIR(info.st_mode) ? "a directory" : "not a regular file";
        notSaving_ = fmt::format("it is {}", kind);
        report(LogLevel::Error, fmt::format("prefs: cannot use {}: it is {}, not a preferences file; left "
                                            "untouched, using defaults and saving nothing",
                                            file_.string(), kind));
        return;
    }
    if (::stat(file_.c_str(), &info) == 0 && static_cast<std::uintmax_t>(info.st_size) > kLargestFile) {
        setAside(fmt::format("{} bytes, far more than any preferences file", info.st_size));
        return;
    }
    const std::optional<std::string> read = readFile(file_);
    if (!read) {
        // ENOTDIR: a file stands where a directory of the path should be; there is nothing to read,
        // and the first save reports why it cannot write.
        if (errno != ENOENT && errno != ENOTDIR) {
            setAside(std::strerror(errno));
        }
        return;
    }
    const std::string_view data = *read;
    if (!data.starts_with(kHeader)) {
        setAside(data.starts_with("furrow-prefs ") ? "unknown format version" : "not a preferences file");
        return;
    }
    // The free space at the end of the file is zero bytes, which no snapshot contains.
    const std::size_t contentEnd = data.find_last_not_of('\0') + 1;
    std::optional<Snapshot> last;
    std::size_t pos = kHeader.size();
    ParseFailure failure;
    // Each good snapshot replaces the one before, so the newest wins. A bad one stops the walk
    // with pos at its start.
    while (pos < contentEnd) {
        std::optional<Snapshot> next = parseSnapshot(data, pos, failure);
        if (!next) {
            break;
        }
        pos = next->end;
        last = std::move(next);
    }
    // A header followed only by zero bytes also ends here, with no parse failure to quote.
    if (!last) {
        setAside(pos < contentEnd
                     ? fmt::format("line {}: {}", lineNumberAt(data, failure.at), failure.problem)
                     : "no complete save");
        return;
    }
    values_ = std::move(last->values);
    sequence_ = last->sequence;
    if (pos == contentEnd) {
        fileBytes_ = pos;
        capacity_ = data.size();
        if (!options_.readOnly) {
            // Opened without O_TRUNC, which would empty the file. If this fails, journal_ stays -1
            // and the next save rewrites.
            journal_ = ::open(file_.c_str(), O_WRONLY | O_CLOEXEC);
        }
        return;
    }
    // Only the last snapshot can be torn by a kill: anything that looks like another snapshot after
    // the bad one means the file was damaged some other way.
    if (data.substr(0, contentEnd).find("\nsave ", pos) != std::string_view::npos) {
        // The search from pos skips the bad snapshot's own "save", whose newline lies at pos - 1.
        // setAside leaves the values alone, so those taken above are dropped here.
        values_.clear();
        sequence_ = 0;
        setAside(fmt::format("line {}: {}", lineNumberAt(data, failure.at), failure.problem));
        return;
    }
    // The last good snapshot stays in use. Outside read-only mode dirty_ is set although no value
    // changed, so the next Save, at the latest the destructor's, mends the file.
    report(LogLevel::Warning,
           fmt::format("prefs: {}: ignored an incomplete last save ({} bytes) left by an interrupted write",
                       file_.string(), contentEnd - pos));
    // The journal stays closed, so the next save writes the file whole without the torn tail.
    dirty_ = !options_.readOnly;
}

// Moves an unusable file away so that a later save can write a fresh one without destroying it.
// load calls this before opening journal_, so no descriptor follows the moved file.
void PreferenceStore::setAside(std::string_view problem) {
    if (options_.readOnly) {
        report(LogLevel::Error,
               fmt::format("prefs: cannot read {}: {}; left as it is", file_.string(), problem));
        return;
    }
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = fmt::format("{}.corrupt-{}", file_.string(), n);
        struct stat info {};
        // lstat counts a dangling symbolic link as a taken name, where stat would fail and let the
        // rename replace it. With numbers 1 and 2 taken, n stops at 3.
        if (::lstat(aside.c_str(), &info) != 0) {
            break;
        }
    }
    if (::rename(file_.c_str(), aside.c_str()) != 0) {
        // Makes Save refuse from now on, since a rewrite would replace the file that could not be
        // kept.
        notSaving_ = "the unreadable file there could not be moved aside";
        report(LogLevel::Error,
               fmt::format("prefs: cannot read {}: {}; could not move it aside ({}), so it is "
                           "left untouched and nothing will be saved",
                           file_.string(), problem, std::strerror(errno)));
        return;
    }
    flushDirectory(options_.calls, file_);
    report(LogLevel::Error, fmt::format("prefs: cannot read {}: {}; moved it aside to {} and using defaults",
                                        file_.string(), problem, aside.string()));
}

void PreferenceStore::report(LogLevel level, std::string_view text) const {
    if (options_.report) {
        options_.report(level, text);
    } else if (Engine* engine = Engine::current()) {
        engine->logger().write(level, text);
    } else {
        // A string_view need not end in a zero byte, so its length is passed as the precision.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
}

PreferenceStore& PreferenceStore::shared() {
    std::unique_ptr<PreferenceStore>& slot = sharedSlot();
    if (!slot) {
        slot = std::make_unique<PreferenceStore>(defaultPath());
    }
    return *slot;
}

// Null empties the slot, and the next shared() opens the default file. References from earlier
// shared() calls last only as long as the returned store is kept.
std::unique_ptr<PreferenceStore> PreferenceStore::exchangeShared(std::unique_ptr<PreferenceStore> store) {
    return std::exchange(sharedSlot(), std::move(store));
}

PreferenceStore::SharedScope::SharedScope(std::unique_ptr<PreferenceStore> store)
    : previous_(exchangeShared(std::move(store))) {}

// The call returns the store being replaced, and dropping it here destroys and so saves it. Nested
// scopes must end in reverse order to restore the right stores.
PreferenceStore::SharedScope::~SharedScope() {
    exchangeShared(std::move(previous_));
}

} // namespace furrow
