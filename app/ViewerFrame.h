#pragma once
// The engine's side of `furrow view`, as a service whose end-of-frame phase, on the engine's own
// thread: publishes the frame's snapshot and new transcript lines to the page, keeps the game at
// real time (times the speed) and holds it while paused. One of the page's touches a frame is then
// given to the input service for the next frame, as a scenario step would (traced as one, "press
// at X Y"): between frames, by the loop that runs them (takeInput), or, while a script runs the
// frames, at the end of each. One touch a frame makes each the exact counterpart of one scenario
// step, so a recording of them (`frames N` between) replays to the same trace under `furrow run`.

#include "ViewLink.h"

#include "platform/core/Log.h"
#include "platform/core/Service.h"

#include <chrono>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace furrow {

class ViewerFrame final : public Service {
public:
    explicit ViewerFrame(Engine& engine);
    ~ViewerFrame() override;

    /// Starts serving `link`; with `record`, the page's touches are written there as a script
    /// that starts with `recordStart` (the scene line, or the script that plays first).
    /// `paced` false runs frames as fast as they come (benchmarks).
    void attach(ViewLink& link, std::ostream* record, const std::string& recordStart, bool paced = true);
    /// Gives the page's next touch to the input service (between frames, while no script runs).
    void takeInput();
    /// While a script runs the frames, touches are taken at the end of each; while it runs under
    /// a recording, which holds the script itself, the page's touches are refused, and the
    /// recording counts frames from its end.
    void setScriptRunning(bool running);
    /// Ends the recording early with a comment saying why (the script it starts with failed).
    void stopRecording(const std::string& why);
    /// Ends the recording with the frames run since the last touch.
    void finishRecording();
    [[nodiscard]] long framesRun() const noexcept { return frames_; }

    void endFrame() override;

private:
    class Lines final : public TraceSink {
    public:
        void record(const TraceEvent& event) override;
        std::vector<std::string> pending;
    };

    void pace();
    void apply(const PageInput& input);

    ViewLink* link_ = nullptr;
    std::ostream* record_ = nullptr;
    bool paced_ = true;
    bool scriptRunning_ = false;
    long frames_ = 0;
    long scriptFrames_ = 0; // frames the recording accounts for so far
    std::map<int, bool> fingersDown_;
    Lines lines_;
    PictureShelf pictures_;
    std::chrono::steady_clock::time_point due_;
};

} // namespace furrow
