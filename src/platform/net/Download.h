#pragma once
// One web download as the game sees it: polled each frame until done, then a body, a picture or an
// error text. Created by WebRequests; the game keeps the shared pointer for as long as it wants the
// result, and a download nobody holds any more is cancelled.

#include "platform/net/Picture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace furrow {

enum class DownloadKind : std::uint8_t {
    Text,    // body capped by WebSettings::textLimit
    Picture, // body capped by WebSettings::pictureLimit and decoded when it arrives
};

class Download {
public:
    Download(std::string url, DownloadKind kind)
        : url_(std::move(url))
        , kind_(kind) {}

    [[nodiscard]] const std::string& url() const noexcept { return url_; }
    [[nodiscard]] DownloadKind kind() const noexcept { return kind_; }
    /// True from the frame the result is there, whether it succeeded or failed.
    [[nodiscard]] bool isDone() const noexcept { return done_; }
    /// 0..1 while running; 1 once done without error, 0 once failed.
    [[nodiscard]] float progress() const noexcept { return progress_; }
    /// Empty unless the download failed (bad address, transport failure, HTTP error status, body
    /// over the limit, a picture download whose body is not a picture).
    [[nodiscard]] const std::string& error() const noexcept { return error_; }
    /// The body once done without error; empty otherwise.
    [[nodiscard]] const std::string& text() const noexcept { return text_; }
    /// The decoded picture of a picture download that succeeded; null otherwise.
    [[nodiscard]] const Picture* picture() const noexcept { return picture_ ? &*picture_ : nullptr; }

private:
    friend class WebRequests;

    std::string url_;
    DownloadKind kind_;
    bool done_ = false;
    float progress_ = 0;
    std::string error_;
    std::string text_;
    std::optional<Picture> picture_;
};

} // namespace furrow
