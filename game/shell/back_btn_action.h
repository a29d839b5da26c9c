#pragma once
// The back key: to the start scene, to the map, or the plug-in's pages on exit-type screens.
#include "stage/core/type_registry.h"

namespace wl {

enum class BackActionType { ExitGame = 0, BackToMap = 1, BackToStart = 2 };

class BackBtnAction : public stage::Component {
    STAGE_COMPONENT(BackBtnAction, stage::Component)
public:
    BackActionType backActionType = BackActionType::ExitGame;

protected:
    void Update() override;
};

// Kept across scenes; holds whether the back key was pressed on an exit-type screen yet.
class GameSceneRunManager : public stage::Component {
    STAGE_COMPONENT(GameSceneRunManager, stage::Component)
public:
    static bool IsFirstClickExitBtn;
    void Play() {}

protected:
    void Start() override;
};

}  // namespace wl

STAGE_ENUM(wl::BackActionType, {"ExitGame", 0}, {"BackToMap", 1}, {"BackToStart", 2})
