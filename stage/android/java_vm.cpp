/*
 * Gives native code a usable JNIEnv on whatever thread it runs, turns pending Java exceptions into
 * text, and finds the process's VM. ThreadEnv remembers whether it did the attaching, and its
 * destructor undoes only that. TakeException clears the exception first and then questions the
 * throwable through Said and CauseOf, which clear any failure of their own, so no exception is
 * left pending for the caller.
 */
#include "stage/android/java_vm.h"

#include "stage/android/jni_text.h"

#ifdef __ANDROID__
#include <SDL_system.h>
#else
#include <dlfcn.h>
#endif

namespace stage::jni {

ThreadEnv::ThreadEnv(JavaVM* vm, const char* threadName) : vm_(vm) {
    if (!vm_) return;
    jint state = vm_->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_6);
    // Already attached: attached_ stays false, so the destructor leaves the thread to whoever
    // attached it.
    if (state == JNI_OK) return;
    env_ = nullptr;
    // Only a detached thread can be helped by attaching; after any other failure env_ stays null.
    if (state != JNI_EDETACHED) return;
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>(threadName), nullptr};
    // Android's jni.h declares the out parameter as JNIEnv**, the JDK's as void**.
#ifdef __ANDROID__
    JNIEnv** out = &env_;
#else
    void** out = reinterpret_cast<void**>(&env_);
#endif
    if (vm_->AttachCurrentThread(out, &args) == JNI_OK)
        attached_ = true;
    else
        env_ = nullptr;
}

ThreadEnv::~ThreadEnv() {
    if (attached_) vm_->DetachCurrentThread();
}

namespace {

// The throwable's toString(); empty when that fails too (the failure is cleared).
std::string Said(JNIEnv* env, jthrowable thrown) {
    std::string text;
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else {
        auto said = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (env->ExceptionCheck())
            env->ExceptionClear();
        else
            text = ToUtf8(env, said);
    }
    return text;
}

// What caused the throwable (the error of a failed class set-up names only itself), or null.
jthrowable CauseOf(JNIEnv* env, jthrowable thrown) {
    // A failure here only costs the cause; the caller still has the throwable's own text.
    jclass type = env->GetObjectClass(thrown);
    jmethodID getCause = env->GetMethodID(type, "getCause", "()Ljava/lang/Throwable;");
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    auto cause = static_cast<jthrowable>(env->CallObjectMethod(thrown, getCause));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    return cause;
}

}  // namespace

std::string TakeException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return {};
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before anything else, because JNI forbids most calls, including the method calls in
    // Said, while an exception is pending.
    env->ExceptionClear();
    // Never empty, since callers such as JniPlugin::Make take an empty result to mean that nothing
    // was thrown.
    std::string text = "an exception that does not describe itself";
    // Said and CauseOf leave up to six local references (two classes and two strings, a class and
    // the cause), which go together when the frame is popped.
    if (env->PushLocalFrame(8) == JNI_OK) {
        if (std::string said = Said(env, thrown); !said.empty()) text = said;
        jthrowable cause = CauseOf(env, thrown);
        if (cause && !env->IsSameObject(cause, thrown)) {
            std::string because = Said(env, cause);
            if (!because.empty()) text += ", caused by " + because;
        }
        env->PopLocalFrame(nullptr);
    } else {
        // A failed PushLocalFrame leaves an OutOfMemoryError pending.
        env->ExceptionClear();
    }
    env->DeleteLocalRef(thrown);
    return text;
}

JavaVM* FindJavaVm() {
#ifdef __ANDROID__
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    JavaVM* vm = nullptr;
    if (env && env->GetJavaVM(&vm) == JNI_OK) return vm;
    return nullptr;
#else
    using GetCreated = jint (*)(JavaVM**, jsize, jsize*);
    // Looked up at run time, so the program needs no link to libjvm; the symbol is missing when no
    // such library is loaded.
    auto get = reinterpret_cast<GetCreated>(dlsym(RTLD_DEFAULT, "JNI_GetCreatedJavaVMs"));
    if (!get) return nullptr;
    JavaVM* vm = nullptr;
    jsize count = 0;
    // The call can succeed with a count of 0 when the library is loaded but no VM has been
    // created.
    if (get(&vm, 1, &count) != JNI_OK || count < 1) return nullptr;
    return vm;
#endif
}

}  // namespace stage::jni
