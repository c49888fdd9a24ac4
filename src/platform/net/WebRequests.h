#pragma once
// Web downloads over libcurl's multi interface, advanced at the start of every frame on the main
// thread (no thread of ours). Only http and https addresses are fetched; every failure ends as the
// download's error text. Each start and end is traced as a "download" event.

#include "platform/core/Clock.h"
#include "platform/core/Service.h"
#include "platform/net/Download.h"
#include "platform/net/WebSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace furrow {

class WebRequests : public Service {
public:
    explicit WebRequests(Engine& engine);
    ~WebRequests() override;

    [[nodiscard]] WebSettings& settings() noexcept { return settings_; }

    /// Starts downloading `url`; poll the result each frame.
    [[nodiscard]] std::shared_ptr<Download> get(std::string url, DownloadKind kind = DownloadKind::Text);
    /// Starts downloading a picture, decoded when it arrives.
    [[nodiscard]] std::shared_ptr<Download> getPicture(std::string url) {
        return get(std::move(url), DownloadKind::Picture);
    }
    /// Downloads started and not yet done.
    [[nodiscard]] std::size_t running() const noexcept { return transfers_.size(); }

    void beginFrame() override;

    struct Transfer; // one running transfer; defined where curl is

private:
    void pump();
    void waitFor(Transfer& transfer);
    void complete(Transfer& transfer);
    void fail(Download& download, std::string error);
    void release(Transfer& transfer) noexcept;

    WebSettings settings_;
    void* multi_ = nullptr; // CURLM*, kept out of this header
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

} // namespace furrow
