#include "game/presentation/progress_bar.h"

#include "game/common/my_delay_invoke.h"
#include "game/presentation/limit_exec.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/tween/shortcuts.h"
#include "stage/tween/tween_manager.h"
#include "stage/ui/ui_tweens.h"

namespace wl {

STAGE_REGISTER(ProgressBar) {
    t.Field("slider", &ProgressBar::slider)
        .Field("particleSystems", &ProgressBar::particleSystems)
        .Field("IsInstance", &ProgressBar::IsInstance)
        .Field("isShowing", &ProgressBar::isShowing);
    t.Method("ShowWithZero", &ProgressBar::ShowWithZero)
        .Method("Stop", &ProgressBar::Stop)
        .Method("Hide", &ProgressBar::Hide)
        .Method("Show", static_cast<void (ProgressBar::*)(float)>(&ProgressBar::Show));
}

STAGE_REGISTER(ProgressBarDisplay) {
    t.Field("fill", &ProgressBarDisplay::fill).Field("value", &ProgressBarDisplay::value);
    t.Method("Set0", &ProgressBarDisplay::Set0);
}

STAGE_REGISTER(ProgressBar2) {
    t.Field("display", &ProgressBar2::display)
        .Field("headImg", &ProgressBar2::headImg)
        .Field("headImgStartPos", &ProgressBar2::headImgStartPos)
        .Field("headImgEndPos", &ProgressBar2::headImgEndPos)
        .Field("valueChangeEvent", &ProgressBar2::valueChangeEvent);
}

void ProgressBar::Awake() {
    if (IsInstance) instance_ = this;
    Display();
}

void ProgressBar::Start() {
    CollectParticles();
}

void ProgressBar::CollectParticles() {
    if (!collected_.First()) return;
    if (!particleSystems.empty()) return;
    for (stage::ParticleSystem* p :
         GetGameObject()->GetComponentsInChildren<stage::ParticleSystem>(true))
        particleSystems.emplace_back(p);
}

ViewItemDisplay* ProgressBar::Display() {
    return GetGameObject()->GetOrAddComponent<ViewItemDisplay>();
}

bool ProgressBar::Show() {
    if (isShowing) return false;
    isShowing = true;
    CollectParticles();
    Display()->Show();
    for (const auto& p : particleSystems) {
        if (!p) continue;
        p->GetGameObject()->SetActive(true);
        p->Play();
    }
    return true;
}

void ProgressBar::ShowWithZero() {
    if (!Show() || !slider) return;
    stage::TweenManager::Get().KillTarget(slider.Get());
    slider->SetValue(0);
}

void ProgressBar::Stop() {
    if (slider) stage::TweenManager::Get().KillTarget(slider.Get());
}

void ProgressBar::UpdateValue(float value, float duration) {
    if (!slider) {
        stage::Log::Warning("ProgressBar: slider is null on " + GetGameObject()->Name());
        return;
    }
    tweener =
        stage::Tweens::SliderValue(slider.Get(), value, duration).SetEase(stage::Ease::Linear);
}

void ProgressBar::Hide(bool /*check*/) {
    ++timedShow_;  // a pending timed hide has nothing left to end
    if (tweener.IsAlive()) tweener.Complete();
    tweener = {};
    if (!isShowing) return;
    isShowing = false;
    Display()->Hide();
    for (const auto& p : particleSystems) {
        if (!p) continue;
        p->Stop();
        p->GetGameObject()->SetActive(false);
    }
}

void ProgressBar::Show(float time) {
    ShowWithZero();
    UpdateValue(1, time);
    // Only the latest timed show hides the bar.
    const int show = ++timedShow_;
    // The bar's own call: whoever showed it may be gone by then.
    MyDelayInvoke::Run(
        time,
        [this, show] {
            if (timedShow_ == show) Hide(false);
        },
        this);
}

stage::Tween ProgressBarDisplay::UpdateValue(float v, float time) {
    if (!fill) {
        stage::Log::Warning("ProgressBarDisplay: fill is null on " + GetGameObject()->Name());
        return {};
    }
    if (time != 0)
        return stage::Tweens::FillAmount(fill.Get(), v, time).SetEase(stage::Ease::Linear);
    Set0();
    fill->SetFillAmount(v);
    return {};
}

void ProgressBarDisplay::Set0() {
    if (fill) stage::TweenManager::Get().KillTarget(fill.Get());
}

namespace {
// The placement of `t` in the frame of `root` (an ancestor), built from local matrices only,
// so that a bar scaled to nothing by its show animation still places its head right.
stage::Affine RelativeTo(const stage::Transform* t, const stage::Transform* root) {
    stage::Affine m;
    for (; t && t != root; t = t->Parent()) m = t->LocalMatrix() * m;
    return m;
}

// Where `point` lies in the local frame of `frame`, both measured below `root`.
stage::Vec3 PointIn(const stage::Transform* frame, const stage::Transform* point,
                    const stage::Transform* root) {
    return RelativeTo(frame, root).Inverse().Apply(RelativeTo(point, root).Apply({}));
}
}  // namespace

void ProgressBar2::ShowWithZero() {
    if (headImg) stage::TweenManager::Get().KillTarget(headImg.Get());
    if (headImg && headImgStartPos)
        headImg->SetLocalPosition(
            PointIn(headImg->Parent(), headImgStartPos.Get(), GetTransform()));
    if (Show() && display) {
        display->Set0();
        display->UpdateValue(0, 0);
    }
}

void ProgressBar2::UpdateValue(float value, float duration) {
    if (!display) {
        stage::Log::Warning("ProgressBar2: display is null on " + GetGameObject()->Name());
        return;
    }
    // Kept so that Hide completes the fill as it does the slider's.
    tweener = display->UpdateValue(value, duration);
    if (headImg && headImgStartPos && headImgEndPos) {
        // The head rides on the straight line from its start to its end position.
        stage::TweenManager::Get().KillTarget(headImg.Get());
        stage::Vec3 at = PointIn(headImgEndPos.Get(), headImg.Get(), GetTransform());
        headImg->SetParent(headImgEndPos.Get(), false);
        headImg->SetLocalPosition(at);
        stage::Vec3 from = PointIn(headImgEndPos.Get(), headImgStartPos.Get(), GetTransform());
        stage::Vec3 to = from * (1 - value);
        if (duration > 0)
            stage::Tweens::LocalMove(headImg.Get(), to, duration).SetEase(stage::Ease::Linear);
        else
            headImg->SetLocalPosition(to);
    }
    if (LimitExec::Instance()->IsUsable("UpdateValue", 0.5f, this)) valueChangeEvent.Invoke();
}

void ProgressBar2::Hide(bool check) {
    ProgressBar::Hide(check);
    if (display) display->Set0();
}

}  // namespace wl
