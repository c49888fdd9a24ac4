// Engine core: frame dispatch, messages by name, routines and delayed calls, steady-state allocation
// and allocation per awaited event.
#include "Allocations.h"
#include "Figures.h"

#include "platform/core/Declare.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"

#include <boost/context/fiber.hpp>

#include <functional>
#include <string>
#include <unordered_map>

namespace furrow::bench {

// Both sides of the dispatch and routine comparisons use this one count, so their ratios compare
// equal amounts of work.
constexpr int kCount = 10000;

// ClobberMemory is a compiler barrier: the body costs next to nothing, yet the compiler cannot
// treat the call as having no effect.
class EmptyUpdate : public Behaviour {
    FURROW_CLASS(EmptyUpdate, Behaviour)
    void Update() override { benchmark::ClobberMemory(); }
};
FURROW_REGISTER(EmptyUpdate)

class Hooked : public Behaviour {
    FURROW_CLASS(Hooked, Behaviour)
    int hits = 0;
    void OnHook() { ++hits; }
    static void declare(ClassBuilder<Hooked>& c) { c.methods<&Hooked::OnHook>(); }
};
FURROW_REGISTER(Hooked)

class Waiter : public Behaviour {
    FURROW_CLASS(Waiter, Behaviour)
    int calls = 0;
    void Tick() { ++calls; }
    // Never finishes, so a started routine gives one resume in each frame for as long as the
    // engine runs.
    Routine Loop() {
        for (;;) {
            co_await NextFrame{};
        }
    }
    static void declare(ClassBuilder<Waiter>& c) { c.methods<&Waiter::Tick>(); }
};
FURROW_REGISTER(Waiter)

void frameDispatch(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < kCount; ++i) {
        engine.CreateGameObject("o")->AddComponent<EmptyUpdate>();
    }
    // One frame runs untimed, so first-frame work on the new components stays out of the
    // measurement.
    engine.runFrame();
    for (auto _ : state) {
        engine.runFrame();
    }
}
BENCHMARK(frameDispatch);

// The limit is a loop of true virtual calls: bench/CMakeLists.txt keeps GCC from guessing the one
// override it can see in this file and inlining it, which no engine dispatching unknown components can do.
void plainVirtualLoop(benchmark::State& state) {
    Engine engine;
    std::vector<Behaviour*> components;
    for (int i = 0; i < kCount; ++i) {
        components.push_back(engine.CreateGameObject("o")->AddComponent<EmptyUpdate>());
    }
    // No engine frame runs here; the time is that of 10,000 calls through base pointers and
    // nothing else.
    for (auto _ : state) {
        for (Behaviour* component : components) {
            component->Update();
        }
    }
}
BENCHMARK(plainVirtualLoop);

/// A leaf three levels below the root; every level carries two components, the root the receiver.
struct Chain {
    Engine engine;
    GameObject* leaf = nullptr;
    Chain() {
        GameObject* root = engine.CreateGameObject("root");
        root->AddComponent<Hooked>();
        Transform* parent = &root->transform();
        // Each pass hangs a new object under the last, so parent ends at the leaf's transform. A
        // message from there passes three objects whose added components do not declare OnHook
        // before it reaches Hooked on the root.
        for (int level = 0; level < 3; ++level) {
            GameObject* next = engine.CreateGameObject("level", parent);
            next->AddComponent<EmptyUpdate>();
            next->AddComponent<Waiter>();
            parent = &next->transform();
        }
        leaf = &parent->gameObject();
    }
};

// Stays -1 until messageUpwards has run, so a run without that benchmark cannot meet the `== 0`
// target by accident.
long messageAllocations = -1;

void messageUpwards(benchmark::State& state) {
    Chain chain;
    const long before = allocationCount();
    long sent = 0;
    for (auto _ : state) {
        chain.leaf->SendMessageUpwards("OnHook", MessageArg::of(chain.leaf));
        ++sent;
    }
    // The count starts after the chain is built, so only sends are charged. The division is
    // whole-number: 3 allocations over 1,000 sends give 0, while one allocation in every send
    // gives 1.
    messageAllocations = sent > 0 ? (allocationCount() - before) / sent : -1;
}
BENCHMARK(messageUpwards);

void messageUpwardsNaive(benchmark::State& state) {
    // The naive form: each component keeps a map from method name to a bound function.
    Chain chain;
    std::unordered_map<const Component*, std::unordered_map<std::string, std::function<void(GameObject*)>>>
        tables;
    for (const auto& object : chain.engine.objects()) {
        for (const auto& component : object->components()) {
            auto& table = tables[component.get()];
            if (auto* hooked = dynamic_cast<Hooked*>(component.get())) {
                table["OnHook"] = [hooked](GameObject*) { hooked->OnHook(); };
            }
            // Gives every component a table with at least one entry, so a miss on the way up is a
            // lookup in a filled map.
            table["Unrelated"] = [](GameObject*) {};
        }
    }
    for (auto _ : state) {
        for (GameObject* object = chain.leaf; object != nullptr; object = object->parent()) {
            for (const auto& component : object->components()) {
                // Every component got its table above, so this finds an existing one and does not
                // insert during the timed loop.
                auto& table = tables[component.get()];
                const auto it = table.find(std::string("OnHook"));
                if (it != table.end()) {
                    it->second(chain.leaf);
                }
            }
        }
    }
}
BENCHMARK(messageUpwardsNaive);

