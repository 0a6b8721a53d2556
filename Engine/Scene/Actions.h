/*
 * Builds ready-to-run action trees from short function calls, so screens need not name the action
 * classes. Each factory allocates one action and returns the only owner of it; a composite or
 * easing factory takes its parts over by move, so ownership runs from the inner calls to the
 * outermost one. Timed factories return TweenAction and the others plain Action. That split
 * matters because easing accepts only a TweenAction, while composites take both.
 */
#pragma once

// Factories for every action kind, so screens read as what they do:
//   node->runAction(sequence(delay(0.05f), fadeOut(0.15f), removeSelf()));
// Durations in seconds, positions in design units, angles in degrees (clockwise).

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/Base/Point2D.h"
#include "Engine/Base/Rgb8.h"
#include "Engine/Scene/AnimateAction.h"
#include "Engine/Scene/CallAction.h"
#include "Engine/Scene/DelayAction.h"
#include "Engine/Scene/EaseAction.h"
#include "Engine/Scene/FadeAction.h"
#include "Engine/Scene/JumpAction.h"
#include "Engine/Scene/MoveAction.h"
#include "Engine/Scene/RemoveSelfAction.h"
#include "Engine/Scene/RepeatAction.h"
#include "Engine/Scene/RotateAction.h"
#include "Engine/Scene/ScaleAction.h"
#include "Engine/Scene/SequenceAction.h"
#include "Engine/Scene/SpawnAction.h"
#include "Engine/Scene/TintAction.h"
#include "Engine/Scene/VisibilityAction.h"

namespace pe {

// The closing flag is what separates the two forms: false treats the point as the destination,
// true as an offset. The same holds for the jump, rotate and scale factories.
inline std::unique_ptr<TweenAction> moveTo(float d, const Point2D& p) {
    return std::make_unique<MoveAction>(d, p, false);
}
inline std::unique_ptr<TweenAction> moveBy(float d, const Point2D& delta) {
    return std::make_unique<MoveAction>(d, delta, true);
}
inline std::unique_ptr<TweenAction> jumpBy(float d, const Point2D& delta, float height,
                                           int jumps = 1) {
    return std::make_unique<JumpAction>(d, delta, height, jumps, true);
}
inline std::unique_ptr<TweenAction> jumpTo(float d, const Point2D& p, float height, int jumps = 1) {
    return std::make_unique<JumpAction>(d, p, height, jumps, false);
}
inline std::unique_ptr<TweenAction> rotateTo(float d, float degrees) {
    return std::make_unique<RotateAction>(d, degrees, false);
}
inline std::unique_ptr<TweenAction> rotateBy(float d, float degrees) {
    return std::make_unique<RotateAction>(d, degrees, true);
}
// One factor serves both axes; the overload below takes them separately.
inline std::unique_ptr<TweenAction> scaleTo(float d, float s) {
    return std::make_unique<ScaleAction>(d, s, s, false);
}
inline std::unique_ptr<TweenAction> scaleTo(float d, float sx, float sy) {
    return std::make_unique<ScaleAction>(d, sx, sy, false);
}
inline std::unique_ptr<TweenAction> scaleBy(float d, float s) {
    return std::make_unique<ScaleAction>(d, s, s, true);
}
inline std::unique_ptr<TweenAction> fadeTo(float d, std::uint8_t opacity) {
    return std::make_unique<FadeAction>(d, opacity);
}
// Only the end opacity is passed on, so nothing here makes the node transparent first.
inline std::unique_ptr<TweenAction> fadeIn(float d) {
    return fadeTo(d, 255);
}
inline std::unique_ptr<TweenAction> fadeOut(float d) {
    return fadeTo(d, 0);
}
inline std::unique_ptr<TweenAction> tintTo(float d, const Rgb8& color) {
    return std::make_unique<TintAction>(d, color);
}
// The result is again a TweenAction and can be eased or put into a composite. A sequence cannot be
// passed, since it comes back as a plain Action.
inline std::unique_ptr<TweenAction> easeIn(std::unique_ptr<TweenAction> a, float rate) {
    return std::make_unique<EaseAction>(std::move(a), EaseAction::Kind::In, rate);
}
inline std::unique_ptr<TweenAction> easeOut(std::unique_ptr<TweenAction> a, float rate) {
    return std::make_unique<EaseAction>(std::move(a), EaseAction::Kind::Out, rate);
}
inline std::unique_ptr<TweenAction> delay(float d) {
    return std::make_unique<DelayAction>(d);
}
inline std::unique_ptr<TweenAction> animate(std::shared_ptr<const Animation> animation) {
    return std::make_unique<AnimateAction>(std::move(animation));
}
inline std::unique_ptr<Action> call(std::function<void()> fn) {
    return std::make_unique<CallAction>(std::move(fn));
}
inline std::unique_ptr<Action> show() {
    return std::make_unique<VisibilityAction>(true);
}
inline std::unique_ptr<Action> hide() {
    return std::make_unique<VisibilityAction>(false);
}
inline std::unique_ptr<Action> removeSelf() {
    return std::make_unique<RemoveSelfAction>();
}

// Arguments must be temporaries or moved pointers, since a unique_ptr cannot be copied.
template <class... A>
std::unique_ptr<Action> sequence(A&&... actions) {
    // Filled by push_back because an initializer list would have to copy its elements. The comma
    // fold runs left to right, so the list keeps the order of the arguments.
    std::vector<std::unique_ptr<Action>> list;
    (list.push_back(std::forward<A>(actions)), ...);
    return std::make_unique<SequenceAction>(std::move(list));
}
template <class... A>
std::unique_ptr<Action> spawn(A&&... actions) {
    std::vector<std::unique_ptr<Action>> list;
    (list.push_back(std::forward<A>(actions)), ...);
    return std::make_unique<SpawnAction>(std::move(list));
}
inline std::unique_ptr<Action> repeat(std::unique_ptr<Action> a, int times) {
    return std::make_unique<RepeatAction>(std::move(a), times);
}
// Passes a special count to the same class that repeat() uses, instead of a separate endless
// action.
inline std::unique_ptr<Action> repeatForever(std::unique_ptr<Action> a) {
    return std::make_unique<RepeatAction>(std::move(a), RepeatAction::kForeverTimes);
}

}  // namespace pe
