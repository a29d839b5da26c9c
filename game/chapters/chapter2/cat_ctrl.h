#pragma once
// CatCtrl: the cat (its pinyin fields are in the glossary of chapter_manager.h).
//
// The injured cat of the cat doctor chapter: its wounds, dirty eye, sad and smiling faces,
// the stitches, the shoes it can wear, the shoe drop zone and the shoe screen's finish
// button.
//
// A shoe dropped on shoesChangeTrigger shows, in both layers, the picture named after the
// shoe's ObjectInfo and hides the others; any drop (with or without ObjectInfo) shows the
// finish button, the first time. Pressing the finish button once it shows plays "换装",
// the big success and the manager's Step2Finish.
#include <vector>

#include "stage/core/game_object.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"

namespace wl {

class TriggerActivation;
class ViewDisplay;
class ViewItemDisplay;

class CatCtrl : public stage::Component {
    STAGE_COMPONENT(CatCtrl, stage::Component)
public:
    static constexpr float kFadeTime = 0.5f;

    stage::Ref<stage::Transform> eyeDirty;
    stage::Ref<stage::Transform> smile;
    stage::Ref<stage::Transform> xian;
    std::vector<stage::Ref<stage::Transform>> shangKou;
    std::vector<stage::Ref<stage::Transform>> shoes1;
    std::vector<stage::Ref<stage::Transform>> shoes2;
    stage::Ref<ViewDisplay> xianGame;
    stage::Ref<TriggerActivation> shoesChangeTrigger;
    stage::Ref<ViewItemDisplay> finishBtn;
    stage::Ref<stage::Transform> yanDead;
    stage::Ref<stage::Transform> lianDead;
    // Not driven by code.
    stage::Ref<stage::Transform> yan;
    stage::Ref<stage::Transform> lian;
    bool isShow = false;

    void XianGameStart();
    void EyeClear();
    void EyeClearEffect();
    void ShowXian();
    void ChangeShoe(stage::GameObject* go);
    void ShowSmile();
    // The finish button's press.
    void FinishBtnDown();

protected:
    void Start() override;
};

}  // namespace wl
