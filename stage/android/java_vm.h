#pragma once
// The Java VM as native code meets it: the calling thread's JNIEnv, pending exceptions, and
// where the process's VM is found.
#include <jni.h>

#include <string>

namespace stage::jni {

// The calling thread's JNIEnv for the length of a scope. A thread that is not attached to
// the VM is attached (under `threadName`) and detached again when the scope ends; a thread
// that was attached already (a Java thread, or the one that created the VM) stays so.
class ThreadEnv {
public:
    explicit ThreadEnv(JavaVM* vm, const char* threadName = "wandlight-native");
    ~ThreadEnv();
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;

    // Null when there is no VM or the thread could not be attached.
    JNIEnv* get() const { return env_; }
    JNIEnv* operator->() const { return env_; }
    explicit operator bool() const { return env_ != nullptr; }
    // True when this scope attached the thread.
    bool Attached() const { return attached_; }

private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

// Clears the pending Java exception, if any, and returns what it says (its toString(), as
// "java.lang.IllegalStateException: no ad loaded"); empty when none was pending.
std::string TakeException(JNIEnv* env);

// The process's Java VM: on Android the one SDL's activity runs in; elsewhere the first VM
// created in this process by a loaded libjvm. Null when there is none.
JavaVM* FindJavaVm();

}  // namespace stage::jni
