/*
 * Binds string names to the fields of the animation records and fills in and applies what the
 * parts have in common. Each of the four part types registers the shared fields through one helper
 * and then its own, while the enclosing setting registers its type and the four parts as nested
 * records.
 */
#include "game/presentation/ui_anim_setting.h"

#include "stage/core/log.h"

namespace wl {

namespace {
// T must derive from UIAnimPart, because the member pointers below name the base. UIAnimSetting
// does not, so it registers its own animationType.
template <class T>
void SharedFields(stage::TypeBuilder<T>& t) {
    t.Field("enabled", &UIAnimPart::enabled);
    t.Field("animationType", &UIAnimPart::animationType);
    t.Field("easeType", &UIAnimPart::easeType);
    t.Field("ease", &UIAnimPart::ease);
    t.Field("animationCurve", &UIAnimPart::animationCurve);
    t.Field("startDelay", &UIAnimPart::startDelay);
    t.Field("duration", &UIAnimPart::duration);
}
}  // namespace

STAGE_REGISTER(UIMoveSetting) {
    SharedFields(t);
    t.Field("moveDirection", &UIMoveSetting::moveDirection);
    t.Field("customPosition", &UIMoveSetting::customPosition);
}

STAGE_REGISTER(UIRotateSetting) {
    SharedFields(t);
    t.Field("rotation", &UIRotateSetting::rotation);
    t.Field("rotateMode", &UIRotateSetting::rotateMode);
}

STAGE_REGISTER(UIScaleSetting) {
    SharedFields(t);
    t.Field("scale", &UIScaleSetting::scale);
}

STAGE_REGISTER(UIFadeSetting) {
    SharedFields(t);
    t.Field("alpha", &UIFadeSetting::alpha);
}

STAGE_REGISTER(UIAnimSetting) {
    t.Field("animationType", &UIAnimSetting::animationType);
    t.Field("move", &UIAnimSetting::move);
    t.Field("rotate", &UIAnimSetting::rotate);
    t.Field("scale", &UIAnimSetting::scale);
    t.Field("fade", &UIAnimSetting::fade);
}

// Each part holds its own copy of the type, written only here. UIAnimatorSample switches on the
// setting's animationType, so changing a part's copy does not change how it animates.
UIAnimSetting::UIAnimSetting(UIAnimSettingType type) : animationType(type) {
    move.animationType = type;
    rotate.animationType = type;
    scale.animationType = type;
    fade.animationType = type;
}

void UIAnimPart::ApplyEase(stage::Tween& tween) const {
    if (easeType == UIEaseType::AnimationCurve) {
        // A usable curve returns early; an empty one falls through to the last line, so the tween
        // gets an easing on every path.
        if (!animationCurve.Empty()) {
            tween.SetEase(animationCurve);
            return;
        }
        stage::Log::Warning("UIAnimSetting: easing by an empty curve; using " +
                            std::string(stage::Easing::Name(ease)));
    }
    tween.SetEase(ease);
}

}  // namespace wl
