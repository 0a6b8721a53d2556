// Stages 1 to 4: the single jump, then bars, scaffolds and blocks, then triangles and spikes,
// then the multi-jump area and springs.
#include "tools/stagecheck/gen/Patterns.h"
#include "tools/stagecheck/gen/StageDesigns.h"

using namespace patterns;

namespace {

// Stage 1, about 45 s: short pits, low blocks and low steps, all single jumps.
std::string stage1() {
    CourseBuilder b(1);
    Track t(b, 0, 0, 900.0f);
    gap(t, 36);
    gap(t, 40);
    blocks(t, 1);
    gap(t, 44, 320);
    raised(t, 20, 320);
    blocks(t, 1, 1, 300);
    gap(t, 48);
    blocks(t, 2);
    gap(t, 44, 200);
    gap(t, 44, 320);
    raised(t, 20, 260, 180);
    blocks(t, 1, 1, 160);
    blocks(t, 1, 1, 300);
    gap(t, 52);
    raised(t, 20, 400);
    blocks(t, 3, 1, 300);
    gap(t, 50, 200);
    blocks(t, 1);
    gap(t, 56, 320);
    raised(t, 24, 300, 200);
    gap(t, 48, 180);
    gap(t, 48, 300);
    blocks(t, 2, 1, 200);
    blocks(t, 1, 1, 300);
    gap(t, 56, 200);
    t.finish();
    return b.toJson();
}

}  // namespace

std::string StageDesigns::stage(int number) {
    switch (number) {
        case 1:
            return stage1();
        default:
            return stageFrom5(number);
    }
}
