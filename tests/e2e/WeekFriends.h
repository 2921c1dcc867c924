#pragma once

// A second player on the same server in the week: a friend request accepted, a gift, a visit to
// the friend's aquarium, both on the rankings.

#include "tests/e2e/WeekBomb.h"

namespace road_test {

class WeekFriendsFixture : public WeekBombFixture {
protected:
};

}  // namespace road_test
