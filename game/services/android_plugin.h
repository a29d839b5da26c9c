#pragma once
// The game's side of the native plug-in contract: the calls the game may make, the messages
// the plug-in sends back, and the object that receives them.
//
// Calls are fire-and-forget (nothing is returned, nothing waits). Messages arrive between
// frames on the object named kReceiverName, as named calls with one string argument: the ad
// bridge sits on that object and registers a handler method per message it takes. A call
// outside the contract, or with the wrong number of arguments, is logged and not made.
#include <string>
#include <string_view>
#include <vector>

namespace stage {
class PluginChannel;
}

namespace wl {

class AndroidPlugin {
public:
    // Name of the scene object that receives the plug-in's messages (the ad bridge's).
    static constexpr const char* kReceiverName = "MyADManager";

    struct CallInfo {
        const char* name;
        bool takesArgument;
    };
    // Every call of the contract.
    static const std::vector<CallInfo>& Calls();
    // Every message the plug-in may send.
    static const std::vector<std::string>& Messages();
    static bool IsCall(std::string_view method);
    static bool IsMessage(std::string_view method);

    static void Call(const std::string& method);
    static void Call(const std::string& method, const std::string& argument);

    // The running engine's channel, with its receiver set to kReceiverName unless another
    // one was chosen. Objects that wait for messages call this once they exist.
    static stage::PluginChannel& Connect();

private:
    static void Forward(const std::string& method, const std::string* argument);
};

}  // namespace wl
