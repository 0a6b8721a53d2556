#pragma once

#include <jni.h>

// The reports of the Java video class (static native methods of
// jp.quenlor.Plovantis.VideoAdActivity), exported under their JNI names (default visibility,
// kept in the game library). Any thread: each posts its report to VideoAdReportQueue, which
// the game thread delivers to the shared VideoAdUtil before its next scene update.
extern "C" {
JNIEXPORT void JNICALL Java_jp_quenlor_Plovantis_VideoAdActivity_reportVideoAdAvailable(JNIEnv* env,
                                                                                        jclass cls);
JNIEXPORT void JNICALL Java_jp_quenlor_Plovantis_VideoAdActivity_didVideoAdShowFinish(
    JNIEnv* env, jclass cls, jboolean flag);
JNIEXPORT void JNICALL Java_jp_quenlor_Plovantis_VideoAdActivity_reportVideoAdClosed(JNIEnv* env,
                                                                                     jclass cls);
}
