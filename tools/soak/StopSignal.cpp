#include "tools/soak/StopSignal.h"

#include <signal.h>

#include <initializer_list>

namespace {

volatile sig_atomic_t received = 0;

void record(int signal) {
    received = signal;
}

}  // namespace

void StopSignal::install() {
    struct sigaction action {};
    action.sa_handler = record;
    sigemptyset(&action.sa_mask);
    // Once only: the next signal of the same kind gets the default action (the process ends).
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGINT, SIGTERM}) {
        if (received != signal) {
            sigaction(signal, &action, nullptr);
        }
    }
}

int StopSignal::caught() {
    return received;
}

const char* StopSignal::name(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}
