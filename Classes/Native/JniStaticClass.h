#pragma once

#include <jni.h>

#include <span>
#include <string>
#include <vector>

#include "Classes/Native/JniMethod.h"

// A Java class and the static methods native code calls on it, looked up once and kept: a
// global reference to the class and the method IDs. On a phone the app's classes are only
// visible to the app's class loader, which FindClass uses only inside JNI_OnLoad (or a native
// method called from Java); from a thread native code attached itself FindClass sees the
// system class loader and finds nothing. So the classes are bound in JNI_OnLoad and every
// call uses the binding.
// Binding happens before any call (JNI_OnLoad runs before Java can call into the library);
// after that the object is only read, from any thread.
class JniStaticClass {
  public:
    JniStaticClass(std::string classPath, std::span<const JniMethod> methods);
    ~JniStaticClass() = default;
    JniStaticClass(const JniStaticClass&) = delete;
    JniStaticClass& operator=(const JniStaticClass&) = delete;

    // Finds the class with the calling thread's class loader and binds it (missing: unbound).
    void bindByName(JNIEnv* env);
    // Keeps a global reference to cls (nullptr: the class is missing) and looks up every
    // method; a missing method keeps a null ID. No Java exception is left pending. A previous
    // binding is released first.
    void bind(JNIEnv* env, jclass cls);
    // Drops the global reference and the IDs.
    void release(JNIEnv* env);

    const std::string& getClassPath() const { return classPath_; }
    // The global reference, or nullptr when the class was not found (or not bound yet).
    jclass getClass() const { return class_; }
    // The method's ID, or nullptr when the class has no such static method (or the method is
    // not one of this class's list).
    jmethodID getMethod(const JniMethod& method) const;

  private:
    std::string classPath_;
    std::vector<JniMethod> methods_;
    std::vector<jmethodID> ids_;
    jclass class_ = nullptr;
};
