// Android loads the game as a shared library: the VM hands itself over here.
#if defined(__ANDROID__)
#include <jni.h>

#include "Classes/Native/JniEnvironment.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JniEnvironment::setJavaVM(vm);
    return JNI_VERSION_1_4;
}
#endif
