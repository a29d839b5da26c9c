/*
 * Animates the eyelid and the eye-drop bottle. A blink keeps itself going: once the lid has
 * closed, the callback starts its reopening and schedules the following blink through the method
 * that began it. The bottle instead lays out its whole timeline in one call, with delays counted
 * from the moment of Play.
 */
#include "game/chapters/chapter2/eye_tools.h"

#include "game/chapters/chapter2/cat_ctrl.h"
#include "game/presentation/ui_effects.h"
#include "stage/core/log.h"
#include "stage/core/random.h"
#include "stage/tween/shortcuts.h"

namespace wl {

STAGE_REGISTER(ZhaYanCtrl) {
    t.Field("yanPi", &ZhaYanCtrl::yanPi)
        .Field("openingTime", &ZhaYanCtrl::openingTime)
        .Field("closedTime", &ZhaYanCtrl::closedTime)
        .Field("timeMin", &ZhaYanCtrl::timeMin)
        .Field("timeMax", &ZhaYanCtrl::timeMax);
    t.Method("ZhaYan", &ZhaYanCtrl::ZhaYan).Method("EditorInit", &ZhaYanCtrl::EditorInit);
}
STAGE_REGISTER(YanYaoShuiAnim) {
    t.Field("body", &YanYaoShuiAnim::body)
        .Field("water1", &YanYaoShuiAnim::water1)
        .Field("water2", &YanYaoShuiAnim::water2)
        .Field("pos2", &YanYaoShuiAnim::pos2)
        .Field("catCtrl", &YanYaoShuiAnim::catCtrl)
        .Field("finMsg", &YanYaoShuiAnim::finMsg);
    t.Method("Play", &YanYaoShuiAnim::Play)
        .Method("Effect", &YanYaoShuiAnim::Effect)
        .Method("Finish", &YanYaoShuiAnim::Finish);
}

namespace {
stage::Tween FillTo(stage::Image* image, float value, float time) {
    return stage::TweenFloat(
        image, [image] { return image->fillAmount; }, [image](float v) { image->fillAmount = v; },
        value, time);
}
}  // namespace

// ---- ZhaYanCtrl ----

void ZhaYanCtrl::Start() {
    if (!yanPi) yanPi = GetGameObject()->GetComponent<stage::Image>();
    ZhaYan(0);
}

void ZhaYanCtrl::EditorInit() {
    if (!yanPi) yanPi = GetGameObject()->GetComponent<stage::Image>();
    if (!yanPi) {
        stage::Log::Warning("ZhaYanCtrl: " + GetGameObject()->Path() + " has no eyelid image");
        return;
    }
    // The blink only changes fillAmount, and these settings give it its meaning: 0 is an open eye,
    // 1 a lid drawn down over it.
    yanPi->type = stage::ImageType::Filled;
    yanPi->fillMethod = stage::FillMethod::Vertical;
    yanPi->fillOrigin = int(stage::OriginVertical::Top);
}

void ZhaYanCtrl::ZhaYan(float delay) {
    stage::Image* lid = yanPi.Get();
    if (!lid) {
        stage::Log::Warning("ZhaYanCtrl: " + GetGameObject()->Path() + " has no eyelid image");
        return;
    }
    // At most one closing is pending, so a call during the wait moves the next blink rather than
    // adding a second loop.
    tween_.Kill();
    // Counted in OnStart, after the delay, so a blink dropped while waiting is not counted.
    tween_ = FillTo(lid, 1, openingTime).SetDelay(delay).OnStart([this] { ++blinks_; }, this);
    tween_.OnComplete([this] { Closed(); }, this);
}

void ZhaYanCtrl::Closed() {
    stage::Image* lid = yanPi.Get();
    if (!lid) return;
    // The reopening is not kept in tween_, otherwise the Kill inside ZhaYan on the next line would
    // stop it. With the defaults it ends 0.1 + 0.2 = 0.3 s from here, well before the next closing
    // at 3 s or later.
    FillTo(lid, 0, openingTime).SetDelay(closedTime);
    ZhaYan(stage::Random::Range(timeMin, timeMax));
}

// ---- YanYaoShuiAnim ----

void YanYaoShuiAnim::Start() {
    if (water1) MyUGUI::FadeImmediate(water1.Get(), 0.0f);
    if (water2) MyUGUI::FadeImmediate(water2.Get(), 0.0f);
}

void YanYaoShuiAnim::Play() {
    if (body) {
        body->SetLocalEulerAngles({0, 0, 0});
        stage::Tweens::LocalRotate(body.Get(), {0, 0, 85}, 0.5f);
        stage::Tweens::LocalRotate(body.Get(), {0, 0, 0}, 0.2f).SetDelay(1.8f);
    }
    if (water1) {
        // The first drop shows from 0.5 s, when the bottle is fully tipped, and fades from 1.0 s
        // as the second appears.
        MyUGUI::Fade(water1.Get(), 1.0f, 0.2f).SetDelay(0.5f);
        stage::Tweens::DelayedCall(1.0f, [w = water1] {
            if (w) MyUGUI::Fade(w.Get(), 0.0f, 0.2f);
        }).SetTarget(water1.Get());
    }
    if (water2) {
        stage::Tweens::DelayedCall(1.0f, [w = water2] {
            if (w) MyUGUI::Fade(w.Get(), 1.0f, 0.2f);
        }).SetTarget(water2.Get());
        stage::Tweens::DelayedCall(1.5f, [w = water2] {
            if (w) MyUGUI::Fade(w.Get(), 0.0f, 0.2f);
        }).SetTarget(water2.Get());
    }
    // The bottle is upright again at 1.8 + 0.2 = 2.0 s, so effect and message come after it.
    Invoke("Effect", 2.3f);
    Invoke("Finish", 2.5f);
}

void YanYaoShuiAnim::Effect() {
    if (catCtrl) catCtrl->EyeClearEffect();
}

void YanYaoShuiAnim::Finish() {
    finMsg.SendMessage();
}

}  // namespace wl
