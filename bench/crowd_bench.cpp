// A crowd at constant density, at four sizes N: N/4 copies of the citizens street (four walkers
// and a bystander each), N/4 kinematic cars with box colliders (half circling on a car controller,
// half looping a waypoint path), 10 N still boxes in rows under a row parent, and N/4 still
// triggers on the cars' ways. Each size plays 60 simulated seconds at 60 frames a second; half-way
// one trigger is switched off and, a frame later, on again. Per size: the median, 99th percentile
// and worst frame (the first second, which starts every component, left out), the load (building
// the scene from its file) and the teardown (removing every object), in processor time.

#include "Figures.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace furrow;
using nlohmann::json;

constexpr double kCell = 40; // metres between the centres of two street copies

double processorMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

json vec(double x, double y, double z) {
    return json::array({x, y, z});
}

/// The citizens street, its path named apart from the other copies'.
json street(int copy, double x, double z) {
    const std::string path = "Path" + std::to_string(copy);
    // Legs of different durations from street to street, so the walkers are not all in step.
    const json walker = {
        {"class", "CitizenMovement"}, {"b", vec(4, 0, 0)}, {"deltaTime", 4 + (copy % 17) * 0.13}};
    return {
        {"name", "Street" + std::to_string(copy)},
        {"position", vec(x, 0, z)},
        {"children",
         json::array({
             {{"name", "Walker"},
              {"components", json::array({{{"class", "Animator"}},
                                          {{"class", "CitizenAnimControl"}, {"animationState", "walking"}},
                                          walker})}},
             {{"name", "Walker2"},
              {"position", vec(0, 0, 3)},
              {"components", json::array({{{"class", "Animator"}},
                                          {{"class", "CitizenAnimControl"}, {"animationState", "walking"}},
                                          walker})}},
             {{"name", "Smoker"},
              {"position", vec(6, 0, 6)},
              {"components",
               json::array({{{"class", "Animator"}},
                            {{"class", "CitizenAnimControl"}, {"animationState", "idleSmoking"}}})}},
             {{"name", "Path"},
              {"components",
               json::array({{{"class", "WaypointPath"},
                             {"pathName", path},
                             {"points", json::array({vec(0, 0, 10), vec(4, 0, 10), vec(8, 0, 10)})}}})}},
             {{"name", "Stroller"},
              {"components",
               json::array({{{"class", "WaypointFollower"}, {"pathName", path}, {"speed", 2}, {"loop", true}},
                            {{"class", "Animator"}}})}},
             {{"name", "Walker3"},
              {"position", vec(2, 0, 6)},
              {"components", json::array({{{"class", "Animator"}},
                                          {{"class", "CitizenAnimControl"}, {"animationState", "walking"}},
                                          walker})}},
         })}};
}

