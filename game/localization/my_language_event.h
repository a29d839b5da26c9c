#pragma once
// The language-change record on the event bus: one shared instance reused by every broadcast.
#include <string>

namespace wl {

struct MyLanguageEvent {
    std::string EventName;
    static MyLanguageEvent e;

    static void Trigger(const std::string& name);
    // Every enabled localized item reads the language again.
    static void UpdateValue() { Trigger("UpdateValue"); }
};

}  // namespace wl
