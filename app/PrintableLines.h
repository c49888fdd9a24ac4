#pragma once
// What `furrow` prints goes through this: each line made printable (control characters and bytes
// that are no UTF-8 escaped, see printableText), so that text from a scene, a script or a feed
// cannot reach the terminal as escape sequences; and a write the stream below refuses (a full
// disk, /dev/full) fails the stream, so the command can say so and exit non-zero.

#include <ostream>
#include <streambuf>
#include <string>

namespace furrow {

class PrintableLines final : public std::streambuf {
public:
    /// Puts itself between `stream` and its buffer until destroyed.
    explicit PrintableLines(std::ostream& stream);
    ~PrintableLines() override;
    PrintableLines(const PrintableLines&) = delete;
    PrintableLines& operator=(const PrintableLines&) = delete;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    /// Writes the complete lines held (every held byte when `all`); false when the stream below
    /// took less than it was given.
    bool pass(bool all);

    std::ostream& stream_;
    std::streambuf* below_;
    std::string held_;
    bool failed_ = false;
};

} // namespace furrow
