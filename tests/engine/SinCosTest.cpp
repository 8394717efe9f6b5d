// The engine's own sine and cosine (every turned node's transform): the nearest float to the true
// values, at the angles nodes turn by and beyond.
#include "engine/base/SinCos.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Whether f is the float nearest the true value t (within half a unit in its last place; the
// tolerance covers values exactly halfway, which no such angle gives).
bool nearest(float f, long double t) {
    const long double gap = std::abs(static_cast<long double>(std::nextafter(f, 2.0f)) - f);
    return std::abs(static_cast<long double>(f) - t) <= gap * 0.5000001L;
}

TEST(SinCos, GivesTheNearestFloatOverTenTurnsEitherWay) {
    int wrong = 0;
    for (int i = -3600 * 16; i <= 3600 * 16; ++i) {
        // As a node turns: degrees to radians in float, as its transform does.
        const float radians = (static_cast<float>(i) / 16) * (std::numbers::pi_v<float> / 180.0f);
        float s = 0, c = 0;
        kit::sinCos(radians, s, c);
        const long double x = radians;
        if (!nearest(s, std::sin(x)) || !nearest(c, std::cos(x))) {
            if (++wrong <= 5) ADD_FAILURE() << "at " << i / 16.0 << " degrees: " << s << ", " << c;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(SinCos, MatchesTheLibraryAtTheEdgesOfItsRange) {
    struct Case {
        std::string name;
        float radians;
    };
    const std::vector<Case> cases = {
        {"zero", 0.0f},
        {"minus zero", -0.0f},
        {"a tiny angle", 1e-30f},
        {"a half turn", std::numbers::pi_v<float>},
        {"just below the reduction's limit", 99999.0f},
        {"past it (left to the library)", 123456.0f},
        {"far past it", -3.0e9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float s = 0, co = 0;
        kit::sinCos(c.radians, s, co);
        EXPECT_NEAR(s, std::sin(c.radians), 2e-7f);
        EXPECT_NEAR(co, std::cos(c.radians), 2e-7f);
        EXPECT_EQ(std::signbit(s), std::signbit(std::sin(c.radians))) << "the sign of a zero sine";
    }
    float s = 0, c = 0;
    kit::sinCos(std::nanf(""), s, c);
    EXPECT_TRUE(std::isnan(s) && std::isnan(c));
    kit::sinCos(INFINITY, s, c);
    EXPECT_TRUE(std::isnan(s) && std::isnan(c));
}

} // namespace
