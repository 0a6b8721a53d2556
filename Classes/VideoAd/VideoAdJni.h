#pragma once

#include <jni.h>

// The reports of the Java video class (static native methods of
// jp.quenlor.Plovantis.VideoAdActivity), exported under their JNI names. Each logs its name
// and forwards to the shared VideoAdUtil. They must be called on the main thread.
extern "C" {
JNIEXPORT void JNICALL Java_jp_quenlor_Plovantis_VideoAdActivity_reportVideoAdAvailable(JNIEnv* env,
                                                                                        jclass cls);
JNIEXPORT void JNICALL Java_jp_quenlor_Plovantis_VideoAdActivity_didVideoAdShowFinish(
    JNIEnv* env, jclass cls, jboolean flag);
JNIEXPORT void JNICALL Java_jp_quenlor_Plovantis_VideoAdActivity_reportVideoAdClosed(JNIEnv* env,
                                                                                     jclass cls);
}
