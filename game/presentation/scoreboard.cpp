/*
 * Counts numbers up on rolling digit strips and drives a two-bar chart. The group ranks two values
 * and hands each to a histogram, which starts its scoreboard, header and segment timers together;
 * the scoreboard passes the value to the units strip and a tenth of it to the tens strip. A strip
 * moves one child per tween, and the end of each tween decides whether another follows. A bar
 * finishes by its own timer and doesn't wait for the strips.
 */
#include "game/presentation/scoreboard.h"

#include "game/presentation/view_item_display.h"
#include "stage/core/log.h"
#include "stage/tween/shortcuts.h"
#include "stage/tween/tween_manager.h"

namespace wl {

STAGE_REGISTER(ScoreboardItem) {
    t.Field("contentRect", &ScoreboardItem::contentRect)
        .Field("spentTimeWith1Num", &ScoreboardItem::spentTimeWith1Num)
        .Field("currentValue", &ScoreboardItem::currentValue)
        .Field("currentTotalValue", &ScoreboardItem::currentTotalValue)
        .Field("numHeight", &ScoreboardItem::numHeight)
        .Field("forwardMovement", &ScoreboardItem::forwardMovement)
        .Field("endTotalValue", &ScoreboardItem::endTotalValue)
        .Field("endValue", &ScoreboardItem::endValue);
    t.Method("ToNum", &ScoreboardItem::ToNum)
        .Method("ToTotalNum",
                static_cast<void (ScoreboardItem::*)(int)>(&ScoreboardItem::ToTotalNum))
        .Method("LoopRun", &ScoreboardItem::LoopRun);
}

STAGE_REGISTER(Scoreboard) {
    t.Field("scoreboardItem0", &Scoreboard::scoreboardItem0)
        .Field("scoreboardItem1", &Scoreboard::scoreboardItem1)
        .Field("spentTimeWith1Num", &Scoreboard::spentTimeWith1Num);
    t.Method("ToNum", &Scoreboard::ToNum)
        .Method("SetSpentTimeWith1Num", &Scoreboard::SetSpentTimeWith1Num);
}

STAGE_REGISTER(ScoreboardHistogram) {
    t.Field("scoreboard", &ScoreboardHistogram::scoreboard)
        .Field("itemHeight", &ScoreboardHistogram::itemHeight)
        .Field("startPos", &ScoreboardHistogram::startPos)
        .Field("header", &ScoreboardHistogram::header)
        .Field("items", &ScoreboardHistogram::items)
        .Field("rankingItems", &ScoreboardHistogram::rankingItems)
        .Field("spentTimeWith1Num", &ScoreboardHistogram::spentTimeWith1Num)
        .Field("showItemIndex", &ScoreboardHistogram::showItemIndex)
        .Field("ranking", &ScoreboardHistogram::ranking)
        .Field("scoreboardParent", &ScoreboardHistogram::scoreboardParent);
    t.Method("ShowItem", &ScoreboardHistogram::ShowItem)
        .Method("ShowRanking", &ScoreboardHistogram::ShowRanking);
}

STAGE_REGISTER(ScoreboardHistogramGroup) {
    t.Field("scoreboardHistogram1", &ScoreboardHistogramGroup::scoreboardHistogram1)
        .Field("scoreboardHistogram2", &ScoreboardHistogramGroup::scoreboardHistogram2)
        .Field("endCount", &ScoreboardHistogramGroup::endCount);
    t.Method("ChildEnd", &ScoreboardHistogramGroup::ChildEnd);
}

// ---- ScoreboardItem ----

void ScoreboardItem::Start() {
    // Counted once. Until then childCount is 0 and Step returns at once, so a target set before
    // Start rolls nothing.
    childCount = contentRect ? int(contentRect->ChildCount()) : 0;
    if (!contentRect)
        stage::Log::Warning("ScoreboardItem: contentRect is null on " + GetGameObject()->Name());
}

// Takes at least one step even when `value` already shows: with eleven children, going from 3 to 3
// is a full turn of ten steps.
void ScoreboardItem::ToNum(int value) {
    endValue = value;
    Step();
}

void ScoreboardItem::ToTotalNum(int toValue, int fromValue) {
    endTotalValue = toValue;
    currentValue = currentTotalValue = fromValue;
    if (toValue <= fromValue) return;  // already counted: stepping would never meet the target
    Step();
}

void ScoreboardItem::SetStripY(float y) {
    stage::Vec3 p = contentRect->LocalPosition();
    contentRect->SetLocalPosition({p.x, y, p.z});
}

// One roll to the neighbouring child. With eleven children of height 55, a forward step from child
// 10 first jumps to y 0, the same picture on a 0..9, 0 strip, then rolls to child 1 at y 55. A
// backward step from child 0 jumps to y 550 and rolls to child 9 at 495.
void ScoreboardItem::Step() {
    if (!contentRect || childCount < 2) return;
    // A roll still under way is dropped first, so the strip has one tween, and one chain of steps,
    // at a time.
    stage::TweenManager::Get().KillTarget(contentRect.Get());
    if (forwardMovement) {
        if (currentValue >= childCount - 1) {
            currentValue = 0;
            SetStripY(0);
        }
        ++currentValue;
    } else {
        // The mirror of the forward roll: from the first child jump to the last, then back.
        if (currentValue <= 0) {
            currentValue = childCount - 1;
            SetStripY(numHeight * float(currentValue));
        }
        --currentValue;
    }
    ++currentTotalValue;
    stage::Tweens::LocalMoveY(contentRect.Get(), numHeight * float(currentValue), spentTimeWith1Num)
        .SetEase(stage::Ease::Linear)
        .OnComplete([this] { AfterStep(); }, this);
}

// Either target ends the chain, and a negative one is ignored; with both at -1 the strip rolls on
// without end.
void ScoreboardItem::AfterStep() {
    if (endValue >= 0 && endValue == currentValue) return;
    if (endTotalValue >= 0 && endTotalValue == currentTotalValue) return;
    Step();
}

// ---- Scoreboard ----

void Scoreboard::Start() {
    SetSpentTimeWith1Num(spentTimeWith1Num);
}

// The units strip makes ten steps in the time of one tens step, so the tens strip gets ten times
// the duration.
void Scoreboard::SetSpentTimeWith1Num(float newValue) {
    spentTimeWith1Num = newValue;
    if (scoreboardItem0) scoreboardItem0->spentTimeWith1Num = newValue;
    if (scoreboardItem1) scoreboardItem1->spentTimeWith1Num = 10 * newValue;
}

// For 37 at 0.1 s per step, a units strip of eleven children takes 37 steps in 3.7 s and stops on
// 7, while the tens strip takes 3 steps of 1 s. Below 10 the tens strip gets 0 and doesn't roll.
void Scoreboard::ToNum(int newValue) {
    if (scoreboardItem0) scoreboardItem0->ToTotalNum(newValue, 0);
    if (scoreboardItem1) scoreboardItem1->ToTotalNum(newValue / 10, 0);
}

// ---- ScoreboardHistogram ----

void ScoreboardHistogram::Awake() {
    for (const auto& badge : rankingItems)
        if (badge) badge->GetOrAddComponent<ViewItemDisplay>();
}

// For 37 at 0.1 s and an item height of 25, the header climbs 75 over 3.7 s, segments appear at 0,
// 1 and 2 s, and the badge at 3.7 s. The scoreboard rolls by its own step time, so both need the
// same value to finish together.
void ScoreboardHistogram::ToNum(int newValue, int newRanking) {
    ranking = newRanking;
    showItemIndex = 0;
    float duration = spentTimeWith1Num * float(newValue);
    if (scoreboard) scoreboard->ToNum(newValue);
    if (header)
        stage::Tweens::AnchorMove(
            header.Get(), {startPos.x, startPos.y + itemHeight * float(newValue / 10)}, duration)
            .SetEase(stage::Ease::Linear);
    for (int k = 0; k < newValue / 10; ++k) Invoke("ShowItem", float(k) * 10 * spentTimeWith1Num);
    Invoke("ShowRanking", duration);
}

void ScoreboardHistogram::ShowItem() {
    int i = showItemIndex++;
    if (i < 0 || size_t(i) >= items.size() || !items[size_t(i)]) return;
    items[size_t(i)]->SetActive(true);
}

void ScoreboardHistogram::ShowRanking() {
    // Ranks count from 1. A rank of 0 wraps to a huge index here, which the test below turns away
    // before it is used.
    size_t i = size_t(ranking - 1);
    if (ranking >= 1 && i < rankingItems.size() && rankingItems[i]) {
        rankingItems[i]->SetActive(true);
        rankingItems[i]->GetOrAddComponent<ViewItemDisplay>()->Show();
    } else {
        stage::Log::Warning("ScoreboardHistogram: OutOfRange ranking " + std::to_string(ranking));
    }
    // Reported for an out-of-range rank as well, so the group's count still includes this bar.
    if (scoreboardParent) scoreboardParent->ChildEnd();
}

// ---- ScoreboardHistogramGroup ----

void ScoreboardHistogramGroup::Start() {
    for (auto* bar : {scoreboardHistogram1.Get(), scoreboardHistogram2.Get()})
        if (bar) bar->scoreboardParent = this;
}

void ScoreboardHistogramGroup::ToNum(int value1, int value2) {
    endCount = 0;
    int first = value2 < value1 ? 1 : 2;
    if (scoreboardHistogram1) scoreboardHistogram1->ToNum(value1, first);
    if (scoreboardHistogram2) scoreboardHistogram2->ToNum(value2, 3 - first);
}

}  // namespace wl
