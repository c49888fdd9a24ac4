/*
 * Puts itself between a stream and its buffer so that text reaches the old buffer only through
 * printableText. Writes gather in held_, and pass() sends on the complete lines, keeping their
 * newlines. A flush or the destructor also sends an unfinished line, and the destructor then gives
 * the stream its old buffer back.
 */
#include "PrintableLines.h"

#include "platform/core/PrintableText.h"

namespace furrow {

PrintableLines::PrintableLines(std::ostream& stream)
    : stream_(stream)
    , below_(stream.rdbuf(this)) {}

PrintableLines::~PrintableLines() {
    pass(true);
    stream_.rdbuf(below_);
}

PrintableLines::int_type PrintableLines::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    const char byte = traits_type::to_char_type(c);
    held_ += byte;
    if (byte == '\n' && !pass(false)) {
        return traits_type::eof();
    }
    return c;
}

std::streamsize PrintableLines::xsputn(const char* text, std::streamsize count) {
    held_.append(text, static_cast<std::size_t>(count));
    return pass(false) ? count : 0;
}

int PrintableLines::sync() {
    return pass(true) && below_->pubsync() == 0 ? 0 : -1;
}

bool PrintableLines::pass(bool all) {
    // With "ab\ncd" held, end is 3: "ab" and its newline go out and "cd" waits.
    const std::size_t end = all ? held_.size() : held_.rfind('\n') + 1; // npos + 1 is 0
    std::string shown;
    for (std::size_t start = 0; start < end;) {
        const std::size_t newline = std::min(held_.find('\n', start), end);
        shown += printableText(std::string_view(held_).substr(start, newline - start));
        if (newline < end) {
            shown += '\n';
        }
        start = newline + 1;
    }
    held_.erase(0, end);
    const auto size = static_cast<std::streamsize>(shown.size());
    if (below_->sputn(shown.data(), size) != size) {
        // Stays set, so one short write makes every later pass() report failure.
        failed_ = true;
    }
    return !failed_;
}

} // namespace furrow
