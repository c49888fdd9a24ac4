/*
 * Joins a running engine to a ViewLink: what each frame shows and traces goes out, and the page's
 * touches come back as input-service calls and, when recording, as script lines. endFrame
 * publishes first, then waits if paced, and takes a touch itself only while a script runs;
 * otherwise the caller takes one between frames with takeInput, which needs attach to have set the
 * link. The recording methods share two counters: frames_ minus scriptFrames_ is what the next
 * `frames N` line has to account for.
 */
#include "ViewerFrame.h"

#include "Transcript.h"
#include "ViewSnapshot.h"

#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/ui/UiService.h"

#include <fmt/format.h>

#include <thread>

namespace furrow {

namespace {

/// Further behind real time than this, the viewer stops catching up (a pause, a slow frame).
constexpr std::chrono::milliseconds kMaxLag{250};

std::string_view keyword(PageInput::Kind kind) {
    switch (kind) {
    case PageInput::Kind::Press:
        return "press";
    case PageInput::Kind::Drag:
        return "drag";
    case PageInput::Kind::Release:
        return "release";
    }
    return "press";
}

} // namespace

void ViewerFrame::Lines::record(const TraceEvent& event) {
    if (auto line = Transcript::describe(event)) {
        pending.push_back(std::move(*line));
    }
}

ViewerFrame::ViewerFrame(Engine& engine)
    : Service(engine) {}

ViewerFrame::~ViewerFrame() {
    // Only attach adds the sink, so it is removed only if a link was set; the logger must not keep
    // a pointer to lines_ once this object is gone.
    if (link_ != nullptr) {
        engine().logger().removeTraceSink(&lines_);
    }
}

void ViewerFrame::attach(ViewLink& link, std::ostream* record, const std::string& recordStart, bool paced) {
    link_ = &link;
    record_ = record;
    paced_ = paced;
    engine().logger().addTraceSink(&lines_);
    if (record_ != nullptr) {
        *record_ << recordStart;
    }
    due_ = std::chrono::steady_clock::now();
}

void ViewerFrame::setScriptRunning(bool running) {
    scriptRunning_ = running;
    if (record_ != nullptr) {
        link_->holdInput(running);
        if (!running) {
            scriptFrames_ = frames_; // the script's own steps ran these
        }
    }
}

void ViewerFrame::stopRecording(const std::string& why) {
    if (record_ != nullptr) {
        *record_ << "# " << why << '\n';
        record_->flush();
        record_ = nullptr;
    }
}

void ViewerFrame::finishRecording() {
    // With 130 frames run and 101 accounted for, this writes `frames 29`; moving the count up then
    // keeps a second call from writing them again.
    if (record_ != nullptr && frames_ > scriptFrames_) {
        *record_ << "frames " << frames_ - scriptFrames_ << '\n';
        scriptFrames_ = frames_;
    }
    if (record_ != nullptr) {
        record_->flush();
    }
}

void ViewerFrame::endFrame() {
    if (link_ == nullptr) {
        return;
    }
    ++frames_;
    // The snapshot is built before takeNew and takeDropped are called, since naming a picture in
    // it is what puts that picture on the shelf.
    std::string snapshot = frameSnapshot(engine(), frames_, pictures_);
    link_->publish(std::move(snapshot), std::move(lines_.pending), pictures_.takeNew(),
                   pictures_.takeDropped());
    lines_.pending.clear();
    if (paced_) {
        pace();
    }
    if (scriptRunning_) {
        takeInput();
    }
}

void ViewerFrame::takeInput() {
    if (auto input = link_->popInput()) {
        apply(*input);
    }
}

void ViewerFrame::pace() {
    if (link_->paused()) {
        link_->waitUntilRunnable();
        // Restarting the schedule here keeps the paused time from being caught up afterwards.
        due_ = std::chrono::steady_clock::now();
        return;
    }
    const double frameSeconds = ticksToSeconds(engine().clock().frameTicks()) / link_->speed();
    due_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(frameSeconds));
    const auto now = std::chrono::steady_clock::now();
    // A frame 100 ms late does not sleep and leaves due_ as it is, so the next ones run without
    // waiting until the lag is made up.
    if (due_ > now) {
        std::this_thread::sleep_until(due_);
    } else if (now - due_ > kMaxLag) {
        due_ = now;
    }
}

void ViewerFrame::apply(const PageInput& input) {
    bool& down = fingersDown_[input.finger];
    const bool pressing = input.kind == PageInput::Kind::Press;
    // A touch that does not follow on the finger's last one, or lands off the screen, is dropped:
    // a page that lost a release must not wedge the finger.
    if (pressing == down || !engine().service<UiService>().screenRect().contains(input.point)) {
        return;
    }
    const std::string finger = input.finger == 0 ? "" : fmt::format(" (finger {})", input.finger);
    engine().trace(
        "touch", fmt::format("{}{} at {:g} {:g}", keyword(input.kind), finger, input.point.x, input.point.y));
    InputService& touches = engine().service<InputService>();
    switch (input.kind) {
    case PageInput::Kind::Press:
        touches.beginTouch(input.finger, input.point);
        break;
    case PageInput::Kind::Drag:
        touches.moveTouch(input.finger, input.point);
        break;
    case PageInput::Kind::Release:
        touches.endTouch(input.finger, input.point);
        break;
    }
    down = pressing || input.kind == PageInput::Kind::Drag;
    if (record_ != nullptr) {
        // A touch at frame 10 with 4 accounted for writes `frames 6` and sets the count to 11; a
        // touch after frame 11 then needs no such line, and one after frame 15 writes `frames 4`.
        if (frames_ > scriptFrames_) {
            *record_ << "frames " << frames_ - scriptFrames_ << '\n';
        }
        *record_ << fmt::format("{} {:g} {:g}{}\n", keyword(input.kind), input.point.x, input.point.y,
                                input.finger == 0 ? "" : fmt::format(" finger {}", input.finger));
        // The step runs the next frame itself.
        scriptFrames_ = frames_ + 1;
    }
}

} // namespace furrow
