/*
 * Decides whether the runner touches an object and applies the outcome to the runner. Hazards are
 * treated as circles, tested against one circle placed on the runner's body. Surfaces (ground,
 * bars, scaffolds, blocks) also take q, the start of the step that ends at p, so that a fast step
 * cannot jump over an edge unnoticed. They try landing first, then, except for ground, a bump from
 * below, and only then a kill. p is corrected in place, so a later check with the same p sees the
 * new height. Read damage only when the result is true.
 */
#include "Classes/Game/Data/CollisionLogic.h"

#include <cmath>

#include "Classes/Game/Data/DataHandler.h"
#include "Classes/Game/Data/PlayerLogic.h"
#include "Classes/Game/Data/StageCodes.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/Rect2D.h"
#include "Engine/Base/TextNumber.h"

namespace {

int whole(float v) {
    return TextNumber::truncateToInt(static_cast<double>(v));
}

// Half the width of the hit box, which reaches bodyBack behind positionX and bodyFront ahead of
// it.
float bodyRadius(const PlayerData& p) {
    return (p.bodyBack + p.bodyFront) / 2.0f;
}

// The lower half of the runner's hit box.
Rect2D lowerBox(const PlayerData& p) {
    return Rect2D(p.positionX - p.bodyBack, p.positionY, p.bodyBack + p.bodyFront,
                  p.bodyHeight / 2.0f);
}

void logDamagePosition(const Point2D& damage) {
    platformLog("damage position : (%d,%d)", whole(damage.x), whole(damage.y));
}

// True when the corner lies strictly inside the circle; a corner exactly r away does not count.
// damage is written only on a hit.
bool cornerHit(const Point2D& centre, const Point2D& corner, float r, Point2D& damage) {
    if (centre.distance(corner) < r) {
        platformLog("|(%f,%f) - (%f,%f)| < %f", static_cast<double>(centre.x),
                    static_cast<double>(centre.y), static_cast<double>(corner.x),
                    static_cast<double>(corner.y), static_cast<double>(r));
        damage = centre.midpoint(corner);
        return true;
    }
    return false;
}

bool faceHit(const Rect2D& box, const Rect2D& face, Point2D& damage) {
    if (box.intersectsRect(face)) {
        platformLog("(%f,%f,%f,%f)&(%f,%f,%f,%f)", static_cast<double>(box.origin.x),
                    static_cast<double>(box.origin.y), static_cast<double>(box.size.width),
                    static_cast<double>(box.size.height), static_cast<double>(face.origin.x),
                    static_cast<double>(face.origin.y), static_cast<double>(face.size.width),
                    static_cast<double>(face.size.height));
        // The damage point is the middle of the box's right side, the runner's leading edge, not
        // the centre of the overlap.
        damage = Point2D(box.origin.x + box.size.width, box.origin.y + box.size.height / 2.0f);
        return true;
    }
    return false;
}

// Height at which the segment from (qx, qs) to (px, ps) crosses x = edge.
float crossingHeight(float qx, float qs, float px, float ps, float edge) {
    // Callers ask for the height even when no kill was found, so a step without horizontal
    // movement can get here and would divide by zero.
    if (px == qx) {
        return qs;
    }
    return qs + (ps - qs) * (edge - qx) / (px - qx);
}

void reportSurfaceKill(const PlayerData& q, PlayerData& p, float objectX, const Point2D& damage) {
    platformLog("%d->%d killed by %d", whole(q.positionX), whole(p.positionX), whole(objectX));
    logDamagePosition(damage);
    p.isDamaged = true;
}

}  // namespace

