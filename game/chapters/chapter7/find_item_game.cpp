/*
 * Runs one round of matching tapped things to pictures in a bar. Play fills the slots and resets
 * the claims; a tap then goes through IsTarget to MoveTo, which claims a slot, starts the flight
 * that ends in Arrive and schedules CheckEnd. Progress is not counted but read from the alpha of
 * the marks, so CheckEnd has to come after their fade. playing_ gates taps, misses, hints and the
 * end, while idle_ measures the time since the last tap or hint.
 */
#include "game/chapters/chapter7/find_item_game.h"

#include <algorithm>
#include <random>

#include "game/chapters/chapter7/chapter_manager.h"
#include "game/chapters/chapter7/click_item.h"
#include "game/common/my_delay_invoke.h"
#include "game/common/my_play_sound.h"
#include "game/interaction/guide.h"
#include "game/presentation/limit_exec.h"
#include "game/presentation/particle_manager.h"
#include "game/presentation/ui_effects.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/log.h"
#include "stage/core/random.h"
#include "stage/core/run_state.h"
#include "stage/core/time.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/canvas.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/graphic.h"

namespace wl {

STAGE_REGISTER(FindItemGame) {
    t.Field("itemSlots", &FindItemGame::itemSlots)
        .Field("marks", &FindItemGame::marks)
        .Field("TemplateParent", &FindItemGame::TemplateParent)
        .Field("bottomView", &FindItemGame::bottomView)
        .Field("hintDelay", &FindItemGame::hintDelay);
    t.Method("Play", &FindItemGame::Play);
}

namespace {
int g_draws = 0;
STAGE_RUN_STATE_RESET(FindItemDraws) { g_draws = 0; }

// A missing object, or one without a CanvasGroup, counts as fully opaque.
float GroupAlpha(stage::GameObject* go) {
    auto* g = go ? go->GetComponent<stage::CanvasGroup>() : nullptr;
    return g ? g->alpha : 1.0f;
}
}  // namespace

void FindItemGame::Awake() { Record(this); }

void FindItemGame::Start() {
    // Play collects the templates as well, so either of the two may run first.
    if (templates.empty()) CollectTemplates();
}

void FindItemGame::CollectTemplates() {
    templates.clear();
    if (!TemplateParent) return;
    stage::Transform* parent = TemplateParent->GetTransform();
    for (size_t i = 0; i < parent->ChildCount(); ++i) templates.emplace_back(parent->GetChild(i)->GetGameObject());
}

void FindItemGame::Play() {
    if (templates.empty()) CollectTemplates();
    // A fresh draw: the pictures of an earlier one go.
    for (auto& info : itemInfos)
        if (info) stage::DestroyImmediate(info->GetGameObject());
    itemInfos.clear();
    // The shortest of the three decides: 10 slots and 7 marks give 7 pictures. This keeps
    // itemSlots[k] below in range.
    const size_t count = std::min({size_t(kDrawn), itemSlots.size(), marks.size()});
    if (count < size_t(kDrawn))
        stage::Log::Warning("FindItemGame: " + std::to_string(count) + " slots with marks, not 8");
    std::vector<stage::Ref<stage::GameObject>> drawn;
    for (int i : Draw(int(templates.size()), int(count), NextDrawSeed())) drawn.push_back(templates[size_t(i)]);
    std::string names;
    for (auto& d : drawn) names += (names.empty() ? "" : " ") + (d ? d->Name() : std::string("?"));
    stage::Log::Info("Lv7: to find: " + names);
    for (size_t k = 0; k < drawn.size(); ++k) {
        stage::GameObject* slot = itemSlots[k].Get();
        if (!drawn[k] || !slot) continue;
        stage::GameObject* copy = stage::Instantiate(drawn[k].Get(), slot);
        copy->SetActive(true);
        // As first sibling the picture lies behind whatever else the slot holds.
        copy->GetTransform()->SetAsFirstSibling();
        copy->GetRectTransform()->SetAnchoredPosition({0, 0});
        auto* info = copy->GetComponent<ObjectInfo>();
        if (!info) stage::Log::Warning("FindItemGame: template " + drawn[k]->Name() + " has no ObjectInfo");
        itemInfos.emplace_back(info);
        MyUGUI::FadeImmediate(copy, 0.5f);
    }
    // FoundCount reads these alphas, so a mark left opaque by an earlier round would count as
    // found at once.
    for (auto& mark : marks)
        if (mark) MyUGUI::FadeImmediate(mark.Get(), 0.0f);
    claimed_.assign(itemInfos.size(), false);
    playing_ = true;
    idle_ = 0;
}

// Picks from a shrinking list of unused indices, so none comes twice. With 3 templates and count
// 2, left is {0, 1, 2}; k = 1 takes index 1 and leaves {0, 2}, then k = 1 takes index 2, giving
// {1, 2}. A negative templateCount gives an empty result. The generator is local, which keeps the
// draw independent of other random calls.
std::vector<int> FindItemGame::Draw(int templateCount, int count, uint32_t seed) {
    std::vector<int> left(size_t(std::max(0, templateCount)));
    for (size_t i = 0; i < left.size(); ++i) left[i] = int(i);
    std::mt19937 random(seed);
    std::vector<int> out;
    while (int(out.size()) < count && !left.empty()) {
        size_t k = size_t(random() % left.size());
        out.push_back(left[k]);
        left.erase(left.begin() + std::ptrdiff_t(k));
    }
    return out;
}

// Each call advances g_draws, so calling it just to look changes the next draw. With a run seed of
// 0 the first two results are 7 and 40510; larger values wrap around as unsigned numbers.
uint32_t FindItemGame::NextDrawSeed() {
    return stage::Random::CurrentSeed() * 2654435761u + uint32_t(g_draws++) * 40503u + 7u;
}

bool FindItemGame::IsTarget(const ObjectInfo* info) const {
    if (!info) return false;
    for (size_t k = 0; k < itemInfos.size(); ++k)
        if (!claimed_[k] && itemInfos[k] && itemInfos[k]->name == info->name) return true;
    return false;
}

void FindItemGame::MoveTo(ObjectInfo* info) {
    if (!info) return;
    size_t slot = itemInfos.size();
    for (size_t k = 0; k < itemInfos.size(); ++k)
        if (!claimed_[k] && itemInfos[k] && itemInfos[k]->name == info->name) {
            slot = k;
            break;
        }
    if (slot < itemInfos.size() && itemSlots[slot]) {
        // Claimed at take-off, not on arrival, so a second thing of the same kind tapped during
        // the flight cannot head for this slot.
        claimed_[slot] = true;
        stage::Transform* thing = info->GetTransform();
        // Over the bar while it flies, and no more presses.
        if (auto* canvas = info->GetGameObject()->GetComponentInParent<stage::Canvas>())
            thing->SetParent(canvas->GetTransform(), true);
        thing->SetAsLastSibling();
        for (auto* g : info->GetGameObject()->GetComponentsInChildren<stage::Graphic>(true)) g->raycastTarget = false;
        stage::Transform* target = itemSlots[slot]->GetTransform();
        stage::Vec2 from = info->GetGameObject()->GetRectTransform()->sizeDelta;
        stage::Vec2 to = itemSlots[slot]->GetRectTransform()->sizeDelta;
        // The smaller ratio makes the thing fit the slot in both directions: 200 x 100 into 100 x
        // 100 gives min(0.5, 1) = 0.5. A size without area keeps the scale, which also avoids
        // dividing by zero.
        float scale = (from.x > 0 && from.y > 0) ? std::min(to.x / from.x, to.y / from.y) : 1.0f;
        stage::Tweens::Move(thing, target->Position(), kFlyTime).SetEase(stage::Ease::InOutSine);
        stage::Tweens::Scale(thing, thing->LocalScale().x * scale, kFlyTime)
            .OnComplete([this, go = stage::Ref<stage::GameObject>(info->GetGameObject()), slot] { Arrive(go, slot); },
                        this);
    }
    // The delay must outlast the flight and the mark's fade, 1 + 0.5 = 1.5 s, or the last mark
    // would not yet count as found.
    MyDelayInvoke::Run(kEndCheckDelay, [this] { CheckEnd(); }, this);
}

// Called when the scale tween completes. The thing is held by a Ref and tested, since it may be
// gone by then.
void FindItemGame::Arrive(stage::Ref<stage::GameObject> thing, size_t slot) {
    if (thing) MyUGUI::Fade(thing.Get(), 0.0f, 0.5f);
    if (slot < marks.size() && marks[slot]) MyUGUI::Fade(marks[slot].Get(), 1.0f, 0.5f);
    if (slot < itemInfos.size() && itemInfos[slot]) {
        MyUGUI::Fade(itemInfos[slot]->GetGameObject(), 1.0f, 0.5f);
        ParticleManager::SmallSuccess(itemInfos[slot]->GetTransform());
    }
    MyPlaySound::SmallSuccess();
}

int FindItemGame::FoundCount() const {
    int n = 0;
    for (size_t k = 0; k < marks.size() && k < itemInfos.size(); ++k)
        if (marks[k] && GroupAlpha(marks[k].Get()) >= 0.999f) ++n;
    return n;
}

std::vector<std::string> FindItemGame::DrawnNames() const {
    std::vector<std::string> out;
    for (const auto& info : itemInfos) out.push_back(info ? info->name : "");
    return out;
}

void FindItemGame::CheckEnd() {
    // Several checks can be pending. If the last two taps come 0.9 s apart, the last mark is in
    // 2.4 s after the earlier tap, so that tap's check at 2.5 s ends the game and the later one
    // stops here on playing_. The empty test matters because 0 found of 0 would otherwise pass.
    if (!playing_ || itemInfos.empty() || FoundCount() < int(itemInfos.size())) return;
    // First() stands last so that a refusal by LimitExec does not use up the single finish.
    if (!LimitExec::Instance()->IsUsable("Finish", 1.0f, this) || !finished_.First()) return;
    playing_ = false;
    stage::Log::Info("Lv7: every item found");
    MyPlaySound::PlayDef(SoundName::Cheer);
    if (bottomView) bottomView->Hide();
    if (Guide* guide = Guide::Instance()) guide->End();
    // Owned by this component, so the report is dropped if the component is destroyed within the
    // second.
    MyDelayInvoke::Run(1.0f, [] { Lv7GameManager::Instance()->Game1Finish(); }, this);
}

void FindItemGame::Miss() {
    if (!playing_) return;
    NoteTap();
    MyPlaySound::PlayDef(SoundName::Error);
}

void FindItemGame::OnPointerDown(stage::PointerEventData&) { Miss(); }

void FindItemGame::Update() {
    // A hintDelay of zero or less turns the hints off.
    if (!playing_ || hintDelay <= 0) return;
    idle_ += stage::Time::DeltaTime();
    if (idle_ < hintDelay) return;
    // Restarting the wait here makes the hint repeat every hintDelay seconds, not every frame.
    idle_ = 0;
    Hint();
}

void FindItemGame::Hint() {
    Guide* guide = Guide::Instance();
    if (!guide) return;
    for (auto* item : stage::FindObjectsOfType<Lv7ClickItem>()) {
        auto* info = item->GetComponent<ObjectInfo>();
        // Used things are passed over because they take no further press, even if another slot
        // still waits for their kind.
        if (!item->Used() && IsTarget(info)) {
            guide->CreateAt(item->GetTransform());
            return;
        }
    }
}

}  // namespace wl
