#pragma once

class VideoAdDelegate;

// The rewarded-video provider. One shared instance (getInstance): on Android the Java side
// (VideoAdUtil_Android), on the desktop none by default (VideoAdUtil_Desktop: a video is never
// available) or the test provider (installTestProvider, for --test-ads).
// The current delegate is a non-owning pointer; it is cleared by destroyDelegate, by the next
// request, and by the delegate's own destructor (clearDelegateIf). Main thread only.
class VideoAdUtil {
  public:
    virtual ~VideoAdUtil();

    // Asks for a video with d as the delegate. False: no video was started and no callback
    // will follow; act as on "closed without success".
    virtual bool showAdVideo(VideoAdDelegate* delegate);
    virtual void setDelegate(VideoAdDelegate* delegate);
    virtual void destroyDelegate();
    virtual bool getIsVideoAvailable();
    // Reports from the provider, forwarded to the current delegate if one is set.
    virtual void reportVideoAdAvailable();
    // succeeded true: the success callback; false: the closed path (a skipped video grants
    // nothing). A later reportVideoAdClosed of the same request is then not repeated.
    virtual void didVideoAdShowFinish(bool succeeded);
    virtual void reportVideoAdClosed();

    // Clears the current delegate if it is `delegate` (called by ~VideoAdDelegate).
    void clearDelegateIf(const VideoAdDelegate* delegate);
    VideoAdDelegate* getDelegate() const { return delegate_; }

    // Makes this object the shared instance (it must outlive that role).
    void share();
    // The shared instance; the platform's default provider until another one is shared.
    static VideoAdUtil* getInstance();
    // The shared instance, or nullptr if none was ever made (no default is created).
    static VideoAdUtil* peekInstance();

    // --test-ads: shares the test provider (a video is always available; showing one puts a
    // "test video" overlay over the running scene for 3 s). Idempotent.
    static void installTestProvider();

  protected:
    VideoAdUtil() = default;
    VideoAdUtil(const VideoAdUtil&) = delete;
    VideoAdUtil& operator=(const VideoAdUtil&) = delete;

    // Starts a new request for delegate: the delegate becomes current and the closed path
    // may be taken once again.
    void beginRequest(VideoAdDelegate* delegate);

    static VideoAdUtil* _sharedVideoAdUtil;

  private:
    VideoAdDelegate* delegate_ = nullptr;
    bool closedReported_ = false;
};
