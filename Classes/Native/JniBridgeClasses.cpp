/*
 * Keeps one binding per Java class in a function-local static, created unbound on first use;
 * bindAll fills both, and until then their lookups return null and callers drop the call.
 */
#include "Classes/Native/JniBridgeClasses.h"

#include "Classes/Native/JniBridgeMethods.h"

JniStaticClass& JniBridgeClasses::facade() {
    static JniStaticClass facadeClass(JniBridgeMethods::kFacadeClass,
                                      JniBridgeMethods::kFacadeMethods);
    return facadeClass;
}

JniStaticClass& JniBridgeClasses::video() {
    static JniStaticClass videoClass(JniBridgeMethods::kVideoClass,
                                     JniBridgeMethods::kVideoMethods);
    return videoClass;
}

void JniBridgeClasses::bindAll(JNIEnv* env) {
    facade().bindByName(env);
    video().bindByName(env);
}
