#pragma once
// The photo screen's announcements on the event bus ("OpenScreenShot", "CloseScreenShot"),
// the panels that follow them, and small helpers of the photo screen.
//   DisplayWithSS     a panel shown with the photo screen (IsSameDisplay) or hidden while it
//                     is open; any other event name hides it. Nothing unless IsActive.
//   MyScreenShowCtrl  shows its object's ViewDisplay after a message, hides it before one.
#include <string>

#include "game/presentation/my_message.h"
#include "stage/core/component.h"
#include "stage/core/event_bus.h"
#include "stage/core/type_registry.h"

namespace wl {

struct ScreenShotEvent {
    std::string EventName;
    static ScreenShotEvent e;

    static void Trigger(const std::string& name);
    static void SendEvent(bool isOpen) { Trigger(isOpen ? "OpenScreenShot" : "CloseScreenShot"); }
};

class MyScreenShotEventBase : public stage::Component {
    STAGE_COMPONENT(MyScreenShotEventBase, stage::Component)
public:
    virtual void OnBusEvent(const ScreenShotEvent& event);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    stage::ScopedConnection subscription_;
};

class DisplayWithSS : public MyScreenShotEventBase {
    STAGE_COMPONENT(DisplayWithSS, MyScreenShotEventBase)
public:
    bool IsActive = true;
    bool IsSameDisplay = false;

    void OnBusEvent(const ScreenShotEvent& event) override;
};

class MyScreenShowCtrl : public stage::Component {
    STAGE_COMPONENT(MyScreenShowCtrl, stage::Component)
public:
    MyMessage BeforeShowMsg;
    MyMessage AfterHideMsg;
    bool isShowing = false;

    void Play();
    void PlayInvoke();
    void End();
    void AfterHideMsgInvoke();
};

class ScreenShotShowBtn : public stage::Component {
    STAGE_COMPONENT(ScreenShotShowBtn, stage::Component)
public:
    void ShowScreenShot();
};

class ScreenshotSound : public stage::Component {
    STAGE_COMPONENT(ScreenshotSound, stage::Component)
public:
    void Sound();
};

}  // namespace wl
