#pragma once
// Text across the Java boundary. Java strings are UTF-16 and the game's are UTF-8. JNI's own
// "UTF" functions use Java's modified UTF-8 (no four-byte sequences, NUL as two bytes), which
// checked JNI refuses for ordinary UTF-8 beyond the first plane, so text crosses as UTF-16.
#include <jni.h>

#include <string>
#include <string_view>

namespace stage::jni {

// Each invalid or truncated UTF-8 sequence (an overlong form, a surrogate, a stray
// continuation byte, a code point past U+10FFFF) becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

// A new local reference to a Java string holding `utf8`; null, with an exception pending,
// when the VM cannot make one.
jstring NewJavaString(JNIEnv* env, std::string_view utf8);
// The UTF-8 text of a Java string; empty for null. Makes no reference.
std::string ToUtf8(JNIEnv* env, jstring text);

}  // namespace stage::jni
