/*
 * Holds the one process-wide set of engine counters, built on first use.
 */
#include "Engine/Scene/EngineStats.h"

namespace pe {

EngineStats& EngineStats::get() {
    static EngineStats stats;
    return stats;
}

}  // namespace pe
