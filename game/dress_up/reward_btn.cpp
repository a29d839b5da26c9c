/*
 * Puts a badge over a locked item and removes it once a rewarded video has been watched. Awake
 * settles the key, looks up whether it is already unlocked and, with AutoCreate, makes the badge.
 * A tap on the badge goes to the ad bridge, whose callbacks lead to FinishAction and CloseAction.
 * Unlocks live either in the static run list or in the settings and progress stores, chosen by the
 * save flag, so lookup and storing must be given the same flag.
 */
#include "game/dress_up/reward_btn.h"

#include <algorithm>

#include "game/common/data_int.h"
#include "game/common/pointer_relays.h"
#include "game/dress_up/dress_up_data_item.h"
#include "game/presentation/particle_manager.h"
#include "game/services/my_ad_manager.h"
#include "game/services/reward_btn_event.h"
#include "game/shell/total_game_manager.h"
#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/run_state.h"
#include "stage/core/scene.h"
#include "stage/core/settings_store.h"
#include "stage/ui/button.h"

namespace wl {

std::vector<std::string> RewardBtn::usedKeyList;
// The list is static and outlives scenes and buttons; clearing it here keeps one run's unlocks out
// of the next.
STAGE_RUN_STATE_RESET(RewardBtnUsedKeys) {
    RewardBtn::usedKeyList.clear();
}

STAGE_REGISTER(RewardBtn) {
    t.Field("isActiveWhenGoogle", &RewardBtn::isActiveWhenGoogle)
        .Field("isActiveWhenTencent", &RewardBtn::isActiveWhenTencent)
        .Field("isActiveWhenHonor", &RewardBtn::isActiveWhenHonor)
        .Field("alwaysActive", &RewardBtn::alwaysActive)
        .Field("btnTemplate", &RewardBtn::btnTemplate)
        .Field("AutoCreate", &RewardBtn::AutoCreate)
        .Field("key", &RewardBtn::key)
        .Field("SaveKey", &RewardBtn::SaveKey)
        .Field("btnScale", &RewardBtn::btnScale)
        .Field("isDisableBtn", &RewardBtn::isDisableBtn)
        .Field("isUnlockSameType", &RewardBtn::isUnlockSameType)
        .Field("typeKey", &RewardBtn::typeKey);
    t.Method("Create", &RewardBtn::Create)
        .Method("Clear", &RewardBtn::Clear)
        .Method("Init", &RewardBtn::Init)
        .Method("UpdateKey", &RewardBtn::UpdateKey)
        .Method("Check", &RewardBtn::Check)
        .Method("RewardBtnClick", &RewardBtn::RewardBtnClick)
        .Method("FinishAction", &RewardBtn::FinishAction)
        .Method("CloseAction", &RewardBtn::CloseAction)
        .Method("BtnDisable", &RewardBtn::BtnDisable)
        .Method("BtnEnable", &RewardBtn::BtnEnable);
}

namespace {

stage::SettingsStore& Store() {
    return stage::Engine::Current().Store();
}

bool InRunList(const std::string& key) {
    const auto& list = RewardBtn::usedKeyList;
    return std::find(list.begin(), list.end(), key) != list.end();
}

}  // namespace

// Builds a key from the object's place in the scene. For Item under Canvas/List in the scene Main
// it gives "Main_Canvas_List__Item"; the double underscore comes from the last ancestor's
// separator plus the one before the name. Siblings with equal names get equal keys, and renaming
// or moving an object changes its key, so unlocks saved under the old one no longer match.
std::string RewardBtn::PathKey(const stage::GameObject* go) {
    const stage::Scene* scene = go->GetScene();
    std::string out = scene ? scene->Name() : std::string();
    out += "_";
    std::vector<const stage::GameObject*> ancestors;
    for (const stage::GameObject* p = go->Parent(); p; p = p->Parent()) ancestors.push_back(p);
    // The ancestors were gathered from the parent upward, so they are read backwards to put the
    // root first.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) out += (*it)->Name() + "_";
    return out + "_" + go->Name();
}

bool RewardBtn::IsUnlocked(const std::string& key, bool saveKey) {
    if (!saveKey) return InRunList(key);
    // Either store is enough to count as unlocked. The run list is not consulted for saved keys,
    // just as the stores are not for unsaved ones.
    return Store().HasKey(key) || TotalGameManager::Instance()->IsDressUpItemUnLock(key);
}

void RewardBtn::StoreUnlock(const std::string& key, bool saveKey) {
    if (!saveKey) {
        // A key is listed once, however often it is unlocked.
        if (!InRunList(key)) usedKeyList.push_back(key);
        return;
    }
    Store().SetInt(key, 1);
    TotalGameManager* progress = TotalGameManager::Instance();
    // The key goes into the progress list first, so that the save on the next line includes it.
    progress->AddDressUpKey(key);
    progress->SaveDressUpKeyList();
}

void RewardBtn::Awake() {
    auto* item = GetGameObject()->GetComponent<DressUpDataItem>();
    // A key set beforehand wins, then the data item's, then the path. This must precede the
    // IsUnlocked lookup, which depends on it.
    if (key.empty()) key = item ? item->FullKey() : PathKey(GetGameObject());
    if (typeKey.empty() && item) typeKey = item->typeName;
    isUsed = IsUnlocked(key, SaveKey);
    if (AutoCreate) Create();
}

bool RewardBtn::IsActive() const {
    // No bridge, no video to watch: a badge would lock the item for good.
    const MyADManager* bridge = MyADManager::Instance();
    if (!bridge) return false;
    // This overrides the platform flags below, but not the missing bridge above.
    if (alwaysActive) return true;
    switch (bridge->aDType) {
        case ADType::Google: return isActiveWhenGoogle;
        case ADType::Tencent: return isActiveWhenTencent;
        case ADType::Honor: return isActiveWhenHonor;
    }
    return false;
}

void RewardBtn::Create() {
    // Clearing first means repeated calls leave one badge, and that an unlocked or inactive item
    // loses the one it had.
    Clear();
    if (isUsed || !IsActive()) return;
    stage::GameObject* source = btnTemplate ? btnTemplate.Get() : nullptr;
    if (!source) {
        // The default path replaces the one that gave nothing and stays in btnTemplate, so later
        // calls load it directly.
        btnTemplate.path = kDefaultTemplate;
        source = btnTemplate.Get();
    }
    if (!source) {
        stage::Log::Warning("RewardBtn: no badge template '" + btnTemplate.path + "'");
        return;
    }
    stage::GameObject* badge = stage::Instantiate(source, GetGameObject());
    badge->SetActive(true);
    badge->GetTransform()->SetLocalPosition({0, 0, 0});
    // The badge takes the size of the button, so that it covers it and receives the tap.
    if (auto* own = GetRectTransform(); own && badge->GetRectTransform())
        badge->GetRectTransform()->sizeDelta = own->Size();
    stage::Ref<RewardBtn> self(this);
    badge->GetOrAddComponent<stage::Button>()->onClick.AddListener(
        [self] {
            if (self) self->RewardBtnClick();
        },
        this);
    // The scale goes to the badge's first child alone; the badge itself keeps the full size for
    // taps.
    if (!badge->Children().empty()) badge->Children().front()->GetTransform()->SetLocalScale(btnScale);
    btnEntity = badge;
}

void RewardBtn::Clear() {
    if (btnEntity) stage::Destroy(btnEntity.Get());
    // Dropping the reference at once makes a second Clear harmless, which FinishAction relies on
    // when UnlockType has already cleared this button.
    btnEntity = nullptr;
    SetOwnButtons(true);
}

void RewardBtn::SetOwnButtons(bool enabled) {
    if (auto* button = GetGameObject()->GetComponent<stage::Button>()) button->interactable = enabled;
    if (auto* relay = GetGameObject()->GetComponent<PointerDown>()) relay->SetEnabled(enabled);
}

// Replaces the key, including one set by Awake. The two numbers of a DataInt below the object tell
// apart buttons whose paths are equal: 3 and 5 add "_3_5".
void RewardBtn::UpdateKey() {
    key = PathKey(GetGameObject());
    if (auto* tag = GetGameObject()->GetComponentInChildren<DataInt>(true))
        key += "_" + std::to_string(tag->intValue1) + "_" + std::to_string(tag->intValue2);
}

void RewardBtn::Init() {
    UpdateKey();
    if (InRunList(key)) {
        isUsed = true;
        Clear();
    } else {
        // Create returns early on a used button, so the flag is reset before Check may call it.
        isUsed = false;
        Check();
    }
}

void RewardBtn::Check() {
    bool wanted;
    if (auto* tag = GetGameObject()->GetComponentInChildren<DataInt>(true)) {
        // An odd first number means a badge: 3 gets one, 2 does not. Testing against zero also
        // treats negative odd numbers as odd, since -3 % 2 is -1 in C++.
        wanted = tag->intValue1 % 2 != 0;
    } else {
        const stage::GameObject* parent = GetGameObject()->Parent();
        // Without a DataInt, the parent's position among its siblings decides in the same way;
        // with no parent there is no badge.
        wanted = parent && parent->SiblingIndex() % 2 != 0;
    }
    if (wanted)
        Create();
    else
        Clear();
}

// Hands the bridge two callbacks, one for a finished video and one for the closing. While the
// button lives they go through its own methods; afterwards the first works from the copies and the
// second does nothing.
void RewardBtn::RewardBtnClick() {
    MyADManager* bridge = MyADManager::Instance();
    if (!bridge) return;
    // The button may be gone when the video ends: what the unlock needs is copied.
    stage::Ref<RewardBtn> self(this);
    const std::string k = key, kind = typeKey;
    const bool save = SaveKey, sameType = isUnlockSameType;
    bridge->ShowRewardVideo(
        [self, k, kind, save, sameType] {
            if (self) {
                self->FinishAction();
                return;
            }
            stage::Log::Info("RewardBtn: the video ended after its scene; '" + k + "' unlocked");
            StoreUnlock(k, save);
            if (sameType) UnlockType(kind);
            // No object can be named any more, so listeners of this event must accept null.
            RewardBtnEvent::FinishReward(k, nullptr);
        },
        [self] {
            if (self) self->CloseAction();
        });
}

// The unlock is stored before anything visible changes. isUsed is set before the event goes out,
// so a listener that calls Create on this button gets no new badge.
void RewardBtn::FinishAction() {
    StoreUnlock(key, SaveKey);
    isUsed = true;
    if (isUnlockSameType) UnlockType(typeKey);
    // Needed as well as UnlockType, which skips this button when typeKey is empty or
    // isUnlockSameType is off.
    Clear();
    RewardBtnEvent::FinishReward(key, GetGameObject());
    isFinish = true;
}

void RewardBtn::CloseAction() {
    // isFinish tells a close after a full video from an early one, so the effect plays only if
    // FinishAction ran before.
    if (isFinish) ParticleManager::SmallSuccess(GetTransform());
}

void RewardBtn::BtnDisable() {
    // Works only for buttons that opted in through isDisableBtn; BtnEnable has no such condition.
    if (!isDisableBtn) return;
    if (auto* button = GetGameObject()->GetComponent<stage::Button>()) button->SetEnabled(false);
    if (auto* relay = GetGameObject()->GetComponent<PointerDown>()) relay->SetEnabled(false);
}

void RewardBtn::BtnEnable() {
    if (auto* button = GetGameObject()->GetComponent<stage::Button>()) button->SetEnabled(true);
    if (auto* relay = GetGameObject()->GetComponent<PointerDown>()) relay->SetEnabled(true);
}

void RewardBtn::UnlockType(const std::string& typeName) {
    // Buttons without a kind all have an empty typeKey; without this test they would count as one
    // kind and be unlocked together.
    if (typeName.empty()) return;
    for (RewardBtn* b : stage::FindObjectsOfType<RewardBtn>(true))
        if (b->typeKey == typeName) {
            // The flag is set on the live button, inactive ones included, and no key is stored for
            // it.
            b->isUsed = true;
            b->Clear();
        }
}

}  // namespace wl