void routinesResume(benchmark::State& state) {
    Engine engine;
    std::vector<Waiter*> waiters;
    for (int i = 0; i < kCount; ++i) {
        auto* waiter = engine.CreateGameObject("w")->AddComponent<Waiter>();
        waiter->StartCoroutine(waiter->Loop());
    }
    // Takes the routines past their start untimed, so that the timed frames measure resuming them.
    engine.runFrame();
    for (auto _ : state) {
        engine.runFrame();
    }
}
BENCHMARK(routinesResume);

void boostContextSwitches(benchmark::State& state) {
    namespace ctx = boost::context;
    std::vector<ctx::fiber> fibers;
    fibers.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        fibers.emplace_back([](ctx::fiber&& caller) {
            for (;;) {
                // Resuming uses up the fiber object and returns a new handle to the other side,
                // which has to be stored before the next switch. The loop outside does the same,
                // so one step there is a switch in and a switch back.
                caller = std::move(caller).resume();
            }
            // Not reached, but it gives the lambda the fiber return type that the library
            // requires; with the endless loop alone the type would be deduced as void.
            return std::move(caller);
        });
    }
    for (auto _ : state) {
        for (ctx::fiber& fiber : fibers) {
            fiber = std::move(fiber).resume();
        }
    }
    // The fibers loop for ever; unwinding them is not what is measured.
    for (ctx::fiber& fiber : fibers) {
        fiber = {};
    }
}
BENCHMARK(boostContextSwitches);

void delayedCalls(benchmark::State& state) {
    Engine engine;
    std::vector<Waiter*> waiters;
    for (int i = 0; i < kCount; ++i) {
        waiters.push_back(engine.CreateGameObject("w")->AddComponent<Waiter>());
    }
    engine.runFrame();
    // Each timed pass holds both halves of the work: 10,000 calls scheduled by name, then the
    // frame that follows.
    for (auto _ : state) {
        for (Waiter* waiter : waiters) {
            waiter->Invoke("Tick", 0);
        }
        engine.runFrame();
    }
    state.counters["items"] = kCount;
}
BENCHMARK(delayedCalls);

/// Allocations while 1,000 routines each await an event 100 times (after one warm-up round).
long awaitedEventAllocations() {
    Engine engine;
    Event<> bell;
    int heard = 0;
    // The event and the counter are reference parameters, which the coroutine keeps in its own
    // frame; captures would live in the lambda object instead. Both variables must outlast the
    // rounds below.
    auto listen = [](Event<>& event, int& count) -> Routine {
        for (;;) {
            co_await event;
            ++count;
        }
    };
    for (int i = 0; i < 1000; ++i) {
        auto* waiter = engine.CreateGameObject("w")->AddComponent<Waiter>();
        waiter->StartCoroutine(listen(bell, heard));
    }
    bell.invoke();
    const long before = allocationCount();
    for (int round = 0; round < 100; ++round) {
        bell.invoke();
    }
    const long allocated = allocationCount() - before;
    // One warm-up and 100 counted rounds over 1,000 routines make 101,000 wake-ups. With any other
    // total some routine missed a round or woke too often, so the allocation figure means nothing
    // and -1 misses the `== 0` target.
    return heard == 101 * 1000 ? allocated : -1;
}

// Gives each of 1,000 objects an update, a routine and a repeating call, and lets ten frames pass
// before counting. The result is the total over 100 frames, not an average, so a single allocation
// shows as 1.
long steadyFrameAllocations() {
    Engine engine;
    for (int i = 0; i < 1000; ++i) {
        GameObject* object = engine.CreateGameObject("o");
        object->AddComponent<EmptyUpdate>();
        auto* waiter = object->AddComponent<Waiter>();
        waiter->StartCoroutine(waiter->Loop());
        waiter->InvokeRepeating("Tick", 0.1f, 0.1f);
    }
    engine.runFrames(10);
    const long before = allocationCount();
    engine.runFrames(100);
    return allocationCount() - before;
}

} // namespace furrow::bench

int main(int argc, char** argv) {
    using furrow::bench::Figure;
    // The names must match the registered functions. A ratio sets the first benchmark against the
    // second: if the plain loop took 50 µs, `<= 1.2` would allow frame dispatch 60 µs. The delayed
    // calls have no partner and no target.
    return furrow::bench::runFigures(
        argc, argv,
        {
            Figure{"frame-dispatch-vs-virtual-loop", "frameDispatch", "plainVirtualLoop", "ratio", "<= 1.2"},
            Figure{"message-upwards-vs-string-map", "messageUpwards", "messageUpwardsNaive", "ratio",
                   "<= 0.3"},
            Figure{"routine-resume-vs-boost-context", "routinesResume", "boostContextSwitches", "ratio",
                   "<= 0.5"},
            Figure{"delayed-call-schedule-and-fire", "delayedCalls", "", "ns", ""},
        },
        [] {
            // Read inside the callback because the benchmark fills the variable as it runs; a
            // value taken while the arguments were being built would still be -1.
            furrow::bench::printFigure("message-upwards-allocations",
                                       static_cast<double>(furrow::bench::messageAllocations), "count",
                                       "== 0");
            furrow::bench::printFigure("awaited-event-allocations",
                                       static_cast<double>(furrow::bench::awaitedEventAllocations()), "count",
                                       "== 0");
            furrow::bench::printFigure("steady-frame-allocations",
                                       static_cast<double>(furrow::bench::steadyFrameAllocations()), "count",
                                       "== 0");
        });
}
