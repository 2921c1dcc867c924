#pragma once

// Bomb in the week: a run from the lobby's Bomb button through its stages to its result.

#include "tests/e2e/WeekGolf.h"

namespace road_test {

class WeekBombFixture : public WeekGolfFixture {
protected:
};

}  // namespace road_test
