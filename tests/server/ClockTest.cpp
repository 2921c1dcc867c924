#include <gtest/gtest.h>

#include "server/Clock.h"

namespace servertest {
namespace {

TEST(ServerTime, TimestampsKeepTheirDigitPositions) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "1970-01-01 00:00:00.000"},
        {1716197400250, "2024-05-20 09:30:00.250"},
        {-1, "1969-12-31 23:59:59.999"},
        {253402300799999, "9999-12-31 23:59:59.999"},
        {-62167219200000, "0000-01-01 00:00:00.000"},
        // Past four-digit years the fields widen rather than wrap.
        {253402300800000, "10000-01-01 00:00:00.000"},
        {-62167219200001, "-001-12-31 23:59:59.999"},
    };
    for (const auto& [ms, text] : cases) {
        EXPECT_EQ(server::formatTimestamp(ms), text) << ms;
        int64_t back = 0;
        if (ms >= 0 && ms <= 253402300799999) {
            ASSERT_TRUE(server::parseTimestamp(text, back)) << text;
            EXPECT_EQ(back, ms) << text;
        }
    }
}

}  // namespace
}  // namespace servertest
