#pragma once
// The banner event record on the event bus: one shared instance reused by every broadcast.
#include <string>

namespace wl {

struct MyADEvent {
    std::string EventName;
    static MyADEvent e;

    static void Trigger(const std::string& name);
    static void ShowBanner() { Trigger("ShowBanner"); }
    static void HideBanner() { Trigger("HideBanner"); }
    static void UpdateHeight() { Trigger("UpdateHeight"); }
};

}  // namespace wl
