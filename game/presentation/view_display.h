#pragma once
// Shows and hides a panel made of groups of items. The groups appear one after the other and
// the items of a group one after the other, `delayTimeCoefficient` apart; a hide runs the
// same chain backwards. Groups are built from the children whose names start with
// `startName`, each animated by the presets its name selects.
//
// A modal panel (`modal`) blocks the pointer everywhere beneath it while it shows: a
// transparent blocker the size of many screens is its first child, drawn under the panel's
// items and over everything drawn before the panel, on while the panel's canvas group blocks.
// From the start of a hide the panel takes no press at all, blocker and items alike.
//
// The last Show, Hide or HideImmediately wins: it kills the tweens of the one before and
// cuts off its chain, so finishDelegate fires once per show or hide that completes.
#include <string>
#include <vector>

#include "game/presentation/view_item.h"
#include "stage/core/component.h"
#include "stage/core/event_list.h"
#include "stage/core/type_registry.h"

namespace wl {

class ViewDisplay : public stage::Component {
    STAGE_COMPONENT(ViewDisplay, stage::Component)
public:
    std::vector<ViewItem> viewItems;
    int currentIndex = 0;
    bool HideAtStart = true;
    bool AutoGetItems = true;
    bool UseStartPos = true;
    stage::Vec3 StartPos;
    // Called at the end of every show and every hide; callers add and remove listeners.
    stage::EventList finishDelegate;
    int defaultAnimIndex = 0;
    bool passManager = false;
    float delayTimeMin = 0.4f;
    float delayTimeMax = 1;
    float SoundDelayTime = 0.1f;
    float delayTimeCoefficient = 0.25f;
    std::string startName = "group_";
    std::string moveKey = "move";
    std::string moveRight = "moveright";
    std::string fadeKey = "fade";
    std::string fadeFastKey = "fadefast";
    std::string scaleKey = "scale";
    std::string springKey = "spring";
    // Chain the next group when the current group's last item finishes (true) or when it
    // begins to move (false).
    bool playNextGroupWhenFinish = false;
    // Presses beneath the shown panel reach nothing (see the header comment).
    bool modal = false;
    // Name of the modal panel's blocker child.
    static constexpr const char* kBlockerName = "ModalBlocker";

    bool isShowing();
    float delayTime() const { return delayTimeCoefficient; }

    void Show();
    void ShowAndPlay() { Show(); }
    void Hide();
    void HideImmediately();

    // Builds the groups when there are none; every item object, in showing order.
    std::vector<stage::GameObject*> GetItems();
    // Rebuilds the groups from the children (see the header comment).
    void UpdateItem();
    // Captures the rest state of every item.
    void Init();
    void ShowNext(bool instantAnimation);
    void HideNext(bool instantAnimation);
    void End();
    void HideEnd();
    void ColliderEnable(stage::Transform* parent, bool enable) {
        ViewItemTools::ColliderEnable(parent, enable);
    }
    stage::Tween PlayAnimation(const ItemInfo& itemInfo, const UIAnimSetting& animation,
                               float delayTime, bool instantAnimation) {
        return ViewItemTools::PlayAnimation(itemInfo, animation, delayTime, instantAnimation);
    }
    stage::CanvasGroup* GetCanvasGroup(stage::GameObject* go) {
        return ViewItemTools::GetCanvasGroup(go);
    }
    stage::CanvasGroup* GetCanvasGroup(stage::Transform* t) {
        return ViewItemTools::GetCanvasGroup(t);
    }

protected:
    void Awake() override;

private:
    // Ends the running show or hide: its tweens are killed and its chain callbacks go stale.
    void Interrupt();
    int run_ = 0;
    std::vector<stage::Tween> running_;
    // The presets a group's name selects (the group keeps `group`'s settings when none).
    void ChooseAnimations(const std::string& name, ViewItem& group) const;
    void AddBlocker();
};

}  // namespace wl
