#pragma once

#include <jni.h>

#include "Classes/Native/JniStaticClass.h"

// The app's two Java classes as the bridge uses them, bound once by JNI_OnLoad (on the
// thread that loads the library, whose class loader is the app's). Until then, or when a
// class is missing from the app, calls through them are logged and dropped.
class JniBridgeClasses {
  public:
    JniBridgeClasses() = delete;

    // "jp/quenlor/Plovantis/Plovantis" with the facade's methods.
    static JniStaticClass& facade();
    // "jp/quenlor/Plovantis/VideoAdActivity" with the rewarded video's methods.
    static JniStaticClass& video();

    // Binds both classes with env's class loader (JNI_OnLoad).
    static void bindAll(JNIEnv* env);
};
