/*
 * Runs a trial in which balls fly past in volleys and the player taps the good ones. Play opens
 * the panel, the press on the instructions starts the trial a second later, and Update then
 * schedules the volleys, whose balls Shot launches and wires for taps. A tap sends an effect to
 * the center, and the score changes when it arrives. The trial ends at scoreMax or when the last
 * volley has flown by; isPlaying guards both ways into Finish, which tidies up and reports to the
 * manager.
 */
#include "game/chapters/chapter3/ball_game.h"

#include <algorithm>

#include "game/chapters/chapter3/chapter_manager.h"
#include "game/common/my_play_sound.h"
#include "game/common/pointer_relays.h"
#include "game/interaction/guide.h"
#include "game/presentation/progress_bar.h"
#include "game/presentation/scene_helpers.h"
#include "game/presentation/ui_effects.h"
#include "game/presentation/panel_switch.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/log.h"
#include "stage/core/time.h"
#include "stage/render/particle_system.h"
#include "stage/tween/shortcuts.h"

namespace wl {

STAGE_REGISTER(Lv3BallGame) {
    t.Field("successEffectTemplate", &Lv3BallGame::successEffectTemplate)
        .Field("failureEffectTemplate", &Lv3BallGame::failureEffectTemplate)
        .Field("center", &Lv3BallGame::center)
        .Field("tiShiTran", &Lv3BallGame::tiShiTran)
        .Field("particle", &Lv3BallGame::particle)
        .Field("shooter", &Lv3BallGame::shooter)
        .Field("badTemplates", &Lv3BallGame::badTemplates)
        .Field("ballParent", &Lv3BallGame::ballParent)
        .Field("flightDistance", &Lv3BallGame::flightDistance)
        .Field("maxVolleys", &Lv3BallGame::maxVolleys)
        .Field("scoreMax", &Lv3BallGame::scoreMax);
    t.Method("Play", &Lv3BallGame::Play)
        .Method("Finish", &Lv3BallGame::Finish)
        .Method("Shot", &Lv3BallGame::Shot)
        .Method("GameStartInvoke", &Lv3BallGame::GameStartInvoke)
        .Method("ScoreAdd", &Lv3BallGame::ScoreAdd)
        .Method("ScoreReduce", &Lv3BallGame::ScoreReduce)
        .Method("FinishInvoke", &Lv3BallGame::FinishInvoke)
        .Method("HideBar", &Lv3BallGame::HideBar);
}

void Lv3BallGame::Play() {
    if (opened_) return;
    opened_ = true;
    ShowPanel(GetGameObject());
    if (center) center->SetLocalScale({0, 0, 1});
    if (!tiShiTran) {
        GameStartInvoke();
        return;
    }
    MyUGUI::Fade(tiShiTran.Get(), 1.0f, 0.3f);
    tiShiTran->GetGameObject()->GetOrAddComponent<PointerDown>()->trigger.AddListener(
        [this] { TipPressed(); }, this);
}

void Lv3BallGame::TipPressed() {
    // started_ blocks a second press and also stops Update from showing the hand on the
    // instructions.
    if (started_) return;
    started_ = true;
    if (Guide* guide = Guide::Instance()) guide->End();
    stage::Ref<stage::Transform> tip = tiShiTran;
    MyUGUI::Fade(tip.Get(), 0.0f, 0.5f).OnComplete([tip] {
        if (tip) tip->GetGameObject()->SetActive(false);
    });
    MyPlaySound::PlayDef(SoundName::Btn);
    Invoke("GameStartInvoke", 1);
}

void Lv3BallGame::GameStartInvoke() {
    // Neither a repeat while playing nor a call after the end restarts the trial.
    if (isPlaying || finishCount_ > 0) return;
    // Set here too, since without instructions no press has done it and Update would never get
    // past its waiting branch.
    started_ = true;
    if (particle) {
        particle->GetGameObject()->SetActive(true);
        particle->Play();
    }
    isPlaying = true;
    // The gap between clock_ and lastShotTime has to exceed the interval, so a clock already one
    // interval ahead lets the first frame launch.
    lastShotTime = 0;
    clock_ = kVolleyInterval;  // the first volley at once
    idle_ = 0;
    value = 0;
}

void Lv3BallGame::Update() {
    const float dt = stage::Time::DeltaTime();
    if (opened_ && !started_) {
        // The instruction panel waits for its press: the guide hand shows it.
        idle_ += dt;
        if (idle_ >= kHintIdle && tiShiTran) {
            idle_ = 0;
            if (Guide* guide = Guide::Instance()) guide->CreateAt(tiShiTran.Get());
        }
        return;
    }
    if (!isPlaying) return;
    clock_ += dt;
    if (volleys_ < maxVolleys && clock_ - lastShotTime > kVolleyInterval) {
        lastShotTime = clock_;
        ++volleys_;
        for (int k = 0; k < kVolleySize; ++k) {
            // Counted when scheduled, not when launched: until a ball appears ballParent may be
            // empty, and after the last volley the end test below would pass too early.
            ++pendingShots_;
            Invoke("Shot", kShotSpacing * float(k));
        }
    }
    // Time since the last good catch or hint; a tap on a bad ball does not reset it.
    idle_ += dt;
    if (idle_ >= kHintIdle) {
        idle_ = 0;
        if (stage::Transform* ball = FirstGoodBall())
            if (Guide* guide = Guide::Instance()) guide->CreateAt(ball);
    }
    // Every volley flown by: the trial ends with whatever was caught.
    if (volleys_ >= maxVolleys && pendingShots_ == 0 && !BallsInFlight()) Finish();
}

void Lv3BallGame::Shot() {
    // Taken off before the checks, so a shot that launches nothing still lets the count reach 0
    // and the trial end.
    pendingShots_ = std::max(0, pendingShots_ - 1);
    if (!isPlaying || !shooter || !ballParent) return;
    // The flight across the screen in world units, whatever the canvas scale.
    shooter->moveDistance = ballParent->TransformVector({flightDistance, 0, 0}).Length();
    stage::GameObject* ball = shooter->Shot();
    if (!ball) return;
    ShotRecord shot{ball->Name(), -1, true};
    // The bare name is needed to match a template below: "Stone(Clone)" becomes "Stone".
    const std::string suffix = "(Clone)";
    if (shot.kind.ends_with(suffix)) shot.kind.resize(shot.kind.size() - suffix.size());
    // The export is told by the ball's parent, so this must come before SetParent moves the ball
    // under ballParent.
    for (size_t i = 0; i < shooter->exports.size(); ++i)
        if (shooter->exports[i] && ball->GetTransform()->Parent() == shooter->exports[i].Get()) shot.exportIndex = int(i);
    for (const auto& bad : badTemplates)
        if (bad && bad->Name() == shot.kind) shot.good = false;
    shots_.push_back(shot);

    // Under ballParent, upright, where the launcher put it (its flight is in world space).
    stage::Transform* t = ball->GetTransform();
    t->SetParent(ballParent.Get(), true);
    t->SetLocalEulerAngles({0, 0, 0});
    // FirstGoodBall looks for this name, which is why kind was read before the renaming.
    ball->SetName(shot.good ? "Good" : "Bad");
    stage::Ref<stage::GameObject> self(ball);
    const bool good = shot.good;
    ball->GetOrAddComponent<PointerDown>()->trigger.AddListener(
        [this, self, good] {
            if (!self) return;
            if (good)
                ClickRight(self.Get());
            else
                ClickError(self.Get());
        },
        this);
}

void Lv3BallGame::SendEffect(stage::GameObject* ball, const stage::Ref<stage::GameObject>& effect) {
    if (!effect || !center) return;
    stage::GameObject* copy = stage::Instantiate(effect.Get(), GetGameObject(), false);
    if (!copy) return;
    copy->SetActive(true);
    copy->GetTransform()->SetPosition(ball->GetTransform()->Position());
    copy->GetTransform()->SetLocalScale({1, 1, 1});
    stage::Ref<stage::GameObject> self(copy);
    stage::Tweens::Move(copy->GetTransform(), center->Position(), kEffectFlight).OnComplete([self] {
        if (self) stage::Destroy(self.Get());
    }, copy);
}

// A ball counts once: it leaves at its first tap.
void Lv3BallGame::ClickRight(stage::GameObject* ball) {
    // PointerDown doubles as the mark of an untapped ball. It is destroyed at once below, so
    // another tap stops here even if the ball itself lingers.
    if (!isPlaying || !ball || ball->GetComponent<PointerDown>() == nullptr) return;
    idle_ = 0;
    SendEffect(ball, successEffectTemplate);
    MyPlaySound::Play("水晶球");
    stage::DestroyImmediate(ball->GetComponent<PointerDown>());
    stage::Destroy(ball);
    Invoke("ScoreAdd", kEffectFlight);
}

void Lv3BallGame::ClickError(stage::GameObject* ball) {
    if (!isPlaying || !ball || ball->GetComponent<PointerDown>() == nullptr) return;
    SendEffect(ball, failureEffectTemplate);
    MyPlaySound::PlayDef(SoundName::Error);
    stage::DestroyImmediate(ball->GetComponent<PointerDown>());
    stage::Destroy(ball);
    Invoke("ScoreReduce", kEffectFlight);
}

void Lv3BallGame::ScoreAdd() {
    score = std::clamp(score + 1, 0, kScoreBound);
    Changed();
}

void Lv3BallGame::ScoreReduce() {
    // A wrong ball costs two, but the score stops at 0: from 1 it would be -1 and is clamped to 0.
    score = std::clamp(score - 2, 0, kScoreBound);
    Changed();
}

void Lv3BallGame::Changed() {
    // An effect still flying when the trial ends gets this far; the bar and the center then stay
    // as they are.
    if (!isPlaying) return;
    ProgressBar* bar = ProgressBar::Instance();
    if (bar && value <= 0) bar->ShowWithZero();
    // With scoreMax 10, a score of 3 gives 0.3. A scoreMax of 0 skips the division, counts as full
    // and finishes at the first change.
    value = scoreMax > 0 ? float(score) / float(scoreMax) : 1.0f;
    if (bar) bar->UpdateValue(value, 0.2f);
    if (center) {
        // Stops the previous scaling, so two quick changes do not pull the center to two sizes.
        stage::TweenManager::Get().KillTarget(center.Get());
        stage::Tweens::Scale(center.Get(), stage::Vec3{value, value, 1}, 0.2f);
    }
    if (score >= scoreMax) Finish();
}

void Lv3BallGame::Finish() {
    // Update and Changed can both get here; clearing isPlaying lets one through and turns later
    // shots and taps away.
    if (!isPlaying) return;
    isPlaying = false;
    ++finishCount_;
    if (Guide* guide = Guide::Instance()) guide->End();
    HidePanel(GetGameObject());
    Invoke("HideBar", 0.5f);
    Invoke("FinishInvoke", 1);
}

void Lv3BallGame::HideBar() {
    if (ProgressBar* bar = ProgressBar::Instance()) bar->Hide(false);
    if (particle) particle->GetGameObject()->SetActive(false);
    if (ballParent)
        for (stage::GameObject* ball : ballParent->GetGameObject()->Children()) stage::Destroy(ball);
}

void Lv3BallGame::FinishInvoke() {
    if (Lv3GameManager* manager = Lv3GameManager::Instance())
        manager->BallGameOver();
    else
        stage::Log::Warning("Lv3BallGame: no chapter manager");
}

stage::Transform* Lv3BallGame::FirstGoodBall() const {
    if (!ballParent) return nullptr;
    for (stage::GameObject* ball : ballParent->GetGameObject()->Children())
        if (ball->Name() == "Good" && ball->GetComponent<PointerDown>()) return ball->GetTransform();
    return nullptr;
}

bool Lv3BallGame::BallsInFlight() const {
    // Counts every child, so ballParent must hold nothing but balls: another object would keep the
    // trial from ending this way, and HideBar would destroy it.
    return ballParent && ballParent->GetGameObject()->ChildCount() > 0;
}

}  // namespace wl
