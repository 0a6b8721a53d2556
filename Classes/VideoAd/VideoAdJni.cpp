/*
 * Passes the Java reports on to whichever provider is shared at that moment. If none is,
 * getInstance makes the default one, which has no delegate yet, so the report ends there.
 */
#include "Classes/VideoAd/VideoAdJni.h"

#include "Classes/VideoAd/VideoAdUtil.h"
#include "Engine/Base/Log.h"

extern "C" {

// The VM finds this function by its name, so package, class and method must match the Java
// declaration.
JNIEXPORT void JNICALL Java_jp_quenlor_Plovantis_VideoAdActivity_reportVideoAdAvailable(JNIEnv*,
                                                                                        jclass) {
    platformLog("%s", "reportVideoAdAvailable");
    VideoAdUtil::getInstance()->reportVideoAdAvailable();
}

JNIEXPORT void JNICALL
Java_jp_quenlor_Plovantis_VideoAdActivity_didVideoAdShowFinish(JNIEnv*, jclass, jboolean flag) {
    platformLog("%s", "didVideoAdShowFinish");
    VideoAdUtil::getInstance()->didVideoAdShowFinish(flag != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_jp_quenlor_Plovantis_VideoAdActivity_reportVideoAdClosed(JNIEnv*,
                                                                                     jclass) {
    platformLog("%s", "reportVideoAdClosed");
    VideoAdUtil::getInstance()->reportVideoAdClosed();
}

}  // extern "C"
