// The Java VM loads the game as a shared library (System.loadLibrary on a phone, System.load
// in the JVM test) and hands itself over here, on the loading thread: the one place where
// FindClass sees the app's class loader, so the app's classes are bound now.
#include <jni.h>

#include "Classes/Native/JniBridgeClasses.h"
#include "Classes/Native/JniEnvironment.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) {
        return JNI_ERR;
    }
    JniEnvironment::setJavaVM(vm);
    JniBridgeClasses::bindAll(env);
    return JNI_VERSION_1_4;
}
