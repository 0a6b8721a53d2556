/*
 * Keeps one process-wide flag that request() raises and take() reads and lowers in one call, so
 * repeated requests before a take count once.
 */
#include "Classes/Game/Layers/PracticeSession.h"

namespace {

bool& requested() {
    static bool pending = false;
    return pending;
}

}  // namespace

void PracticeSession::request() {
    requested() = true;
}

void PracticeSession::cancel() {
    requested() = false;
}

bool PracticeSession::take() {
    const bool was = requested();
    requested() = false;
    return was;
}

bool PracticeSession::isRequested() {
    return requested();
}