bool CollisionLogic::checkPlayerCollision(const Point2D& centre, PlayerData& p, float width,
                                          float height, Point2D& damage) {
    // Half the average of width and height, so an object that is not square still gets one circle:
    // 21 x 20 gives 10.25.
    const float R = (width + height) / 4.0f;
    const float cx = centre.x;
    const float cy = centre.y;
    const float feet = p.positionY;
    const float head = p.positionY + p.bodyHeight;
    // Cheap height test first: an object wholly above or below the runner needs no distance.
    if (cy + R < feet || head < cy - R) {
        return false;
    }
    const float r = bodyRadius(p);
    // The body's circle sits midway across the hit box, which is not positionX unless bodyBack and
    // bodyFront are equal.
    Point2D probe(p.positionX - p.bodyBack + r, 0.0f);
    // The circle's height follows the object's centre: at the feet when the centre is level with
    // or below them, at the head when it is above the head, otherwise at mid-body. With feet at
    // 100 and head at 140, a centre at 95 tests the feet and one at 120 the middle.
    if (feet <= cy + R && cy <= feet) {
        probe.y = feet + r;
    } else if (cy - R < head && head < cy) {
        probe.y = head - r;
    } else {
        probe.y = feet + p.bodyHeight / 2.0f;
    }
    if (centre.distance(probe) < R + r) {
        platformLog("(%d,%d)-%d killed by (%d,%d)-%d", whole(probe.x), whole(probe.y), whole(r),
                    whole(cx), whole(cy), whole(R));
        p.isDamaged = true;
        damage = centre.midpoint(probe);
        logDamagePosition(damage);
        return true;
    }
    return false;
}

bool CollisionLogic::checkPlayerCollision(const SpikeData& o, PlayerData& p, Point2D& damage) {
    return checkPlayerCollision(o.position, p, 21.0f, 20.0f, damage);
}

bool CollisionLogic::checkPlayerCollision(const BombData& o, PlayerData& p, Point2D& damage) {
    return checkPlayerCollision(o.position, p, 17.0f, 20.0f, damage);
}

bool CollisionLogic::checkPlayerCollision(const TriangleData& o, PlayerData& p, Point2D& damage) {
    for (int i = 0; i < o.count; ++i) {
        // position is the centre of the first triangle and the rest follow to the right, 22 apart:
        // from x = 100, three stand at 100, 122 and 144. A count of 0 never hits.
        const Point2D centre(o.position.x + 22.0f * static_cast<float>(i), o.position.y);
        if (checkPlayerCollision(centre, p, 22.0f, 19.0f, damage)) {
            return true;
        }
    }
    return false;
}

bool CollisionLogic::checkPlayerCollision(const MissileData& o, PlayerData& p, Point2D& damage) {
    // Only x comes from the missile's moving state; its height stays that of position.
    return checkPlayerCollision(Point2D(o.currentX, o.position.y), p, 30.0f, 18.5f, damage);
}

bool CollisionLogic::checkPlayerCollision(const FireData& o, PlayerData& p, Point2D& damage) {
    const float bottom = o.isMoving ? o.currentY : o.position.y;
    for (int i = 0; i < o.count; ++i) {
        // Flames are stacked 15 apart and tested at their centres: with the bottom at 100, the
        // first two are at 107.5 and 122.5.
        const Point2D centre(o.position.x, bottom + (static_cast<float>(i) + 0.5f) * 15.0f);
        if (checkPlayerCollision(centre, p, 12.0f, 15.0f, damage)) {
            return true;
        }
    }
    return false;
}

bool CollisionLogic::checkPlayerCollision(const GhostData& o, PlayerData& p, Point2D& damage) {
    switch (o.type) {
        case StageCodes::kGhostStill:
        case StageCodes::kGhostHiding:
            return checkPlayerCollision(o.position, p, 21.0f, 20.0f, damage);
        case StageCodes::kGhostDrifting:
            return checkPlayerCollision(Point2D(o.currentX, o.currentY), p, 21.0f, 20.0f, damage);
        case StageCodes::kGhostRingOfTwo:
        case StageCodes::kGhostRingOfSixteen:
        case StageCodes::kGhostRingOfTwentyFour: {
            // The whole ring out of reach: none of its ghosts can pass the first tests below.
            // (One unit of slack covers the rounding of cos and sin times the radius.)
            const float reach = o.radius + 1.0f + (21.0f + 20.0f) / 4.0f;
            // The same body centre x as in the circle test, so this early way out rejects only
            // rings that test would miss ghost by ghost. A radius of 60 gives a reach of 71.25.
            const float probeX = p.positionX - p.bodyBack + (p.bodyBack + p.bodyFront) / 2.0f;
            if (o.position.y + reach < p.positionY ||
                p.positionY + p.bodyHeight < o.position.y - reach ||
                std::fabs(o.position.x - probeX) > reach + (p.bodyBack + p.bodyFront) / 2.0f) {
                return false;
            }
            // The number of ghosts comes from angles, not from the ring's type.
            const int count = static_cast<int>(o.angles.size());
            for (int i = 0; i < count; ++i) {
                if (checkPlayerCollision(DataHandler::calcGhostPosition(o, i), p, 21.0f, 20.0f,
                                         damage)) {
                    return true;
                }
            }
            return false;
        }
        default:
            return false;
    }
}

