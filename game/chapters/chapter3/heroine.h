#pragma once
// The heroine on the contest stage (Lv3PeopleCtrl): what she gains trial by trial (the wand,
// the crystal ball, the black robe, the scroll), the rune circles she casts, and her smoke
// appearances.
#include <vector>

#include "stage/core/transform.h"

namespace stage {
class ParticleSystem;
}

namespace wl {

class UIRotate;
class ViewItemDisplay;

class Lv3PeopleCtrl : public stage::Component {
    STAGE_COMPONENT(Lv3PeopleCtrl, stage::Component)
public:
    static constexpr float kSmokeFadeDelay = 1;

    stage::Ref<ViewItemDisplay> magicWand;
    stage::Ref<stage::Transform> shuiJingQiu;
    stage::Ref<stage::Transform> faPao;
    stage::Ref<stage::Transform> juanZhou;
    stage::Ref<stage::Transform> faZhenPack;
    std::vector<stage::Ref<UIRotate>> fazhens;
    stage::Ref<stage::ParticleSystem> smokeParticle;

    void ShowMagicWand();
    void ShowQiu();
    void ShowFaPao();
    void ShowJuanZhou();
    void PlayFaZhen();
    void SmokeShow();
    void SmokeHide();
    void ShowSmokeParticle();
    // Deferred by name.
    void SmokeFadeIn();
    void SmokeFadeOut();

protected:
    void Start() override;

private:
    void Gain(const stage::Ref<stage::Transform>& item);
};

}  // namespace wl
