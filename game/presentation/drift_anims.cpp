/*
 * Animates clouds and figures with tweens that restart themselves, and bakes scales into rectangle
 * sizes. A cloud pass ends by jumping to the far edge and calling Play again; breathing alternates
 * Scale1 and Scale2, each started when the other's scale tween completes. The baking is a
 * recursive descent that parks children under a temporary object, which exists only while
 * ChangeScale() runs.
 */
#include "game/presentation/drift_anims.h"

#include <cmath>

#include "game/presentation/coordinate_conversion.h"
#include "stage/core/random.h"
#include "stage/tween/shortcuts.h"

namespace wl {

STAGE_REGISTER(Cloud2DMoveAnim) {
    t.Field("durationMin", &Cloud2DMoveAnim::durationMin)
        .Field("durationMax", &Cloud2DMoveAnim::durationMax)
        .Field("AutoStart", &Cloud2DMoveAnim::AutoStart)
        .Field("Left2Right", &Cloud2DMoveAnim::Left2Right);
    t.Method("Play", &Cloud2DMoveAnim::Play);
}
STAGE_REGISTER(CharacterSampleAnim_idle) {
    t.Field("sizeMin", &CharacterSampleAnim_idle::sizeMin)
        .Field("sizeMax", &CharacterSampleAnim_idle::sizeMax)
        .Field("timeMin", &CharacterSampleAnim_idle::timeMin)
        .Field("timeMax", &CharacterSampleAnim_idle::timeMax)
        .Field("height", &CharacterSampleAnim_idle::height);
    t.Method("Scale1", &CharacterSampleAnim_idle::Scale1)
        .Method("Scale2", &CharacterSampleAnim_idle::Scale2);
}
STAGE_REGISTER(ChangeScaleScript) {
    t.Field("rootTran", &ChangeScaleScript::rootTran);
    t.Method("ChangeScale",
             static_cast<void (ChangeScaleScript::*)()>(&ChangeScaleScript::ChangeScale));
}

// ---- Cloud2DMoveAnim ----

void Cloud2DMoveAnim::Start() {
    const stage::RectTransform* rect = GetRectTransform();
    const float w = (rect ? rect->Size().x : 0) * CoordinateConversion::UIDistance2World;
    const stage::Vec3 p = GetTransform()->Position();
    // A rectangle 200 UI units wide is 2 world units, so the cloud turns 2 units beyond each
    // screen edge.
    leftPos = {CoordinateConversion::GetLeftBottom(rect).x - w, p.y, p.z};
    rightPos = {CoordinateConversion::GetRightTop(rect).x + w, p.y, p.z};
    if (AutoStart) Play();
}

void Cloud2DMoveAnim::Play() {
    const float endX = Left2Right ? rightPos.x : leftPos.x;
    const float restartX = Left2Right ? leftPos.x : rightPos.x;
    // Raised before the kill: a completion callback of the old tween then sees a newer number and
    // returns, instead of starting a second pass.
    ++loop_;
    stage::Tween old = tweener;
    tweener = {};
    old.Kill(true);
    const unsigned loop = loop_;
    stage::Transform* t = GetTransform();
    const float span = std::fabs(restartX - endX);
    const float d = stage::Random::Range(durationMin, durationMax);
    // Keeps the speed the same from any starting point: with ends at -10 and 10, a cloud at 5
    // going right has 5 of 20 units left and takes 3.75 s when d is 15. A zero span gives 0 and
    // avoids the division.
    const float time = span > 0 ? d * std::fabs(t->Position().x - endX) / span : 0;
    tweener = stage::Tweens::MoveX(t, endX, time)
                  .SetEase(stage::Ease::Linear)
                  .OnComplete(
                      [this, loop, restartX] {
                          if (loop_ != loop) return;
                          tweener = {};  // done: restarting must not complete it again
                          stage::Vec3 p = GetTransform()->Position();
                          GetTransform()->SetPosition({restartX, p.y, p.z});
                          Play();
                      },
                      this);
}

// ---- CharacterSampleAnim_idle ----

void CharacterSampleAnim_idle::Start() {
    stage::RectTransform* rect = GetRectTransform();
    if (height < 0) height = rect ? rect->Size().y : 0;
    origionY = rect ? rect->AnchoredPosition().y : GetTransform()->LocalPosition().y;
    Scale1();
}

void CharacterSampleAnim_idle::Scale1() {
    Breathe(sizeMax, true);
}

void CharacterSampleAnim_idle::Scale2() {
    Breathe(sizeMin, false);
}

void CharacterSampleAnim_idle::Breathe(float size, bool grow) {
    const float time = stage::Random::Range(timeMin, timeMax);
    // Scaling about a centred pivot moves the bottom edge by half the growth, so y shifts to
    // match: height 200 rises by 1 at size 1.01 and sinks by 1 at 0.99.
    const float y = origionY + height * 0.5f * (size - 1);
    if (stage::RectTransform* rect = GetRectTransform())
        stage::Tweens::AnchorMoveY(rect, y, time);
    else
        stage::Tweens::LocalMoveY(GetTransform(), y, time);
    stage::Tweens::Scale(GetTransform(), size, time)
        .OnComplete([this, grow] { grow ? Scale2() : Scale1(); }, this);
}

// ---- ChangeScaleScript ----

void ChangeScaleScript::ChangeScale() {
    stage::RectTransform* root = rootTran ? rootTran.Get() : GetRectTransform();
    if (!root) return;
    stage::GameObject* temp = stage::GameObject::Create("tempGO", root->GetGameObject()->Parent(),
                                                        stage::ObjectKind::Rect);
    tempTran = temp->GetRectTransform();
    ChangeScale(root);
    stage::DestroyImmediate(temp);
    tempTran = nullptr;
}

void ChangeScaleScript::ChangeScale(stage::RectTransform* rect) {
    // tempTran is set only while ChangeScale() runs; outside it this overload does nothing.
    if (!rect || !tempTran) return;
    // Copied first, because reparenting changes the child list being walked.
    std::vector<stage::Transform*> children;
    for (size_t i = 0; i < rect->ChildCount(); ++i) children.push_back(rect->GetChild(i));
    for (stage::Transform* c : children) c->SetParent(tempTran, true);
    const stage::Vec3 s = rect->LocalScale();
    const bool stretched =
        rect->anchorMin == stage::Vec2{0, 0} && rect->anchorMax == stage::Vec2{1, 1};
    // The sizeDelta of a stretched rectangle is an offset from its parent's size, so it is not
    // multiplied.
    if (!stretched) rect->sizeDelta = {rect->sizeDelta.x * s.x, rect->sizeDelta.y * s.y};
    rect->SetLocalScale({1, 1, 1});
    for (stage::Transform* c : children) {
        // Keeping the world pose moves the parent's old scale into the child, where the recursion
        // bakes it: under a parent of scale 2, a child of scale 1 comes back with scale 2 and its
        // width of 100 becomes 200.
        c->SetParent(rect, true);
        if (auto* childRect = dynamic_cast<stage::RectTransform*>(c)) ChangeScale(childRect);
    }
}

// Hands the scale down as a product instead of reparenting: a parent scale of 2 and an own scale
// of 1.5 turn a width of 100 into 300.
void ChangeScaleScript::ChangeScale2(stage::RectTransform* rect, stage::Vec3 parentScale) {
    if (!rect) return;
    const stage::Vec3 own = rect->LocalScale();
    const stage::Vec3 scale{parentScale.x * own.x, parentScale.y * own.y, parentScale.z * own.z};
    rect->SetLocalScale({1, 1, 1});
    rect->sizeDelta = {rect->sizeDelta.x * scale.x, rect->sizeDelta.y * scale.y};
    for (size_t i = 0; i < rect->ChildCount(); ++i)
        if (auto* childRect = dynamic_cast<stage::RectTransform*>(rect->GetChild(i)))
            ChangeScale2(childRect, scale);
}

}  // namespace wl
