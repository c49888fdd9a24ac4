/*
 * Reads a regular file into a string within a size limit. The file is opened first and then
 * examined through its descriptor, so the checks apply to the very file that is read. Each refusal
 * after opening closes the descriptor before it fills the error line.
 */
#include "platform/core/BoundedFile.h"

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace furrow {

std::optional<std::string> readBoundedFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string_view what, std::string& error) {
    const auto refuse = [&](std::string why) -> std::optional<std::string> {
        error = fmt::format("{}: {}", file.string(), why);
        return std::nullopt;
    };
    // Opened without waiting (a pipe with no writer would block the open itself), then looked at.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return refuse(fmt::format("cannot be read: {}", std::strerror(errno)));
    }
    // Zeroed so that, if fstat fails, the mode does not read as a directory.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool directory = S_ISDIR(info.st_mode);
        ::close(fd);
        return refuse(directory ? fmt::format("is a directory, not a {}", what)
                                : fmt::format("is not a regular file (a pipe or a device), not a {}", what));
    }
    const auto tooLarge = [&](std::uintmax_t size) {
        ::close(fd);
        return refuse(fmt::format("has {} bytes, more than the {} a {} may have", size, maxBytes, what));
    };
    // An oversized file is refused before any of it is read; a size equal to the limit is
    // accepted.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return tooLarge(static_cast<std::uintmax_t>(info.st_size));
    }
    std::string bytes;
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            // Closing can change errno, so the reason for the failed read is saved first.
            const int saved = errno;
            ::close(fd);
            return refuse(fmt::format("cannot be read: {}", std::strerror(saved)));
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
        // Checking after each block means at most one buffer, 65536 bytes, is held beyond the
        // limit.
        if (bytes.size() > maxBytes) { // it grew while being read
            return tooLarge(bytes.size());
        }
    }
    ::close(fd);
    return bytes;
}

} // namespace furrow
