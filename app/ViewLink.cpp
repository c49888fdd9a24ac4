/*
 * Passes data both ways between the server threads and the engine's frame, taking the mutex for
 * every access after construction. Touches enter through pushInput and leave in arrival order
 * through popInput, while snapshots enter through publish and leave as JSON text through state.
 * Pausing, stepping and quitting change the fields that waitUntilRunnable sleeps on, so those
 * setters notify the condition variable once the lock is released.
 */
#include "ViewLink.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace furrow {

ViewLink::ViewLink(double speed)
    : speed_(std::clamp(speed, kMinSpeed, kMaxSpeed)) {}

ViewLink::Queued ViewLink::pushInput(const PageInput& input) {
    std::lock_guard lock(mutex_);
    // The hold is tested before the size, so a full queue still answers Held. Touches queued
    // before the hold stay there for popInput.
    if (inputHeld_) {
        return Queued::Held;
    }
    if (input_.size() >= kMaxQueuedInput) {
        return Queued::Full;
    }
    input_.push_back(input);
    return Queued::Yes;
}

void ViewLink::holdInput(bool held) {
    std::lock_guard lock(mutex_);
    inputHeld_ = held;
}

void ViewLink::setPaused(bool paused) {
    {
        std::lock_guard lock(mutex_);
        paused_ = paused;
        // Steps not yet taken are dropped on either change, so a new pause starts with none left
        // over.
        stepsDue_ = 0;
    }
    wake_.notify_all();
}

void ViewLink::step() {
    {
        std::lock_guard lock(mutex_);
        // Steps add up while paused: three calls let three frames run. While running, a step
        // counts for nothing.
        if (paused_) {
            ++stepsDue_;
        }
    }
    wake_.notify_all();
}

void ViewLink::setSpeed(double speed) {
    std::lock_guard lock(mutex_);
    speed_ = std::clamp(speed, kMinSpeed, kMaxSpeed);
}

void ViewLink::quit() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
}

std::string ViewLink::state(std::size_t transcriptFrom) const {
    std::lock_guard lock(mutex_);
    nlohmann::json lines = nlohmann::json::array();
    for (std::size_t i = std::min(transcriptFrom, transcript_.size()); i < transcript_.size(); ++i) {
        lines.push_back(transcript_[i]);
    }
    nlohmann::json head = {{"paused", paused_},
                           {"inputHeld", inputHeld_},
                           {"speed", speed_},
                           {"transcriptFrom", transcriptFrom},
                           {"transcriptLength", transcript_.size()},
                           {"transcript", std::move(lines)}};
    // The frame's snapshot is spliced in as the JSON text it already is.
    std::string text = head.dump();
    // Takes off the closing brace so that the snapshot can follow as one more member; before the
    // first publish the text ends in ,"frame":null}. It is not parsed here, so snapshot_ must hold
    // complete JSON.
    text.pop_back();
    return text + ",\"frame\":" + snapshot_ + "}";
}

std::optional<PageInput> ViewLink::popInput() {
    std::lock_guard lock(mutex_);
    if (input_.empty()) {
        return std::nullopt;
    }
    PageInput input = input_.front();
    input_.pop_front();
    return input;
}

std::shared_ptr<const PagePicture> ViewLink::picture(const std::string& id) const {
    std::lock_guard lock(mutex_);
    const auto found = pictures_.find(id);
    // The shared pointer keeps the picture alive for the caller even if publish erases it from the
    // map meanwhile.
    return found != pictures_.end() ? found->second : nullptr;
}

void ViewLink::publish(std::string snapshot, std::vector<std::string> transcriptLines,
                       std::vector<std::shared_ptr<const PagePicture>> newPictures,
                       const std::vector<std::string>& droppedPictures) {
    std::lock_guard lock(mutex_);
    for (std::shared_ptr<const PagePicture>& picture : newPictures) {
        const std::string id = picture->id;
        pictures_[id] = std::move(picture);
    }
    for (const std::string& id : droppedPictures) {
        pictures_.erase(id);
    }
    snapshot_ = std::move(snapshot);
    for (std::string& line : transcriptLines) {
        transcript_.push_back(std::move(line));
    }
}

void ViewLink::waitUntilRunnable() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return quit_ || !paused_ || stepsDue_ > 0; });
    if (paused_ && stepsDue_ > 0) {
        --stepsDue_;
    }
}

double ViewLink::speed() const {
    std::lock_guard lock(mutex_);
    return speed_;
}

bool ViewLink::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

bool ViewLink::quitting() const {
    std::lock_guard lock(mutex_);
    return quit_;
}

} // namespace furrow
