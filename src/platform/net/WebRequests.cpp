/*
 * Runs the engine's downloads over one curl multi handle, without a thread of its own. get()
 * checks and configures a transfer and starts it; beginFrame() then drops abandoned ones, lets
 * curl move data through pump(), and turns ended transfers into results with complete() or fail().
 * Curl keeps raw pointers to each Transfer, so they live behind unique_ptr, where growing or
 * erasing from the list does not move them, and release() must detach the curl handle before a
 * Transfer is destroyed.
 */
#include "platform/net/WebRequests.h"

#include "platform/core/Engine.h"
#include "platform/core/PrintableText.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace furrow {

// Owns the route list but not the easy handle, which release() frees because it must first leave
// the multi handle. Curl does not copy the list, so it has to outlive the easy handle: the handle
// is cleaned up first, and the destructor frees the list afterwards.
struct WebRequests::Transfer {
    std::shared_ptr<Download> download;
    CURL* easy = nullptr;
    curl_slist* route = nullptr; // where the connection goes instead of the address's host
    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() { curl_slist_free_all(route); }
    std::string body;
    std::size_t limit = 0;
    bool overLimit = false;
    bool finished = false; // the real transfer has ended
    CURLcode result = CURLE_OK;
    Ticks started = 0;
    // In unscaled clock ticks; the frame time from which a deterministic run may deliver the
    // result.
    Ticks due = 0;
};

namespace {

CURLM* multiOf(void* multi) {
    return static_cast<CURLM*>(multi);
}

bool isWebAddress(std::string_view url) {
    const auto startsWithNoCase = [&](std::string_view prefix) {
        return url.size() > prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), url.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    return startsWithNoCase("http://") || startsWithNoCase("https://");
}

// Curl calls this from within pump() for each piece of the body. The limit itself is allowed: with
// a limit of 100 and 90 bytes held, 10 more are taken, but 11 end the transfer and none of them is
// kept. overLimit lets complete() tell this from other write errors.
std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<WebRequests::Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.limit) {
        transfer.overLimit = true;
        return 0; // ends the transfer with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
}

} // namespace

