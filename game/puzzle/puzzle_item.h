#pragma once
// The pieces of the building puzzle (see puzzle_ctrl.h for the game).
//
// PuzzleItem, on each piece (a UI object with an image and a 2D trigger collider): a piece
// is firm while its trigger overlaps another piece, the base or the bin (no other collider
// counts) and loose (alpha 0.4) otherwise. A press on a placed piece starts editing it with the finger of that press;
// the handle's working copy of it is marked `isActive`.
//   {"type": "PuzzleItem", "key": "Apple", "scaleMin": 0.3, "scaleMax": 2}
// `key` names its template "Lv3/<key>" (content/resources/Lv3/<key>.json), from which a
// saved composition rebuilds it.
// PuzzleStartArea, on the base (its 2D collider a trigger): keeps what overlaps it.
#include <string>
#include <vector>

#include "game/puzzle/puzzle_record.h"
#include "stage/core/component.h"
#include "stage/input/pointer_events.h"
#include "stage/physics2d/collider2d.h"

namespace wl {

class PuzzleItem : public stage::Component,
                   public stage::PointerDownHandler,
                   public stage::TriggerHandler2D {
    STAGE_COMPONENT(PuzzleItem, stage::Component)
public:
    // Resource folder of the piece templates.
    static constexpr const char* kTemplateFolder = "Lv3/";
    static constexpr float kLooseAlpha = 0.4f;
    static constexpr float kExitSeconds = 1;

    std::string key;
    float scaleMax = 2;
    float scaleMin = 0.3f;
    float scaleValue = 0.5f;
    bool isActive = false;
    bool isFirm = false;
    std::vector<stage::Ref<stage::GameObject>> collisionGOs;

    // Firm (alpha 1) or loose (alpha 0.4).
    void ChangeDisplay(bool value);
    // Vanishes: collider off, a shrinking exit, the star, the sound; destroyed 1 s later.
    // A second call does nothing.
    void DeleteSelf();
    bool IsDeleting() const { return deleting_; }
    // v in [0, 1] (clamped) sets scaleValue and the local scale (s, s, 1).
    void ScaleChange(float value);
    // The record of the piece as it stands (local position, angles, scale).
    PuzzleItemData Data() const;
    std::string Save() const;
    // A piece from its record under `parent`, or null (logged) when the template is missing
    // or is no piece. The template's own key wins over a differing one only in the log.
    static PuzzleItem* Load(const PuzzleItemData& data, stage::GameObject* parent);
    static PuzzleItem* Load(const std::string& json, stage::GameObject* parent);

    void OnPointerDown(stage::PointerEventData& e) override;
    void OnTriggerEnter2D(stage::Collider2D* other) override;
    void OnTriggerExit2D(stage::Collider2D* other) override;

protected:
    void OnDisable() override;

private:
    bool deleting_ = false;
};

class PuzzleStartArea : public stage::Component, public stage::TriggerHandler2D {
    STAGE_COMPONENT(PuzzleStartArea, stage::Component)
public:
    std::vector<stage::Ref<stage::GameObject>> collisionGOs;
    // Not read.
    float scaleMax = 2, scaleMin = 0.3f;
    bool isActive = false;

    void OnTriggerEnter2D(stage::Collider2D* other) override;
    void OnTriggerExit2D(stage::Collider2D* other) override;
};

// Adds `go` to `list` once / removes it (and dead entries); true when the list changed.
bool AddOnce(std::vector<stage::Ref<stage::GameObject>>& list, stage::GameObject* go);
bool RemoveFrom(std::vector<stage::Ref<stage::GameObject>>& list, stage::GameObject* go);

}  // namespace wl
