/*
 * Provides components that make the engine's work visible. Probe writes its hooks and some of its
 * methods into one shared list, and its fields cover plain values, references, a list and events.
 * Recorder adds a nested record, a list of records, an enum, a colour and a vector.
 */
#pragma once
// Test components shared by the core tests.
#include <string>
#include <vector>

#include "stage/core/event_list.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"

namespace stage::testing {

// Every hook call, as "name:Hook".
std::vector<std::string>& Calls();

class Probe : public Component {
    STAGE_COMPONENT(Probe, Component)
public:
    std::string label;
    int count = 0;
    float speed = 1.5f;
    Ref<GameObject> other;
    Ref<Probe> peer;
    std::vector<Ref<GameObject>> items;
    EventList onPing;

    void Ping() {
        Calls().push_back(Tag() + ":Ping");
        ++count;
    }
    void Add(int n) { count += n; }
    void Say(std::string s) { Calls().push_back(Tag() + ":Say " + s); }
    void Fail() { throw std::runtime_error("probe failure"); }

protected:
    void Awake() override { Calls().push_back(Tag() + ":Awake"); }
    void OnEnable() override { Calls().push_back(Tag() + ":OnEnable"); }
    void Start() override { Calls().push_back(Tag() + ":Start"); }
    void Update() override { Calls().push_back(Tag() + ":Update"); }
    void LateUpdate() override { Calls().push_back(Tag() + ":LateUpdate"); }
    void OnDisable() override { Calls().push_back(Tag() + ":OnDisable"); }
    void OnDestroy() override { Calls().push_back(Tag() + ":OnDestroy"); }

private:
    // Entries carry the label when there is one, so "a:Update" can come from an object named "A".
    std::string Tag() const { return label.empty() ? Name() : label; }
};

struct Point {
    STAGE_RECORD(Point)
    int x = 0;
    std::string note;
};

// The jump to 5 makes an entry's number differ from its position. The STAGE_ENUM line below
// repeats the names and numbers and must be changed along with this.
enum class Mood { Calm = 0, Happy = 1, Grumpy = 5 };

class Recorder : public Component {
    STAGE_COMPONENT(Recorder, Component)
public:
    Point point;
    std::vector<Point> points;
    Mood mood = Mood::Calm;
    Color tint;
    Vec3 offset;
};

}  // namespace stage::testing

STAGE_ENUM(stage::testing::Mood, {"Calm", 0}, {"Happy", 1}, {"Grumpy", 5})
