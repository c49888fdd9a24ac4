#pragma once
// What the fuzz targets share: a private scratch folder for the readers that take a path, and the
// checks that turn a broken promise of a reader into a failed run.

#include <filesystem>
#include <string>
#include <string_view>

namespace furrow::fuzz {

/// A folder of its own under the temporary directory, removed when the program ends normally.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }
    /// Writes `bytes` to the file `name` in the folder (replacing it) and returns its path.
    std::filesystem::path write(std::string_view name, std::string_view bytes) const;
    /// Removes everything in the folder.
    void clear() const;

private:
    std::filesystem::path path_;
};

/// Prints what went wrong with the input and aborts, so libFuzzer keeps the input as a crash.
[[noreturn]] void fail(std::string_view what, std::string_view detail);

/// A refusal is one line that says something: not empty, no line break in it.
void expectOneLine(std::string_view reader, const std::string& error);

inline std::string_view text(const unsigned char* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace furrow::fuzz
