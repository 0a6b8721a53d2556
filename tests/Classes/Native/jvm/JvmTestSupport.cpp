/*
 * Starts the one Java VM of the test process and gives the tests short ways into it. The gtest
 * environment creates the VM, finds the host class and has it load the app's classes and the game
 * library; this must succeed before the other helpers are used. Classes of the app are then looked
 * up through the host, kept as global references, and used to call the doubles and to fetch their
 * records, which come back as bytes and are split into fields.
 */
#include "JvmTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace jvmtest {

namespace {

// Filled by SetUp and by appClass and kept until the process ends. The classes are global
// references, so they stay valid across calls and threads.
JavaVM* vm = nullptr;
jclass host = nullptr;
std::map<std::string, jclass> appClasses;

class JvmEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + PLOVANTIS_JVM_HOST_CLASSES;
        // -Xrs: leave the process's other signals to the process.
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr}};
        // The options point into classPath, which must therefore live until the VM is created.
        // With ignoreUnrecognized off, an option the VM doesn't know makes creation fail instead
        // of being skipped.
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(std::size(options));
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* e = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&e), &args), JNI_OK);
        jclass local = e->FindClass("plovantistest/PhoneHost");
        ASSERT_FALSE(failOnException(e, "PhoneHost"));
        host = static_cast<jclass>(e->NewGlobalRef(local));
        e->DeleteLocalRef(local);
        jmethodID start =
            e->GetStaticMethodID(host, "start", "(Ljava/lang/String;Ljava/lang/String;)V");
        jstring classes = e->NewStringUTF(PLOVANTIS_JVM_APP_CLASSES);
        jstring library = e->NewStringUTF(PLOVANTIS_GAME_LIBRARY);
        e->CallStaticVoidMethod(host, start, classes, library);
        ASSERT_FALSE(failOnException(e, "loading the app's classes and the game library"));
        e->DeleteLocalRef(classes);
        e->DeleteLocalRef(library);
    }
};

// Empty fields are kept, so n separators give n + 1 parts: an empty share text stays as "" between
// its neighbours. Empty input gives one empty part.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    parts.push_back(current);
    return parts;
}

}  // namespace

JavaVM* javaVM() {
    return vm;
}

// Null when there is no VM yet or the calling thread is not attached; it does not attach the
// thread.
JNIEnv* env() {
    JNIEnv* e = nullptr;
    if (vm == nullptr || vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_4) != JNI_OK) {
        return nullptr;
    }
    return e;
}

jclass hostClass() {
    return host;
}

bool failOnException(JNIEnv* e, const std::string& what) {
    if (!e->ExceptionCheck()) {
        return false;
    }
    // Describing comes before clearing, which drops the exception. Clearing is needed because few
    // JNI functions may be called while one is pending.
    e->ExceptionDescribe();
    e->ExceptionClear();
    ADD_FAILURE() << what << ": Java exception";
    return true;
}

// The loader wants the binary name, so jp/quenlor/Plovantis/CallLog is passed as
// jp.quenlor.Plovantis.CallLog. Failed lookups return null and are not cached.
jclass appClass(const char* classPath) {
    auto it = appClasses.find(classPath);
    if (it != appClasses.end()) {
        return it->second;
    }
    JNIEnv* e = env();
    std::string binaryName = classPath;
    for (char& c : binaryName) {
        c = c == '/' ? '.' : c;
    }
    jmethodID find =
        e->GetStaticMethodID(host, "appClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jstring name = e->NewStringUTF(binaryName.c_str());
    auto local = static_cast<jclass>(e->CallStaticObjectMethod(host, find, name));
    e->DeleteLocalRef(name);
    // The exception check runs first, so an exception is cleared even though the result is null as
    // well.
    if (failOnException(e, std::string("no app class ") + classPath) || local == nullptr) {
        return nullptr;
    }
    auto global = static_cast<jclass>(e->NewGlobalRef(local));
    e->DeleteLocalRef(local);
    appClasses.emplace(classPath, global);
    return global;
}

std::vector<std::string> strings(JNIEnv* e, jobjectArray array) {
    std::vector<std::string> out;
    if (array == nullptr) {
        return out;
    }
    const jsize n = e->GetArrayLength(array);
    for (jsize i = 0; i < n; ++i) {
        auto s = static_cast<jstring>(e->GetObjectArrayElement(array, i));
        const char* chars = e->GetStringUTFChars(s, nullptr);
        out.emplace_back(chars);
        e->ReleaseStringUTFChars(s, chars);
        // Released in each round so that a long array doesn't pile up local references.
        e->DeleteLocalRef(s);
    }
    e->DeleteLocalRef(array);
    return out;
}

// Copies the bytes unchanged. GetStringUTFChars would give modified UTF-8, where a character such
// as U+1F3C3 takes six bytes instead of four and would not match the tests' literals.
std::string bytesText(JNIEnv* e, jbyteArray bytes) {
    if (bytes == nullptr) {
        return {};
    }
    const jsize length = e->GetArrayLength(bytes);
    std::string text(static_cast<std::size_t>(length), '\0');
    e->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(text.data()));
    e->DeleteLocalRef(bytes);
    return text;
}

// Records are separated by newlines and fields by 0x1F, so recorded arguments must contain
// neither.
std::vector<Record> drainCalls(const char* classPath) {
    JNIEnv* e = env();
    jclass cls = appClass(classPath);
    if (cls == nullptr) {
        return {};
    }
    jmethodID id = e->GetStaticMethodID(cls, "drainCalls", "()[B");
    const std::string utf8 =
        bytesText(e, static_cast<jbyteArray>(e->CallStaticObjectMethod(cls, id)));
    std::vector<Record> records;
    // Without this check an empty answer would become one record with one empty field, because
    // split returns a part even for empty text.
    if (!utf8.empty()) {
        for (const std::string& line : split(utf8, '\n')) {
            records.push_back(split(line, '\x1f'));
        }
    }
    return records;
}

namespace {
// The arguments go through C varargs, so their types must match the signature exactly; that is why
// the callers turn bool into jboolean.
template <typename... Args>
void callVoid(const char* classPath, const char* method, const char* signature, Args... args) {
    JNIEnv* e = env();
    jclass cls = appClass(classPath);
    ASSERT_NE(cls, nullptr);
    jmethodID id = e->GetStaticMethodID(cls, method, signature);
    ASSERT_NE(id, nullptr) << method;
    e->CallStaticVoidMethod(cls, id, args...);
    failOnException(e, std::string(method) + " threw");
}
}  // namespace

void callStatic(const char* classPath, const char* method) {
    callVoid(classPath, method, "()V");
}
void callStatic(const char* classPath, const char* method, bool value) {
    callVoid(classPath, method, "(Z)V", static_cast<jboolean>(value));
}
void callStatic(const char* classPath, const char* method, bool first, bool second) {
    callVoid(classPath, method, "(ZZ)V", static_cast<jboolean>(first),
             static_cast<jboolean>(second));
}

// gtest takes ownership of the environment. This has to be called before RUN_ALL_TESTS, which runs
// SetUp ahead of the first test.
void installEnvironment() {
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
}

}  // namespace jvmtest
