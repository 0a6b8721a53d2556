/*
 * Turns a jump's height and duration into gravity and take-off speed: h 90 and d 1 give 240 and
 * 204.
 */
#include "Classes/Game/Data/GravityLogic.h"

float GravityLogic::calcGravityAccelFromHeightAndDuration(float h, float d) {
    if (d <= 0.0f) {
        return 0.0f;
    }
    return 8.0f * h / (3.0f * d * d);
}

float GravityLogic::calcInitVelocityFromHeightAndDuration(float h, float d) {
    if (h < 0.0f || d <= 0.0f) {
        return 0.0f;
    }
    return (4.0f * h / (3.0f * d)) * 1.7f;
}
