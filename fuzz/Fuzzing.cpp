/*
 * Gives fuzz targets a temporary folder for passing inputs as files, and checks that abort the
 * process when broken. write() and clear() work inside the folder the constructor made. Failed
 * setup or writing also ends in fail().
 */
#include "Fuzzing.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace furrow::fuzz {

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "furrow-fuzz-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so afterwards pattern holds the real folder
    // name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        fail("no scratch folder", pattern);
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The error_code overload reports file errors without throwing; an exception leaving this
    // destructor would end the program.
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchFolder::write(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Output is buffered, so a full disk may show only at the flush.
    if (!out.flush()) {
        fail("cannot write the scratch file", file.string());
    }
    return file;
}

void ScratchFolder::clear() const {
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        std::filesystem::remove_all(entry.path());
    }
}

void fail(std::string_view what, std::string_view detail) {
    std::fprintf(stderr, "fuzz check failed: %.*s: %.*s\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

void expectOneLine(std::string_view reader, const std::string& error) {
    if (error.empty()) {
        fail(reader, "refused the input without saying why");
    }
    if (error.find('\n') != std::string::npos || error.find('\r') != std::string::npos) {
        fail(reader, "the refusal is more than one line: " + error);
    }
}

} // namespace furrow::fuzz