bool CollisionLogic::checkPlayerCollision(const SpringData& o, PlayerData& p) {
    // A 19 x 22.5 box centred on position. Only the lower half of the body can touch it, and the
    // runner is left unchanged; the caller acts on the result.
    const Rect2D spring(o.position.x - 9.5f, o.position.y - 11.25f, 19.0f, 22.5f);
    return lowerBox(p).intersectsRect(spring);
}

bool CollisionLogic::checkPlayerCollision(const GoalData&, PlayerData&) {
    return false;
}

bool CollisionLogic::checkPlayerCollision(const GroundData& o, PlayerData& p, const PlayerData& q,
                                          Point2D& damage) {
    const float gx = o.position.x;
    const float gw = o.size.width;
    const float height = o.size.height;
    const float top = 118.0f + height;
    const float r = bodyRadius(p);

    bool landed = false;
    if (p.velocityY <= 0.0f) {
        if (q.positionX > gx && p.positionX < gx + gw) {
            // With the step inside the ground's span, any feet height below the top lands, however
            // deep the fall went. Near the ends, only a lower box touching the top 4 units does.
            landed = p.positionY < top;
        } else {
            landed = lowerBox(p).intersectsRect(Rect2D(gx, top - 4.0f, gw, 4.0f));
        }
    }

    bool killed = false;
    if (!landed && q.positionX < gx) {
        const Point2D circle(p.positionX - p.bodyBack + r, p.positionY + r);
        // The corner is tested 8 below the top, and the face stops a further r below that. With
        // height 50 and r 10, the top is 168, the corner 160, and the face runs from 118 to 150.
        killed = cornerHit(circle, Point2D(gx, top - 8.0f), r, damage) ||
                 faceHit(lowerBox(p), Rect2D(gx, 118.0f, gw, height - 8.0f - r), damage);
        if (!killed) {
            const float qx = q.positionX;
            const float qy = q.positionY;
            const float px = p.positionX;
            const float py = p.positionY;
            // Catches a step that crosses the left edge below the corner height, multiplied out to
            // avoid a division. From (90,170) to (110,148) with the edge at 100 and the corner at
            // 160, -220 < -200 holds: the path crosses at 159.
            killed = qx < gx && gx < px && (py - qy) * (gx - qx) < (top - 8.0f - qy) * (px - qx);
            damage = Point2D(gx, crossingHeight(qx, qy, px, py, gx));
        }
    }

    if (landed) {
        // The feet rest 4 below the top, so the next step still finds them under it and lands
        // again.
        p.positionY = top - 4.0f;
        PlayerLogic::setPlayerWalk(p);
    } else if (killed) {
        reportSurfaceKill(q, p, gx, damage);
    }
    return killed;
}

