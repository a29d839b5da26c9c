/*
 * Records every call and turns the method's table row into pending answers that Tick() acts on
 * later. Call() stamps each answer with a due time, the current frame and a running number; Tick()
 * takes out the due ones, sorts them, and posts a message, creates a dialog or asks for a quit.
 * Pending answers are copies, so changing the table does not alter those already waiting.
 */
#include "stage/platform/plugin_simulator.h"

#include <algorithm>

#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/resources.h"
#include "stage/platform/application.h"

namespace stage {
namespace {

double UnscaledNow() {
    Engine* e = Engine::TryCurrent();
    return e ? e->Time().unscaledTime : 0.0;
}

long long FrameNow() {
    Engine* e = Engine::TryCurrent();
    return e ? e->Time().frameCount : 0;
}

// One table entry; false (logged) when it cannot be used.
bool ReadAnswer(const Json& j, const std::string& where, PluginAnswer& out) {
    if (!j.is_object()) {
        Log::Error(where +
                   ": expected an object {delay, method, argument}, {delay, quit} or "
                   "{delay, dialog}");
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        // The conversion is part of the condition, so a delay that fails to convert or is negative
        // falls through to the last branch and rejects the whole entry.
        if (key == "delay" && json::ToFloat(value, out.delay) && out.delay >= 0) {
        } else if (key == "method" && value.is_string()) {
            out.method = value.get<std::string>();
        } else if (key == "argument" && value.is_string()) {
            out.argument = value.get<std::string>();
        } else if (key == "quit" && value.is_boolean()) {
            out.quit = value.get<bool>();
        } else if (key == "dialog" && value.is_string()) {
            out.dialog = value.get<std::string>();
        } else {
            Log::Error(where + ": bad or unknown key '" + key + "'");
            return false;
        }
    }
    // An entry with only a delay or an argument would have no effect, so it is refused here.
    if (out.method.empty() && !out.quit && out.dialog.empty()) {
        Log::Error(where + ": an answer needs a method, \"quit\": true or a \"dialog\"");
        return false;
    }
    return true;
}

}  // namespace

PluginSimulator::PluginSimulator() {
    LoadFromResources();
}

bool PluginSimulator::LoadFromResources(const std::string& path) {
    Json j;
    if (!Resources::LoadJson(path, j)) return false;
    return LoadTable(j, Resources::FilePath(path));
}

bool PluginSimulator::LoadTable(const Json& j, const std::string& source) {
    if (!j.is_object() || !j.contains("calls") || !j["calls"].is_object()) {
        Log::Error(source + ": plugin simulator table needs an object \"calls\"");
        return false;
    }
    Table table;
    for (const auto& [method, answers] : j["calls"].items()) {
        std::string where = source + ": calls." + method;
        if (!answers.is_array()) {
            Log::Error(where + ": expected a list of answers");
            continue;
        }
        // Creates the row even if the list is empty or all its entries are rejected, so the method
        // counts as known; a value that is not a list leaves it unknown.
        auto& list = table[method];
        for (size_t i = 0; i < answers.size(); ++i) {
            PluginAnswer a;
            if (ReadAnswer(answers[i], where + "[" + std::to_string(i) + "]", a)) list.push_back(a);
        }
    }
    table_ = std::move(table);
    return true;
}

int PluginSimulator::CallCount(const std::string& method) const {
    return int(std::count_if(calls_.begin(), calls_.end(),
                             [&](const PluginCall& c) { return c.method == method; }));
}

void PluginSimulator::Call(const PluginCall& call, PluginChannel&) {
    // Recorded before the lookup, so unknown methods show up in Calls() and CallCount() too.
    calls_.push_back(call);
    Log::Info("plugin call: " + call.method + (call.hasArgument ? " " + call.argument : ""));
    auto it = table_.find(call.method);
    if (it == table_.end()) {
        Log::Warning("plugin simulator: unknown method '" + call.method + "'");
        return;
    }
    double now = UnscaledNow();
    long long frame = FrameNow();
    // A call at time 10 with delays 1 and 3 stores answers due at 11 and 13, both under the same
    // frame number.
    for (const auto& a : it->second) pending_.push_back({now + a.delay, frame, nextOrder_++, a});
}

void PluginSimulator::Tick(double unscaledNow, PluginChannel& channel) {
    // Never in the frame of the call, even when a call comes before this tick.
    long long frame = FrameNow();
    // A call in frame 7 with delay 0 has reached its time at once but still waits for frame 8.
    auto isDue = [&](const Pending& p) { return p.due <= unscaledNow && p.frame < frame; };
    std::vector<Pending> due;
    for (auto& p : pending_)
        if (isDue(p)) due.push_back(p);
    if (due.empty()) return;
    // The due answers are already copied out; removing them before acting on any means that a
    // Call() made while one is carried out can add to pending_ without disturbing the loop below.
    std::erase_if(pending_, isDue);
    // std::sort is not stable, so the running number settles ties: answers due at the same time go
    // out in the order they were stored.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const auto& p : due) {
        // The order of these tests sets the precedence: an entry with a dialog ignores its quit
        // and method, and one with quit ignores its method.
        if (!p.answer.dialog.empty()) {
            if (!Resources::Instantiate(p.answer.dialog))
                Log::Error("plugin simulator: no dialog template '" + p.answer.dialog + "'");
            continue;
        }
        if (p.answer.quit) {
            Log::Info("plugin simulator: the exit dialog quits the app");
            Application::Quit();
            continue;
        }
        // Answers set from code skip the checks in ReadAnswer(), so one with nothing to do can get
        // here and is dropped silently.
        if (!p.answer.method.empty()) channel.Post(p.answer.method, p.answer.argument);
    }
}

}  // namespace stage
