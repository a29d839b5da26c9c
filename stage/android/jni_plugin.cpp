/*
 * Carries plug-in calls from the game to static Java methods, and messages from Java back to the
 * game's channel. Outgoing calls run at once on the calling thread, through a cached method id and
 * inside a local reference frame. Incoming messages go into one process-wide inbox under its
 * mutex, and Tick of the back end registered as listener empties it. The constructor registers the
 * listener before it binds the native method, and the destructor withdraws it, so the Java side
 * never holds a pointer to a back end.
 */
#include "stage/android/jni_plugin.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "stage/android/java_vm.h"
#include "stage/android/jni_text.h"
#include "stage/core/log.h"

namespace stage {
namespace {

// Messages from Java wait here for the main thread. One guard for all of it: Java threads
// push, the live back end's Tick takes.
struct Inbox {
    std::mutex mutex;
    // The back end whose Tick may take the messages; it is only compared or tested for null, never
    // followed.
    const JniPlugin* listener = nullptr;
    std::vector<PluginMessage> messages;  // an empty method: the message named none
    int unheard = 0;                      // sent while no back end was alive
};

Inbox& TheInbox() {
    static Inbox inbox;
    return inbox;
}

// Bound to the Java class by RegisterNatives. It touches only the static inbox, so it may still be
// called after the back end is gone. The texts are converted before the lock is taken, which keeps
// the locked part short.
void JNICALL SendMessageFromJava(JNIEnv* env, jclass, jstring method, jstring argument) {
    // Only text is read here, on the sender's thread; the log is the main thread's.
    PluginMessage message{{}, jni::ToUtf8(env, method), jni::ToUtf8(env, argument)};
    Inbox& inbox = TheInbox();
    std::lock_guard lock(inbox.mutex);
    if (!inbox.listener) {
        ++inbox.unheard;
        return;
    }
    inbox.messages.push_back(std::move(message));
}

// FindClass wants slashes: "org.wandlight.WandlightPlugin" becomes
// "org/wandlight/WandlightPlugin".
std::string Slashed(std::string name) {
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

std::string Describe(const PluginCall& call) {
    return call.method + (call.hasArgument ? " " + call.argument : "");
}

}  // namespace

std::unique_ptr<PluginChannel> JniPlugin::Channel(const std::string& className) {
    auto channel = std::make_unique<PluginChannel>();
    channel->SetBackend(std::make_unique<JniPlugin>(jni::FindJavaVm(), className));
    return channel;
}

JniPlugin::JniPlugin(JavaVM* vm, const std::string& className)
    : vm_(vm), className_(Slashed(className)) {
    {
        Inbox& inbox = TheInbox();
        std::lock_guard lock(inbox.mutex);
        // Done before the class is bound below, so a message sent as soon as binding succeeds
        // already has a listener. A newer back end simply takes the place of an older one.
        inbox.listener = this;
        inbox.messages.clear();  // a previous back end's, never delivered
    }
    if (!vm_) {
        Log::Error("plugin: no Java VM in this process; plug-in calls do nothing");
        return;
    }
    jni::ThreadEnv env(vm_);
    if (!env) {
        Log::Error("plugin: this thread cannot attach to the Java VM; plug-in calls do nothing");
        return;
    }
    if (env->PushLocalFrame(4) != JNI_OK) {
        Log::Error("plugin: the Java VM is out of memory (" + jni::TakeException(env.get()) +
                   "); plug-in calls do nothing");
        return;
    }
    // A local reference that ends with the frame; the global one made from it outlives this
    // constructor and is valid on other threads.
    jclass found = env->FindClass(className_.c_str());
    if (!found) {
        Log::Error("plugin: cannot load Java class '" + className_ + "' (" +
                   jni::TakeException(env.get()) + "); plug-in calls do nothing");
    } else if (!(class_ = static_cast<jclass>(env->NewGlobalRef(found)))) {
        Log::Error("plugin: the Java VM is out of memory (" + jni::TakeException(env.get()) +
                   "); plug-in calls do nothing");
    } else {
        JNINativeMethod native{const_cast<char*>(kMessageMethod),
                               const_cast<char*>(kMessageSignature),
                               reinterpret_cast<void*>(&SendMessageFromJava)};
        // If binding fails, class_ stays set: calls to Java still work and only the messages back
        // are lost.
        if (env->RegisterNatives(class_, &native, 1) == JNI_OK) {
            listens_ = true;
            Log::Info("plugin: calls go to Java class '" + className_ + "'");
        } else {
            Log::Error("plugin: Java class '" + className_ +
                       "' declares no 'static native void sendMessage(String, String)' (" +
                       jni::TakeException(env.get()) + "); its messages cannot reach the game");
        }
    }
    env->PopLocalFrame(nullptr);
}

JniPlugin::~JniPlugin() {
    {
        Inbox& inbox = TheInbox();
        std::lock_guard lock(inbox.mutex);
        // An older back end destroyed after a newer one was made must not cut off the newer one or
        // drop its messages.
        if (inbox.listener == this) {
            inbox.listener = nullptr;
            inbox.messages.clear();
        }
    }
    // Without a class there is no global reference to give back and no need to attach the thread.
    if (!class_) return;
    jni::ThreadEnv env(vm_);
    if (env) env->DeleteGlobalRef(class_);
}

jmethodID JniPlugin::Method(JNIEnv* env, const std::string& name, bool takesText) {
    const char* signature = takesText ? "(Ljava/lang/String;)V" : "()V";
    // The signature is part of the key, so "ShowBanner()V" and a version of the same name taking a
    // String are kept apart.
    std::string key = name + signature;
    // Calls may come from several threads, and both the search and the insertion use the map.
    std::lock_guard lock(methodsMutex_);
    auto it = methods_.find(key);
    if (it != methods_.end()) return it->second;
    jmethodID id = env->GetStaticMethodID(class_, name.c_str(), signature);
    if (!id)
        Log::Error("plugin: Java class '" + className_ + "' gives no 'static void " + name +
                   (takesText ? "(String)" : "()") + "' (" + jni::TakeException(env) +
                   "); the call does nothing");
    // A failed lookup is stored too, as null, so the next call finds it here and the error is
    // logged only once.
    methods_.emplace(key, id);
    return id;
}

void JniPlugin::Call(const PluginCall& call, PluginChannel&) {
    Log::Info("plugin call: " + Describe(call));
    // The constructor has already logged why there is no class.
    if (!class_) return;
    jni::ThreadEnv env(vm_);
    if (!env) {
        Log::Error("plugin call " + call.method +
                   " not made: this thread cannot attach to the Java VM");
        return;
    }
    // Everything the call makes is released with its frame: the main thread never returns
    // to Java, so its local references would otherwise pile up call after call.
    if (env->PushLocalFrame(4) != JNI_OK) {
        Log::Error("plugin call " + call.method + " not made: " + jni::TakeException(env.get()));
        return;
    }
    // Make has several early returns; keeping it a separate method lets each of them reach the
    // PopLocalFrame below.
    Make(env.get(), call);
    env->PopLocalFrame(nullptr);
}

void JniPlugin::Make(JNIEnv* env, const PluginCall& call) {
    jmethodID method = Method(env, call.method, call.hasArgument);
    if (!method) return;
    if (call.hasArgument) {
        jstring argument = jni::NewJavaString(env, call.argument);
        if (!argument) {
            Log::Error("plugin call " + call.method + " not made: " + jni::TakeException(env));
            return;
        }
        env->CallStaticVoidMethod(class_, method, argument);
    } else {
        env->CallStaticVoidMethod(class_, method);
    }
    // A void call shows failure only through a pending exception, which must be cleared before
    // this thread makes further JNI calls.
    std::string thrown = jni::TakeException(env);
    if (!thrown.empty()) Log::Error("plugin call " + call.method + " threw " + thrown);
}

void JniPlugin::Tick(double, PluginChannel& channel) {
    std::vector<PluginMessage> due;
    int unheard = 0;
    {
        Inbox& inbox = TheInbox();
        std::lock_guard lock(inbox.mutex);
        // A replaced back end leaves the inbox to the current listener.
        if (inbox.listener != this) return;
        // Taking the whole list by swap means senders wait only for this moment; logging and
        // posting happen after the lock is released.
        due.swap(inbox.messages);
        // Set back to 0 as it is read, so the same messages are not reported again on the next
        // frame.
        unheard = std::exchange(inbox.unheard, 0);
    }
    if (unheard > 0)
        Log::Warning("plugin: " + std::to_string(unheard) +
                     " message(s) came from Java while no game listened; dropped");
    for (auto& m : due) {
        // A null method name from Java also ends up here, because ToUtf8 turns null into an empty
        // text.
        if (m.method.empty()) {
            Log::Warning("plugin: a message from Java names no method; dropped (argument '" +
                         m.argument + "')");
            continue;
        }
        channel.Post(std::move(m));
    }
}

}  // namespace stage
