#pragma once
// DaoYeTi ("dao ye ti": pour a liquid), DaoLiZi (pour grains), DaoGuTi (pour solids).
//
// What the fly-in tools pour when they receive the named message "Play": a liquid that
// streams out of its container (DaoYeTi), a powder that falls as particles (DaoLiZi) and
// solid pieces that fly from the container's mouth to a spot (DaoGuTi).
//
// The pictures inside a container are faded through their canvas groups: the idle one shows
// at rest, the pouring one while pouring, and the pouring one thins out as it empties.
#include <string>
#include <vector>

#include "game/presentation/my_message.h"
#include "stage/core/transform.h"
#include "stage/render/particle_system.h"
#include "stage/ui/image.h"

namespace wl {

class DaoYeTi : public stage::Component {
    STAGE_COMPONENT(DaoYeTi, stage::Component)
public:
    // Seconds the stream takes to grow and to shrink.
    static constexpr float kStreamTime = 0.5f;

    // The liquid inside the container at rest and while pouring.
    stage::Ref<stage::Transform> waterInsideIdleImage;
    stage::Ref<stage::Transform> waterInsidePouringImage;
    // The falling stream: an image filled vertically.
    stage::Ref<stage::Image> waterOutsideImage;
    // How much of the inside liquid disappears.
    float waterAlphaChange = 1;
    float pourTotalTime = 2;
    std::string soundName = "倒牛奶";
    // Sent when the stream has grown, and when it has shrunk away.
    MyMessage startMsg;
    MyMessage finMsg;

    // Grows the stream, pours for pourTotalTime - 1 s, and empties it.
    void Play();
    void Finish();

protected:
    void Start() override;
};

class DaoLiZi : public stage::Component {
    STAGE_COMPONENT(DaoLiZi, stage::Component)
public:
    stage::Ref<stage::Transform> InsideIdleImage;
    stage::Ref<stage::Transform> InsidePouringImage;
    float AlphaChange = 1;
    // The falling powder.
    stage::Ref<stage::ParticleSystem> OutsideParticle;
    float pourTotalTime = 2;
    std::string soundName = "倒面粉";
    // Nothing sends it.
    MyMessage startMsg;
    MyMessage finMsg;

    // Starts the powder and thins out the inside picture over pourTotalTime - 1 s.
    void Play();
    void Finish();

protected:
    void Start() override;
};

class DaoGuTi : public stage::Component {
    STAGE_COMPONENT(DaoGuTi, stage::Component)
public:
    // Pieces poured by one Play, one every kPieceInterval seconds.
    static constexpr int kPieces = 10;
    static constexpr float kPieceInterval = 0.1f;

    // Where pieces appear and where they fly to.
    stage::Ref<stage::Transform> exportPoint;
    stage::Ref<stage::Transform> movePos;
    // Its children are the piece templates; hidden at start.
    stage::Ref<stage::Transform> prefsbParent;
    // Random scatter around movePos in world units.
    float flyOffset = 0.1f;
    std::string soundName;
    MyMessage startMsg;

    // Ten random pieces fly to movePos one after the other, fade and go.
    void Play();

protected:
    void Start() override;

private:
    std::vector<stage::Ref<stage::GameObject>> templates;
};

}  // namespace wl
