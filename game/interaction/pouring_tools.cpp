/*
 * Three pourers built from tweens: Start puts things at rest, Play runs the timed effect. The
 * liquid and the powder also tell the fly-in tool around them how long they pour. DaoYeTi chains
 * its stages in one sequence and sends both messages from it, DaoLiZi runs particles beside a
 * picture swap and leaves finMsg to Finish, and DaoGuTi flies copies of templates with staggered
 * delays. Start has to run before Play, above all for DaoGuTi, which gathers its templates there.
 */
#include "game/interaction/pouring_tools.h"

#include <algorithm>

#include "game/common/array_tools.h"
#include "game/common/my_play_sound.h"
#include "game/common/object_tools.h"
#include "game/interaction/item_fly_in_out.h"
#include "game/presentation/ui_effects.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/random.h"
#include "stage/tween/sequence.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/ui_tweens.h"

namespace wl {

STAGE_REGISTER(DaoYeTi) {
    t.Field("waterInsideIdleImage", &DaoYeTi::waterInsideIdleImage)
        .Field("waterInsidePouringImage", &DaoYeTi::waterInsidePouringImage)
        .Field("waterOutsideImage", &DaoYeTi::waterOutsideImage)
        .Field("waterAlphaChange", &DaoYeTi::waterAlphaChange)
        .Field("pourTotalTime", &DaoYeTi::pourTotalTime)
        .Field("soundName", &DaoYeTi::soundName)
        .Field("startMsg", &DaoYeTi::startMsg)
        .Field("finMsg", &DaoYeTi::finMsg);
    t.Method("Play", &DaoYeTi::Play).Method("Finish", &DaoYeTi::Finish);
}

STAGE_REGISTER(DaoLiZi) {
    t.Field("InsideIdleImage", &DaoLiZi::InsideIdleImage)
        .Field("InsidePouringImage", &DaoLiZi::InsidePouringImage)
        .Field("AlphaChange", &DaoLiZi::AlphaChange)
        .Field("OutsideParticle", &DaoLiZi::OutsideParticle)
        .Field("pourTotalTime", &DaoLiZi::pourTotalTime)
        .Field("soundName", &DaoLiZi::soundName)
        .Field("startMsg", &DaoLiZi::startMsg)
        .Field("finMsg", &DaoLiZi::finMsg);
    t.Method("Play", &DaoLiZi::Play).Method("Finish", &DaoLiZi::Finish);
}

STAGE_REGISTER(DaoGuTi) {
    // The data key is "export", a C++ keyword, so the member has to carry another name.
    t.Field("export", &DaoGuTi::exportPoint)
        .Field("movePos", &DaoGuTi::movePos)
        .Field("prefsbParent", &DaoGuTi::prefsbParent)
        .Field("flyOffset", &DaoGuTi::flyOffset)
        .Field("soundName", &DaoGuTi::soundName)
        .Field("startMsg", &DaoGuTi::startMsg);
    t.Method("Play", &DaoGuTi::Play);
}

namespace {

// Seconds the inside pictures take to swap when pouring starts.
constexpr float kSwapTime = 0.5f;

// The idle picture gives way to the pouring one.
void SwapInside(stage::Transform* idle, stage::Transform* pouring, bool toPouring, float time) {
    // A time of zero or less sets both alphas at once, with no tween; Start uses this to show the
    // rest state without a visible fade.
    if (time <= 0) {
        MyUGUI::FadeImmediate(idle, toPouring ? 0.0f : 1.0f);
        MyUGUI::FadeImmediate(pouring, toPouring ? 1.0f : 0.0f);
        return;
    }
    MyUGUI::Fade(idle, toPouring ? 0.0f : 1.0f, time);
    MyUGUI::Fade(pouring, toPouring ? 1.0f : 0.0f, time);
}

// The fly-in tool holding a pourer stays in use for the whole pour.
void LendPourTime(const stage::Component* pourer, float total) {
    // A pourer that stands outside a fly-in tool is left as it is, since there is nobody to lend
    // the time to.
    if (auto* tool = pourer->GetGameObject()->GetComponentInParent<ItemFlyInOut>(true))
        tool->PlayingTime = total;
}

// Seconds of pouring after the swap.
float PourTime(float total) {
    // For the liquid, the second taken off is the stream growing and shrinking, 0.5 s each. A
    // total of 2 leaves 1 s; a total of 0.6 leaves 0 instead of a negative time.
    return std::max(total - 1, 0.0f);
}

}  // namespace

// ---- DaoYeTi -----------------------------------------------------------------------------

void DaoYeTi::Start() {
    LendPourTime(this, pourTotalTime);
    // Set here so that the fill amount acts as the length of the stream, whatever the scene chose.
    // From the top, amount 0 is no stream and 1 is a stream all the way down.
    if (stage::Image* stream = waterOutsideImage.Get()) {
        stream->type = stage::ImageType::Filled;
        stream->fillMethod = stage::FillMethod::Vertical;
        stream->fillOrigin = int(stage::OriginVertical::Top);
        stream->SetFillAmount(0);
    }
    SwapInside(waterInsideIdleImage.Get(), waterInsidePouringImage.Get(), false, 0);
}

void DaoYeTi::Play() {
    MyPlaySound::Play(soundName);
    // With pourTotalTime 2, pour is 1: the stream grows until 0.5 s, startMsg goes out, the inside
    // thins until 1.5 s, the stream shrinks until 2 s and finMsg follows.
    const float pour = PourTime(pourTotalTime);
    // The swap lasts as long as the stream takes to grow, so the pouring picture is fully shown
    // before the callback below starts to thin it out.
    SwapInside(waterInsideIdleImage.Get(), waterInsidePouringImage.Get(), true, kSwapTime);
    if (stage::Image* stream = waterOutsideImage.Get()) {
        stream->SetFillAmount(0);
        stage::Tweens::FillAmount(stream, 1, kStreamTime).SetEase(stage::Ease::Linear);
    } else {
        stage::Log::Warning("DaoYeTi: " + GetGameObject()->Path() + " has no waterOutsideImage");
    }
    // The sequence's target is this tool: it dies with it, callbacks and all.
    stage::Tweens::Sequence()
        .SetTarget(this)
        .AppendInterval(kStreamTime)
        .AppendCallback([this, pour] {
            // The references are tested again because the pictures may have gone since Play. The
            // target alpha is what remains: a waterAlphaChange of 0.3 fades to 0.7, and 1 fades to
            // nothing.
            if (waterInsidePouringImage)
                MyUGUI::Fade(waterInsidePouringImage.Get(), 1 - waterAlphaChange, pour);
            startMsg.SendMessage();
            // Empties from the other end.
            if (waterOutsideImage)
                waterOutsideImage->fillOrigin = int(stage::OriginVertical::Bottom);
        })
        .AppendInterval(pour)
        .AppendCallback([this] {
            if (waterOutsideImage)
                stage::Tweens::FillAmount(waterOutsideImage.Get(), 0, kStreamTime)
                    .SetEase(stage::Ease::Linear);
        })
        .AppendInterval(kStreamTime)
        .AppendCallback([this] { finMsg.SendMessage(); });
}

// Sends the message and no more; a sequence started by Play runs on.
void DaoYeTi::Finish() {
    finMsg.SendMessage();
}

// ---- DaoLiZi -----------------------------------------------------------------------------

void DaoLiZi::Start() {
    LendPourTime(this, pourTotalTime);
    if (OutsideParticle) OutsideParticle->GetGameObject()->SetActive(false);
    SwapInside(InsideIdleImage.Get(), InsidePouringImage.Get(), false, 0);
}

void DaoLiZi::Play() {
    MyPlaySound::Play(soundName);
    if (stage::ParticleSystem* powder = OutsideParticle.Get()) {
        // Start left this object inactive, so it is switched on before the particles are told to
        // play.
        powder->GetGameObject()->SetActive(true);
        powder->Play();
    }
    SwapInside(InsideIdleImage.Get(), InsidePouringImage.Get(), true, kSwapTime);
    const float pour = PourTime(pourTotalTime);
    // Its target is this tool: the callback dies with it.
    stage::Tweens::Sequence().SetTarget(this).AppendInterval(kSwapTime).AppendCallback(
        [this, pour] {
            if (InsidePouringImage) MyUGUI::Fade(InsidePouringImage.Get(), 1 - AlphaChange, pour);
        });
}

// The sequence in Play sends no message, so finMsg goes out only through this call.
void DaoLiZi::Finish() {
    finMsg.SendMessage();
}

// ---- DaoGuTi -----------------------------------------------------------------------------

void DaoGuTi::Start() {
    // Without prefsbParent the list stays empty, which Play reports when it is asked to pour.
    templates.clear();
    if (!prefsbParent) return;
    // Hiding the parent hides the templates but leaves their own active flags alone, so copies
    // made under exportPoint are not switched off by it.
    prefsbParent->GetGameObject()->SetActive(false);
    for (stage::GameObject* child : prefsbParent->GetGameObject()->Children())
        templates.emplace_back(child);
}

void DaoGuTi::Play() {
    // The message and the sound come before the checks, so they happen even when there is nothing
    // to pour.
    startMsg.SendMessage();
    if (!soundName.empty()) MyPlaySound::Play(soundName);
    // Templates destroyed since Start are dropped first, so that the random pick below works on
    // live ones.
    std::erase_if(templates, [](const stage::Ref<stage::GameObject>& t) { return !t; });
    if (templates.empty() || !exportPoint || !movePos) {
        stage::Log::Warning("DaoGuTi: " + GetGameObject()->Path() +
                            " needs piece templates, export and movePos");
        return;
    }
    for (int k = 0; k < kPieces; ++k) {
        stage::GameObject* piece = ObjectTools::CreateEntity(
            ArrayTools::GetRandomItem(templates).Get(), exportPoint.Get());
        if (!piece) continue;
        // Each axis is scattered on its own, so with flyOffset 0.1 pieces land in a square
        // reaching 0.1 to each side of movePos, at its z.
        const stage::Vec3 to =
            movePos->Position() + stage::Vec3{stage::Random::Range(-flyOffset, flyOffset),
                                              stage::Random::Range(-flyOffset, flyOffset), 0};
        stage::Ref<stage::GameObject> ref(piece);
        // All the pieces are created now and wait at the mouth for their turn. Piece 0 leaves at
        // once and piece 9 after 0.9 s; that one lands at 1.4 s and is gone at 1.6 s.
        stage::Tweens::Move(piece->GetTransform(), to, 0.5f)
            .SetDelay(float(k) * kPieceInterval)
            .OnComplete([ref] {
                // The piece may have been destroyed during its flight, so the callback holds a
                // reference it can test and not a bare pointer.
                if (!ref) return;
                MyUGUI::Fade(ref.Get(), 0.0f, 0.2f).OnComplete([ref] {
                    ObjectTools::Destroy(ref.Get());
                });
            });
    }
}

}  // namespace wl
