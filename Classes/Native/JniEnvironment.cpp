/*
 * Gives native code a usable JNI environment on the calling thread and turns UTF-8 text into Java
 * strings. setJavaVM() has to run before getEnv() can succeed; getEnv() then reuses the thread's
 * environment or attaches the thread and arranges its detachment through a pthread key.
 * newString() decodes the text one character at a time and re-encodes it as UTF-16.
 */
#include "Classes/Native/JniEnvironment.h"

#include "Engine/Base/Log.h"

#include <pthread.h>

#include <atomic>
#include <vector>

#if defined(__ANDROID__)
#include <android/log.h>
#endif

namespace {

// Atomic because the thread that stores the VM need not be the one that later asks for an
// environment.
std::atomic<JavaVM*> javaVM{nullptr};
pthread_key_t detachKey;
pthread_once_t detachKeyOnce = PTHREAD_ONCE_INIT;

// Runs when a thread that we attached ends: the VM must not keep a dead thread.
void detachThread(void* vm) {
    // Pthreads calls this only for threads whose key value is not null, so threads attached by
    // someone else are left attached.
    static_cast<JavaVM*>(vm)->DetachCurrentThread();
}

void makeDetachKey() {
    pthread_key_create(&detachKey, detachThread);
}

// Decodes one UTF-8 sequence at text[i]; advances i. Malformed input gives U+FFFD.
char32_t decodeUtf8(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char c = byte(i + static_cast<std::size_t>(k));
        if ((c & 0xC0) != 0x80) {
            // Skip just the lead byte so that the offending byte is decoded afresh: C3 41 gives
            // U+FFFD and then "A".
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by sequence length: E0 80 80 decodes to 0, below the three-byte minimum
    // of 0x800, and is refused.
    if (cp < kMinimum[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

}  // namespace

void JniEnvironment::setJavaVM(JavaVM* vm) {
    javaVM.store(vm);
}

JavaVM* JniEnvironment::getJavaVM() {
    return javaVM.load();
}

JNIEnv* JniEnvironment::getEnv() {
    JavaVM* vm = javaVM.load();
    JNIEnv* env = nullptr;
    const jint rc =
        vm != nullptr ? vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) : JNI_ERR;
    if (rc == JNI_OK) {
        return env;
    }
    // Only a detached thread can be helped by attaching; a missing VM arrives here as JNI_ERR and
    // gives nullptr.
    if (rc != JNI_EDETACHED) {
        logDebug("Failed to get the environment using GetEnv()");
        return nullptr;
    }
#if defined(__ANDROID__)
    const jint attached = vm->AttachCurrentThread(&env, nullptr);
#else
    const jint attached = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (attached < 0 || env == nullptr) {
        logDebug("Failed to get the environment using AttachCurrentThread()");
        return nullptr;
    }
    pthread_once(&detachKeyOnce, makeDetachKey);
    // The value is set only on the path where this code did the attaching, which is what makes
    // detachThread run at this thread's end.
    pthread_setspecific(detachKey, vm);
    return env;
}

bool JniEnvironment::clearException(JNIEnv* env, const char* context) {
    if (env == nullptr || !env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    logDebug(std::string("Java exception cleared after ") + context);
    return true;
}

// NewString is used with UTF-16 units because JNI's NewStringUTF expects modified UTF-8, which
// encodes characters beyond U+FFFF differently.
jstring JniEnvironment::newString(JNIEnv* env, const std::string& utf8) {
    std::vector<jchar> units;
    // The byte count is an upper bound: no character yields more units than it has bytes, as four
    // bytes become two units.
    units.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = decodeUtf8(utf8, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose high bits give 0xD83D and low ten bits 0xDE00.
            const char32_t v = cp - 0x10000;
            units.push_back(static_cast<jchar>(0xD800 + (v >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + (v & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(cp));
        }
    }
    // An empty vector may return a null data pointer, so empty text passes a real address with
    // length 0.
    static const jchar kNone = 0;
    return env->NewString(units.empty() ? &kNone : units.data(), static_cast<jsize>(units.size()));
}

void JniEnvironment::logDebug(const std::string& text) {
#if defined(__ANDROID__)
    __android_log_print(ANDROID_LOG_DEBUG, "NativeInterface", "%s", text.c_str());
#else
    platformLog("%s", text.c_str());
#endif
}
