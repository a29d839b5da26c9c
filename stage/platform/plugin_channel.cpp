/*
 * Hands the game's calls to the back end at once, and holds the messages coming back until
 * BeginFrame() resolves each receiver by name and delivers them. The mutex covers just the queue;
 * backend_ and receiver_ are read without it, so they must not be changed while another thread
 * uses them.
 */
#include "stage/platform/plugin_channel.h"

#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/platform/plugin_simulator.h"

namespace stage {

PluginChannel& PluginChannel::Get() {
    return Engine::Current().Installed<PluginChannel>("plug-in channel");
}

std::unique_ptr<PluginChannel> PluginChannel::WithSimulator() {
    auto channel = std::make_unique<PluginChannel>();
    channel->SetBackend(std::make_unique<PluginSimulator>());
    return channel;
}

PluginChannel* PluginChannel::TryGet() {
    Engine* e = Engine::TryCurrent();
    return e ? e->Module<PluginChannel>() : nullptr;
}

PluginChannel::PluginChannel() = default;
PluginChannel::~PluginChannel() = default;

void PluginChannel::Call(const std::string& method) {
    // The false flag lets a back end tell a call without an argument from one with an empty
    // string.
    if (backend_) backend_->Call(PluginCall{method, {}, false}, *this);
}

void PluginChannel::Call(const std::string& method, const std::string& argument) {
    if (backend_) backend_->Call(PluginCall{method, argument, true}, *this);
}

void PluginChannel::Post(PluginMessage message) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(message));
}

size_t PluginChannel::PendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void PluginChannel::BeginFrame() {
    // Ticking before the queue is taken means that answers posted by this tick are delivered in
    // the same frame.
    if (backend_) backend_->Tick(Engine::Current().Time().unscaledTime, *this);
    std::vector<PluginMessage> due;
    {
        // Swapping under the lock and delivering after its release lets a receiver call Post()
        // without deadlocking on the mutex.
        std::lock_guard lock(mutex_);
        due.swap(queue_);
    }
    // Messages posted while these are delivered wait for the next frame.
    for (const auto& m : due) Deliver(m);
}

void PluginChannel::Deliver(const PluginMessage& message) {
    const std::string& name = message.receiver.empty() ? receiver_ : message.receiver;
    if (name.empty()) {
        Log::Warning("plugin message '" + message.method + "' dropped: no receiver is set");
        return;
    }
    GameObject* target = FindObject(name);
    if (!target) {
        Log::Warning("plugin message '" + message.method + "' dropped: no active object '" + name +
                     "'");
        return;
    }
    if (target->SendMessage(message.method, Value(message.argument), false) == 0)
        Log::Warning("plugin message '" + message.method + "' has no receiver on '" + name + "'");
}

}  // namespace stage
