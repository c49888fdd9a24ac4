/*
 * Finds the data directory anew on each call: the one set explicitly, else "data" beside the
 * running executable, else "data" under the working directory.
 */
#include "DataDirectory.h"

#include <optional>

namespace furrow {

namespace {

std::optional<std::filesystem::path>& given() {
    static std::optional<std::filesystem::path> directory;
    return directory;
}

/// `path` relative to the working directory when it lies below it, else as it is.
std::filesystem::path shown(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path relative = std::filesystem::proximate(path, error);
    // From /home/a, /home/a/data becomes "data", while /srv/data would start with ".." and stays
    // absolute.
    if (error || relative.empty() || *relative.begin() == "..") {
        return path;
    }
    return relative;
}

} // namespace

std::filesystem::path dataDirectory() {
    if (given()) {
        return *given();
    }
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // canonical() fails when the folder does not exist, which leads to the fallback below.
        const std::filesystem::path beside =
            std::filesystem::canonical(program.parent_path() / "data", error);
        if (!error) {
            return shown(beside);
        }
    }
    return "data";
}

void setDataDirectory(std::filesystem::path directory) {
    given() = std::move(directory);
}

} // namespace furrow
