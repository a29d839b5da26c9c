#pragma once
// Rolling score digits and a two-bar comparison chart.
//
// A ScoreboardItem is one digit: a vertical strip whose children are the digit pictures in
// order; the strip shows child k when its local y is numHeight x k. It rolls one child per
// step until it shows endValue or has counted endTotalValue steps. A strip of 0..9 followed
// by 0 again wraps every ten steps without a visible jump.
#include <vector>

#include "stage/core/component.h"
#include "stage/core/game_object.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"

namespace wl {

class ScoreboardItem : public stage::Component {
    STAGE_COMPONENT(ScoreboardItem, stage::Component)
public:
    stage::Ref<stage::RectTransform> contentRect;
    float spentTimeWith1Num = 0.1f;
    int currentValue = 0;       // child shown
    int currentTotalValue = 0;  // steps counted since the last start
    float numHeight = 55;
    bool forwardMovement = true;
    int childCount = 0;  // set at start
    int endTotalValue = -1;
    int endValue = -1;

    // Rolls on until child `value` shows (-1: for ever).
    void ToNum(int value);
    void ToTotalNum(int newValue) { ToTotalNum(newValue, 0); }
    // Counts again from `fromValue` and rolls until `toValue` steps are counted; nothing
    // rolls when the count is already there.
    void ToTotalNum(int toValue, int fromValue);
    void LoopRun() { ToNum(-1); }

protected:
    void Start() override;

private:
    void Step();
    void AfterStep();
    void SetStripY(float y);
};

// A two-digit number: the tens digit steps ten times slower than the units digit.
class Scoreboard : public stage::Component {
    STAGE_COMPONENT(Scoreboard, stage::Component)
public:
    stage::Ref<ScoreboardItem> scoreboardItem0;  // units
    stage::Ref<ScoreboardItem> scoreboardItem1;  // tens
    float spentTimeWith1Num = 0.1f;

    void ToNum(int newValue);
    void SetSpentTimeWith1Num(float newValue);

protected:
    void Start() override;
};

class ScoreboardHistogramGroup;

// One bar of the comparison chart: its number rolls up, its header rises, a segment appears
// per ten points and the rank badge shows at the end.
class ScoreboardHistogram : public stage::Component {
    STAGE_COMPONENT(ScoreboardHistogram, stage::Component)
public:
    stage::Ref<Scoreboard> scoreboard;
    float itemHeight = 25;  // rise of the header per ten points
    stage::Vec2 startPos;   // header position at zero
    stage::Ref<stage::RectTransform> header;
    std::vector<stage::Ref<stage::GameObject>> items;         // one segment per ten points
    std::vector<stage::Ref<stage::GameObject>> rankingItems;  // badges, first place first
    float spentTimeWith1Num = 0.1f;
    int showItemIndex = 0;
    int ranking = 0;
    stage::Ref<ScoreboardHistogramGroup> scoreboardParent;

    void ToNum(int newValue, int newRanking);
    void ShowItem();
    void ShowRanking();

protected:
    // The badges get their display (hidden) when they have none.
    void Awake() override;
};

class ScoreboardHistogramGroup : public stage::Component {
    STAGE_COMPONENT(ScoreboardHistogramGroup, stage::Component)
public:
    stage::Ref<ScoreboardHistogram> scoreboardHistogram1;
    stage::Ref<ScoreboardHistogram> scoreboardHistogram2;
    int endCount = 0;  // bars that have finished

    // The higher value ranks first; a tie ranks bar 2 first.
    void ToNum(int value1, int value2);
    void ChildEnd() { ++endCount; }

protected:
    void Start() override;
};

}  // namespace wl
