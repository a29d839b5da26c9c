#pragma once
// The crystal-ball trial (Lv3BallGame): balls fly across the screen in volleys; a tap on a
// good one adds a point, a tap on a bad one takes two away (never below zero). The score
// bar and the centre crystal grow with the score; reaching scoreMax ends the trial, and so
// does the last volley flying by, so a child who catches nothing still goes on.
//
// Instruction panel (tiShiTran) first: a press on it starts the game 1 s later. The launcher
// (`shooter`) sends a random one of its templates from a random launch point across the
// screen (flightDistance canvas pixels); the copies whose template is among badTemplates
// are the bad balls. The balls fly under ballParent, and each launch is recorded in Shots()
// (the same seed gives the same balls).
#include <string>
#include <vector>

#include "stage/core/transform.h"

namespace stage {
class ParticleSystem;
}

namespace wl {

class TemplateShooter;

class Lv3BallGame : public stage::Component {
    STAGE_COMPONENT(Lv3BallGame, stage::Component)
public:
    static constexpr float kVolleyInterval = 2.6f;
    static constexpr int kVolleySize = 5;
    static constexpr float kShotSpacing = 0.25f;
    static constexpr int kScoreBound = 15;
    static constexpr float kEffectFlight = 1;
    static constexpr float kHintIdle = 5;

    stage::Ref<stage::GameObject> successEffectTemplate;
    stage::Ref<stage::GameObject> failureEffectTemplate;
    stage::Ref<stage::Transform> center;
    stage::Ref<stage::Transform> tiShiTran;
    stage::Ref<stage::ParticleSystem> particle;
    stage::Ref<TemplateShooter> shooter;
    // The shooter's templates that must be left alone.
    std::vector<stage::Ref<stage::GameObject>> badTemplates;
    stage::Ref<stage::Transform> ballParent;
    float flightDistance = 2400;  // canvas pixels across the screen
    int maxVolleys = 10;          // then the trial ends whatever the score
    float lastShotTime = 0;
    bool isPlaying = false;
    int score = 0;
    int scoreMax = 15;
    float value = 0;

    struct ShotRecord {
        std::string kind;  // the template's name
        int exportIndex;
        bool good;
        bool operator==(const ShotRecord&) const = default;
    };

    void Play();
    void ClickRight(stage::GameObject* ball);
    void ClickError(stage::GameObject* ball);
    void Finish();
    // Deferred by name.
    void Shot();
    void GameStartInvoke();
    void ScoreAdd();
    void ScoreReduce();
    void FinishInvoke();
    void HideBar();

    const std::vector<ShotRecord>& Shots() const { return shots_; }
    int Volleys() const { return volleys_; }
    int FinishCount() const { return finishCount_; }

protected:
    void Update() override;

private:
    void TipPressed();
    void Changed();
    void SendEffect(stage::GameObject* ball, const stage::Ref<stage::GameObject>& effect);
    stage::Transform* FirstGoodBall() const;
    bool BallsInFlight() const;

    std::vector<ShotRecord> shots_;
    float clock_ = 0;
    float idle_ = 0;
    int volleys_ = 0;
    int pendingShots_ = 0;
    int finishCount_ = 0;
    bool started_ = false;  // the instruction panel was pressed
    bool opened_ = false;
};

}  // namespace wl
