// What `furrow view` adds to a frame with a page attached: the frame's snapshot published, and a
// page polling the state over loopback HTTP as fast as it can, against the same frames without
// the viewer. The touch-driving sandbox is played with Gas held, so the world moves every frame.
#include "Figures.h"

#include "ViewLink.h"
#include "ViewServer.h"
#include "ViewerFrame.h"

#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"

#include <httplib.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace furrow;

struct Level {
    PreferenceStore::SharedScope prefs{PreferenceStore::inMemory()};
    Engine engine;

    Level() {
        std::vector<std::string> problems;
        if (!engine.service<SceneManager>().loadNow("data/scenes/sandbox/touch_driving.json", problems)) {
            throw std::runtime_error("the bench scene does not load");
        }
        engine.runFrames(5);
        engine.service<InputService>().SetAxis("Vertical", 1);
    }
};

void BM_Frame(benchmark::State& state) {
    Level level;
    for (auto _ : state) {
        level.engine.runFrame();
    }
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

void BM_FrameWithPage(benchmark::State& state) {
    Level level;
    ViewLink link(1);
    std::string error;
    auto page = ViewServer::readPage("viewer/page", "viewer/node_modules/three/build", error);
    if (!page) {
        state.SkipWithError(error.c_str());
        return;
    }
    ViewServer server(link, *page);
    const auto port = server.start(0);
    if (!port) {
        state.SkipWithError("cannot listen on loopback");
        return;
    }
    level.engine.service<ViewerFrame>().attach(link, nullptr, "", false);
    std::atomic<bool> done{false};
    std::thread poller([&] {
        httplib::Client client("127.0.0.1", *port);
        while (!done) {
            (void)client.Get("/api/state?from=1000000");
        }
    });
    for (auto _ : state) {
        level.engine.runFrame();
    }
    done = true;
    poller.join();
    server.stop();
}
BENCHMARK(BM_FrameWithPage)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return furrow::bench::runFigures(
        argc, argv,
        {
            // A frame at 60 frames a second lasts 16,667 us: the viewer may take a small share of it.
            {"view-frame-with-page", "BM_FrameWithPage", "", "us", "<= 1000"},
            {"view-frame-without-page", "BM_Frame", "", "us", ""},
        });
}
