#pragma once
// The building puzzle: pieces taken from a palette (PuzzleItemCreater buttons) are placed on
// a work area, moved, turned and resized with the handle (OperatingArmCtrl); a piece let go
// touching nothing vanishes with a star; with more than `enoughtCount` pieces the next button
// shows (once); next saves the composition under `saveKey` and sends `finishMessage` 1.2 s
// later. The saved composition is rebuilt at start (`AutoLoad`). One per scene (`Instance`).
//   {"type": "PuzzleCtrl", "puzzleStartArea": "Canvas/Puzzle/Base",
//    "operatingArmCtrl": "Canvas/Puzzle/Arm", "factoryArea": "Canvas/Puzzle/Work",
//    "nextBtn": "Canvas/Puzzle/Next", "classBtn": "Canvas/Puzzle/Palette",
//    "finishMessage": {"TargetGO": "Canvas/Done", "MessageName": "Show"}}
// nextBtn and classBtn carry a ViewItemDisplay; nextBtn gets a Button when it has none.
// A bin (TrashCan, trash_can.h) throws away the piece in the handle let go over it.
// Pieces are counted among the active descendants of the puzzle's object, the base and the
// work area (each once); working copies and vanishing pieces do not count.
// A composition holds at most puzzle_limits::kPieces pieces: the palette makes no more
// (logged), so what is on screen is what is saved.
#include <string>
#include <vector>

#include "game/common/once.h"
#include "game/presentation/my_message.h"
#include "game/puzzle/puzzle_item.h"
#include "stage/core/component.h"
#include "stage/input/press_hold.h"

namespace wl {

class OperatingArmCtrl;

class PuzzleCtrl : public stage::Component {
    STAGE_COMPONENT(PuzzleCtrl, stage::Component)
public:
    static constexpr float kFinishDelay = 1.2f;

    static PuzzleCtrl* Instance();

    stage::Ref<PuzzleStartArea> puzzleStartArea;
    stage::Ref<OperatingArmCtrl> operatingArmCtrl;
    stage::Ref<stage::GameObject> factoryArea;
    bool nextBtnIsShow = false;
    stage::Ref<stage::GameObject> nextBtn;
    stage::Ref<stage::GameObject> classBtn;
    MyMessage finishMessage;
    bool AutoLoad = true;
    bool PuzzleItemEditor = true;
    int enoughtCount = 5;
    stage::Ref<stage::GameObject> pickUpGO;
    std::string saveKey = "Puzzle";

    void Play();
    // Firm exactly the pieces connected to the base through pieces that touch.
    void CheckAllItem();
    // Every loose piece vanishes.
    void DestoryItem();
    // The piece being edited is destroyed, the handle hidden, loose pieces removed.
    void DestoryPickUpItem();
    // Edits `item` with `finger` (the press that moves its copy).
    void OperateStart(PuzzleItem* item, const stage::PressHold& finger);
    void OperateEnd();
    void FinishCheck();
    void Save();
    void Load();
    void FinishEvent();

    // The pieces counted (placed, not vanishing, not working copies), in hierarchy order.
    std::vector<PuzzleItem*> Pieces() const;
    // Whether another piece may be made (the composition is below its limit; logged if not).
    bool RoomForPiece() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void NextClick();
    // Copies the working copy's placement (relative to the work area) onto the piece.
    void TakePlacement(PuzzleItem* piece, PuzzleItem* copy) const;

    Once nextPressed_;
};

}  // namespace wl
