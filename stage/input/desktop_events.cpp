/*
 * Drains SDL's event queue at the start of a frame and passes the events on as pointer, scroll and
 * key calls on Input, or as quit and pause calls on Application. Positions are first converted to
 * screen pixels with a bottom-left origin. Touches also pass through fingers_, which maps SDL's
 * finger ids to small pointer ids that hold from press to release.
 */
#include "stage/input/desktop_events.h"

#include <SDL.h>

#include <memory>

#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/settings_store.h"
#include "stage/input/input.h"
#include "stage/platform/application.h"
#include "stage/platform/screen.h"

namespace stage {

namespace {
// Window pixels (origin top left) to screen pixels (origin bottom left).
Vec2 ToScreen(Uint32 windowId, int x, int y) {
    // If the window is gone the sizes stay 0 and the scale falls back to 1, which also avoids
    // dividing by zero.
    int w = 0, h = 0;
    if (SDL_Window* win = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(win, &w, &h);
    float sx = w > 0 ? float(Screen::Width()) / float(w) : 1.0f;
    float sy = h > 0 ? float(Screen::Height()) / float(h) : 1.0f;
    // In an 800x600 window on a 1600x1200 screen both scales are 2, so (100, 50) becomes (200,
    // 1100).
    return {float(x) * sx, float(Screen::Height()) - float(y) * sy};
}
Vec2 FingerToScreen(float nx, float ny) {
    // SDL gives touch positions as fractions from the top left, so no window size is needed:
    // (0.25, 0.25) on 1600x1200 becomes (400, 900).
    return {nx * float(Screen::Width()), (1.0f - ny) * float(Screen::Height())};
}

// Fullscreen on the desktop's own mode, or back to the window; remembered for the next start.
void ToggleFullscreen(Uint32 windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) return;
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test
    // recognises both fullscreen kinds.
    bool on = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0;
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Window: cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    Log::Debug(on ? "Window: fullscreen" : "Window: windowed");
    // Reached only after a successful switch, so a failed one leaves the stored choice alone.
    Engine::Current().Store().SetInt(DesktopEvents::kFullscreenKey, on ? 1 : 0);
}

bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
    return key.keysym.sym == SDLK_F11 ||
           ((key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) &&
            (key.keysym.mod & KMOD_ALT));
}
}  // namespace

// The pointer id is the slot index plus one, and -1 means the finger is not down.
int DesktopEvents::FingerPointer(long long finger) const {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == finger) return int(i) + 1;
    return -1;
}

// Reuses the lowest free slot before growing the list. With fingers A and B down as 1 and 2,
// lifting A and pressing C gives C id 1 while B keeps 2. A repeated press returns the id already
// held.
int DesktopEvents::FingerDown(long long finger) {
    if (int id = FingerPointer(finger); id > 0) return id;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (!fingers_[i]) {
            fingers_[i] = finger;
            return int(i) + 1;
        }
    fingers_.push_back(finger);
    return int(fingers_.size());
}

int DesktopEvents::FingerUp(long long finger) {
    int id = FingerPointer(finger);
    // The slot is emptied, not erased, because erasing would shift the ids of fingers still down.
    if (id > 0) fingers_[size_t(id - 1)].reset();
    return id;
}

void DesktopEvents::BeginFrame() {
    // Without the video subsystem there is no window to serve, so the queue is left alone.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    Input& input = Input::Get();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also report a touch as a mouse event marked SDL_TOUCH_MOUSEID. The
                // finger cases handle touches, so without this check one tap would press twice.
                if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
                    input.PointerDown(ToScreen(ev.button.windowID, ev.button.x, ev.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
                    input.PointerUp(ToScreen(ev.button.windowID, ev.button.x, ev.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which != SDL_TOUCH_MOUSEID)
                    input.PointerMove(ToScreen(ev.motion.windowID, ev.motion.x, ev.motion.y));
                break;
            case SDL_FINGERDOWN:
                input.PointerDown(FingerToScreen(ev.tfinger.x, ev.tfinger.y),
                                  FingerDown(ev.tfinger.fingerId));
                break;
            case SDL_FINGERUP:
                // The slot is freed before the release is sent, and a finger with no recorded
                // press is dropped.
                if (int id = FingerUp(ev.tfinger.fingerId); id > 0)
                    input.PointerUp(FingerToScreen(ev.tfinger.x, ev.tfinger.y), id);
                break;
            case SDL_FINGERMOTION:
                if (int id = FingerPointer(ev.tfinger.fingerId); id > 0)
                    input.PointerMove(FingerToScreen(ev.tfinger.x, ev.tfinger.y), id);
                break;
            case SDL_MOUSEWHEEL:
                if (ev.wheel.which != SDL_TOUCH_MOUSEID) {
                    // A flipped wheel reports its values negated, so -1 times -1 restores 1.
                    float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    input.Scroll({ev.wheel.preciseX * flip, ev.wheel.preciseY * flip});
                }
                break;
            case SDL_KEYDOWN:
                // Held keys send repeats; letting them through would toggle fullscreen over and
                // over.
                if (ev.key.repeat) break;
                if (IsFullscreenKey(ev.key)) {
                    ToggleFullscreen(ev.key.windowID);
                    break;
                }
                if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK)
                    input.KeyDown(Key::Back);
                if (ev.key.keysym.sym == SDLK_F12) input.KeyDown(Key::F12);
                break;
            case SDL_KEYUP:
                if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK)
                    input.KeyUp(Key::Back);
                if (ev.key.keysym.sym == SDLK_F12) input.KeyUp(Key::F12);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                // These two events set the pause state directly, while the window events below go
                // through presence_.
                Application::NotifyPause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Application::NotifyPause(false);
                break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        // Focus and visibility both feed presence_, and its answer, not the raw
                        // event, decides the pause state.
                        Application::NotifyPause(
                            presence_.Focused(ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED));
                        break;
                    case SDL_WINDOWEVENT_HIDDEN:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        Application::NotifyPause(presence_.Visible(false));
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        Application::NotifyPause(presence_.Visible(true));
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace stage
