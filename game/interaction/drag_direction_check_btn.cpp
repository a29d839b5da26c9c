/*
 * Turns a press on a list item into one judged direction and, for that direction, a dragged copy.
 * OnPointerDown records the finger and its start, Update measures the move and hands it to Judge,
 * and Judge invokes the listeners and holds the list still through SetScroll until Update sees the
 * finger lifted. DragBtnCreater registers Create as such a listener, and Create passes the same
 * finger on to the new DragBtn.
 */
#include "game/interaction/drag_direction_check_btn.h"

#include <cmath>

#include "game/common/object_tools.h"
#include "game/interaction/drag_btn.h"
#include "game/interaction/pointer_input.h"
#include "stage/core/log.h"
#include "stage/ui/canvas.h"
#include "stage/ui/image.h"
#include "stage/ui/scroll_rect.h"

namespace wl {

STAGE_REGISTER(DragDirectionCheckBtn) {
    t.Field("checkVertical", &DragDirectionCheckBtn::checkVertical)
        .Field("checkHorizontal", &DragDirectionCheckBtn::checkHorizontal);
}
STAGE_REGISTER(DragBtnCreater) {
    t.Field("prafeb", &DragBtnCreater::prafeb)
        .Field("isVerticalListener", &DragBtnCreater::isVerticalListener)
        .Field("isHorizontalListener", &DragBtnCreater::isHorizontalListener);
    t.Method("Create", &DragBtnCreater::Create).Method("EditorInit", &DragBtnCreater::EditorInit);
}

// ---- DragDirectionCheckBtn ----

void DragDirectionCheckBtn::Start() {
    scrollRect = GetGameObject()->GetComponentInParent<stage::ScrollRect>(true);
    if (!scrollRect) return;
    // The list's own settings replace the flags from scene data. They also serve as memory: the
    // release turns back on only directions that were on here.
    checkVertical = scrollRect->vertical;
    checkHorizontal = scrollRect->horizontal;
}

stage::ListenerId DragDirectionCheckBtn::AddHorizontalListener(std::function<void()> callback) {
    // The count is kept beside the event because Judge weighs the directions by it. Each of the
    // adding methods has to raise it.
    ++horizontalEventCount;
    return HorizontalEvent.AddListener(std::move(callback));
}

stage::ListenerId DragDirectionCheckBtn::AddVerticalListener(std::function<void()> callback) {
    ++verticalEventCount;
    return VerticalEvent.AddListener(std::move(callback));
}

stage::ListenerId DragDirectionCheckBtn::AddHorizontalListener(std::function<void()> callback,
                                                               stage::Owner owner) {
    ++horizontalEventCount;
    return HorizontalEvent.AddListener(std::move(callback), std::move(owner));
}

stage::ListenerId DragDirectionCheckBtn::AddVerticalListener(std::function<void()> callback,
                                                             stage::Owner owner) {
    ++verticalEventCount;
    return VerticalEvent.AddListener(std::move(callback), std::move(owner));
}

void DragDirectionCheckBtn::RemoveHorizontalListener(stage::ListenerId id) {
    // The count falls whatever the id is, so pass an id that is still registered, and only once.
    --horizontalEventCount;
    HorizontalEvent.RemoveListener(id);
}

void DragDirectionCheckBtn::RemoveVerticalListener(stage::ListenerId id) {
    --verticalEventCount;
    VerticalEvent.RemoveListener(id);
}

void DragDirectionCheckBtn::OnPointerDown(stage::PointerEventData& e) {
    // A second finger on the item while the first is down takes nothing from it.
    if (isPointerDown && finger_.Held()) return;
    finger_.Take(e);
    mouseMoveCheck = true;
    mouseStartPos = {e.position.x, e.position.y, 0};
    isPointerDown = true;
}

void DragDirectionCheckBtn::Update() {
    // The finger's last move counts, also in the frame it was lifted in.
    if (mouseMoveCheck && isPointerDown) {
        const stage::Vec2 d = finger_.Position() - mouseStartPos.xy();
        const bool moved = std::fabs(d.x) >= kMinMove || std::fabs(d.y) >= kMinMove;
        // One axis alone has to reach 5 pixels: (4, 4) waits for more, (5, 0) is judged. A fast
        // first move of (90, 60) is about 108 long and is not judged in that frame.
        if (moved && d.Length() <= kMaxMove) Judge(d);
    }
    if (isPointerDown && !finger_.Held()) {
        isPointerDown = false;
        // Done even if the drag was never judged; turning on a direction that was not stopped
        // changes nothing.
        if (checkVertical) SetScroll(true, true);
        if (checkHorizontal) SetScroll(false, true);
    }
}

void DragDirectionCheckBtn::Judge(stage::Vec2 d) {
    // Cleared before the listeners run, so a press is judged once. Even a tie such as (6, 6) with
    // equal weights, which tells no one, uses it up.
    mouseMoveCheck = false;
    float wx = 1, wy = 1;
    // With horizontal listeners only, a drag of (5, 8) compares 10 with 8 and counts as
    // horizontal, though it is steeper than 45 degrees.
    if (horizontalEventCount > 0 && verticalEventCount <= 0) wx = 2;
    if (verticalEventCount > 0 && horizontalEventCount <= 0) wy = 2;
    const float ax = std::fabs(d.x), ay = std::fabs(d.y);
    if (wx * ax > wy * ay) {
        stage::Log::Info("左右");
        HorizontalEvent.Invoke();
        if (checkVertical) SetScroll(true, false);
    } else if (ax < ay) {
        stage::Log::Info("上下");
        VerticalEvent.Invoke();
        if (checkHorizontal) SetScroll(false, false);
    }
}

void DragDirectionCheckBtn::SetScroll(bool vertical, bool on) {
    if (!scrollRect) return;
    if (vertical)
        scrollRect->SetVertical(on);
    else
        scrollRect->SetHorizontal(on);
}

// ---- DragBtnCreater ----

void DragBtnCreater::Start() {
    stage::GameObject* item = GetGameObject();
    // The first child stands in for a template that was not set. It is hidden below, so that only
    // its copies are seen.
    if (!prafeb && item->ChildCount() > 0) prafeb = item->Child(0);
    if (prafeb) prafeb->SetActive(false);
    if (auto* scroll = item->GetComponentInParent<stage::ScrollRect>(true)) {
        // Copies are pulled out across the list: one that scrolls vertically leaves horizontal
        // drags free for Create. The flags from scene data count only outside a list.
        isVerticalListener = !scroll->vertical;
        isHorizontalListener = !scroll->horizontal;
    }
    auto* check = item->GetOrAddComponent<DragDirectionCheckBtn>();
    auto create = [this] { Create(); };
    if (isVerticalListener) check->AddVerticalListener(create, this);
    if (isHorizontalListener) check->AddHorizontalListener(create, this);
}

void DragBtnCreater::Create() {
    if (!prafeb) {
        stage::Log::Warning("DragBtnCreater: no template on " + GetGameObject()->Name());
        return;
    }
    // Parented to a canvas above, the copy does not move along with the item when the list
    // scrolls; the item itself is the fallback.
    stage::Canvas* canvas = stage::Canvas::FindCanvasAbove(GetGameObject());
    stage::GameObject* parent = canvas ? canvas->GetGameObject() : GetGameObject();
    stage::GameObject* copy = ObjectTools::CreateEntity(prafeb.Get(), parent);
    if (!copy) return;
    // The copy follows the finger whose drag was judged (the newest press when called
    // by name).
    stage::PressHold finger;
    auto* check = GetGameObject()->GetComponent<DragDirectionCheckBtn>();
    if (check && check->Finger().Held())
        finger = check->Finger();
    else
        finger.TakeNewest();
    copy->SetActive(true);
    // Placed before Follow and before DragBtn's Start, which records this position as the one to
    // glide back to.
    copy->GetTransform()->SetPosition(PointerInput::World(finger.Position()));
    copy->GetOrAddComponent<DragBtn>()->Follow(finger);
}

void DragBtnCreater::EditorInit() {
    stage::GameObject* item = GetGameObject();
    if (!prafeb) {
        stage::GameObject* child = item->FindChild("Template");
        if (!child) child = stage::GameObject::Create("Template", item, stage::ObjectKind::Rect);
        prafeb = child;
    }
    auto* own = item->GetComponent<stage::Image>();
    // A template that has its own picture keeps it and its size; without a picture on the item
    // there is nothing to copy.
    if (prafeb->GetComponent<stage::Image>() || !own) return;
    auto* image = prafeb->AddComponent<stage::Image>();
    image->sprite = own->sprite;
    if (stage::RectTransform* from = item->GetRectTransform())
        if (stage::RectTransform* to = prafeb->GetRectTransform()) {
            to->SetSizeWithCurrentAnchors(0, from->Size().x);
            to->SetSizeWithCurrentAnchors(1, from->Size().y);
        }
}

}  // namespace wl
