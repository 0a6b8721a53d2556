#include "Classes/VideoAd/VideoAdJni.h"

#include "Classes/VideoAd/VideoAdReportQueue.h"

// Java may call these on any of its threads: they only queue the report; the game thread
// logs and delivers it at the start of its next frame.
extern "C" {

JNIEXPORT void JNICALL Java_jp_quenlor_Plovantis_VideoAdActivity_reportVideoAdAvailable(JNIEnv*,
                                                                                        jclass) {
    VideoAdReportQueue::getInstance().post(VideoAdReportQueue::Report::Available);
}

JNIEXPORT void JNICALL
Java_jp_quenlor_Plovantis_VideoAdActivity_didVideoAdShowFinish(JNIEnv*, jclass, jboolean flag) {
    VideoAdReportQueue::getInstance().post(flag != JNI_FALSE
                                               ? VideoAdReportQueue::Report::FinishedWatched
                                               : VideoAdReportQueue::Report::FinishedSkipped);
}

JNIEXPORT void JNICALL Java_jp_quenlor_Plovantis_VideoAdActivity_reportVideoAdClosed(JNIEnv*,
                                                                                     jclass) {
    VideoAdReportQueue::getInstance().post(VideoAdReportQueue::Report::Closed);
}

}  // extern "C"
