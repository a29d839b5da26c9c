/*
 * Plays one configured hint. A shake acts directly on its target, while click, arrow and drag
 * hints go to the scene's Guide, so without a Guide those three end in a warning and nothing is
 * shown.
 */
#include "game/interaction/guide_info.h"

#include "game/interaction/guide.h"
#include "game/presentation/ui_effects.h"
#include "stage/core/log.h"

namespace wl {

STAGE_REGISTER(GuideInfo) {
    t.Field("guideType", &GuideInfo::guideType)
        .Field("shakeTran", &GuideInfo::shakeTran)
        .Field("clickTran", &GuideInfo::clickTran)
        .Field("arrowTran", &GuideInfo::arrowTran)
        .Field("dragItemTran", &GuideInfo::dragItemTran)
        .Field("dragTargetTran", &GuideInfo::dragTargetTran);
}

void GuideInfo::Play() const {
    if (guideType == GuideType::Null) return;
    // Handled ahead of the Guide lookup, so a shake also works in a scene that has no Guide.
    if (guideType == GuideType::Shake) {
        MyUGUI::PunchRotation(shakeTran.Get());
        return;
    }
    Guide* guide = Guide::Instance();
    if (!guide) {
        stage::Log::Warning("GuideInfo: the scene has no Guide");
        return;
    }
    switch (guideType) {
        case GuideType::Click:
            guide->CreateAt(clickTran.Get());
            break;
        case GuideType::Arrow:
            guide->CreateArrowAt(arrowTran.Get());
            break;
        case GuideType::Drag:
            guide->CreateAt(dragItemTran.Get(), dragTargetTran.Get());
            break;
        default:
            break;
    }
}

}  // namespace wl
