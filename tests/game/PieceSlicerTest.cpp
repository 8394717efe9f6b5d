// The geometry of one knife cut: the two sides of a convex polygon always add up to it, a cut from
// corner to corner gives two real pieces, and a swipe that only grazes leaves a side that is no
// piece (so nothing collapsed is ever handed to the physics library).
#include "scenes/stations/PieceSlicer.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

const std::vector<kit::Vec2> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};

struct Cut {
    const char* name;
    kit::Vec2 start, end; // the swipe
    bool lowerIsPiece;    // side(n, c)
    bool upperIsPiece;    // side(-n, -c)
    float lowerArea;      // when it is a piece
};

} // namespace

TEST(PieceSlicer, BothSidesOfACutAddUpToThePolygonAndGrazesMakeNoPiece) {
    const Cut cuts[] = {
        {"across the middle", {-50, 50}, {150, 50}, true, true, 5000},
        {"slanting", {-50, 20}, {150, 80}, true, true, 5000},
        {"corner to corner", {-10, -10}, {110, 110}, true, true, 5000},
        {"through one corner", {0, 0}, {100, 50}, true, true, 2500},
        {"beside it", {-50, 30}, {-40, 130}, true, false, 10000},
        {"grazing a corner", {50, 150}, {150, 50}, true, false, 10000},
        {"along an edge", {-50, 100}, {150, 100}, true, false, 10000},
        {"a hair's breadth inside", {-50, 99.999f}, {150, 99.999f}, true, false, 10000},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.name);
        const PieceSlicer::Line line = PieceSlicer::lineOf(cut.start, cut.end);
        const std::vector<kit::Vec2> lower = PieceSlicer::side(square, line.n, line.c);
        const std::vector<kit::Vec2> upper = PieceSlicer::side(square, -line.n, -line.c);
        EXPECT_EQ(PieceSlicer::isPiece(lower), cut.lowerIsPiece);
        EXPECT_EQ(PieceSlicer::isPiece(upper), cut.upperIsPiece);
        if (cut.lowerIsPiece) {
            EXPECT_NEAR(PieceSlicer::area(lower), cut.lowerArea, 0.5f);
        }
        EXPECT_NEAR(PieceSlicer::area(lower) + PieceSlicer::area(upper), 10000, 0.5f);
        EXPECT_LE(lower.size(), square.size() + 1);
        EXPECT_LE(upper.size(), square.size() + 1);
    }
}

TEST(PieceSlicer, TheLowerSideIsTheOneBehindTheSwipeTurnedAnticlockwise) {
    // Swiping to the right, the normal points up: the lower side is the part below the line.
    const PieceSlicer::Line line = PieceSlicer::lineOf({-50, 30}, {150, 30});
    EXPECT_NEAR(line.n.x, 0, 1e-6f);
    EXPECT_NEAR(line.n.y, 1, 1e-6f);
    for (kit::Vec2 p : PieceSlicer::side(square, line.n, line.c))
        EXPECT_LE(p.y, 30.0001f);
}

TEST(PieceSlicer, NoPieceFromTooFewPointsOrPointsThatAreNotNumbers) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::vector<kit::Vec2>> sides = {
        {},
        {{0, 0}, {100, 0}},
        {{0, 0}, {50, 0}, {100, 0}}, // three points on a line
        {{0, 0}, {100, 0}, {nan, 100}},
    };
    for (const auto& side : sides)
        EXPECT_FALSE(PieceSlicer::isPiece(side)) << side.size() << " points";
}
