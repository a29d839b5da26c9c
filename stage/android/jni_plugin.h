#pragma once
// The phone's plug-in reached through JNI: the back end of the plug-in channel in a build
// for Android (CMake: -DWANDLIGHT_PLUGIN=jni; the desktop's is the simulator).
//
// Calls: each call becomes a static method of one Java class, looked up by the call's name:
// "public static void ShowBanner()" for a call without argument, "public static void
// ShowNewGame(String)" for one with. The class is found once, when the back end is made
// (on the main thread: on Android only a Java thread sees the app's classes), and held by a
// global reference; method ids are looked up on first use and kept. A call is made on the
// calling thread (attached to the VM for the call when it was not). A missing class or
// method, or an exception the Java method throws, is logged and cleared; the game goes on.
//
// Messages: the class declares "static native void sendMessage(String method, String
// argument)", which this back end binds when it finds the class. Java may call it on any
// thread; the message waits in the back end until the next frame starts, when it is handed
// to the channel, which delivers it to the channel's receiver on the main thread. A null
// argument arrives as an empty text; a message without method name is logged and dropped;
// messages sent while no back end is alive are counted and the count logged.
#include <jni.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "stage/platform/plugin_channel.h"

namespace stage {

class JniPlugin : public PluginBackend {
public:
    // The Java class of the game's plug-in, in JNI's form (slashes; dots are accepted).
    static constexpr const char* kDefaultClass = "org/wandlight/WandlightPlugin";
    static constexpr const char* kMessageMethod = "sendMessage";
    static constexpr const char* kMessageSignature = "(Ljava/lang/String;Ljava/lang/String;)V";

    // A channel whose back end is `className` in the process's Java VM (jni::FindJavaVm);
    // without a VM every call does nothing (logged once).
    static std::unique_ptr<PluginChannel> Channel(const std::string& className = kDefaultClass);

    // Finds the class and binds its sendMessage. The newest live back end gets the messages.
    JniPlugin(JavaVM* vm, const std::string& className);
    ~JniPlugin() override;

    // True when the class was found.
    bool HasClass() const { return class_ != nullptr; }
    // True when Java's messages can reach this back end.
    bool Listens() const { return listens_; }

    void Call(const PluginCall& call, PluginChannel& channel) override;
    void Tick(double unscaledNow, PluginChannel& channel) override;

private:
    // The method's id, looked up once per name and signature; null (logged once) when the
    // class has no such static method.
    jmethodID Method(JNIEnv* env, const std::string& name, bool takesText);
    void Make(JNIEnv* env, const PluginCall& call);

    JavaVM* vm_;
    std::string className_;
    jclass class_ = nullptr;
    bool listens_ = false;
    std::mutex methodsMutex_;
    std::map<std::string, jmethodID> methods_;
};

}  // namespace stage