// Shared by surfaces that can be landed on, bumped from below or run into. W and H are the size,
// and M is the margin that softens the edges. The examples below use a bar at height 100 with H 20
// and M 2.
template <typename T>
bool CollisionLogic::checkPlayerCollision(const T& object, PlayerData& p, const PlayerData& q,
                                          float W, float H, float M, Point2D& damage) {
    const float ox = object.position.x;
    const float oy = object.position.y;
    const float top = oy + H;
    const float qx = q.positionX;
    const float qy = q.positionY;
    const float px = p.positionX;
    const float py = p.positionY;
    float innerHeight = H - 2.0f * M;

    bool landed = false;
    if (p.velocityY <= 0.0f) {
        if (px + p.bodyFront > ox && px < ox + W) {
            // The feet must start no lower than 2M under the top and end at or below it. For the
            // bar that is 116 and 120, so a runner standing at 118 keeps landing, while one coming
            // from lower down does not.
            landed = qy >= top - 2.0f * M && py <= top;
        } else {
            // Here the step has gone past the whole width. It lands if its path passed over the
            // left top corner; otherwise the swept kill test below reaches up to the full top, 120
            // instead of 118.
            innerHeight = H - M;
            landed =
                qx < ox && ox < px && py <= top && (py - qy) * (ox - qx) > (top - qy) * (px - qx);
        }
    }

    bool bumped = false;
    if (!landed && p.velocityY > 0.0f) {
        const float qh = qy + q.bodyHeight;
        const float ph = py + p.bodyHeight;
        if (qx > ox && px < ox + W) {
            bumped = qh <= oy && ph >= oy;
        } else {
            // A step that enters across the left edge bumps if the head crosses that edge less
            // than M above the underside and ends higher than that.
            bumped = qx < ox && ox < px && oy + M < ph &&
                     (ph - qh) * (ox - qx) < (oy + M - qh) * (px - qx);
        }
    }

    bool killed = false;
    if (!landed && !bumped) {
        // Feet at or above half height test the feet circle against the upper corner (116 for the
        // bar); otherwise the head circle is tested against the lower one (102).
        const bool upper = py >= oy + H / 2.0f;
        const float r = bodyRadius(p);
        const Point2D circle =
            upper ? Point2D(px, py + r) : Point2D(px - p.bodyBack + r, py + p.bodyHeight - r);
        const Point2D corner = upper ? Point2D(ox, oy + H - 2.0f * M) : Point2D(ox, oy + M);
        killed = cornerHit(circle, corner, r, damage) ||
                 (qx < ox && faceHit(lowerBox(p), Rect2D(ox, oy + M, W, H - 3.0f * M), damage));
        if (!killed) {
            // The swept test follows a single point of the body, 10% up from the feet or 90% up
            // near the head, to match the corner chosen above.
            const float f = upper ? 0.1f : 0.9f;
            const float qs = qy + q.bodyHeight * f;
            const float ps = py + p.bodyHeight * f;
            const float low = oy + M;
            const float high = oy + M + innerHeight;
            const float lhs = (ps - qs) * (ox - qx);
            // The point must cross the left edge between low and high and also end between them.
            // qx < ox < px makes px - qx positive, so multiplying by it keeps the inequalities'
            // direction.
            killed = qx < ox && ox < px && low < ps && ps < high && lhs < (high - qs) * (px - qx) &&
                     lhs > (low - qs) * (px - qx);
            damage = Point2D(ox, crossingHeight(qx, qs, px, ps, ox));
        }
    }

    if (landed) {
        p.positionY = top - M;
        PlayerLogic::setPlayerWalk(p);
    } else if (bumped) {
        // The head is put exactly at the underside and the rise turned into an equal fall, so the
        // runner leaves the surface instead of entering it.
        p.positionY = oy - p.bodyHeight;
        p.velocityY = -p.velocityY;
        p.isBumped = true;
    } else if (killed) {
        reportSurfaceKill(q, p, ox, damage);
    }
    return killed;
}

bool CollisionLogic::checkPlayerCollision(const BarData& o, PlayerData& p, const PlayerData& q,
                                          Point2D& damage) {
    return checkPlayerCollision(o, p, q, o.size.width, o.size.height, 2.0f, damage);
}

bool CollisionLogic::checkPlayerCollision(const ScaffoldData& o, PlayerData& p, const PlayerData& q,
                                          Point2D& damage) {
    return checkPlayerCollision(o, p, q, o.size.width, o.size.height, 4.0f, damage);
}

bool CollisionLogic::checkPlayerCollision(const BlockData& o, PlayerData& p, const PlayerData& q,
                                          Point2D& damage) {
    // Blocks are 20 units square: 3 columns and 2 rows make a surface of 60 x 40.
    return checkPlayerCollision(o, p, q, static_cast<float>(20 * o.columns),
                                static_cast<float>(20 * o.rows), 2.0f, damage);
}

// The template's body is in this source file, so code elsewhere can link only to the types
// instantiated here.
template bool CollisionLogic::checkPlayerCollision<BarData>(const BarData&, PlayerData&,
                                                            const PlayerData&, float, float, float,
                                                            Point2D&);
template bool CollisionLogic::checkPlayerCollision<ScaffoldData>(const ScaffoldData&, PlayerData&,
                                                                 const PlayerData&, float, float,
                                                                 float, Point2D&);
template bool CollisionLogic::checkPlayerCollision<BlockData>(const BlockData&, PlayerData&,
                                                              const PlayerData&, float, float,
                                                              float, Point2D&);
