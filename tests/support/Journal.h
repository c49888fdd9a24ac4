#pragma once
// Test components that write what the engine does to them into one shared journal, so a test can
// compare the order of engine calls against what it expects.

#include "platform/core/Declare.h"
#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace furrow::testing {

/// Every entry is "<object name>.<what happened>".
std::vector<std::string>& journal();

/// Records every engine moment it receives.
class Probe : public Behaviour {
    FURROW_CLASS(Probe, Behaviour)
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }

    void note(const std::string& what) const { journal().push_back(gameObject().name() + "." + what); }
};

/// Takes messages by name with every kind of argument.
class Receiver : public Behaviour {
    FURROW_CLASS(Receiver, Behaviour)
    int count = 0;
    int lastInt = 0;
    float lastFloat = 0;
    std::string lastText;
    GameObject* lastObject = nullptr;

    void Ping() { ++count; }
    void TakeInt(int value) { lastInt = value; }
    void TakeFloat(float value) { lastFloat = value; }
    void TakeText(const std::string& value) { lastText = value; }
    void TakeObject(GameObject* value) { lastObject = value; }
    Routine Countdown() {
        journal().push_back("countdown.begin");
        co_await WaitForSeconds{1.0};
        journal().push_back("countdown.end");
    }
    static void declare(ClassBuilder<Receiver>& c) {
        c.fields<&Receiver::count>()
            .methods<&Receiver::Ping, &Receiver::TakeInt, &Receiver::TakeFloat, &Receiver::TakeText,
                     &Receiver::TakeObject, &Receiver::Countdown>();
    }
};

/// A test engine whose journal starts empty.
struct JournalFixture : EngineFixture {
    JournalFixture() { journal().clear(); }
};

} // namespace furrow::testing
