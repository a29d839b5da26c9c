#pragma once
// RewardBtn: an item's button locked behind a rewarded video. A badge (a copy of btnTemplate,
// "RewardAdBtnTemplate" by default) covers the button; tapping it asks the ad bridge for a
// video. Watched to the end, the item unlocks (with SaveKey for good: the settings key `key`
// and the progress store's dress-up keys; else for this run), the badge goes, the badges of
// the same kind go too (isUnlockSameType) and "FinishReward" is broadcast. Closed early,
// nothing unlocks. The unlock is kept even when the button's scene is gone by the time the
// video ends; only the button itself is then left alone.
//
// Key: `key`, else the item's DressUpDataItem FullKey ("kind|item"), else the path key
// (scene + "_" + each ancestor + "_" + "_" + own name).
// Without an ad bridge (a run without ads) no badge is made: nothing can be unlocked there.
#include <string>
#include <vector>

#include "stage/core/component.h"
#include "stage/core/math.h"
#include "stage/core/resources.h"
#include "stage/core/type_registry.h"

namespace wl {

class RewardBtn : public stage::Component {
    STAGE_COMPONENT(RewardBtn, stage::Component)
public:
    static constexpr const char* kDefaultTemplate = "RewardAdBtnTemplate";

    bool isActiveWhenGoogle = true;
    bool isActiveWhenTencent = true;
    bool isActiveWhenHonor = true;
    bool alwaysActive = true;
    stage::TemplateRef btnTemplate;
    stage::Ref<stage::GameObject> btnEntity;
    bool AutoCreate = true;
    std::string key;
    bool SaveKey = false;
    bool isUsed = false;
    stage::Vec3 btnScale{1, 1, 1};
    bool isDisableBtn = false;
    bool isUnlockSameType = true;
    std::string typeKey;
    bool isFinish = false;

    // Keys unlocked in this run.
    static std::vector<std::string> usedKeyList;

    void Create();
    void Clear();
    bool IsActive() const;
    void Init();
    void UpdateKey();
    void Check();
    void RewardBtnClick();
    void FinishAction();
    void CloseAction();
    void BtnDisable();
    void BtnEnable();
    // Clears every RewardBtn of that kind in the loaded scenes.
    static void UnlockType(const std::string& typeName);
    // Scene + "_" + each ancestor from the root + "_" + "_" + own name.
    static std::string PathKey(const stage::GameObject* go);
    // Unlocked for good or in this run.
    static bool IsUnlocked(const std::string& key, bool saveKey);
    // Stores the unlock of `key`; usable when the button is gone.
    static void StoreUnlock(const std::string& key, bool saveKey);

protected:
    void Awake() override;

private:
    void SetOwnButtons(bool enabled);
};

}  // namespace wl
