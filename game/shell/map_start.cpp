/*
 * Shows the map's opening panel when the stored ShowOpening flag is above zero, and types its text
 * after a pause. Start checks the flag and Play clears it, so the next Start finds nothing to
 * show.
 */
#include "game/shell/map_start.h"

#include "game/common/my_delay_invoke.h"
#include "game/localization/my_localization_items.h"
#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/settings_store.h"
#include "stage/ui/text.h"

namespace wl {

STAGE_REGISTER(MapStart) {
    t.Field("view", &MapStart::view).Field("text", &MapStart::text).Field("isClose", &MapStart::isClose);
    t.Method("Play", &MapStart::Play).Method("Close", &MapStart::Close).Method("ClearData", &MapStart::ClearData);
}

void MapStart::Start() {
    if (stage::Engine::Current().Store().GetInt("ShowOpening") > 0) Play();
}

void MapStart::Play() {
    if (!view || !text) {
        stage::Log::Warning("MapStart: view or text is null");
        return;
    }
    // The text to type is the one in the app language.
    stage::GameObject* shown = text->target ? text->target->GetGameObject() : text->GetGameObject();
    if (auto* item = shown->GetComponent<MyLocalizationTextItem>()) item->UpdateValue();
    // Must follow UpdateValue, or the typewriter would capture the text from before the language
    // was applied.
    text->CaptureText();
    // Cleared only after the null check above, so a panel that could not open leaves the flag set.
    stage::Engine::Current().Store().SetInt("ShowOpening", 0);
    view->Show();
    stage::Ref<stage::Typewriter> typewriter = text;
    // The panel may be destroyed within this second, so the callback holds a reference and tests
    // it.
    MyDelayInvoke::Run(1.0f, [typewriter] {
        if (typewriter) typewriter->Play();
    });
}

void MapStart::Close() {
    if (isClose) return;
    isClose = true;
    if (view) view->Hide();
}

void MapStart::ClearData() {
    stage::Engine::Current().Store().DeleteAll();
}

}  // namespace wl
