/*
 * Plays a timed show that tidies the room, driven by the clock rather than by one step reporting
 * to the next. Play offers the sign and the wand; ZhengLiStart schedules the pen, the books, the
 * paper balls and the end in one go, and Pen and Shu then schedule their own flights. Because
 * Finish does not wait for the others, its delay has to stay longer than the slowest of them. Once
 * the show has started, objects that are not bound are passed over, and the rest still runs.
 */
#include "game/chapters/chapter6/tidy_up.h"

#include "game/chapters/chapter6/chapter_manager.h"
#include "game/common/my_play_sound.h"
#include "game/interaction/ui_interactive_manager.h"
#include "game/presentation/particle_manager.h"
#include "game/presentation/ui_effects.h"
#include "stage/core/log.h"
#include "stage/tween/shortcuts.h"

namespace wl {

STAGE_REGISTER(Lv6ZhengLiGameCtrl) {
    t.Field("fuHao", &Lv6ZhengLiGameCtrl::fuHao)
        .Field("shu1", &Lv6ZhengLiGameCtrl::shu1)
        .Field("shu2", &Lv6ZhengLiGameCtrl::shu2)
        .Field("shu3", &Lv6ZhengLiGameCtrl::shu3)
        .Field("shu4", &Lv6ZhengLiGameCtrl::shu4)
        .Field("shuMovePos1", &Lv6ZhengLiGameCtrl::shuMovePos1)
        .Field("shuMovePos2", &Lv6ZhengLiGameCtrl::shuMovePos2)
        .Field("shuMovePos3", &Lv6ZhengLiGameCtrl::shuMovePos3)
        .Field("shuMovePos4", &Lv6ZhengLiGameCtrl::shuMovePos4)
        .Field("pen", &Lv6ZhengLiGameCtrl::pen)
        .Field("penPos0", &Lv6ZhengLiGameCtrl::penPos0)
        .Field("penPos1", &Lv6ZhengLiGameCtrl::penPos1)
        .Field("penPos2", &Lv6ZhengLiGameCtrl::penPos2)
        .Field("penLiZi", &Lv6ZhengLiGameCtrl::penLiZi)
        .Field("zhiTuan1", &Lv6ZhengLiGameCtrl::zhiTuan1)
        .Field("zhiTuan2", &Lv6ZhengLiGameCtrl::zhiTuan2)
        .Field("zhiTuan3", &Lv6ZhengLiGameCtrl::zhiTuan3)
        .Field("zhiZhuWang", &Lv6ZhengLiGameCtrl::zhiZhuWang)
        .Field("finishLiZi", &Lv6ZhengLiGameCtrl::finishLiZi)
        .Field("mofabangUI", &Lv6ZhengLiGameCtrl::mofabangUI);
    // The delayed steps are invoked by these strings, so a renamed method needs its Invoke calls
    // changed too.
    t.Method("Play", &Lv6ZhengLiGameCtrl::Play)
        .Method("ZhengLiStart", &Lv6ZhengLiGameCtrl::ZhengLiStart)
        .Method("Finish", &Lv6ZhengLiGameCtrl::Finish)
        .Method("Pen", &Lv6ZhengLiGameCtrl::Pen)
        .Method("PenFly", &Lv6ZhengLiGameCtrl::PenFly)
        .Method("PenSparkleOff", &Lv6ZhengLiGameCtrl::PenSparkleOff)
        .Method("Shu", &Lv6ZhengLiGameCtrl::Shu)
        .Method("ShuFly", &Lv6ZhengLiGameCtrl::ShuFly)
        .Method("ZhiTuan", &Lv6ZhengLiGameCtrl::ZhiTuan);
}

namespace {
// Null is accepted, so a step without its particles goes on quietly. The object is switched on
// first, which lets the scene keep it off until the burst.
void Burst(stage::ParticleSystem* particles) {
    if (!particles) return;
    particles->GetGameObject()->SetActive(true);
    particles->Play();
}
}  // namespace

// Entries may be null. Index i must mean the same book here and in Places(), because ShuFly pairs
// the two arrays by position.
std::array<stage::Transform*, 4> Lv6ZhengLiGameCtrl::Books() const {
    return {shu1.Get(), shu2.Get(), shu3.Get(), shu4.Get()};
}

std::array<stage::Transform*, 4> Lv6ZhengLiGameCtrl::Places() const {
    return {shuMovePos1.Get(), shuMovePos2.Get(), shuMovePos3.Get(), shuMovePos4.Get()};
}

void Lv6ZhengLiGameCtrl::Play() {
    if (!played_.First()) return;
    if (fuHao) MyUGUI::FadeWithRay(fuHao.Get(), 1.0f, kSignFade);
    if (mofabangUI)
        mofabangUI->Play();
    else
        stage::Log::Warning("Lv6ZhengLiGameCtrl: mofabangUI is null");
}

// The magic starts only once the sign has been shown: a wand reaching it twice casts once.
void Lv6ZhengLiGameCtrl::ZhengLiStart() {
    // played_ is tested before started_ is spent, so a call that comes before Play leaves the real
    // cast possible.
    if (!played_.Done() || !started_.First()) return;
    if (mofabangUI) mofabangUI->PlayNext();
    if (fuHao) MyUGUI::FadeWithRay(fuHao.Get(), 0.0f, kSignFade);
    // All four delays count from this moment. The pen comes to rest at 4 s, the paper balls are
    // gone at 5.2 s and the books have faded into their places at 6.5 s, half a second before
    // Finish.
    Invoke("Pen", kPenAt);
    Invoke("Shu", kBooksAt);
    Invoke("ZhiTuan", kBooksAt);
    Invoke("Finish", kFinishAt);
}

void Lv6ZhengLiGameCtrl::Pen() {
    MyPlaySound::Play("施法");
    Burst(penLiZi.Get());
    Invoke("PenFly", kFly);
    // This is 1 + 2.2 = 3.2 s from here, while the two legs of the flight end at 3 s, so the
    // sparkle lasts just past the landing.
    Invoke("PenSparkleOff", kFly + kPenSparkle);
}

void Lv6ZhengLiGameCtrl::PenFly() {
    if (!pen || !penPos1) return;
    MyPlaySound::Play("daojuchuxian");
    // The turn and the first leg run together; the second leg only moves, so the pen keeps the
    // angles of penPos1.
    stage::Tweens::Rotate(pen.Get(), penPos1->EulerAngles(), kFly);
    stage::Tweens::Move(pen.Get(), penPos1->Position(), kFly).OnComplete([this] {
        // This runs a second later, so pen is checked again. Without penPos2 the pen stays at
        // penPos1.
        if (!pen || !penPos2) return;
        MyPlaySound::Play("daojuchuxian");
        stage::Tweens::Move(pen.Get(), penPos2->Position(), kFly);
    }, this);
}

void Lv6ZhengLiGameCtrl::PenSparkleOff() {
    if (penLiZi) penLiZi->Stop();
}

void Lv6ZhengLiGameCtrl::Shu() {
    bool any = false;
    for (stage::Transform* book : Books()) {
        // The glow is the book's first child, so the order of children in the scene matters. A
        // book without children gets no glow but can still fly in ShuFly.
        if (!book || book->ChildCount() == 0) continue;
        stage::GameObject* glow = book->GetChild(0)->GetGameObject();
        glow->SetActive(true);
        if (auto* particles = glow->GetComponent<stage::ParticleSystem>()) particles->Play();
        any = true;
    }
    // One sound serves all the books, and none is played when nothing glows.
    if (any) MyPlaySound::Play("施法");
    Invoke("ShuFly", kFly);
}

void Lv6ZhengLiGameCtrl::ShuFly() {
    const auto books = Books();
    const auto places = Places();
    MyPlaySound::Play("daojuchuxian");
    for (size_t i = 0; i < books.size(); ++i) {
        stage::Transform* book = books[i];
        stage::Transform* place = places[i];
        // A pair with either half missing is left as it is; the other books still fly.
        if (!book || !place) continue;
        stage::Tweens::Rotate(book, place->EulerAngles(), kFly);
        // The closure keeps the index and reads the refs again on landing, rather than holding raw
        // pointers through the flight.
        stage::Tweens::Move(book, place->Position(), kFly).OnComplete([this, i] {
            const auto b = Books();
            const auto p = Places();
            // The book fades out while the object at its place fades in over the same 0.5 s, so
            // one takes over from the other.
            if (b[i]) MyUGUI::Fade(b[i], 0.0f, kSignFade);
            if (p[i]) MyUGUI::Fade(p[i], 1.0f, kSignFade);
        }, this);
    }
}

void Lv6ZhengLiGameCtrl::ZhiTuan() {
    for (stage::Transform* ball : {zhiTuan1.Get(), zhiTuan2.Get(), zhiTuan3.Get()}) {
        if (!ball) continue;
        // At a tenth of its size the ball can still be seen, so a short fade removes the rest. The
        // closure holds its own Ref because the loop variable is a raw pointer.
        stage::Tweens::Scale(ball, stage::Vec3{0.1f, 0.1f, 1}, kFly).OnComplete([ball = stage::Ref<stage::Transform>(ball)] {
            if (ball) MyUGUI::Fade(ball.Get(), 0.0f, 0.2f);
        }, this);
    }
}

void Lv6ZhengLiGameCtrl::Finish() {
    // A call before ZhengLiStart returns without spending finished_, so the scheduled one still
    // reports.
    if (!started_.Done() || !finished_.First()) return;
    ParticleManager::Success(GetTransform());
    MyPlaySound::PlayDef(SoundName::Cheer);
    Burst(finishLiZi.Get());
    if (Lv6GameManager::HasInstance()) Lv6GameManager::Instance()->ZhengLiGameOver();
}

}  // namespace wl
