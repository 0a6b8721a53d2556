/*
 * Works out which area borders of a stage a player may practise from and where they lie on the
 * progress bar. courseFromProgress loads the stage through a DataManager, takes the pass positions
 * from its switchers, filters them by the saved best distance and practice area, and converts them
 * to percent. notePracticeArea writes back the saved practice area that this filter reads.
 */
#include "Classes/Game/Manager/PracticeBorders.h"

#include <memory>

#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Data/ObjectsData.h"
#include "Classes/Game/Manager/CourseGeometry.h"
#include "Classes/Game/Manager/DataManager.h"

std::vector<float> PracticeBorders::passPositions(const ObjectsData& stage) {
    std::vector<float> positions;
    bool opening = true;  // the first switcher opens the course: no border
    for (const auto& [key, switcher] : stage.switchers) {
        if (opening) {
            opening = false;
            continue;
        }
        positions.push_back(static_cast<float>(key) + CourseGeometry::kRunnerViewX);
    }
    return positions;
}

std::vector<int> PracticeBorders::reached(const std::vector<float>& passPositions, int bestRecord,
                                          int practiceArea) {
    std::vector<int> borders;
    for (std::size_t i = 0; i < passPositions.size(); ++i) {
        const int border = static_cast<int>(i) + 1;
        // Either source is enough. With passes at 1000, 2000 and 3000, a best of 1500 and practice
        // area 2, border 1 counts by both, border 2 by the practice area alone, and border 3 ends
        // the loop: {1, 2}.
        if (static_cast<float>(bestRecord) >= passPositions[i] || border <= practiceArea) {
            borders.push_back(border);
        } else {
            break;  // the next borders lie beyond this one
        }
    }
    return borders;
}

PracticeCourse PracticeBorders::courseFromProgress(int stage, int mode) {
    PracticeCourse course;
    const int index = PrivateUserDefault::stageIndex(mode, stage);
    const int best = PrivateUserDefault::getBestRecord(index);
    const int practice = PrivateUserDefault::getPracticeArea(index);
    std::unique_ptr<DataManager> run = DataManager::create(stage, mode);
    if (!run || run->getObjectsData() == nullptr) {
        return course;
    }
    const std::vector<float> passes = passPositions(*run->getObjectsData());
    course.reached = reached(passes, best, practice);
    // Of a runner at x, as the progress bar counts: the view's left edge (x - kRunnerViewX) over
    // the course's length.
    const float total = run->calcTotalDistance();
    const auto percentOf = [total](float x) {
        // A switcher at 500 on a course of 2000 has its pass position at 500 + kRunnerViewX, which
        // gives 25 percent. A total of 0 gives 0 instead of a division by zero.
        const float p = total > 0.0f ? (x - CourseGeometry::kRunnerViewX) / total * 100.0f : 0.0f;
        return p < 0.0f ? 0.0f : (p > 100.0f ? 100.0f : p);
    };
    for (const float pass : passes) {
        course.borderPercents.push_back(percentOf(pass));  // where a run from it starts
    }
    course.bestPercent = best > 0 ? percentOf(static_cast<float>(best)) : 0.0f;
    return course;
}

bool PracticeBorders::notePracticeArea(int stage, int mode, int area) {
    const int index = PrivateUserDefault::stageIndex(mode, stage);
    // An equal or lower area counts as success, so the saved value never goes down here.
    if (area <= PrivateUserDefault::getPracticeArea(index)) {
        return true;
    }
    return PrivateUserDefault::setPracticeArea(index, area);
}
