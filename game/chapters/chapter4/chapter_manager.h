#pragma once
// Lv4GameManager: the manager of chapter 4 (scene "Level4"), taming the bear.
//
// What happens in which order: as the scene starts the heroine takes her place
// (Step2StandBy) and the opening dialogue plays; its end calls Step2Start: the small bear
// walks forward growing to full size and roars, and a second later the magic-circle game
// (Lv4FaZhenGame, magic_circle_game.h) opens. Its end calls FaZhenGameOver: the grumpy bear
// becomes the friendly one and the closing dialogue (faZhenPlot) plays, whose end calls
// Finish, the victory panel. Each of these acts once, however often it is called.
//
// Glossary, the chapter's words as scene data names them:
//   Lv4GameManager   the chapter's manager: chains its steps
//   faZhen           the magic circle ("fa zhen"); Lv4FaZhenGame is its charging game
//   faZhenPlot       the dialogue after the taming ("plot": a story sequence)
//   people           the heroine; peopleSlot her place on stage
//   xiong            the bear: xiongTran the bear itself, xiongOld its grumpy picture,
//                    xiongNew its friendly one, xiongMovePos where it walks to
//   Step2StandBy     the heroine takes her place; Step2Start the bear comes forward
//
// What this folder may include: stage/, game/common, game/localization, game/presentation,
// game/interaction, game/story, game/services, game/shell and game/dress_up. Never another chapter's folder,
// and nothing outside this folder includes it: a piece a second chapter could use (a step
// kind, a watcher, an effect) moves down to interaction, presentation or story, with its
// own tests. content/scenes/Level4.scene.json (written by tools/content/make_chapter4.py)
// binds the steps' ends to the operations below by name.
#include "game/common/once.h"
#include "game/common/singleton.h"
#include "stage/core/transform.h"

namespace wl {

class Lv4FaZhenGame;
class PlotDialogueDisplayCreater;

class Lv4GameManager : public Singleton<Lv4GameManager> {
    STAGE_COMPONENT(Lv4GameManager, Singleton<Lv4GameManager>)
public:
    stage::Ref<Lv4FaZhenGame> faZhenGame;
    stage::Ref<PlotDialogueDisplayCreater> faZhenPlot;
    stage::Ref<stage::Transform> people;
    stage::Ref<stage::Transform> peopleSlot;
    stage::Ref<stage::Transform> xiongOld;
    stage::Ref<stage::Transform> xiongNew;
    stage::Ref<stage::Transform> xiongTran;
    stage::Ref<stage::Transform> xiongMovePos;

    static constexpr float kBearWalk = 2;     // seconds from half size to full size
    static constexpr float kGameDelay = 1;    // seconds from the roar to the game
    static constexpr float kBearChange = 0.5f;

    // The heroine under her place, at scale one and local position zero.
    void Step2StandBy();
    // The bear comes forward and grows, roars, and the magic-circle game follows.
    void Step2Start();
    // Deferred call by name: the magic-circle game opens.
    void PlayFaZhenGame();
    // The magic-circle game's end: the bear turns friendly, the closing dialogue.
    void FaZhenGameOver();
    // The closing dialogue's end: the victory panel.
    void Finish();

    int GameOverCount() const { return gameOverCount_; }
    bool BearArrived() const { return bearArrived_; }

protected:
    void Awake() override;
    void Start() override;

private:
    Once started_, finished_;
    int gameOverCount_ = 0;
    bool bearArrived_ = false;
};

}  // namespace wl
