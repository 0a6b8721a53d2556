#pragma once

#include <array>
#include <map>

#include "Classes/Game/Manager/TrigonTable.h"

// Sines and cosines by whole degree (0..359), built once per process. Angles are truncated
// toward zero and wrapped into 0..359, so sin(359.9) is the value for 359 and sin(-0.5) the
// value for 0. Read-only after construction; single-threaded.
class TrigonManager {
  public:
    static TrigonManager* getInstance();
    virtual ~TrigonManager();

    TrigonManager(const TrigonManager&) = delete;
    TrigonManager& operator=(const TrigonManager&) = delete;

    // The per-frame lookups (the ring ghosts) read the baked table itself.
    float sin(float degrees) const { return lookup(TrigonTable::kSin, degrees); }
    float cos(float degrees) const { return lookup(TrigonTable::kCos, degrees); }

    // The tables as maps from degree to value (0 for a degree outside the table).
    float getValue(const std::map<int, float>& table, float degrees) const;
    const std::map<int, float>& getSinTable() const { return sinTable_; }
    const std::map<int, float>& getCosTable() const { return cosTable_; }

  private:
    TrigonManager();
    void initTrigon();
    static int wrapDegrees(float degrees);
    static float lookup(const std::array<float, 360>& table, float degrees) {
        return table[static_cast<unsigned>(wrapDegrees(degrees))];
    }

    static TrigonManager* instance_;
    std::map<int, float> sinTable_;
    std::map<int, float> cosTable_;
};