WebRequests::WebRequests(Engine& engine)
    : Service(engine) {
    // Curl's global setup is done once per process, however many of these objects are made. multi_
    // can be null afterwards, which get() checks.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

// Easy handles have to leave the multi handle before it is cleaned up. A download still running
// here simply never becomes done for whoever holds it.
WebRequests::~WebRequests() {
    for (auto& transfer : transfers_) {
        release(*transfer);
    }
    curl_multi_cleanup(multiOf(multi_));
}

// Never returns null: when the download cannot begin, the caller gets one that is already done and
// carries the error, so it can be polled like the others.
std::shared_ptr<Download> WebRequests::get(std::string url, DownloadKind kind) {
    auto download = std::make_shared<Download>(std::move(url), kind);
    engine().trace("download", fmt::format("start {}", printableText(download->url())));
    if (!isWebAddress(download->url())) {
        fail(*download, fmt::format("only http and https addresses can be downloaded: \"{}\"",
                                    printableText(download->url())));
        return download;
    }
    if (multi_ == nullptr) {
        fail(*download, "downloads are unavailable: the transfer library did not start");
        return download;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->download = download;
    transfer->limit = kind == DownloadKind::Picture ? settings_.pictureLimit : settings_.textLimit;
    transfer->started = engine().clock().unscaledTicks();
    // A negative latency counts as none. With a latency of 0.5 the result is due half a second of
    // unscaled time after the start.
    transfer->due = transfer->started + secondsToTicks(std::max(0.0, settings_.simulatedLatency));
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        fail(*download, "downloads are unavailable: the transfer library refused a new transfer");
        return download;
    }
    transfer->easy = easy;
    const auto limit = static_cast<curl_off_t>(transfer->limit);
    // The chain stops at the first option curl rejects, and the download then fails rather than
    // running without one of its restrictions.
    const bool configured =
        curl_easy_setopt(easy, CURLOPT_URL, download->url().c_str()) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, settings_.connectTimeoutMs) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, settings_.totalTimeoutMs) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, limit) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
        // While routed, nothing goes through a proxy: one named in the environment would get the
        // connection instead of the stand-in, and a routed address's own host is no loopback name.
        curl_easy_setopt(easy, CURLOPT_NOPROXY,
                         settings_.routeEverythingTo.empty() ? "localhost,127.0.0.1,::1" : "*") == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "furrow") == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &receive) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get()) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get()) == CURLE_OK;
    bool routed = true;
    if (!settings_.routeEverythingTo.empty()) {
        // "::HOST:PORT": any host and any port of the address (redirects too) connect there.
        transfer->route = curl_slist_append(nullptr, ("::" + settings_.routeEverythingTo).c_str());
        routed = transfer->route != nullptr &&
                 curl_easy_setopt(easy, CURLOPT_CONNECT_TO, transfer->route) == CURLE_OK;
    }
    // The transfer is not in transfers_ yet, so its handle is cleaned up here directly; the route
    // list goes when the unique_ptr leaves scope.
    if (!configured || !routed || curl_multi_add_handle(multiOf(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        fail(*download,
             fmt::format("the address cannot be downloaded: \"{}\"", printableText(download->url())));
        return download;
    }
    // Even if the transfer ends within the pump below, it is just marked finished; the download is
    // not done until a later beginFrame() completes it.
    transfers_.push_back(std::move(transfer));
    pump(); // the connection starts now rather than at the next frame
    return download;
}

void WebRequests::beginFrame() {
    // A download that nobody holds any more is cancelled; it never reaches the trace as finished.
    std::erase_if(transfers_, [this](const std::unique_ptr<Transfer>& transfer) {
        // A count of 1 is the transfer's own reference, so no caller can ask for the result any
        // more.
        if (transfer->download.use_count() > 1) {
            return false;
        }
        release(*transfer);
        return true;
    });
    if (transfers_.empty()) {
        return;
    }
    pump();
    const Ticks now = engine().clock().unscaledTicks();
    // Results arrive in the order the downloads were started, each on its own frame rule.
    for (std::size_t i = 0; i < transfers_.size();) {
        Transfer& transfer = *transfers_[i];
        Download& download = *transfer.download;
        // In deterministic mode the clock decides the frame of the result, not the network: an
        // early result is held back until it is due, and a late one is waited for, blocking the
        // frame.
        if (settings_.deterministic) {
            if (now < transfer.due) {
                const Ticks span = std::max<Ticks>(1, transfer.due - transfer.started);
                // Started at 1000 and due at 1500, a download shows 0.5 at 1250. The cap of 0.99
                // keeps 1 for downloads that are done.
                download.progress_ = std::min(0.99f, static_cast<float>(now - transfer.started) / span);
                ++i;
                continue;
            }
            waitFor(transfer);
        } else if (!transfer.finished) {
            // Curl reports -1 when the length is unknown; progress then stays where it was, and
            // the test for a positive length also avoids dividing by zero.
            curl_off_t expected = -1;
            curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
            if (expected > 0) {
                download.progress_ =
                    std::min(0.99f, static_cast<float>(transfer.body.size()) / static_cast<float>(expected));
            }
            ++i;
            continue;
        }
        // complete() reads the status from the curl handle, so it has to run before release(). The
        // index is not advanced after the erase, because the next transfer has moved into this
        // place; both references above are invalid from then on.
        complete(transfer);
        release(transfer);
        transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Does whatever network work is possible without waiting, for all transfers together, then notes
// which have ended. Handles are not removed here: a message is no longer valid once its handle is
// removed, and complete() still needs the handle.
void WebRequests::pump() {
    int stillRunning = 0;
    curl_multi_perform(multiOf(multi_), &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multiOf(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (transfer != nullptr) {
            transfer->finished = true;
            transfer->result = message->data.result;
        }
    }
}

void WebRequests::waitFor(Transfer& transfer) {
    // Bounded by the transfer's own connect and total timeouts, after which curl ends it.
    while (!transfer.finished) {
        // Sleeps until there is network activity or 100 ms have passed, so the loop does not spin.
        // Other transfers advance meanwhile, but their results still wait for their own turn in
        // beginFrame().
        curl_multi_poll(multiOf(multi_), nullptr, 0, 100, nullptr);
        pump();
    }
}

void WebRequests::complete(Transfer& transfer) {
    Download& download = *transfer.download;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    // Tested first, because a body cut off by receive() also leaves an error in result, and that
    // would hide the real reason behind curl's text for a write error.
    if (transfer.overLimit || transfer.result == CURLE_FILESIZE_EXCEEDED) {
        fail(download, fmt::format("the body is larger than the limit of {} bytes", transfer.limit));
        return;
    }
    if (transfer.result != CURLE_OK) {
        // curl's own message carries timings; its fixed text keeps the trace the same on every run.
        fail(download, curl_easy_strerror(transfer.result));
        return;
    }
    // For curl a 404 is a successful transfer, so HTTP errors have to be recognised by their
    // status.
    if (status >= 400) {
        fail(download, fmt::format("HTTP error {}", status));
        return;
    }
    if (download.kind_ == DownloadKind::Picture) {
        std::string error;
        // Decoding has to come before the body is moved out below. On success a picture download
        // therefore has both its picture and, in text(), the encoded bytes.
        download.picture_ = Picture::decode(transfer.body, error);
        if (!download.picture_) {
            fail(download, std::move(error));
            return;
        }
    }
    download.text_ = std::move(transfer.body);
    download.progress_ = 1;
    download.done_ = true;
    engine().trace("download",
                   fmt::format("done {} ({} bytes)", printableText(download.url()), download.text_.size()));
}

// Takes the download rather than a transfer, because get() also calls it before any transfer
// exists.
void WebRequests::fail(Download& download, std::string error) {
    download.error_ = std::move(error);
    download.text_.clear();
    download.progress_ = 0;
    download.done_ = true;
    engine().trace("download", fmt::format("failed {}: {}", printableText(download.url()), download.error_));
}

// Curl wants a handle taken out of the multi handle before it is cleaned up. Clearing the pointer
// makes a second call do nothing.
void WebRequests::release(Transfer& transfer) noexcept {
    if (transfer.easy != nullptr) {
        curl_multi_remove_handle(multiOf(multi_), transfer.easy);
        curl_easy_cleanup(transfer.easy);
        transfer.easy = nullptr;
    }
}

} // namespace furrow
