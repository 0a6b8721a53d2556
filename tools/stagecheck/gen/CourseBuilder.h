#pragma once

#include <string>

#include "Classes/Game/Data/ObjectsData.h"

// Builds a stage as level-design code: objects are placed by course position into the game's
// stage records (keys are the x truncated; several objects of a column get indices 0, 1, ...)
// and written with the game's own record-to-map conversion as stage JSON. Course units; ground
// bottoms at 118, the runner walks at top - 4.
class CourseBuilder {
  public:
    explicit CourseBuilder(int stageId) : stage_(stageId) {}

    static constexpr float kGroundBottom = 118.0f;
    static constexpr float kFloor = 76.0f;  // the usual ground height: top at 194

    // Ground from x to x + width with its top at 118 + height. Returns its key.
    int ground(float x, float width, float height = kFloor);
    void bar(float x, float y, float width);
    void scaffold(float x, float y, float width, float height);
    void block(float x, float y, int columns, int rows);
    void triangles(float x, float y, int count, bool upright = true);
    void spike(float x, float y);
    void bomb(float x, float y);
    void ghost(float x, float y, int type);
    void fire(float x, float y, int count, bool moving);
    void missile(float x, float y);
    void spring(float x, float y);
    void goal(float x, float y);
    void opening(int actionType, int look);
    // An area border at x whose pipes stand at pipeY and whose area begins on ground groundKey.
    void border(float x, int actionType, int look, int groundKey, float pipeY = 194.0f);

    const ObjectsData& getStage() const { return stage_; }
    std::string toJson() const;

  private:
    template <typename T>
    void add(DataMatrix<T>& matrix, const T& record);

    ObjectsData stage_;
};
