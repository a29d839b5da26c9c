#pragma once
// Scenes for the sequencer and step tests: a 1920 x 1080 canvas holding the objects given,
// the audio module without a device (to count played sounds), a step that records its
// hooks and a receiver of named messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/interaction/ui_interactive_item.h"
#include "game/interaction/ui_interactive_manager.h"
#include "stage/audio/audio_module.h"
#include "stage/platform/paths.h"
#include "stage/platform/screen.h"
#include "tests/support/harness.h"

namespace wl::testing {

// "object:init", "object:on", "object:off", oldest first.
inline std::vector<std::string>& StepEvents() {
    static std::vector<std::string> events;
    return events;
}

// A step that waits until told, recording its hooks.
class ProbeStep : public UIInteractiveItem {
    STAGE_COMPONENT(ProbeStep, UIInteractiveItem)
public:
    void Init() override { StepEvents().push_back(Name() + ":init"); }
    void SetEnable(bool value) override {
        UIInteractiveItem::SetEnable(value);
        StepEvents().push_back(Name() + (value ? ":on" : ":off"));
    }
};

// Counts the named messages it receives.
class Receiver : public stage::Component {
    STAGE_COMPONENT(Receiver, stage::Component)
public:
    int pings = 0;
    int pongs = 0;
    void Ping() { ++pings; }
    void Pong() { ++pongs; }
};

class SequenceFixture : public ::testing::Test {
protected:
    SequenceFixture() { StepEvents().clear(); }
    // Loads a canvas whose children are `children` (a JSON list body) plus a Receiver
    // object "Canvas/Ctrl", and further top-level objects `roots` (", {...}"); runs no frame.
    void Load(const std::string& children, const std::string& roots = "") {
        ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
          {"name": "Canvas", "rect": {"size": [1920, 1080]},
           "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
           "children": [{"name": "Ctrl", "rect": {"size": [10, 10]}, "components": [{"type": "Receiver"}]},
                        )" + children +
                                    "]}" + roots + "]}"));
    }
    int Played(const std::string& group) {
        const auto& p = stage::AudioModule::Find()->Sounds().PlayedGroups();
        return int(std::count(p.begin(), p.end(), group));
    }
    UIInteractiveManager* Manager(const std::string& path) {
        stage::GameObject* go = h.Find(path);
        return go ? go->GetComponent<UIInteractiveManager>() : nullptr;
    }
    Receiver* Ctrl() { return h.Find("Canvas/Ctrl")->GetComponent<Receiver>(); }
    int Count(const std::string& event) {
        return int(std::count(StepEvents().begin(), StepEvents().end(), event));
    }

    stage::testing::Harness h;
};

}  // namespace wl::testing
