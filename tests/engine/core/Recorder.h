/*
 * Lets a test compare the order of lifecycle calls across objects, because the recorders append to
 * one list as the calls arrive. RecorderTemplate wires a new object to that list, and the two
 * callbacks let a test act from inside Start and Update.
 */
#pragma once
// A component that writes each lifecycle call it receives into a shared log.

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace testing_support {

using CallLog = std::vector<std::string>;

class Recorder : public engine::Behaviour {
public:
    // Not owned; it must outlive the component, whose OnDestroy still writes to it. Null records
    // nothing.
    CallLog* log = nullptr;
    std::string label;
    // Silences only the three per-frame entries; onUpdate still runs.
    bool recordUpdates = true;
    std::function<void(Recorder&)> onStart;
    std::function<void(Recorder&)> onUpdate;

    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override {
        Add("Start");
        if (onStart) onStart(*this);
    }
    void FixedUpdate() override {
        if (recordUpdates) Add("FixedUpdate");
    }
    void Update() override {
        if (recordUpdates) Add("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        if (recordUpdates) Add("LateUpdate");
    }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void OnApplicationQuit() override { Add("OnApplicationQuit"); }
    void OnApplicationFocus(bool f) override { Add(f ? "Focus" : "Blur"); }
    void OnApplicationPause(bool p) override { Add(p ? "Pause" : "Resume"); }

private:
    void Add(const char* what) {
        if (log) log->push_back((label.empty() ? "" : label + ":") + what);
    }
};

// A template that builds one object carrying a Recorder; authored fields are
// set before Awake.
inline engine::Template RecorderTemplate(CallLog* log, std::string label, bool active = true) {
    // Captures by value, so the template can be kept and run repeatedly, but the copied log
    // pointer still needs its list alive.
    return [=](engine::World& w) {
        engine::GameObject* o = w.CreateObject(label);
        auto* r = o->AddComponent<Recorder>();
        r->log = log;
        r->label = label;
        o->SetActive(active);
        return o;
    };
}

}  // namespace testing_support
