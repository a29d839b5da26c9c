/*
 * Runs a panel's show and hide as a chain of item groups, where a tween callback of one group
 * starts the next. currentIndex is the chain's position: it climbs from 0 while showing and falls
 * from the last group while hiding, and running past either end finishes the run and calls
 * finishDelegate. Each run takes a number from run_, which its callbacks compare before going on,
 * and collects its tweens in running_ so that the next request can kill them. Groups must be built
 * and then captured before a run can animate them.
 */
#include "game/presentation/view_display.h"

#include "game/common/my_play_sound.h"
#include "game/presentation/default_ui_anim.h"
#include "game/presentation/ui_animator_sample.h"
#include "stage/core/log.h"
#include "stage/ui/image.h"

namespace wl {

namespace {
// Wide enough to cover the screen from anywhere on it, at any panel scale from 0.1 up.
constexpr float kBlockerSize = 40000;
// Reads: tween missing, the animation will break off and may affect the FSM run that follows.
constexpr const char* kMissingTween = "tween 缺失，动画会中断执行，可能会影响之后的FSM运行";

// Changes ASCII letters only, so the bytes of other characters in a UTF-8 name stay intact.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    // The length test comes first because the subtraction is unsigned and would wrap for a name
    // shorter than the suffix.
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

STAGE_REGISTER(ViewDisplay) {
    t.Field("viewItems", &ViewDisplay::viewItems);
    t.Field("currentIndex", &ViewDisplay::currentIndex);
    t.Field("HideAtStart", &ViewDisplay::HideAtStart);
    t.Field("AutoGetItems", &ViewDisplay::AutoGetItems);
    t.Field("UseStartPos", &ViewDisplay::UseStartPos);
    t.Field("StartPos", &ViewDisplay::StartPos);
    t.Field("defaultAnimIndex", &ViewDisplay::defaultAnimIndex);
    t.Field("passManager", &ViewDisplay::passManager);
    t.Field("delayTimeMin", &ViewDisplay::delayTimeMin);
    t.Field("delayTimeMax", &ViewDisplay::delayTimeMax);
    t.Field("SoundDelayTime", &ViewDisplay::SoundDelayTime);
    t.Field("delayTimeCoefficient", &ViewDisplay::delayTimeCoefficient);
    t.Field("startName", &ViewDisplay::startName);
    t.Field("moveKey", &ViewDisplay::moveKey);
    t.Field("moveRight", &ViewDisplay::moveRight);
    t.Field("fadeKey", &ViewDisplay::fadeKey);
    t.Field("fadeFastKey", &ViewDisplay::fadeFastKey);
    t.Field("scaleKey", &ViewDisplay::scaleKey);
    t.Field("springKey", &ViewDisplay::springKey);
    t.Field("playNextGroupWhenFinish", &ViewDisplay::playNextGroupWhenFinish);
    t.Field("modal", &ViewDisplay::modal);
    t.Method("Show", &ViewDisplay::Show);
    t.Method("ShowAndPlay", &ViewDisplay::ShowAndPlay);
    t.Method("Hide", &ViewDisplay::Hide);
    t.Method("HideImmediately", &ViewDisplay::HideImmediately);
    t.Method("GetItems", &ViewDisplay::GetItems);
    t.Method("UpdateItem", &ViewDisplay::UpdateItem);
    t.Method("Init", &ViewDisplay::Init);
    t.Method("ShowNext", &ViewDisplay::ShowNext);
    t.Method("HideNext", &ViewDisplay::HideNext);
    t.Method("End", &ViewDisplay::End);
    t.Method("HideEnd", &ViewDisplay::HideEnd);
}

void ViewDisplay::Awake() {
    if (UseStartPos) UIAnimatorSample::SetUIPosition(GetTransform(), {0, 0, 0});
    // The order matters: the groups must exist before Init() can capture their items, and
    // HideImmediately() walks the captured items to make them transparent. Groups already set in
    // the data are kept and not rebuilt.
    if (AutoGetItems && viewItems.empty()) UpdateItem();
    Init();
    if (modal) AddBlocker();
    if (HideAtStart) HideImmediately();
}

// Transparent and taking hits; the panel's canvas group switches it with the panel.
void ViewDisplay::AddBlocker() {
    stage::GameObject* panel = GetGameObject();
    // A panel that already has a child of this name keeps it and gets no second blocker.
    for (stage::GameObject* child : panel->Children())
        if (child->Name() == kBlockerName) return;
    stage::GameObject* blocker =
        stage::GameObject::Create(kBlockerName, panel, stage::ObjectKind::Rect);
    blocker->GetTransform()->SetAsFirstSibling();
    blocker->GetRectTransform()->sizeDelta = {kBlockerSize, kBlockerSize};
    auto* image = blocker->AddComponent<stage::Image>();
    image->color = stage::Color{0, 0, 0, 0};
    image->raycastTarget = true;
}

// Reads the panel's own alpha, which Show() sets to 1 at once and a hide sets to 0 only at its
// end. So this is true from the first moment of a show until the last item of a hide has gone.
bool ViewDisplay::isShowing() {
    return GetCanvasGroup(GetGameObject())->alpha > 0.9f;
}

void ViewDisplay::ChooseAnimations(const std::string& name, ViewItem& group) const {
    using D = DefaultUIAnim;
    // Only the name is lowered, so the keys must be lower case to match. Testing the end of the
    // name keeps the short keys apart from the long ones: "group_FadeFast" does not end in "fade",
    // nor "group_moveright" in "move". Any other name gets the scale presets, and a move group
    // with a defaultAnimIndex other than 0 or 1 keeps the settings it had.
    const std::string lower = Lower(name);
    if (EndsWith(lower, fadeKey)) {
        group.inAnim = D::FadeInAnim();
        group.outAnim = D::FadeOutAnim();
    } else if (EndsWith(lower, fadeFastKey)) {
        group.inAnim = D::FadeFastInAnim();
        group.outAnim = D::FadeFastOutAnim();
    } else if (EndsWith(lower, moveKey)) {
        if (defaultAnimIndex == 1) {
            group.inAnim = D::MoveInAnim();
            group.outAnim = D::MoveOutAnim();
        } else if (defaultAnimIndex == 0) {
            group.inAnim = D::MoveInAnim2();
            group.outAnim = D::MoveOutAnim2();
        }
    } else if (EndsWith(lower, moveRight) || EndsWith(lower, springKey)) {
        group.inAnim = D::ListMoveInRightAnim();
        group.outAnim = D::ListMoveOutRightAnim();
    } else {
        group.inAnim = D::ScaleInAnim();
        group.outAnim = D::ScaleOutAnim();
    }
}

void ViewDisplay::UpdateItem() {
    viewItems.clear();
    stage::GameObject* panel = GetGameObject();
    std::vector<stage::GameObject*> groups;
    for (stage::GameObject* child : panel->Children())
        if (child->IsAlive() && child->Name().starts_with(startName)) groups.push_back(child);
    const auto isItem = [](stage::GameObject* child) {
        return child->IsAlive() && child->Name() != kBlockerName;
    };
    // Without a matching child the panel itself is the one group, and its own name selects the
    // presets.
    if (groups.empty()) groups.push_back(panel);
    for (stage::GameObject* g : groups) {
        ViewItem group;
        ChooseAnimations(g->Name(), group);
        for (stage::GameObject* item : g->Children())
            if (isItem(item)) group.itemObjects.emplace_back(item);
        viewItems.push_back(std::move(group));
    }
    // When the first group has no children of its own, the panel's direct children become its
    // items, the group objects among them. Later groups have no such fallback.
    if (viewItems.front().itemObjects.empty())
        for (stage::GameObject* child : panel->Children())
            if (isItem(child)) viewItems.front().itemObjects.emplace_back(child);
    // A panel without any child has nothing to animate: no group at all, so a show or a
    // hide ends at once instead of stopping at an empty group.
    if (viewItems.front().itemObjects.empty()) viewItems.clear();
}

std::vector<stage::GameObject*> ViewDisplay::GetItems() {
    if (viewItems.empty()) UpdateItem();
    std::vector<stage::GameObject*> out;
    for (const ViewItem& group : viewItems)
        for (const auto& o : group.itemObjects)
            if (o) out.push_back(o.Get());
    return out;
}

void ViewDisplay::Init() {
    for (ViewItem& group : viewItems) group.Capture();
}

void ViewDisplay::Interrupt() {
    // Raised before the kills, so a callback that still arrives from an old tween already holds a
    // stale number.
    ++run_;
    for (stage::Tween& t : running_) t.Kill(false);
    running_.clear();
}

void ViewDisplay::Show() {
    Interrupt();
    MyPlaySound::Play("chuxian", SoundDelayTime);
    stage::CanvasGroup* own = GetCanvasGroup(GetGameObject());
    // The canvas group takes presses from the start of the show, while the colliders wait for
    // End().
    own->blocksRaycasts = true;
    own->alpha = 1;
    currentIndex = 0;
    ShowNext(false);
}

void ViewDisplay::ShowNext(bool instantAnimation) {
    if (currentIndex >= int(viewItems.size())) {
        End();
        return;
    }
    ViewItem& group = viewItems[size_t(std::max(currentIndex, 0))];
    // Moved on before any tween is started, so the callback that continues the chain finds the
    // next group.
    ++currentIndex;
    group.DropDestroyed();
    if (group.itemInfos.empty()) return;
    stage::Tween last;
    for (size_t i = 0; i < group.itemInfos.size(); ++i) {
        const ItemInfo& item = group.itemInfos[i];
        // HideImmediately() leaves the items' own canvas groups at 0, and Show() restores only the
        // panel's.
        GetCanvasGroup(item.go.Get())->alpha = 1;
        // Delays grow with the index, so the tween left in last is the one that starts latest.
        // Three items at 0.25 wait 0, 0.25 and 0.5 seconds.
        last = ViewItemTools::PlayAnimation(item, group.inAnim, delayTimeCoefficient * float(i),
                                            instantAnimation, &running_);
    }
    if (!last.IsAlive()) {
        stage::Log::Warning(kMissingTween);
        return;
    }
    auto next = [this, run = run_, instantAnimation] {
        if (run_ == run) ShowNext(instantAnimation);
    };
    // The last group follows the same choice: without playNextGroupWhenFinish, End() and its
    // listeners run when the final item begins to move, not when it arrives.
    if (playNextGroupWhenFinish)
        last.OnComplete(next, this);
    else
        last.OnStart(next, this);
}

void ViewDisplay::End() {
    ColliderEnable(GetTransform(), true);
    // Particles first: a delegate that hides the panel stops them again.
    ViewItemTools::PlayParticles(GetGameObject());
    finishDelegate.Invoke();
}

void ViewDisplay::Hide() {
    Interrupt();
    // A hiding panel takes no press while its items go one by one (a modal one's blocker
    // goes with it).
    GetCanvasGroup(GetGameObject())->blocksRaycasts = false;
    ColliderEnable(GetTransform(), false);
    ViewItemTools::StopParticles(GetGameObject());
    // Starts from the last group even if a show was cut off halfway. Without groups this is -1,
    // and HideNext() goes straight to HideEnd().
    currentIndex = int(viewItems.size()) - 1;
    HideNext(false);
}

void ViewDisplay::HideNext(bool instantAnimation) {
    if (currentIndex < 0 || viewItems.empty()) {
        HideEnd();
        return;
    }
    // The index is clamped because a completed show leaves it one past the last group.
    ViewItem& group = viewItems[size_t(std::min(currentIndex, int(viewItems.size()) - 1))];
    --currentIndex;
    group.DropDestroyed();
    if (group.itemInfos.empty()) return;
    stage::Tween first;
    for (size_t k = 0; k < group.itemInfos.size(); ++k) {
        // Walks the items backwards while the delays grow, so the first item leaves last and its
        // tween ends up in first. With three items at 0.25 it waits 0.5 seconds. The next group
        // starts on its completion, so unlike in a show there is no choice to overlap.
        const ItemInfo& item = group.itemInfos[group.itemInfos.size() - 1 - k];
        first = instantAnimation
                    ? stage::Tween()
                    : ViewItemTools::PlayAnimation(
                          item, group.outAnim, delayTimeCoefficient * float(k), false, &running_);
    }
    // Plays nothing and recurses through the remaining groups. The items keep their alpha, and
    // HideEnd() makes the whole panel transparent.
    if (instantAnimation) {
        HideNext(true);
        return;
    }
    if (first.IsAlive()) {
        first.OnComplete(
            [this, run = run_] {
                if (run_ == run) HideNext(false);
            },
            this);
        return;
    }
    stage::GameObject* firstObject = group.itemInfos.front().go.Get();
    stage::Log::Warning(std::string(kMissingTween) + " :" +
                        (firstObject ? firstObject->Name() : ""));
    // A missing tween does not hold up the hide: the chain goes on at once, so the panel still
    // reaches HideEnd().
    HideNext(false);
}

void ViewDisplay::HideEnd() {
    stage::CanvasGroup* own = GetCanvasGroup(GetGameObject());
    own->blocksRaycasts = false;
    own->alpha = 0;
    ColliderEnable(GetTransform(), false);
    // Invoked last, so a listener that calls Show() again does not have its alpha and raycast
    // settings overwritten here.
    finishDelegate.Invoke();
}

// Does not invoke finishDelegate, so hiding in Awake() or cutting off a run notifies no listener.
void ViewDisplay::HideImmediately() {
    Interrupt();
    for (ViewItem& group : viewItems)
        for (const ItemInfo& item : group.itemInfos)
            if (item.go) GetCanvasGroup(item.go.Get())->alpha = 0;
    ColliderEnable(GetTransform(), false);
    // The same end state as a finished hide, so that isShowing reads false.
    stage::CanvasGroup* own = GetCanvasGroup(GetGameObject());
    own->blocksRaycasts = false;
    own->alpha = 0;
    ViewItemTools::StopParticles(GetGameObject());
}

}  // namespace wl
