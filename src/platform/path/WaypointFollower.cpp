#include "platform/path/WaypointFollower.h"

#include "platform/core/Engine.h"
#include "platform/path/PathTable.h"

#include <cmath>

namespace furrow {

FURROW_REGISTER(WaypointFollower)

void WaypointFollower::ChangeSpeed(float value) {
    if (std::isnan(value)) {
        engine().error("WaypointFollower on {}: speed is not a number; kept {}", gameObject().path(), speed);
        return;
    }
    speed = value;
}

void WaypointFollower::SetPath(std::string name) {
    if (begin(name)) {
        pathName = std::move(name);
    }
}

void WaypointFollower::Stop() {
    moving_ = false;
}

void WaypointFollower::Start() {
    started_ = true;
    if (!moving_ && !pathName.empty()) {
        begin(pathName);
    }
}

void WaypointFollower::OnEnable() {
    // The first start waits for Start, so that the scene's paths are all listed by then.
    if (started_ && !moving_ && !pathName.empty()) {
        begin(pathName);
    }
}

bool WaypointFollower::begin(const std::string& name) {
    const std::vector<Vec3>* path = engine().service<PathTable>().find(name);
    if (path == nullptr || path->empty()) {
        engine().error("WaypointFollower on {}: no path named \"{}\" with points", gameObject().path(), name);
        return false;
    }
    points_.assign(path->begin(), path->end());
    currentPath_ = name;
    ++pathGeneration_;
    moving_ = true;
    currentPoint_ = -1;
    if (moveToPath) {
        beginSegment(transform().position(), 0);
    } else {
        place(points_[0]);
        arrive(0);
    }
    return true;
}

void WaypointFollower::beginSegment(Vec3 from, int toIndex) {
    from_ = from;
    toIndex_ = toIndex;
    segmentLength_ = glm::length(glm::dvec3(points_[toIndex]) - glm::dvec3(from));
    progress_ = 0;
    if (orientToPath && segmentLength_ > 1e-6) {
        transform().LookAt(points_[toIndex]);
    }
}

void WaypointFollower::place(Vec3 position) {
    transform().setPosition(position);
}

void WaypointFollower::arrive(int index) {
    currentPoint_ = index;
    const int count = static_cast<int>(points_.size());
    if (index + 1 < count) {
        beginSegment(points_[index], index + 1);
    } else if (loop && count > 1) {
        beginSegment(points_[index], 0);
    } else {
        moving_ = false;
    }
    const std::uint64_t generation = pathGeneration_;
    GameObject& self = gameObject();
    // By index: the list holds run-time listeners, which a copy would not carry.
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].waypoint != index) {
            continue;
        }
        const std::string message = events[i].message;
        events[i].onReached.Invoke();
        if (!message.empty() && !self.isDestroyed()) {
            self.SendMessage(message, MessageArg::of(index));
        }
        if (generation != pathGeneration_) {
            return; // an event switched the path
        }
    }
    arrived.invoke(index);
}

void WaypointFollower::Update() {
    if (!moving_ || speed <= 0) {
        return;
    }
    double budget = static_cast<double>(speed) * ticksToSeconds(engine().clock().deltaTicks());
    int emptyArrivals = 0;
    while (moving_ && budget > 0 && speed > 0 && isActiveAndEnabled()) {
        const double remaining = segmentLength_ - progress_;
        // The tolerance absorbs rounding in the sum of frame distances, so a waypoint is reached
        // in the frame its arrival time falls in.
        if (budget + 1e-9 * std::max(1.0, segmentLength_) < remaining) {
            progress_ += budget;
            const double t = progress_ / segmentLength_;
            place(Vec3(glm::mix(glm::dvec3(from_), glm::dvec3(points_[toIndex_]), t)));
            return;
        }
        budget -= std::max(0.0, remaining);
        emptyArrivals = segmentLength_ > 1e-6 ? 0 : emptyArrivals + 1;
        if (emptyArrivals > static_cast<int>(points_.size())) {
            return; // a loop of one point: nowhere to go
        }
        const std::uint64_t generation = pathGeneration_;
        place(points_[toIndex_]);
        arrive(toIndex_);
        if (generation != pathGeneration_) {
            return; // switched paths; the new one starts next frame
        }
    }
}

} // namespace furrow
