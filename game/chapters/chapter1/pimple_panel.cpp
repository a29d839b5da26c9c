/*
 * Runs the pimple close-up as a timed chain: Play resets the panel, a tap starts Step2, and
 * delayed calls by registered name carry it through the towel's wipe to Finish, which sends
 * finMsg. Two flags guard the chain: tappable_ lets one tap through per Play, and open_ lets one
 * Finish through. The towel has two motions: the panel slides the whole object in and out, while
 * the towel's own component rubs its image during the pause between the slides.
 */
#include "game/chapters/chapter1/pimple_panel.h"

#include "game/common/my_play_sound.h"
#include "game/interaction/guide.h"
#include "game/presentation/ui_effects.h"
#include "game/presentation/view_display.h"
#include "stage/core/log.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/button.h"

namespace wl {

STAGE_REGISTER(DouDouGameCtrl) {
    t.Field("display1", &DouDouGameCtrl::display1)
        .Field("display2", &DouDouGameCtrl::display2)
        .Field("btn1", &DouDouGameCtrl::btn1)
        .Field("maoJin", &DouDouGameCtrl::maoJin)
        .Field("maoJinStartPos", &DouDouGameCtrl::maoJinStartPos)
        .Field("maoJinMovePos", &DouDouGameCtrl::maoJinMovePos)
        .Field("finMsg", &DouDouGameCtrl::finMsg);
    t.Method("Play", &DouDouGameCtrl::Play)
        .Method("Step1", &DouDouGameCtrl::Step1)
        .Method("Step2", &DouDouGameCtrl::Step2)
        .Method("Step3", &DouDouGameCtrl::Step3)
        .Method("MaoJinAnim", &DouDouGameCtrl::WipeTowel)
        .Method("Finish", &DouDouGameCtrl::Finish);
}

STAGE_REGISTER(MaoJinAnim) {
    t.Field("Image", &MaoJinAnim::Image).Field("startPos", &MaoJinAnim::startPos).Field("endPos", &MaoJinAnim::endPos);
    t.Method("PlayAnim", &MaoJinAnim::PlayAnim)
        .Method("Reset", &MaoJinAnim::Reset)
        .Method("Sound", &MaoJinAnim::Sound)
        .Method("ToStart", &MaoJinAnim::ToStart)
        .Method("ToEnd", &MaoJinAnim::ToEnd);
}

namespace {
constexpr float kTowelMove = 1;

// Puts `t` where `at` is. Siblings take its local position: the panel may still be scaled
// to nothing while it opens, which would put every world position at its centre.
void PlaceAt(stage::Transform* t, const stage::Transform* at) {
    if (t->Parent() == at->Parent())
        t->SetLocalPosition(at->LocalPosition());
    else
        t->SetPosition(at->Position());
}
}  // namespace

void DouDouGameCtrl::Start() {
    if (!btn1) return;
    auto* button = btn1->GetOrAddComponent<stage::Button>();
    // Added in Start rather than in Play, so reopening the panel does not stack a second listener
    // and handle one tap twice.
    button->onClick.AddListener([this] { OnTap(); }, this);
}

void DouDouGameCtrl::Play() {
    ++plays_;
    open_ = true;
    tappable_ = true;
    if (auto* view = GetGameObject()->GetComponent<ViewDisplay>()) view->Show();
    // The panel can be played again, so the pictures return to the unpopped state that the
    // previous run faded away.
    if (display1) MyUGUI::FadeImmediate(display1.Get(), 1.0f);
    if (display2) MyUGUI::FadeImmediate(display2.Get(), 0.0f);
    if (maoJin && maoJinStartPos) PlaceAt(maoJin->GetGameObject()->GetTransform(), maoJinStartPos.Get());
    Invoke("Step1", 1);
}

// The hint: the guide hand taps the pimple until it pops.
void DouDouGameCtrl::Step1() {
    // Step2 can also be called directly, without OnTap's CancelInvoke; this check then keeps the
    // late hint from appearing over a popped pimple.
    if (!tappable_) return;
    if (Guide* guide = Guide::Instance(); guide && display1)
        guide->CreateAt(display1.Get());
}

void DouDouGameCtrl::OnTap() {
    if (!tappable_) return;
    tappable_ = false;
    CancelInvoke("Step1");
    Step2();
}

void DouDouGameCtrl::Step2() {
    tappable_ = false;
    MyPlaySound::Play("痘痘破");
    MyPlaySound::Play("ouch");
    if (Guide* guide = Guide::Instance()) guide->End();
    if (display1) MyUGUI::Fade(display1.Get(), 0.0f, 0.5f);
    if (display2) {
        MyUGUI::FadeImmediate(display2.Get(), 1.0f);
        // Starting small makes the popped picture spring up on each run, since the previous run
        // left it at full size.
        display2->SetLocalScale({0.1f, 0.1f, 1});
        stage::Tweens::Scale(display2.Get(), {1, 1, 1}, 0.1f);
    }
    Invoke("Step3", 0.5f);
}

void DouDouGameCtrl::Step3() {
    if (maoJin && maoJinStartPos && maoJinMovePos) {
        stage::Transform* towel = maoJin->GetGameObject()->GetTransform();
        PlaceAt(towel, maoJinStartPos.Get());
        // The slides use the markers' local positions as the towel's own, so both markers need to
        // share its parent.
        stage::Tweens::LocalMove(towel, maoJinMovePos->LocalPosition(), kTowelMove);
        stage::Tweens::LocalMove(towel, maoJinStartPos->LocalPosition(), kTowelMove).SetDelay(1.5f);
    }
    // Counted from here, the towel arrives at 1 s and wipes, leaves at 1.5 s and is home at 2.5 s,
    // just as Finish closes the panel. Changing kTowelMove means retiming these delays and the
    // SetDelay above.
    Invoke("MaoJinAnim", 1);
    Invoke("Finish", 2.5f);
}

void DouDouGameCtrl::WipeTowel() {
    if (maoJin) MyMessage::SendMessageOneTime(maoJin->GetGameObject(), "PlayAnim", "", nullptr);
    if (display2) MyUGUI::Fade(display2.Get(), 0.0f, 0.5f);
}

void DouDouGameCtrl::Finish() {
    if (!open_) return;
    open_ = false;
    if (auto* view = GetGameObject()->GetComponent<ViewDisplay>()) view->Hide();
    if (!finMsg.SendMessage()) stage::Log::Warning("DouDouGameCtrl: " + Name() + ": finMsg not sent");
}

// ---- The towel ----

void MaoJinAnim::PlayAnim() {
    // Four moves of 0.1 s each, starting at 0, 0.1, 0.2 and 0.3 s, so the rub ends at 0.4 s,
    // before the panel slides the towel back 0.5 s after the wipe begins.
    ToStart();
    Invoke("ToEnd", 0.1f);
    Invoke("ToStart", 0.2f);
    Invoke("ToEnd", 0.3f);
    Invoke("Sound", 0.1f);
    Invoke("Sound", 0.2f);
}

void MaoJinAnim::ToStart() {
    if (Image) stage::Tweens::LocalMove(Image.Get(), startPos, 0.1f);
}

void MaoJinAnim::ToEnd() {
    if (Image) stage::Tweens::LocalMove(Image.Get(), endPos, 0.1f);
}

void MaoJinAnim::Sound() {
    MyPlaySound::Play("shua");
}

void MaoJinAnim::Reset() {
    // Returns to the local origin, which need not be startPos.
    if (Image) Image->SetLocalPosition({0, 0, 0});
}

}  // namespace wl
