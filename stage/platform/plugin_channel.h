#pragma once
// The engine side of the native plug-in (ads, rating, exit dialog, store pages).
//
// The game calls plug-in methods by name, with at most one string argument; calls are
// fire-and-forget. The plug-in answers, when it answers, with messages: a receiving object's
// name, a method name and one string argument. Messages may be posted from any thread; they
// are queued and delivered on the main thread at the start of the next frame (BeginFrame),
// never inside a call, so a component always hears the answer between two frames.
//
// Delivery: the first active object of that name in the loaded scenes gets the message as
// GameObject::SendMessage(method, argument): every component of it that registered the
// method is called (a method without parameter ignores the argument). A message without
// receiver name goes to the channel's receiver (SetReceiver). A missing receiving object or
// a message that no component takes is logged and dropped.
//
// On desktop the back end is a PluginSimulator (plugin_simulator.h); a phone build sets its
// own with SetBackend.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "stage/core/engine_module.h"

namespace stage {

class PluginChannel;

struct PluginCall {
    std::string method;
    std::string argument;
    bool hasArgument = false;
};

struct PluginMessage {
    std::string receiver;  // object name; empty: the channel's receiver
    std::string method;
    std::string argument;
};

// What carries the calls out: the phone's plug-in, or a stand-in.
class PluginBackend {
public:
    virtual ~PluginBackend() = default;
    // One call from the game; answers go back through channel.Post().
    virtual void Call(const PluginCall& call, PluginChannel& channel) = 0;
    // Once per frame before the messages are delivered, with the unscaled time.
    virtual void Tick(double /*unscaledNow*/, PluginChannel& /*channel*/) {}
};

class PluginChannel : public EngineModule {
public:
    // The running engine's channel (installed at start-up; see engine_module.h).
    static PluginChannel& Get();
    // A channel whose back end is a PluginSimulator (the desktop's stand-in for the phone).
    static std::unique_ptr<PluginChannel> WithSimulator();
    // The running engine's channel if it has one (no engine or none yet: null).
    static PluginChannel* TryGet();

    PluginChannel();
    ~PluginChannel() override;

    void Call(const std::string& method);
    void Call(const std::string& method, const std::string& argument);

    // Thread-safe; delivered at the start of the next frame.
    void Post(PluginMessage message);
    void Post(const std::string& method, const std::string& argument = {}) {
        Post(PluginMessage{{}, method, argument});
    }
    size_t PendingCount() const;

    // Object that messages without receiver name go to.
    void SetReceiver(std::string objectName) { receiver_ = std::move(objectName); }
    const std::string& Receiver() const { return receiver_; }

    // Null: every call does nothing.
    void SetBackend(std::unique_ptr<PluginBackend> backend) { backend_ = std::move(backend); }
    PluginBackend* Backend() const { return backend_.get(); }
    template <class B>
    B* BackendAs() const {
        return dynamic_cast<B*>(backend_.get());
    }

    ModulePhase Phase() const override { return ModulePhase::Input; }
    void BeginFrame() override;

private:
    void Deliver(const PluginMessage& message);

    std::unique_ptr<PluginBackend> backend_;
    std::string receiver_;
    mutable std::mutex mutex_;
    std::vector<PluginMessage> queue_;
};

}  // namespace stage
