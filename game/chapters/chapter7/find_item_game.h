#pragma once
// FindItemGame: the find-the-items game of chapter 7. Play() draws eight kinds at random
// (seeded by the run's seed and the visit) from the templates under TemplateParent and puts a faint picture of each in a
// slot of the bottom bar. A tapped thing (Lv7ClickItem) that one of the slots waits for flies
// there; on arrival the thing fades, the slot's picture and its check mark fade in. Found
// means the mark is fully in. Each correct tap looks for the end 2.5 s later; the end (once)
// cheers, hides the bar and, 1 s later, reports Game1Finish to the manager.
//
// It sits on the scene's picture: a press on the picture itself (no thing there) is a miss
// and plays the error sound. While the child hesitates (hintDelay s without a tap) the guide
// hand taps on a thing still waited for, again and again.
#include <cstdint>
#include <string>
#include <vector>

#include "game/common/once.h"
#include "game/common/singleton.h"
#include "game/presentation/object_info.h"
#include "stage/input/pointer_events.h"

namespace wl {

class ViewItemDisplay;

class FindItemGame : public Singleton<FindItemGame>, public stage::PointerDownHandler {
    STAGE_COMPONENT(FindItemGame, Singleton<FindItemGame>)
public:
    static constexpr int kDrawn = 8;
    static constexpr float kFlyTime = 1.0f;
    static constexpr float kEndCheckDelay = 2.5f;

    std::vector<stage::Ref<stage::GameObject>> itemSlots;
    std::vector<stage::Ref<ObjectInfo>> itemInfos;
    std::vector<stage::Ref<stage::GameObject>> marks;
    stage::Ref<stage::GameObject> TemplateParent;
    std::vector<stage::Ref<stage::GameObject>> templates;
    stage::Ref<ViewItemDisplay> bottomView;
    float hintDelay = 5;

    // Fills the bar and starts the game (again: a fresh draw).
    void Play();
    // `count` distinct indices below `templateCount` (all of them when fewer), in the order
    // drawn. The same seed gives the same draw, whatever else used the random numbers.
    static std::vector<int> Draw(int templateCount, int count, uint32_t seed);
    // The seed of this visit's draw: the run's seed and how many draws this run made.
    static uint32_t NextDrawSeed();
    // A slot not yet claimed waits for this kind.
    bool IsTarget(const ObjectInfo* info) const;
    // Claims the first slot waiting for this kind and flies the thing there.
    void MoveTo(ObjectInfo* info);
    // A press on the picture, not on a thing.
    void Miss();

    bool Playing() const { return playing_; }
    bool Finished() const { return finished_.Done(); }
    // Slots whose mark is fully in.
    int FoundCount() const;
    // The kinds in the bar, in slot order.
    std::vector<std::string> DrawnNames() const;
    // Something happened: the hint waits again.
    void NoteTap() { idle_ = 0; }

    void OnPointerDown(stage::PointerEventData& e) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void CollectTemplates();
    void Arrive(stage::Ref<stage::GameObject> thing, size_t slot);
    void CheckEnd();
    void Hint();

    std::vector<bool> claimed_;
    bool playing_ = false;
    Once finished_;
    float idle_ = 0;
};

}  // namespace wl
