/*
 * Hosts the Java VM for the bridge tests and carries calls and records between C++ and the Java
 * doubles. The gtest environment creates the VM, binds the video class's native methods and then
 * gives the VM to JniEnvironment. Tests afterwards steer a double with callStatic and read its
 * records with drainCalls, both of which need a calling thread that is attached to the VM.
 */
#include "JvmTestSupport.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/Native/JniEnvironment.h"

namespace jvmtest {

namespace {

// Null until the environment's SetUp has created the VM.
JavaVM* vm = nullptr;

// Returns a local reference that the caller must delete, or null after recording a test failure.
// The exception is cleared so that later JNI calls stay valid.
jclass findClass(JNIEnv* e, const char* classPath) {
    jclass cls = e->FindClass(classPath);
    if (cls == nullptr) {
        e->ExceptionDescribe();
        e->ExceptionClear();
        ADD_FAILURE() << "no Java class " << classPath;
    }
    return cls;
}

// The exported report functions, looked up by their names the way the VM would.
void registerVideoNatives(JNIEnv* e) {
    struct Native {
        const char* name;
        const char* signature;
        const char* symbol;
    };
    const Native natives[] = {
        {"reportVideoAdAvailable", "()V",
         "Java_jp_quenlor_Plovantis_VideoAdActivity_reportVideoAdAvailable"},
        {"didVideoAdShowFinish", "(Z)V",
         "Java_jp_quenlor_Plovantis_VideoAdActivity_didVideoAdShowFinish"},
        {"reportVideoAdClosed", "()V",
         "Java_jp_quenlor_Plovantis_VideoAdActivity_reportVideoAdClosed"},
    };
    jclass cls = findClass(e, "jp/quenlor/Plovantis/VideoAdActivity");
    ASSERT_NE(cls, nullptr);
    for (const Native& n : natives) {
        // RTLD_DEFAULT searches the running program's dynamic symbols, so the report functions
        // must be linked in and exported, or this gives null.
        void* fn = dlsym(RTLD_DEFAULT, n.symbol);
        ASSERT_NE(fn, nullptr) << n.symbol << " is not exported";
        const JNINativeMethod method{const_cast<char*>(n.name), const_cast<char*>(n.signature), fn};
        ASSERT_EQ(e->RegisterNatives(cls, &method, 1), JNI_OK) << n.name;
    }
    e->DeleteLocalRef(cls);
}

class JvmEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // A named variable, because the option below keeps only a pointer into it until the VM has
        // been created.
        std::string classPath = std::string("-Djava.class.path=") + PLOVANTIS_JAVA_CLASSES;
        // -Xrs: leave the process's other signals to the process.
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(std::size(options));
        args.options = options;
        // An option the VM does not know makes creation fail instead of being skipped.
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* e = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&e), &args), JNI_OK);
        registerVideoNatives(e);
        JniEnvironment::setJavaVM(vm);
    }
};

// Empty parts are kept: n separators give n + 1 parts, and an empty text gives one empty part. A
// share of "" therefore still yields {"launchTwitter", "", "0"}.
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

// Null before the VM exists and on a thread that is not attached; it never attaches the thread
// itself.
JNIEnv* env() {
    JNIEnv* e = nullptr;
    if (vm == nullptr || vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_4) != JNI_OK) {
        return nullptr;
    }
    return e;
}

std::vector<Record> drainCalls(const char* classPath) {
    JNIEnv* e = env();
    jclass cls = findClass(e, classPath);
    if (cls == nullptr) {
        return {};
    }
    // "()[B" means no arguments and a byte array result. Plain bytes keep standard UTF-8, whereas
    // JNI's string functions would give modified UTF-8 for characters such as emoji.
    jmethodID id = e->GetStaticMethodID(cls, "drainCalls", "()[B");
    auto bytes = static_cast<jbyteArray>(e->CallStaticObjectMethod(cls, id));
    const jsize length = e->GetArrayLength(bytes);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    e->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(utf8.data()));
    e->DeleteLocalRef(bytes);
    e->DeleteLocalRef(cls);
    std::vector<Record> records;
    // Without this check an empty drain would become one record with an empty name, as split
    // returns one part for an empty text. Lines are records, and 0x1F separates a record's fields.
    if (!utf8.empty()) {
        for (const std::string& line : split(utf8, '\n')) {
            records.push_back(split(line, '\x1f'));
        }
    }
    return records;
}

namespace {
// The arguments go through C varargs, which JNI reads according to the signature, so their types
// and count must match it.
template <typename... Args>
void callVoid(const char* classPath, const char* method, const char* signature, Args... args) {
    JNIEnv* e = env();
    jclass cls = findClass(e, classPath);
    ASSERT_NE(cls, nullptr);
    jmethodID id = e->GetStaticMethodID(cls, method, signature);
    ASSERT_NE(id, nullptr) << method;
    e->CallStaticVoidMethod(cls, id, args...);
    // A throw from the double counts as a test failure and is cleared, so it cannot disturb the
    // next JNI call.
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        e->ExceptionClear();
        ADD_FAILURE() << method << " threw";
    }
    e->DeleteLocalRef(cls);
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

// gtest takes ownership of the environment object and deletes it.
void installEnvironment() {
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
}

}  // namespace jvmtest
