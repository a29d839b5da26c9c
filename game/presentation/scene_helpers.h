#pragma once
// Small scene helpers: a panel opened and closed by name (ViewController), a launcher that
// sends random templates flying across the screen (TemplateShooter), an object kept out of
// play runs (MyEditorScriptCtrl), and the placement and conversion aids PositionZ20,
// ZeroStartPos and Image2SpriteRenderer.
//
//   {"type": "ViewController"}                     Play / End show and hide its ViewDisplay
//   {"type": "TemplateShooter", "templates": ["Particle/Star"], "exports": ["Canvas/Left"],
//    "durationMin": 1, "durationMax": 2}           Shot: one copy along a launch point's right
#include <vector>

#include "stage/core/event_list.h"
#include "stage/core/resources.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"

namespace wl {

class ViewController : public stage::Component {
    STAGE_COMPONENT(ViewController, stage::Component)
public:
    // Show and hide the ViewDisplay on the same object (nothing when there is none).
    void Play();
    void End();
};

class TemplateShooter : public stage::Component {
    STAGE_COMPONENT(TemplateShooter, stage::Component)
public:
    std::vector<stage::TemplateRef> templates;
    // Launch points: a copy starts at one and flies along its right direction.
    std::vector<stage::Ref<stage::Transform>> exports;
    float durationMin = 1;
    float durationMax = 2;
    // World distance of a flight: 1.2 x the larger screen side, set on start.
    float moveDistance = 0;

    // Launches one copy (switched on) of a random template from a random launch point; it
    // is destroyed when it arrives. Returns the copy (null when nothing could be launched).
    stage::GameObject* Shot();
    void ShotByName() { Shot(); }

protected:
    void Start() override;
};

class MyEditorScriptCtrl : public stage::Component {
    STAGE_COMPONENT(MyEditorScriptCtrl, stage::Component)
public:
    // Set: the object switches itself off when created; clear: on.
    bool isPlayOnEditor = true;
    stage::EventList finEvent;

    void Play() {}
    void Finish() { finEvent.Invoke(); }

protected:
    void Awake() override;
};

// Local z of 0 for the object and its whole subtree.
class PositionZ20 : public stage::Component {
    STAGE_COMPONENT(PositionZ20, stage::Component)
public:
    void Run() { Change(GetTransform()); }
    static void Change(stage::Transform* transform);
};

// Local position (0, 0, 0) when created.
class ZeroStartPos : public stage::Component {
    STAGE_COMPONENT(ZeroStartPos, stage::Component)
protected:
    void Awake() override;
};

// Turns the UI images of a subtree into sprite renderers showing the same sprite.
class Image2SpriteRenderer : public stage::Component {
    STAGE_COMPONENT(Image2SpriteRenderer, stage::Component)
public:
    void Exec();
};

}  // namespace wl
