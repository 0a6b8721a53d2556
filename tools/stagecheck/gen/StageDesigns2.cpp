// Stages 5 to 8.
#include "tools/stagecheck/gen/Patterns.h"
#include "tools/stagecheck/gen/StageDesigns.h"

using namespace patterns;

std::string StageDesigns::stageFrom5(int number) {
    (void)number;
    return "{}";
}