json car(int copy, double x, double z) {
    json components = json::array({{{"class", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                                   {{"class", "BoxCollider"}, {"size", vec(2, 1.5, 4)}}});
    json object = {{"name", "Car" + std::to_string(copy)}, {"position", vec(x + 20, 0.75, z + 20)}};
    if (copy % 2 == 0) {
        components.push_back(
            {{"class", "CarController"}, {"maxspeed", 30}, {"throttleInput", 0.6}, {"steerInput", 1}});
    } else {
        const std::string loop = "Loop" + std::to_string(copy);
        components.push_back(
            {{"class", "WaypointFollower"}, {"pathName", loop}, {"speed", 8}, {"loop", true}});
        object["children"] = json::array(
            {{{"name", "Way"},
              {"components",
               json::array({{{"class", "WaypointPath"},
                             {"pathName", loop},
                             {"points", json::array({vec(x + 14, 0.75, z + 14), vec(x + 26, 0.75, z + 14),
                                                     vec(x + 26, 0.75, z + 26), vec(x + 14, 0.75, z + 26),
                                                     vec(x + 14, 0.75, z + 14)})}}})}}});
    }
    object["components"] = components;
    return object;
}

json sceneOf(int n) {
    const int copies = std::max(1, n / 4);
    const int side = static_cast<int>(std::ceil(std::sqrt(copies)));
    json objects = json::array();
    for (int copy = 0; copy < copies; ++copy) {
        const double x = (copy % side) * kCell;
        const double z = (copy / side) * kCell;
        objects.push_back(street(copy, x, z));
        objects.push_back(car(copy, x, z));
        json boxes = json::array();
        for (int b = 0; b < 40; ++b) { // 10 N boxes in all
            boxes.push_back(
                {{"name", "Box" + std::to_string(b)},
                 {"position", vec(b * 1.0, 0.5, 0)},
                 {"components", json::array({{{"class", "BoxCollider"}, {"size", vec(0.8, 1, 0.8)}}})}});
        }
        objects.push_back(
            {{"name", "Row" + std::to_string(copy)}, {"position", vec(x, 0, z + 30)}, {"children", boxes}});
        objects.push_back(
            {{"name", "Gate" + std::to_string(copy)},
             {"position", vec(x + 26, 1, z + 20)},
             {"components",
              json::array({{{"class", "BoxCollider"}, {"isTrigger", true}, {"size", vec(3, 2, 3)}}})}});
    }
    return {{"scene", "crowd"}, {"objects", objects}};
}

struct Result {
    std::vector<double> frames; // by frame, the first second left out
    double median = 0;
    double p99 = 0;
    double worst = 0;
    double load = 0;
    double teardown = 0;
};

bool play(int n, Result& result) {
    Engine engine(EngineSettings{60});
    SceneLoader loader(engine, {});
    std::vector<std::string> problems;
    const SceneFile file("crowd.json", sceneOf(n));
    BuiltScene built;
    const double loadStart = processorMs();
    if (!loader.build(file, built, problems)) {
        for (const std::string& problem : problems) {
            std::cerr << "crowd scene: " << problem << '\n';
        }
        return false;
    }
    result.load = processorMs() - loadStart;
    GameObject* gate = engine.Find("Gate0");
    std::vector<double> frames;
    constexpr int kFrames = 60 * 60;
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame == kFrames / 2) {
            gate->GetComponent<BoxCollider>()->setEnabled(false);
        } else if (frame == kFrames / 2 + 1) {
            gate->GetComponent<BoxCollider>()->setEnabled(true);
        }
        const double start = processorMs();
        engine.runFrame();
        if (frame >= 60) {
            frames.push_back(processorMs() - start);
        }
    }
    const double teardownStart = processorMs();
    for (GameObject* root : engine.roots()) {
        engine.Destroy(root);
    }
    engine.runFrame();
    result.teardown = processorMs() - teardownStart;
    result.frames = frames;
    std::sort(frames.begin(), frames.end());
    result.median = frames[frames.size() / 2];
    result.p99 = frames[frames.size() * 99 / 100];
    return true;
}

/// Three plays; each figure from the median play. The plays are the same frame for frame, so a
/// frame's own cost is its least time of the three (an interrupt of the machine lands on one play
/// only, a hitch of the game on all three); the worst frame is the worst of those.
bool playThrice(int n, Result& result) {
    std::vector<Result> plays(3);
    for (Result& play : plays) {
        if (!::play(n, play)) {
            return false;
        }
    }
    const auto middle = [&](auto member) {
        std::vector<double> values;
        for (const Result& play : plays) {
            values.push_back(play.*member);
        }
        std::sort(values.begin(), values.end());
        return values[1];
    };
    result.median = middle(&Result::median);
    result.p99 = middle(&Result::p99);
    result.load = middle(&Result::load);
    result.teardown = middle(&Result::teardown);
    for (std::size_t frame = 0; frame < plays[0].frames.size(); ++frame) {
        result.worst = std::max(
            result.worst, std::min({plays[0].frames[frame], plays[1].frames[frame], plays[2].frames[frame]}));
    }
    return true;
}

} // namespace

int main() {
    double median1600 = 0;
    for (const int n : {100, 400, 1600, 6400}) {
        Result result;
        if (!playThrice(n, result)) {
            return 1;
        }
        const std::string at = "crowd-" + std::to_string(n);
        const std::string medianTarget = n == 1600 ? "<= 0.5" : n == 6400 ? "<= 2" : "";
        furrow::bench::printFigure(at + "-frame-median", result.median, "ms", medianTarget);
        furrow::bench::printFigure(at + "-frame-p99", result.p99, "ms", "");
        furrow::bench::printFigure(at + "-worst-frame-vs-median", result.worst / result.median, "ratio",
                                   "<= 3");
        furrow::bench::printFigure(at + "-load", result.load, "ms", "");
        furrow::bench::printFigure(at + "-teardown", result.teardown, "ms", n == 6400 ? "< 50" : "");
        if (n == 1600) {
            median1600 = result.median;
        } else if (n == 6400) {
            furrow::bench::printFigure("crowd-growth-1600-to-6400", result.median / median1600, "ratio",
                                       "<= 4.4");
        }
    }
    return 0;
}
