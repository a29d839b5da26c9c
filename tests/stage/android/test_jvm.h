#pragma once
// The one Java VM of the JVM test program (a process can create only one): made on first use
// from a JDK's libjvm, with the stand-in plug-in classes on its class path and checked JNI
// on, so that a misuse of JNI shows as a warning or a fatal error.
#ifdef WANDLIGHT_HAVE_JNI
#include <jni.h>

#include <optional>
#include <string>
#include <vector>

namespace stage::testing {

// The VM, or null with the reason in `whyNot` (no JDK found, or it would not start).
JavaVM* TestJvm(std::string& whyNot);
// What the VM has printed since the last call (checked JNI's warnings among it).
std::string TakeJvmOutput();

// Small JNI helpers for the test's own calls into the stand-in classes. Each one checks for
// an exception (failing the test with it) and leaves no local reference behind.
class JavaClass {
public:
    JavaClass(JNIEnv* env, const char* name);
    ~JavaClass();
    explicit operator bool() const { return class_ != nullptr; }

    // A text argument; nullopt passes Java's null.
    using Text = std::optional<std::string>;
    // A static void method taking these texts and, when `flag` is set, a boolean after them.
    void Call(const char* method, const std::vector<Text>& texts = {},
              std::optional<bool> flag = {});
    // A static String method without parameter; its result as UTF-8 ("null" for null).
    std::string GetText(const char* method);
    int GetInt(const char* method);

private:
    jmethodID Find(const char* method, const char* signature);
    void Check(const char* method);

    JNIEnv* env_;
    jclass class_ = nullptr;
};

}  // namespace stage::testing

#endif
