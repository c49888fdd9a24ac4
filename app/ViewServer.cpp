/*
 * Serves the viewer page over HTTP and turns its requests into ViewLink calls. readPage loads the
 * page's files into memory, the constructor registers their routes and the API's, and start binds
 * the port before a separate thread begins to listen. The API handlers check what they are given
 * and answer a JSON error when it does not fit. The link is held by reference, so it has to
 * outlive the server, whose destructor stops and joins the thread.
 */
#include "ViewServer.h"

#include <fmt/format.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

namespace furrow {

namespace {

// One entry of the fixed page list: the URL it answers to and the file to read for it, from the
// three.js directory when inThree is set and from the page directory otherwise.
struct PageFile {
    std::string url;
    std::string file;
    bool inThree = false;
};

const PageFile kPageFiles[] = {
    {"/", "index.html"},
    {"/viewer.js", "viewer.js"},
    {"/three/three.module.js", "three.module.js", true},
    {"/three/three.core.js", "three.core.js", true},
};

std::string contentType(const std::string& url) {
    return url.ends_with(".js") ? "text/javascript; charset=utf-8" : "text/html; charset=utf-8";
}

/// A path that climbs out of the page, written plainly or percent-encoded (any case).
bool climbsOut(std::string target) {
    // Lowercasing first lets one search find both %2E and %2e. A single encoded dot or a backslash
    // is enough to refuse, while a plain single dot, as in /viewer.js, passes.
    std::transform(target.begin(), target.end(), target.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return target.find("..") != std::string::npos || target.find("%2e") != std::string::npos ||
           target.find('\\') != std::string::npos || target.find("%5c") != std::string::npos;
}

void answer(httplib::Response& response, int status, const std::string& message) {
    response.status = status;
    response.set_content(nlohmann::json{{"error", message}}.dump(), "application/json");
}

// Stops at the first bad field and leaves its message in `error`. A body that failed to parse
// arrives as a discarded value, which is not an object, and so gets the "kind" message.
std::optional<PageInput> readInput(const nlohmann::json& body, std::string& error) {
    static const std::map<std::string, PageInput::Kind> kinds = {{"press", PageInput::Kind::Press},
                                                                 {"drag", PageInput::Kind::Drag},
                                                                 {"release", PageInput::Kind::Release}};
    // The order of these tests matters: operator[] on a const json needs the key to exist, and
    // get<std::string>() needs a string.
    if (!body.is_object() || !body.contains("kind") || !body["kind"].is_string() ||
        !kinds.contains(body["kind"].get<std::string>())) {
        error = "\"kind\" is one of press, drag, release";
        return std::nullopt;
    }
    const auto number = [&](const char* key, double& out) {
        if (!body.contains(key) || !body[key].is_number() || !std::isfinite(body[key].get<double>())) {
            error = fmt::format("\"{}\" is a number", key);
            return false;
        }
        out = body[key].get<double>();
        return true;
    };
    double x = 0;
    double y = 0;
    double finger = 0;
    // "finger" may be left out and then stays 0, but if it is present it must be a number.
    if (!number("x", x) || !number("y", y) || (body.contains("finger") && !number("finger", finger))) {
        return std::nullopt;
    }
    // Checked while still a double, before the cast to int could cut it: 2.0 passes as 2, 2.5
    // fails the floor test and 10 fails the range.
    if (finger < 0 || finger > 9 || finger != std::floor(finger)) {
        error = "\"finger\" is a whole number from 0 to 9";
        return std::nullopt;
    }
    return PageInput{kinds.at(body["kind"].get<std::string>()), static_cast<int>(finger),
                     Vec2{static_cast<float>(x), static_cast<float>(y)}};
}

} // namespace

std::optional<std::map<std::string, std::string>> ViewServer::readPage(const std::filesystem::path& pageDir,
                                                                       const std::filesystem::path& threeDir,
                                                                       std::string& error) {
    std::map<std::string, std::string> files;
    // All or nothing: the first file that cannot be opened ends the loop, and the files read so
    // far are discarded.
    for (const PageFile& page : kPageFiles) {
        const std::filesystem::path path = (page.inThree ? threeDir : pageDir) / page.file;
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = path.string() + ": cannot be read" +
                    (page.inThree ? " (three.js is installed by `make deps`)" : "");
            return std::nullopt;
        }
        std::ostringstream text;
        text << in.rdbuf();
        files[page.url] = text.str();
    }
    return files;
}

ViewServer::ViewServer(ViewLink& link, std::map<std::string, std::string> files)
    : link_(link)
    , files_(std::move(files))
    , server_(std::make_unique<httplib::Server>()) {
    // Routes are in place before start can listen. Their handlers capture `this`, so the object
    // must stay where it is.
    route();
}

ViewServer::~ViewServer() {
    stop();
}

void ViewServer::route() {
    // Runs ahead of the route lookup. The target is the request's text still encoded, query
    // included, and the path is its decoded form, so a ".." in a query value is refused as well.
    server_->set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        if (climbsOut(request.target) || climbsOut(request.path)) {
            answer(response, 400, "refused: the path leaves the viewer's files");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    for (const auto& file : files_) {
        const std::string url = file.first;
        // Content is looked up by the captured URL and not by the request's path, so this handler
        // can return just the one file. files_ is not changed after construction, so at() finds
        // it.
        server_->Get(url, [this, url](const httplib::Request&, httplib::Response& response) {
            response.set_content(files_.at(url), contentType(url));
            response.set_header("Cache-Control", "no-store");
        });
    }
    server_->Get("/api/state", [this](const httplib::Request& request, httplib::Response& response) {
        std::size_t from = 0;
        if (request.has_param("from")) {
            const std::string text = request.get_param_value("from");
            // At most nine digits, so std::stoul cannot overflow even where unsigned long has 32
            // bits: 999999999 is below 4294967295. Without "from" the whole transcript is sent.
            if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), ::isdigit)) {
                answer(response, 400, "\"from\" is a line number");
                return;
            }
            from = std::stoul(text);
        }
        response.set_content(link_.state(from), "application/json");
    });
    // A picture a snapshot names, as its RGBA bytes, rows top to bottom; its size in two headers.
    server_->Get("/api/picture", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string id = request.has_param("id") ? request.get_param_value("id") : "";
        const std::shared_ptr<const PagePicture> picture = id.size() <= 64 ? link_.picture(id) : nullptr;
        if (picture == nullptr) {
            answer(response, 404, "no picture of that id");
            return;
        }
        response.set_header("X-Picture-Width", std::to_string(picture->width));
        response.set_header("X-Picture-Height", std::to_string(picture->height));
        // Long caching works because PictureShelf puts the texture's revision into the id: changed
        // pixels are asked for under another id.
        response.set_header("Cache-Control", "max-age=3600, immutable");
        response.set_content(picture->rgba, "application/octet-stream");
    });
    server_->Post("/api/input", [this](const httplib::Request& request, httplib::Response& response) {
        // The last argument turns parse exceptions off; a malformed body becomes a discarded value
        // that readInput rejects.
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        std::string error;
        const std::optional<PageInput> input = readInput(body, error);
        if (!input) {
            answer(response, 400, error);
            return;
        }
        // Full and Held both drop the touch; the separate status codes let the page tell a crowded
        // queue from a playing script.
        switch (link_.pushInput(*input)) {
        case ViewLink::Queued::Yes:
            response.set_content("{}", "application/json");
            break;
        case ViewLink::Queued::Full:
            answer(response, 503, "too many touches waiting for frames");
            break;
        case ViewLink::Queued::Held:
            answer(response, 409, "the recorded script plays: touches are taken once it has ended");
            break;
        }
    });
    server_->Post("/api/control", [this](const httplib::Request& request, httplib::Response& response) {
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object()) {
            answer(response, 400, "the body is a JSON object");
            return;
        }
        // One command is carried out per request, the first that matches in this order: {"pause":
        // true, "speed": 2} only pauses. A value of the wrong type falls through to the next test,
        // and {"step": false} alone ends in the 400.
        if (body.contains("pause") && body["pause"].is_boolean()) {
            link_.setPaused(body["pause"].get<bool>());
        } else if (body.contains("step") && body["step"] == true) {
            link_.step();
        } else if (body.contains("speed") && body["speed"].is_number() &&
                   std::isfinite(body["speed"].get<double>())) {
            // A finite speed out of range is not an error here: 100 is answered as a success and
            // the link clamps it to 16.
            link_.setSpeed(body["speed"].get<double>());
        } else if (body.contains("quit") && body["quit"] == true) {
            link_.quit();
        } else {
            answer(response, 400,
                   "one of {\"pause\": bool}, {\"step\": true}, {\"speed\": X}, {\"quit\": true}");
            return;
        }
        response.set_content("{}", "application/json");
    });
}

std::optional<int> ViewServer::start(int port) {
    int bound = port;
    // bind_to_any_port returns the port it chose, or a negative value on failure, whereas
    // bind_to_port returns only a bool. Both outcomes are brought together in `bound`.
    if (port == 0) {
        bound = server_->bind_to_any_port("127.0.0.1");
    } else if (!server_->bind_to_port("127.0.0.1", port)) {
        bound = -1;
    }
    if (bound <= 0) {
        return std::nullopt;
    }
    // Binding is already done, so a port in use is reported by the return value and not lost
    // inside the thread. Call stop before starting again: assigning over a joinable std::thread
    // terminates the program.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    return bound;
}

void ViewServer::stop() {
    // Not joinable means never started or already stopped, so repeated calls do nothing. The
    // server has to be stopped before the join, since the thread ends only when listen_after_bind
    // returns.
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

} // namespace furrow
