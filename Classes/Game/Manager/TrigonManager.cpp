#include "Classes/Game/Manager/TrigonManager.h"

#include <cmath>

#include "Classes/Game/Manager/TrigonTable.h"

TrigonManager* TrigonManager::instance_ = nullptr;

TrigonManager* TrigonManager::getInstance() {
    if (!instance_) {
        instance_ = new TrigonManager();
    }
    return instance_;
}

TrigonManager::TrigonManager() {
    initTrigon();
}

TrigonManager::~TrigonManager() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void TrigonManager::initTrigon() {
    // From the baked table, not the maths library: the same bits on every device.
    for (int degree = 0; degree < 360; ++degree) {
        const auto d = static_cast<std::size_t>(degree);
        sinTable_[degree] = TrigonTable::kSin[d];
        cosTable_[degree] = TrigonTable::kCos[d];
    }
}

int TrigonManager::wrapDegrees(float degrees) {
    // Fast path for every angle a run produces: exact in integers.
    if (degrees > -16777216.0f && degrees < 16777216.0f) {
        const int whole = static_cast<int>(degrees) % 360;
        return whole < 0 ? whole + 360 : whole;
    }
    if (!std::isfinite(degrees)) {
        return 0;
    }
    // Truncate toward zero, then wrap; fmod keeps huge angles (a ring turning for hours) exact.
    double whole = std::trunc(static_cast<double>(degrees));
    whole = std::fmod(whole, 360.0);
    if (whole < 0.0) {
        whole += 360.0;
    }
    int result = static_cast<int>(whole);
    return result >= 360 ? result - 360 : result;
}

float TrigonManager::getValue(const std::map<int, float>& table, float degrees) const {
    const auto it = table.find(wrapDegrees(degrees));
    return it == table.end() ? 0.0f : it->second;
}
