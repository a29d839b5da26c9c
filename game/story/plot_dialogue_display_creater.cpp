/*
 * Plays a dialogue as a chain of timed steps. Play brings in the stage and schedules ShowNextText,
 * which each tap on the next button calls again; it hides the current bubble and lets ShowItem
 * bring the next one. When ShowItem finds no bubble left it calls Stop, which schedules HideChar
 * and Finish. The steps share index, the next bubble to show, and lastClickTime, which holds taps
 * back. EditorInit fills the lists these steps work on.
 */
#include "game/story/plot_dialogue_display_creater.h"

#include <string_view>

#include "game/common/my_play_sound.h"
#include "game/presentation/ui_effects.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/log.h"
#include "stage/core/time.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/image.h"

namespace wl {

STAGE_REGISTER(PlotDialogueDisplayCreater) {
    using P = PlotDialogueDisplayCreater;
    t.Field("peopleStay", &P::peopleStay)
        .Field("bgDisplay", &P::bgDisplay)
        .Field("keepStage", &P::keepStage)
        .Field("finMsg", &P::finMsg)
        .Field("characters", &P::characters)
        .Field("texts", &P::texts)
        .Field("bgs", &P::bgs)
        .Field("nextBtn", &P::nextBtn)
        .Field("index", &P::index)
        .Field("lastClickTime", &P::lastClickTime);
    t.Method("Play", &P::Play)
        .Method("Stop", &P::Stop)
        .Method("EditorInit", &P::EditorInit)
        .Method("ShowNextText", &P::ShowNextText)
        .Method("ShowItem", &P::ShowItem)
        .Method("HideChar", &P::HideChar)
        .Method("Finish", &P::Finish)
        .Method("HideItem", &P::HideItem);
}

namespace {
constexpr const char* kPeopleSound = "daojuchuxian";
constexpr const char* kBubbleSound = "chuxian";

bool StartsWith(std::string_view name, std::string_view prefix) {
    // substr cuts at the name's end, so a name shorter than the prefix simply compares unequal.
    // Case counts.
    return name.substr(0, prefix.size()) == prefix;
}
}  // namespace

ViewItemDisplay* PlotDialogueDisplayCreater::DisplayOf(stage::GameObject* go) {
    return go ? go->GetOrAddComponent<ViewItemDisplay>() : nullptr;
}

ViewItemDisplay* PlotDialogueDisplayCreater::NextBtnDisplay() const {
    return nextBtn ? DisplayOf(nextBtn->GetGameObject()) : nullptr;
}

void PlotDialogueDisplayCreater::Awake() {
    // The panel lets the pointer through until Play turns blocking on.
    GetGameObject()->GetOrAddComponent<stage::CanvasGroup>()->blocksRaycasts = false;
    BindNextBtn();
}

void PlotDialogueDisplayCreater::BindNextBtn() {
    if (!nextBtn) {
        stage::Log::Warning("PlotDialogueDisplayCreater: nextBtn is null on " +
                            GetGameObject()->Name());
        return;
    }
    nextBtn->onClick.AddListener([this] { ShowNextText(); }, this);
}

void PlotDialogueDisplayCreater::Start() {
    Prepare();
}

// Runs after the children woke, so their displays do not hide the backgrounds again.
void PlotDialogueDisplayCreater::Prepare() {
    // Play may come before Start. Without this guard Start would then hide again, with bgDisplay
    // off, the backgrounds that Play had just shown.
    if (!prepared_.First()) return;
    for (const auto& bg : bgs) {
        if (!bg) continue;
        if (bgDisplay)
            DisplayOf(bg.Get())->ShowImmediately();
        else
            DisplayOf(bg.Get())->HideImmediately();
    }
}

void PlotDialogueDisplayCreater::Play() {
    Prepare();
    auto* group = GetGameObject()->GetOrAddComponent<stage::CanvasGroup>();
    group->alpha = 1;
    group->blocksRaycasts = true;
    index = 0;
    ending_ = false;
    // With bgDisplay on, Prepare has already put the backgrounds up.
    if (!bgDisplay)
        for (const auto& bg : bgs)
            if (bg && !DisplayOf(bg.Get())->isShowing()) DisplayOf(bg.Get())->Show();
    // The first bubble waits 1 s only if a character is really brought in; with all of them
    // already on stage it is due without a wait.
    float wait = 0;
    for (const auto& c : characters) {
        if (!c || DisplayOf(c.Get())->isShowing()) continue;
        DisplayOf(c.Get())->Show();
        wait = 1;
    }
    // With no bubbles the button is all there is to show. The first tap then finds index 0 at the
    // end of the empty list and ShowItem calls Stop.
    if (texts.empty()) {
        if (ViewItemDisplay* btn = NextBtnDisplay(); btn && !btn->isShowing()) btn->Show();
        return;
    }
    MyPlaySound::Play(kPeopleSound);
    Invoke("ShowNextText", wait);
}

void PlotDialogueDisplayCreater::ShowNextText() {
    const float now = stage::Time::Now();
    if (now - lastClickTime < 1) return;
    lastClickTime = now;
    // The bubble on screen is index - 1; before the first one that is -1, which HideItem refuses,
    // so ShowItem runs at once. Otherwise a tap at 10 s sets lastClickTime to 11, the next bubble
    // comes at 11 s, and taps count again from 12 s.
    if (HideItem(index - 1)) {
        lastClickTime = now + 1;
        Invoke("ShowItem", 1);
    } else {
        ShowItem();
    }
    if (ViewItemDisplay* btn = NextBtnDisplay(); btn && !btn->isShowing()) btn->Show();
}

void PlotDialogueDisplayCreater::ShowItem() {
    // The tap after the last bubble ends up here: it hides that bubble, and a second later this
    // call ends the sequence.
    if (index >= int(texts.size())) {
        Stop();
        return;
    }
    // An empty entry shows nothing but still plays the sound and takes its turn in the count.
    if (ViewItemDisplay* bubble = DisplayOf(texts[size_t(index)].Get())) bubble->Show();
    MyPlaySound::Play(kBubbleSound);
    ++index;
}

bool PlotDialogueDisplayCreater::HideItem(int itemIndex) {
    if (itemIndex < 0 || itemIndex >= int(texts.size()) || !texts[size_t(itemIndex)]) return false;
    ViewItemDisplay* bubble = DisplayOf(texts[size_t(itemIndex)].Get());
    // False for a bubble already hidden, so ShowNextText does not wait for a hide that is not
    // happening.
    if (!bubble->isShowing()) return false;
    bubble->Hide();
    return true;
}

void PlotDialogueDisplayCreater::Stop() {
    // One ending per Play: a second Stop would send finMsg again.
    if (ending_) return;
    ending_ = true;
    // A bubble still due would come back after the ending.
    CancelInvoke("ShowNextText");
    CancelInvoke("ShowItem");
    if (ViewItemDisplay* btn = NextBtnDisplay()) btn->Hide();
    // The delay adds up the parts that leave. With bubbles, characters and backgrounds all going,
    // HideChar runs at 0.5 s and Finish at 0.5 + 1 + 0.5 = 2 s; with keepStage set only the
    // bubbles count and Finish runs at 0.5 s.
    float delay = 0;
    if (!texts.empty()) {
        for (int i = 0; i < int(texts.size()); ++i) HideItem(i);
        MyPlaySound::Play(kBubbleSound);
        delay = 0.5f;
    }
    if (!peopleStay && !keepStage && !characters.empty()) {
        Invoke("HideChar", delay);
        delay += 1;
    }
    if (!keepStage && !bgs.empty()) {
        for (const auto& bg : bgs)
            if (bg) DisplayOf(bg.Get())->Hide();
        delay += 0.5f;
    }
    Invoke("Finish", delay);
}

void PlotDialogueDisplayCreater::HideChar() {
    bool any = false;
    for (const auto& c : characters) {
        if (!c) continue;
        DisplayOf(c.Get())->Hide();
        any = true;
    }
    // No sound when the list holds only empty entries, since nobody leaves.
    if (any) MyPlaySound::Play(kPeopleSound);
}

void PlotDialogueDisplayCreater::Finish() {
    // Blocking is released before the message goes out, so a receiver that starts this panel again
    // during the send keeps the blocking Play sets.
    GetGameObject()->GetOrAddComponent<stage::CanvasGroup>()->blocksRaycasts = false;
    finMsg.SendMessage();
}

void PlotDialogueDisplayCreater::EditorInit() {
    stage::GameObject* panel = GetGameObject();
    panel->GetOrAddComponent<stage::CanvasGroup>();
    MyUGUI::ToFullScreen(panel);
    if (!nextBtn) {
        stage::GameObject* b = stage::GameObject::Create("nextBtn", panel, stage::ObjectKind::Rect);
        MyUGUI::ToFullScreen(b);
        b->AddComponent<stage::Image>()->color = stage::Color{0, 0, 0, 0};
        nextBtn = b->AddComponent<stage::Button>();
        // Awake can bind only a button that exists when it runs, so a new one is bound here.
        BindNextBtn();
    }
    characters.clear();
    texts.clear();
    bgs.clear();
    // One leading letter decides, so any child starting with "C" or "c" becomes a character. The
    // button made above starts with "n" and joins no list. The order of the children becomes the
    // order of the bubbles.
    for (stage::GameObject* child : panel->Children()) {
        const std::string& n = child->Name();
        if (StartsWith(n, "C") || StartsWith(n, "c"))
            characters.emplace_back(child);
        else if (StartsWith(n, "T") || StartsWith(n, "t"))
            texts.emplace_back(child);
        else if (StartsWith(n, "BG") || StartsWith(n, "bg"))
            bgs.emplace_back(child);
    }
    auto configure = [](stage::GameObject* go, const DisplayAnimType* type) {
        ViewItemDisplay* d = DisplayOf(go);
        // Bubbles pass null and keep the animation set on them; the others get the presets of
        // their type.
        if (type) {
            d->displayAnimType = *type;
            ViewItemTools::PresetsOf(*type, d->viewItem.inAnim, d->viewItem.outAnim);
        }
        d->SoundDelayTime = -1;
    };
    const DisplayAnimType move = DisplayAnimType::Move, fade = DisplayAnimType::Fade,
                          fadeFast = DisplayAnimType::FadeFast;
    for (const auto& c : characters) configure(c.Get(), &move);
    for (const auto& bg : bgs) configure(bg.Get(), &fade);
    for (const auto& t : texts) configure(t.Get(), nullptr);
    configure(nextBtn->GetGameObject(), &fadeFast);
}

}  // namespace wl
