/*
 * Starts one Java VM for the whole test process and gives tests a small wrapper for calling static
 * Java methods. The VM library is loaded at run time from the first JDK that works, so a machine
 * without one yields a reason to skip. What the VM prints is collected in a shared buffer, which
 * tests take and empty to look for JNI warnings. Failures in the wrapper are reported as test
 * failures, with the Java exception taken.
 */
#ifdef WANDLIGHT_HAVE_JNI
#include "tests/stage/android/test_jvm.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include "stage/android/java_vm.h"
#include "stage/android/jni_text.h"

namespace stage::testing {
namespace {
namespace fs = std::filesystem;

// Global because the exit handler is a plain function pointer and can capture nothing.
JavaVM* g_vm = nullptr;
// Guards g_output, since the VM may print from any of its threads.
std::mutex g_outputMutex;
std::string g_output;

// Formats twice, first to measure and then to write. A va_list can be read only once, so the
// measuring pass gets a copy. The extra byte holds the terminating NUL and is cut off again.
jint JNICALL CaptureOutput(FILE*, const char* format, va_list args) {
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, again);
    va_end(again);
    if (n <= 0) return n;
    std::string text(size_t(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(size_t(n));
    std::lock_guard lock(g_outputMutex);
    g_output += text;
    return n;
}

// libjvm.so of $JAVA_HOME, of the JDK the build was configured with, then of each JDK under
// /usr/lib/jvm.
std::vector<std::string> LibjvmCandidates() {
    std::vector<std::string> out;
    if (const char* home = std::getenv("JAVA_HOME"); home && *home)
        out.push_back(std::string(home) + "/lib/server/libjvm.so");
    if (std::string configured = WANDLIGHT_JVM_LIBRARY; !configured.empty())
        out.push_back(configured);
    // With an error code, a missing /usr/lib/jvm gives an empty loop instead of an exception.
    std::error_code ec;
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator("/usr/lib/jvm", ec)) {
        fs::path lib = e.path() / "lib/server/libjvm.so";
        if (fs::exists(lib, ec)) found.push_back(lib.string());
    }
    // Directories are listed in no fixed order; sorting makes the same machine try the same JDK
    // first each time.
    std::sort(found.begin(), found.end());
    out.insert(out.end(), found.begin(), found.end());
    return out;
}

JavaVM* StartJvm(std::string& whyNot) {
    using Create = jint (*)(JavaVM**, void**, void*);
    Create create = nullptr;
    std::string tried;
    for (const std::string& path : LibjvmCandidates()) {
        // Global, so that the plug-in's own lookup of the created VM finds it too.
        void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (lib) create = reinterpret_cast<Create>(dlsym(lib, "JNI_CreateJavaVM"));
        if (create) break;
        tried += (tried.empty() ? "" : ", ") + path;
    }
    if (!create) {
        whyNot = "no JDK: no libjvm.so could be loaded (tried " +
                 (tried.empty() ? std::string("$JAVA_HOME and /usr/lib/jvm/*") : tried) +
                 "); install openjdk-17-jdk-headless (scripts/install-deps)";
        return nullptr;
    }
    std::string classPath = std::string("-Djava.class.path=") + WANDLIGHT_JVM_TEST_CLASSES;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&CaptureOutput)},
    };
    // JNI_FALSE makes the VM refuse to start on an option it does not know. The options point into
    // classPath, which therefore has to live until the VM is created.
    JavaVMInitArgs args{JNI_VERSION_1_8, jint(std::size(options)), options, JNI_FALSE};
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jint result = create(&vm, reinterpret_cast<void**>(&env), &args);
    if (result != JNI_OK) {
        whyNot = "the Java VM did not start (JNI_CreateJavaVM returned " + std::to_string(result) +
                 "): " + TakeJvmOutput();
        return nullptr;
    }
    // Shut down before the program's static objects go: a VM still running while they are
    // destroyed at exit crashes now and then.
    g_vm = vm;
    std::atexit([] { g_vm->DestroyJavaVM(); });
    return vm;
}

}  // namespace

// Both statics are set once, and the reason must come first because starting the VM writes to it.
// A failed start is not tried again: each later call returns null with the same reason.
JavaVM* TestJvm(std::string& whyNot) {
    static std::string reason;
    static JavaVM* vm = StartJvm(reason);
    whyNot = reason;
    return vm;
}

std::string TakeJvmOutput() {
    std::lock_guard lock(g_outputMutex);
    return std::exchange(g_output, {});
}

// FindClass gives a local reference, so a global one is kept for the wrapper's lifetime. If the
// class is missing, class_ stays null and later calls do nothing. An environment pointer belongs
// to one thread, so the wrapper must be used on the thread it was made on.
JavaClass::JavaClass(JNIEnv* env, const char* name) : env_(env) {
    jclass local = env_->FindClass(name);
    if (!local) {
        ADD_FAILURE() << "no class " << name << ": " << jni::TakeException(env_);
        return;
    }
    class_ = static_cast<jclass>(env_->NewGlobalRef(local));
    env_->DeleteLocalRef(local);
}

JavaClass::~JavaClass() {
    if (class_) env_->DeleteGlobalRef(class_);
}

jmethodID JavaClass::Find(const char* method, const char* signature) {
    if (!class_) return nullptr;
    jmethodID id = env_->GetStaticMethodID(class_, method, signature);
    if (!id)
        ADD_FAILURE() << "no method " << method << signature << ": " << jni::TakeException(env_);
    return id;
}

void JavaClass::Check(const char* method) {
    std::string thrown = jni::TakeException(env_);
    if (!thrown.empty()) ADD_FAILURE() << method << " threw " << thrown;
}

// Builds the signature from the arguments: two texts and a flag give
// (Ljava/lang/String;Ljava/lang/String;Z)V. The strings are made inside a local frame, and popping
// it releases them all.
void JavaClass::Call(const char* method, const std::vector<Text>& texts, std::optional<bool> flag) {
    std::string signature = "(";
    for (size_t i = 0; i < texts.size(); ++i) signature += "Ljava/lang/String;";
    signature += flag ? "Z)V" : ")V";
    jmethodID id = Find(method, signature.c_str());
    if (!id || env_->PushLocalFrame(jint(texts.size()) + 1) != JNI_OK) return;
    std::vector<jvalue> args;
    for (const Text& t : texts) {
        jvalue v{};
        v.l = t ? jni::NewJavaString(env_, *t) : nullptr;
        args.push_back(v);
    }
    if (flag) {
        jvalue v{};
        v.z = jboolean(*flag);
        args.push_back(v);
    }
    env_->CallStaticVoidMethodA(class_, id, args.data());
    Check(method);
    env_->PopLocalFrame(nullptr);
}

// A null result reads as "null", a missing method as empty text.
std::string JavaClass::GetText(const char* method) {
    jmethodID id = Find(method, "()Ljava/lang/String;");
    if (!id || env_->PushLocalFrame(1) != JNI_OK) return {};
    auto result = static_cast<jstring>(env_->CallStaticObjectMethod(class_, id));
    std::string text = "null";
    if (env_->ExceptionCheck())
        Check(method);
    else if (result)
        text = jni::ToUtf8(env_, result);
    env_->PopLocalFrame(nullptr);
    return text;
}

// Gives -1 when the method is missing, besides the reported failure.
int JavaClass::GetInt(const char* method) {
    jmethodID id = Find(method, "()I");
    if (!id) return -1;
    jint n = env_->CallStaticIntMethod(class_, id);
    Check(method);
    return n;
}

}  // namespace stage::testing

#endif
