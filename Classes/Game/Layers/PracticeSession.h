#pragma once

// The next game screen made is a practice run: started at an area border from the stage select,
// marked "PRACTICE" on the screen, and off the books (no trial, clear, best distance, unlock,
// ranking, tracking or fall mark; recorded among the last runs only, never as a best). A one-shot
// request: the game screen takes it when it is built, so a retry from the ending screen is an
// ordinary run again. Main thread only.
class PracticeSession {
  public:
    PracticeSession() = delete;

    // The next game screen built is a practice run.
    static void request();
    // Forgets a request no game screen took (the screen could not be built).
    static void cancel();
    // True once after request(): the game screen being built is a practice run.
    static bool take();
    static bool isRequested();
};
