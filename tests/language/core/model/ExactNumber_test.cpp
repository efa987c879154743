/*
 * Checks that integers and reals are ordered by their exact values, without first converting one
 * kind to the other. A single table holds pairs picked so that the usual C++ conversions would
 * give a wrong answer, and each pair is compared once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "model/ExactNumber.h"

namespace {

// The order is -1, 0 or 1 as a lies below, at or above b, and empty when the two cannot be ordered
// because one is NaN.
struct CompareCase {
    ExactNumber a;
    ExactNumber b;
    std::optional<int> order;
    const char* what;
};

TEST(ExactNumber, ComparesIntegersAndRealsByTheirExactValues)
{
    constexpr uint64_t maxUnsigned = std::numeric_limits<uint64_t>::max();
    constexpr int64_t minSigned = std::numeric_limits<int64_t>::min();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Converted to unsigned, -1 would equal the largest uint64. Converted to double, that largest
    // value would round up to 2^64 and seem equal to it. -1e19 lies below the int64 range, so
    // casting it to an integer would be undefined. The pairs around 2.5 and -2.5 show that the
    // fraction counts on either side of zero.
    const CompareCase cases[] = {
        {ExactNumber::Signed(5), ExactNumber::Unsigned(5), 0, "5 = 5u"},
        {ExactNumber::Signed(-1), ExactNumber::Unsigned(0), -1, "-1 < 0u"},
        {ExactNumber::Unsigned(maxUnsigned), ExactNumber::Signed(-1), 1, "max u > -1"},
        {ExactNumber::Unsigned(maxUnsigned), ExactNumber::Unsigned(maxUnsigned - 1), 1, "max u > max u - 1"},
        // 2^64 as a double lies above every 64-bit integer.
        {ExactNumber::Unsigned(maxUnsigned), ExactNumber::Real(18446744073709551616.0), -1, "max u < 2^64"},
        // 2^53 + 1 is no double; compared as doubles the two would be equal.
        {ExactNumber::Unsigned(9007199254740993u), ExactNumber::Real(9007199254740992.0), 1, "2^53+1 > 2^53"},
        {ExactNumber::Signed(minSigned), ExactNumber::Real(-9223372036854775808.0), 0, "min = -2^63"},
        {ExactNumber::Signed(minSigned), ExactNumber::Real(-1e19), 1, "min > -1e19"},
        {ExactNumber::Signed(2), ExactNumber::Real(2.5), -1, "2 < 2.5"},
        {ExactNumber::Real(2.5), ExactNumber::Signed(2), 1, "2.5 > 2"},
        {ExactNumber::Signed(-2), ExactNumber::Real(-2.5), 1, "-2 > -2.5"},
        {ExactNumber::Signed(-3), ExactNumber::Real(-2.5), -1, "-3 < -2.5"},
        {ExactNumber::Real(0.1), ExactNumber::Real(0.1), 0, "0.1 = 0.1"},
        {ExactNumber::Real(infinity), ExactNumber::Unsigned(maxUnsigned), 1, "inf > max u"},
        {ExactNumber::Real(-infinity), ExactNumber::Signed(minSigned), -1, "-inf < min"},
        {ExactNumber::Real(nan), ExactNumber::Signed(0), std::nullopt, "NaN"},
        {ExactNumber::Unsigned(0), ExactNumber::Real(nan), std::nullopt, "NaN"},
        {ExactNumber::Real(nan), ExactNumber::Real(1.0), std::nullopt, "NaN"},
    };
    // The optionals are compared whole, so an empty result is not mistaken for 0, which means
    // equal.
    for (const CompareCase& c : cases)
        EXPECT_EQ(ExactNumber::Compare(c.a, c.b), c.order) << c.what;
}

}  // namespace
