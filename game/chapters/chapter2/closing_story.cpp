/*
 * Plays the closing story: a dialogue, the feeding game's entrance, a second dialogue, the game
 * itself, three pictures, a third dialogue and the kitten's exit. Each dialogue is given the name
 * of the method to call at its end, and delayed calls by name bridge the animations, so the
 * registered names hold the sequence together. While the game runs, Update repeats the drag hint
 * whenever the player is idle. DragEnd closes that phase once, and the last step hands control
 * back to the chapter manager.
 */
#include "game/chapters/chapter2/closing_story.h"

#include <cmath>

#include "game/chapters/chapter2/chapter_manager.h"
#include "game/interaction/guide.h"
#include "game/interaction/trigger_effects.h"
#include "game/presentation/particle_manager.h"
#include "game/presentation/ui_effects.h"
#include "game/story/plot_dialogue_display_creater.h"
#include "stage/core/log.h"
#include "stage/core/time.h"
#include "stage/input/event_system.h"
#include "stage/tween/shortcuts.h"

namespace wl {

STAGE_REGISTER(Lv2PlotDisplay) {
    t.Field("md0", &Lv2PlotDisplay::md0)
        .Field("md1", &Lv2PlotDisplay::md1)
        .Field("md2", &Lv2PlotDisplay::md2)
        .Field("plot1", &Lv2PlotDisplay::plot1)
        .Field("plot2", &Lv2PlotDisplay::plot2)
        .Field("plot3", &Lv2PlotDisplay::plot3)
        .Field("dragGame", &Lv2PlotDisplay::dragGame)
        .Field("dragGameGuidePos", &Lv2PlotDisplay::dragGameGuidePos)
        .Field("DisplayBaoShi", &Lv2PlotDisplay::DisplayBaoShi)
        .Field("DisplayBaoShiMovePos", &Lv2PlotDisplay::DisplayBaoShiMovePos)
        .Field("cat", &Lv2PlotDisplay::cat)
        .Field("catMovePos", &Lv2PlotDisplay::catMovePos);
    t.Method("Play", &Lv2PlotDisplay::Play)
        .Method("Plot1End", &Lv2PlotDisplay::Plot1End)
        .Method("DragStart", &Lv2PlotDisplay::DragStart)
        .Method("DragEnd", &Lv2PlotDisplay::DragEnd)
        .Method("Plot3End", &Lv2PlotDisplay::Plot3End)
        .Method("PlayPlot2", &Lv2PlotDisplay::PlayPlot2)
        .Method("PlayPlot3", &Lv2PlotDisplay::PlayPlot3)
        .Method("Finish", &Lv2PlotDisplay::Finish);
}

namespace {
constexpr float kPictureFade = 0.5f;
constexpr float kPlot3Delay = 3;
constexpr float kFinishDelay = 3;
constexpr float kClearTime = 0.4f;
constexpr int kCatHops = 4;

stage::Transform* GameTransform(const stage::Ref<RepeatedlyDragItemToChange>& game) {
    return game ? game->GetTransform() : nullptr;
}
}  // namespace

void Lv2PlotDisplay::Start() {
    if (stage::Transform* game = GameTransform(dragGame)) {
        // Small and transparent until Plot1End grows it to full size and fades it in.
        game->SetLocalScale({0.1f, 0.1f, 1});
        MyUGUI::FadeImmediate(game, 0.0f);
    }
    for (const auto* md : {&md0, &md1, &md2})
        if (*md) MyUGUI::FadeImmediate(md->Get(), 0.0f);
}

void Lv2PlotDisplay::PlayPlot(const stage::Ref<PlotDialogueDisplayCreater>& plot,
                              const char* next) {
    if (!plot) {
        // A missing dialogue ends the chain here, as nothing else calls the next step; the warning
        // names the step that was not reached.
        stage::Log::Warning(std::string("Lv2PlotDisplay: no dialogue before ") + next);
        return;
    }
    // Replaces any message the dialogue already had, and must come before Play so its end finds
    // the right step. The name has to be one of those registered above.
    plot->finMsg = MyMessage(GetGameObject(), next, this);
    plot->Play();
}

void Lv2PlotDisplay::Play() {
    PlayPlot(plot1, "Plot1End");
}

void Lv2PlotDisplay::Plot1End() {
    if (stage::Transform* game = GameTransform(dragGame)) {
        MyUGUI::Fade(game, 1.0f, 0.1f);
        stage::Tweens::Scale(game, {1, 1, 1}, 1);
    }
    // Waits out the 1 s scaling, so the second dialogue starts with the game at full size.
    Invoke("PlayPlot2", 1);
}

void Lv2PlotDisplay::PlayPlot2() {
    PlayPlot(plot2, "DragStart");
}

void Lv2PlotDisplay::DragStart() {
    if (dragGame) dragGame->Play();
    // Opens the idle check in Update, which does nothing before this point.
    feeding_ = true;
    idle_ = 0;
    ShowFeedHint();
}

// The drag to make: from the game's item to the first bowl still open (to the guide position
// when the game has neither).
void Lv2PlotDisplay::ShowFeedHint() {
    if (!dragGame) return;
    // A guide position set on the game itself wins; ours fills in when it has none.
    if (!dragGame->guidePos) dragGame->guidePos = dragGameGuidePos;
    dragGame->ShowHint();
}

void Lv2PlotDisplay::Update() {
    if (!feeding_ || dragEnded_.Done()) return;
    // A held pointer keeps the count at zero, so the hint does not return in the middle of a drag.
    // Once it is released, a full interval must pass.
    idle_ = stage::EventSystem::IsAnyPointerDown() ? 0 : idle_ + stage::Time::DeltaTime();
    if (idle_ < kFeedHintInterval) return;
    idle_ = 0;
    ShowFeedHint();
}

// The pictures come once, however often the game reports its end.
void Lv2PlotDisplay::DragEnd() {
    // The same gate makes Update return early, so no new hint appears after the guide is ended
    // below.
    if (!dragEnded_.First()) return;
    if (Guide* guide = Guide::Instance()) guide->End();
    float delay = 1;
    for (const auto* md : {&md0, &md1, &md2}) {
        if (*md) MyUGUI::Fade(md->Get(), 1.0f, kPictureFade).SetDelay(delay);
        // The pictures start at 1, 1.5 and 2 s, and the last is fully shown at 2.5 s, half a
        // second before the third dialogue. The step is added even for an unset picture, so the
        // others keep their times.
        delay += 0.5f;
    }
    if (md2) ParticleManager::SmallSuccessEffect(md2.Get());
    Invoke("PlayPlot3", kPlot3Delay);
}

void Lv2PlotDisplay::PlayPlot3() {
    PlayPlot(plot3, "Plot3End");
}

void Lv2PlotDisplay::Plot3End() {
    if (DisplayBaoShi && DisplayBaoShiMovePos) {
        // The callback holds its own reference and checks it again, because the gem may be gone
        // when the move ends a second later.
        stage::Ref<stage::Transform> gem = DisplayBaoShi;
        stage::Tweens::Move(gem.Get(), DisplayBaoShiMovePos->Position(), 1).OnComplete([gem] {
            if (gem) MyUGUI::Fade(gem.Get(), 0.0f, 0.5f);
        });
    }
    // The pictures and the game clear the way, then the kitten hops off.
    for (const auto* md : {&md0, &md1, &md2})
        if (*md) MyUGUI::Fade(md->Get(), 0.0f, kClearTime);
    if (stage::Transform* game = GameTransform(dragGame)) MyUGUI::Fade(game, 0.0f, kClearTime);
    if (cat && catMovePos) {
        const stage::Vec3 from = cat->Position(), to = catMovePos->Position();
        // Hop height grows with the distance covered per hop: 10 units across gives 0.08 * 10 / 4
        // + 0.01 = 0.21. The added 0.01 keeps the height above zero when the move is purely
        // vertical.
        const float hop = 0.08f * std::abs(to.x - from.x) / float(kCatHops) + 0.01f;
        // Starts when the 0.4 s fades are over and lands at 1.4 s. The gem is gone at 1.5 s, so
        // both are done before Finish at 3 s.
        stage::Tweens::Jump(cat.Get(), to, hop, kCatHops, 1).SetDelay(kClearTime);
    }
    Invoke("Finish", kFinishDelay);
}

void Lv2PlotDisplay::Finish() {
    Lv2GameManager::Instance()->Finish();
}

}  // namespace wl
