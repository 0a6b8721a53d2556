#pragma once

#include <jni.h>

#include <string>

// The Java VM of the process and the JNI environment of the calling thread. The VM is set
// once (JNI_OnLoad on Android, the test's own VM elsewhere). A thread that is not attached
// yet is attached on first use and detached again when it ends.
class JniEnvironment {
  public:
    JniEnvironment() = delete;

    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment (JNI 1.4), or nullptr (logged) when there is none.
    static JNIEnv* getEnv();

    // Clears a pending Java exception (logged with `context`); true if there was one.
    static bool clearException(JNIEnv* env, const char* context);

    // A Java string of UTF-8 text (a local reference). Invalid UTF-8 becomes U+FFFD; text
    // outside the Basic Multilingual Plane becomes surrogate pairs, as Java expects.
    static jstring newString(JNIEnv* env, const std::string& utf8);

    // Debug-priority log line with the tag "NativeInterface" (logcat on Android).
    static void logDebug(const std::string& text);
};
