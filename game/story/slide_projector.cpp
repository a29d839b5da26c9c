/*
 * Runs a timed slide show without input. Play shows the display and PlayInvoke starts the sound a
 * second later; PlayNext then moves the strip, types the caption and schedules itself until the
 * slides run out. Finish ends the show, whether reached that way or through Skip. items, texts and
 * durationTimes are matched by index.
 */
#include "game/story/slide_projector.h"

#include "game/common/my_play_sound.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/canvas.h"
#include "stage/ui/typewriter.h"

namespace wl {

STAGE_REGISTER(SlideProjector) {
    using S = SlideProjector;
    t.Field("content", &S::content)
        .Field("items", &S::items)
        .Field("texts", &S::texts)
        .Field("durationTimes", &S::durationTimes)
        .Field("paddingTime", &S::paddingTime)
        .Field("messageTxt", &S::messageTxt)
        .Field("stayWhenFinish", &S::stayWhenFinish)
        .Field("currentIndex", &S::currentIndex)
        .Field("isShowing", &S::isShowing)
        .Field("finMsg", &S::finMsg);
    t.Method("Play", &S::Play)
        .Method("Show", &S::Show)
        .Method("PlayInvoke", &S::PlayInvoke)
        .Method("PlayNext", &S::PlayNext)
        .Method("Skip", &S::Skip)
        .Method("Finish", &S::Finish)
        .Method("Init", &S::Init);
}

namespace {
constexpr const char* kProjectorSound = "放映机";
}

void SlideProjector::Start() {
    origionPos = GetTransform()->Position();
    if (messageTxt) messageTxt->GetGameObject()->GetOrAddComponent<stage::Typewriter>();
    // A list filled in by hand is kept; otherwise the children are taken in their order under the
    // strip.
    if (items.empty())
        for (size_t i = 0; i < Strip()->ChildCount(); ++i) items.emplace_back(Strip()->GetChild(i));
}

void SlideProjector::Show() {
    // Nothing here resets isShowing, so a second Play goes on without showing the display again.
    if (isShowing) return;
    isShowing = true;
    auto* display = GetGameObject()->GetOrAddComponent<ViewItemDisplay>();
    if (!display->isShowing()) display->Show();
}

void SlideProjector::Play() {
    Show();
    Invoke("PlayInvoke", 1);
}

void SlideProjector::PlayInvoke() {
    MyPlaySound::Play(kProjectorSound);
    // PlayNext increments before use, so -1 makes slide 0 the first, also on a replay.
    currentIndex = -1;
    PlayNext();
}

void SlideProjector::PlayNext() {
    if (currentIndex + 1 >= int(items.size())) {
        Finish();
        return;
    }
    const size_t i = size_t(++currentIndex);
    // The strip moves opposite to the slide's offset: for a slide at x 3840 it goes to -3840,
    // which cancels the offset. An empty entry leaves the strip where it is, but its caption and
    // time still run.
    if (items[i]) stage::Tweens::LocalMoveX(Strip(), -items[i]->LocalPosition().x, 1.5f);
    const std::string caption = i < texts.size() ? texts[i] : std::string();
    const float typing = i < durationTimes.size() ? durationTimes[i] : 0.0f;
    // A slide lacking a caption or a duration is still shown, with empty text or no typing time in
    // its place.
    if (i >= texts.size() || i >= durationTimes.size())
        stage::Log::Warning("SlideProjector: OutOfRange caption " + std::to_string(i));
    if (messageTxt)
        messageTxt->GetGameObject()->GetOrAddComponent<stage::Typewriter>()->Play(caption, typing);
    // With paddingTime 1 and 3 s of typing the next slide comes after 4 s; without a duration,
    // after 1 s.
    Invoke("PlayNext", paddingTime + typing);
}

void SlideProjector::Finish() {
    // A skipped show must not go on to later slides and finish again.
    CancelInvoke();
    MyPlaySound::Stop(kProjectorSound);
    finMsg.SendMessage();
}

void SlideProjector::Init() {
    stage::Transform* strip = Strip();
    items.clear();
    for (size_t i = 0; i < strip->ChildCount(); ++i) items.emplace_back(strip->GetChild(i));
    // Used when no canvas scaler is found among the parents.
    float width = 1920;
    if (auto* scaler = GetGameObject()->GetComponentInParent<stage::CanvasScaler>(true))
        width = scaler->referenceResolution.x;
    // Counting from k + 1 puts the first slide at 1920 and the second at 3840 for that width, so
    // even slide 0 has to travel in.
    for (size_t k = 0; k < items.size(); ++k)
        if (auto* rect = items[k]->GetGameObject()->GetRectTransform())
            rect->SetAnchoredPosition({width * float(k + 1), 0});
}

}  // namespace wl
