#include "Classes/Game/Manager/TrigonManager.h"

#include <cmath>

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
    for (int degree = 0; degree < 360; ++degree) {
        // The product is formed in double and rounded to float before the functions are taken.
        const float radians = static_cast<float>(degree * 0.017453292519943295);
        const float s = std::sin(radians);
        const float c = std::cos(radians);
        sinTable_[degree] = s;
        cosTable_[degree] = c;
        sinFlat_[static_cast<unsigned>(degree)] = s;
        cosFlat_[static_cast<unsigned>(degree)] = c;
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
