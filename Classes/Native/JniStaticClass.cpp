/*
 * Looks up a class and its static method IDs once, then answers from two parallel vectors in which
 * ids_[i] belongs to methods_[i]. bindByName finds the class and passes it to bind, which calls
 * release first, so even a failed rebind drops the earlier binding.
 */
#include "Classes/Native/JniStaticClass.h"

JniStaticClass::JniStaticClass(std::string classPath, std::span<const JniMethod> methods)
    : classPath_(std::move(classPath)),
      methods_(methods.begin(), methods.end()),
      ids_(methods.size(), nullptr) {}

void JniStaticClass::bindByName(JNIEnv* env) {
    jclass local = env->FindClass(classPath_.c_str());
    if (local == nullptr) {
        env->ExceptionClear();  // NoClassDefFoundError
    }
    bind(env, local);
    if (local != nullptr) {
        env->DeleteLocalRef(local);
    }
}

void JniStaticClass::bind(JNIEnv* env, jclass cls) {
    release(env);
    if (cls == nullptr) {
        return;
    }
    // A local reference is valid only on its own thread and until the native call returns; later
    // calls need a global one.
    class_ = static_cast<jclass>(env->NewGlobalRef(cls));
    for (std::size_t i = 0; i < methods_.size(); ++i) {
        ids_[i] = env->GetStaticMethodID(class_, methods_[i].name, methods_[i].signature);
        // The exception must go before the next pass, since GetStaticMethodID may not be called
        // with one pending.
        if (ids_[i] == nullptr) {
            env->ExceptionClear();  // NoSuchMethodError
        }
    }
}

void JniStaticClass::release(JNIEnv* env) {
    if (class_ != nullptr && env != nullptr) {
        env->DeleteGlobalRef(class_);
    }
    class_ = nullptr;
    std::fill(ids_.begin(), ids_.end(), nullptr);
}

jmethodID JniStaticClass::getMethod(const JniMethod& method) const {
    for (std::size_t i = 0; i < methods_.size(); ++i) {
        if (methods_[i] == method) {
            return ids_[i];
        }
    }
    return nullptr;
}
