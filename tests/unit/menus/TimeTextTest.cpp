#include <gtest/gtest.h>

#include "game/menus/TimeText.h"

namespace game {
namespace {

struct TimeCase {
    float time;
    bool plus;
    const char* text;
};

TEST(TimeText, FormatsMinutesSecondsAndMillisecondsWithTiesToEven) {
    const TimeCase cases[] = {
        {0.0125f, false, "0:00.012"},  // a tie goes down to the even 12
        {0.0135f, false, "0:00.014"},  // a tie goes up to the even 14
        {65.4321f, false, "1:05.432"},
        {59.9996f, false, "1:00.000"},  // 1000 ms carry into the seconds and the minutes
        {0.9996f, true, "+0:01.000"},
        {-2.25f, false, "-0:02.250"},
        {-2.25f, true, "-0:02.250"},  // a negative time never gets the plus sign
        {3.5f, true, "+0:03.500"},
        {0.0f, true, "+0:00.000"},
        {125.0f, false, "2:05.000"},
        {3725.0f, false, "62:05.000"},  // minutes are not wrapped into hours
    };
    for (const TimeCase& c : cases)
        EXPECT_EQ(TimeStringFromTime(c.time, c.plus), c.text) << c.time << " plus " << c.plus;
}

}  // namespace
}  // namespace game
