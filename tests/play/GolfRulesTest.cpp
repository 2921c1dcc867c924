#include <gtest/gtest.h>

#include <map>
#include <string>

#include "play/golf/GolfRules.h"

namespace {

using namespace Golf;

// A target at rest stands where its pixels say, half size at the far edge and full size at y 250;
// as the ball flies the field slides down by three quarters of the metres and grows.
TEST(GolfRules, ThePerspectivePlacesTheFieldAtRestAndAsTheBallFlies) {
    struct Case {
        int x, y;
        float px, py, scale;
    } rest[] = {
        {400, 400, 400, 400, 0.5f},
        {600, 250, 600, 250, 1.0f},
        {200, 325, 250, 325, 0.75f},  // s = 75: 200 px left of the middle shows 150 left
        {700, 340, 610, 340, 0.70f},  // s = 70
    };
    for (const Case& c : rest) {
        SCOPED_TRACE(c.x * 1000 + c.y);
        const Placement p = InitTargetPosition(c.x, c.y);
        EXPECT_FLOAT_EQ(p.x, c.px);
        EXPECT_FLOAT_EQ(p.y, c.py);
        EXPECT_FLOAT_EQ(p.scale, c.scale);
        // Before the shot the camera agrees with the rest position.
        const Placement still = CameraPlace(static_cast<float>(c.x), static_cast<float>(c.y), 400, 0);
        EXPECT_FLOAT_EQ(still.y, c.py);
        EXPECT_NEAR(still.scale, c.scale, 1e-5);
    }
    // The ball 100 m out: the far edge comes down to y 325 and grows to 0.75.
    const Placement far = CameraPlace(600, 400, 400, 100);
    EXPECT_FLOAT_EQ(far.y, 325);
    EXPECT_FLOAT_EQ(far.scale, 0.75f);
    EXPECT_FLOAT_EQ(far.x, 550);
    const Placement island = IslandPlace(300, 400, 100);
    EXPECT_FLOAT_EQ(island.y, 325);
    EXPECT_FLOAT_EQ(island.x, 325);  // (300 - 400) x 0.75 + 400
    EXPECT_FLOAT_EQ(IslandPlace(400, 400, 0).scale, 0.5f);

    EXPECT_EQ(MeterToPixel(10, 200).y, 250);
    EXPECT_EQ(MeterToPixel(10, 0).y, 400);
    EXPECT_EQ(PixelToMeter(5, 255).y, 127);
    // A target's metres: its base lifted by its hit area's height, less half its height.
    EXPECT_EQ(ObjectMetres(400.7f, 300, 130, 20).y, (20 + 300 - 65) * 200 / 400);
    EXPECT_EQ(ObjectMetres(400.7f, 300, 130, 20).x, 400);
}

TEST(GolfRules, TheBallClimbsToHalfItsDistanceThenComesDown) {
    struct Case {
        float y, distance, metres, height;
    } cases[] = {
        {100, 200, 0, 0},       {175, 200, 100, 100},  // the apex
        {212.5f, 200, 150, 50}, {250, 200, 200, 0},    // landed
        {175, 150, 100, 50},
    };
    for (const Case& c : cases) {
        const BallPlace b = BallPos(400, c.y, c.distance);
        EXPECT_FLOAT_EQ(b.metres, c.metres) << c.y;
        EXPECT_FLOAT_EQ(b.height, c.height) << c.y;
    }
    EXPECT_FLOAT_EQ(ApexY(200), 175);
    EXPECT_FLOAT_EQ(LandingY(200), 250);
    EXPECT_FLOAT_EQ(ApexScale(200), 1.5f);
    EXPECT_FLOAT_EQ(ShadowApexScale(200), 0.5f);
    EXPECT_FLOAT_EQ(LandingY(300), 325);
}

// The marker at x 459 is power 300, 187 metres; the third press is judged by the zone's half
// widths, wider with the zone item.
TEST(GolfRules, TheGaugeGivesPowerDistanceAndTheJudgementOfTheThirdPress) {
    EXPECT_EQ(PowerAt(459), 300);
    EXPECT_EQ(AimedDistance(PowerAt(459)), 187);
    EXPECT_EQ(BarPercent(300), 62);
    EXPECT_EQ(AimedDistance(PowerAt(kGaugeStartX)), 90);
    EXPECT_EQ(AimedDistance(PowerAt(kGaugeEndX)), 300);

    struct Case {
        float markerX;
        int perfectWidth;
        Judgement judged;
        int deviation;
    } cases[] = {
        {231, kPerfectWidth, Judgement::Perfect, 20},
        {216, kPerfectWidth, Judgement::Perfect, 20},  // p 57: 72 - 15
        {215, kPerfectWidth, Judgement::Great, 20},
        {210, kPerfectWidth, Judgement::Great, 20},  // p 51
        {194, kPerfectWidth, Judgement::Great, 20},  // p 35: 72 - 37, the last great
        {193, kPerfectWidth, Judgement::Bad, 50},
        {268, kPerfectWidth, Judgement::Great, 20},  // p 109
        {269, kPerfectWidth, Judgement::Bad, 50},
        {180, kPerfectWidth, Judgement::Bad, 50},          // p 21
        {201, kPerfectWidthWide, Judgement::Perfect, 20},  // p 42 with the zone item
        {261, kPerfectWidthWide, Judgement::Perfect, 20},  // p 102
        {262, kPerfectWidthWide, Judgement::Great, 20},
        {200, kPerfectWidthWide, Judgement::Great, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markerX);
        const int p = PowerAt(c.markerX);
        EXPECT_EQ(Judge(p, c.perfectWidth, kGreatWidth), c.judged);
        EXPECT_EQ(DeviationMax(p), c.deviation);
    }
    // The accuracy press counts only left of where the power sweep began.
    EXPECT_TRUE(AccuracyPressCounts(PowerAt(302)));
    EXPECT_FALSE(AccuracyPressCounts(PowerAt(303)));

    struct Sweep {
        int course;
        float seconds;
    } sweeps[] = {{0, 1.6f}, {1, 1.2f}, {2, 1.1f}, {3, 1.0f}, {7, 1.0f}};
    for (const Sweep& s : sweeps) EXPECT_FLOAT_EQ(SweepSeconds(s.course), s.seconds) << s.course;
}

// Speed 10 on a 200 metre shot pulls 50; two or three taps leave a fifth, four or five half, six
// nothing; the direction says where the pull goes.
TEST(GolfRules, TheWindPullsByDistanceAndSpeedAndTapsCalmIt) {
    struct Case {
        int taps;
        int strength;
    } taps[] = {{0, 50}, {1, 50}, {2, 10}, {3, 10}, {4, 25}, {5, 25}, {6, 0}, {9, 0}};
    for (const Case& c : taps) EXPECT_EQ(WindStrength(200, 10, c.taps, false), c.strength) << c.taps;
    EXPECT_EQ(WindStrength(200, 10, 0, true), 0);
    EXPECT_EQ(WindStrength(150, 3, 0, false), 11);  // 150 x 5 / 200 x 3 = 11.25
    EXPECT_EQ(WindStrength(200, 0, 0, false), 0);

    struct Dir {
        int direction;
        int x;
        int distance;
    } dirs[] = {{0, 0, 50},  {1, 50, 50},   {2, 50, 0},  {3, 50, -50},
                {4, 0, -50}, {5, -50, -50}, {6, -50, 0}, {7, -50, 50}};
    for (const Dir& d : dirs) {
        const WindShift shift = WindTable(d.direction, 50);
        EXPECT_EQ(shift.x, d.x) << d.direction;
        EXPECT_EQ(shift.distance, d.distance) << d.direction;
    }
    EXPECT_FLOAT_EQ(FlagRotation(0, 5), 90);
    EXPECT_FLOAT_EQ(FlagRotation(6, 5), 360);
    EXPECT_FLOAT_EQ(FlagRotation(7, 5), 45);
    EXPECT_FLOAT_EQ(FlagRotation(3, 0), 90);
}

// The target is checked once, as the ball passes its metres: by then the ball must be no higher
// than the hit area's top and across from it.
TEST(GolfRules, TheBallHitsATargetOnlyWithinItsBoxAtTheTargetsDistance) {
    // A target 100 wide and 110 tall, its hit area 20 up: -35 .. 75 high, 350 .. 450 across.
    const Box target = TargetBox(400, 0, 20, 100, 110);
    EXPECT_EQ(target.left, 350);
    EXPECT_EQ(target.right, 450);
    EXPECT_EQ(target.bottom, -35);
    EXPECT_EQ(target.top, 75);
    struct Case {
        float x, height;
        bool hit;
    } cases[] = {
        {400, 86, true},                    // the ball's bottom touches the top
        {400, 87, false},                   // too high
        {400, -46, true},                   // its top touches the bottom
        {400, -47, false}, {461, 0, true},  // its left touches the right
        {462, 0, false},   {339, 0, true}, {338, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Overlap(target, BallBox(c.x, c.height)), c.hit) << c.x << " " << c.height;
    // An offset hit area and a fractional width.
    const Box offset = TargetBox(400.9f, 15, 0, 89, 40);
    EXPECT_EQ(offset.left, 371);
    EXPECT_EQ(offset.right, 460);
    EXPECT_TRUE(RectCrash(0, 0, 10, 10, 10, 10, 20, 20));
    EXPECT_FALSE(RectCrash(0, 0, 10, 10, 11, 0, 20, 10));

    // A coin is a third of its width across and 10 metres deep from its metres.
    const Box coin = CoinBox(300, 120, 130);
    EXPECT_EQ(coin.left, 278);
    EXPECT_EQ(coin.right, 321);
    EXPECT_EQ(coin.bottom, 120);
    EXPECT_EQ(coin.top, 130);
    EXPECT_TRUE(Overlap(coin, BallBox(300, 135)));
    EXPECT_FALSE(Overlap(coin, BallBox(300, 142)));
    // A seagull is its width across and 5 deep below its metres.
    const Box bird = BirdBox(500, 150, 75);
    EXPECT_EQ(bird.left, 462);
    EXPECT_EQ(bird.right, 537);
    EXPECT_EQ(bird.bottom, 145);
    EXPECT_EQ(bird.top, 150);
    EXPECT_EQ(CoinGold(0), 50);
    EXPECT_EQ(CoinGold(4), 250);
}

TEST(GolfRules, TheTargetDistanceReadsAsTheGameWritesAFloat) {
    EXPECT_EQ(TargetDistanceText(127), "130m");
    EXPECT_EQ(TargetDistanceText(197), "197m");
    EXPECT_EQ(TargetDistanceText(0), "10m");
    EXPECT_EQ(TargetDistanceText(12.5f), "21.5m");
}

TEST(GolfRules, AMovingTargetTurnsAtEitherEnd) {
    struct Case {
        float x;
        int direction;
        float home, move;
        float nextX;
        int nextDirection;
    } cases[] = {
        {300, 0, 280, 520, 301, 0}, {519, 0, 280, 520, 520, 1},  // reached the larger end
        {281, 1, 280, 520, 280, 0},                              // the smaller one
        {350, 1, 400, 300, 349, 1},                              // ends the other way round
        {301, 1, 400, 300, 300, 0}, {399, 0, 400, 300, 400, 1},
    };
    for (const Case& c : cases) {
        const Step s = StepTarget(c.x, c.direction, c.home, c.move);
        EXPECT_FLOAT_EQ(s.x, c.nextX) << c.x;
        EXPECT_EQ(s.direction, c.nextDirection) << c.x;
    }
}

TEST(GolfRules, BallsContinuesAndCostsFollowThePlayTypeAndTheCourse) {
    struct Case {
        int hp, type, balls;
    } balls[] = {{3, kBasic, 5}, {3, kPro, 4}, {3, kHardcore, 3}, {1, kHardcore, 1}};
    for (const Case& c : balls) EXPECT_EQ(BallsFor(c.hp, c.type), c.balls) << c.type;

    struct Course {
        int course, cost, proContinues, proTries;
    } courses[] = {{0, 1, 2, 3}, {1, 2, 5, 6}, {2, 3, 8, 9}, {3, 5, 14, 15}, {4, 0, 0, 0}, {-1, 0, 0, 0}};
    for (const Course& c : courses) {
        SCOPED_TRACE(c.course);
        EXPECT_EQ(CourseCost(c.course), c.cost);
        EXPECT_EQ(ContinueCost(c.course), c.cost);
        EXPECT_EQ(ContinuesFor(c.course, kPro), c.proContinues);
        EXPECT_EQ(ProTries(c.course), c.proTries);
        EXPECT_EQ(ContinuesFor(c.course, kBasic), -1);
        EXPECT_EQ(ContinuesFor(c.course, kHardcore), 0);
    }
}

// The third course plays clear, overcast, rain, storm and snow; the snow draws no grey of its own.
TEST(GolfRules, EachHoleHasTheWeatherOfItsCourse) {
    const int expected[4][5] = {{0, 0, 0, 0, 1}, {0, 0, 1, 1, 2}, {0, 1, 2, 3, 4}, {0, 2, 3, 4, 4}};
    for (int course = 0; course < kCourses; ++course)
        for (int hole = 0; hole < kHoles; ++hole)
            EXPECT_EQ(WeatherOf(course, hole, 9), expected[course][hole]) << course << " " << hole;
    EXPECT_EQ(WeatherOf(6, 2, 3), 3);

    struct Look {
        int kind;
        const char* sea1;
        bool tint;
        int rain;
        bool snow, thunder;
    } looks[] = {
        {0, "GamePlay/Golf/BG_sea1.png", false, 0, false, false},
        {1, "GamePlay/Golf/BG2_sea1.png", true, 0, false, false},
        {2, "GamePlay/Golf/BG2_sea1.png", true, 1, false, false},
        {3, "GamePlay/Golf/BG2_sea1.png", true, 2, false, true},
        {4, "GamePlay/Golf/BG3_sea1.png", false, 0, true, false},
    };
    for (const Look& l : looks) {
        const WeatherLook* look = WeatherLookOf(l.kind);
        ASSERT_NE(look, nullptr);
        EXPECT_STREQ(look->sea1, l.sea1);
        EXPECT_EQ(look->tint, l.tint);
        EXPECT_EQ(look->rain, l.rain);
        EXPECT_EQ(look->snow, l.snow);
        EXPECT_EQ(look->thunder, l.thunder);
    }
    EXPECT_STREQ(WeatherLookOf(0)->land2, "GamePlay/Golf/BG_land2.PNG");
    EXPECT_EQ(WeatherLookOf(5), nullptr);
    EXPECT_EQ(WeatherLookOf(-1), nullptr);

    EXPECT_TRUE(GuideShown(0, 4));
    EXPECT_TRUE(GuideShown(1, 2));
    EXPECT_FALSE(GuideShown(2, 3));
    EXPECT_FALSE(GuideShown(3, 0));
}

// A hole's reward row by its key; a key left out by the server, or a row with nothing in it, gives
// no reward.
TEST(GolfRules, AHolesRewardComesFromItsKeyAndABrokenRowGivesNone) {
    std::map<int, tagGolfReward> rewards = {
        {203, {203, 1001, 1200}}, {105, {105, 1002, 20}}, {104, {104, -9999, -9999}},
        {304, {304, 1001, 0}},    {305, {305, 0, 15}},
    };
    EXPECT_EQ(RewardKey(1, 2), 203);
    EXPECT_EQ(RewardKey(3, 4), 405);
    const auto row = RewardRow(rewards, 1, 2);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->itemid, 1001);
    EXPECT_EQ(row->count, 1200);
    EXPECT_FALSE(RewardRow(rewards, 0, 3).has_value());  // -9999
    EXPECT_FALSE(RewardRow(rewards, 2, 3).has_value());  // count 0
    EXPECT_FALSE(RewardRow(rewards, 2, 4).has_value());  // item 0
    EXPECT_FALSE(RewardRow(rewards, 3, 0).has_value());  // no row
    EXPECT_EQ(LastHoleRewardCount(rewards, 0), 20);
    EXPECT_EQ(LastHoleRewardCount(rewards, 2), 0);
    EXPECT_EQ(LastHoleRewardCount(rewards, 3), 0);

    struct Mult {
        int type, times;
    } mults[] = {{kBasic, 1}, {kPro, 2}, {kHardcore, 3}, {3, 0}};
    for (const Mult& m : mults) EXPECT_EQ(RewardMultiplier(m.type), m.times) << m.type;
}

// Clearing the course that was the last one open opens the next; a cleared course's next play type
// opens when it was cleared on the highest type open.
TEST(GolfRules, AClearedCourseOpensTheNextCourseAndItsNextPlayType) {
    struct Case {
        int courseOpen;
        int typeOpen;  // of the course cleared
        int course, type;
        int courseOpenAfter, typeOpenAfter;
    } cases[] = {
        {0, 0, 0, kBasic, 1, 1},    {1, 1, 0, kBasic, 1, 1},  // again: nothing more
        {1, 0, 1, kHardcore, 2, 0},                           // hardcore opens no type
        {2, 1, 1, kPro, 2, 2},      {2, 2, 1, kPro, 2, 2},
        {3, 1, 3, kBasic, 4, 1},    {3, 0, 2, kPro, 3, 0},  // pro before basic was cleared there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.course * 10 + c.type);
        int courseOpen = c.courseOpen;
        int typeOpen[kCourses] = {7, 7, 7, 7};
        typeOpen[c.course] = c.typeOpen;
        OpenAfterCourse(courseOpen, typeOpen, c.course, c.type);
        EXPECT_EQ(courseOpen, c.courseOpenAfter);
        EXPECT_EQ(typeOpen[c.course], c.typeOpenAfter);
        for (int k = 0; k < kCourses; ++k) {
            if (k != c.course) {
                EXPECT_EQ(typeOpen[k], 7);
            }
        }
    }
    EXPECT_TRUE(CourseOpen(0, 0));
    EXPECT_FALSE(CourseOpen(1, 0));
    EXPECT_TRUE(CourseOpen(2, 2));
    EXPECT_FALSE(CourseOpen(3, 2));
    EXPECT_TRUE(TypeOpen(kPro, 1));
    EXPECT_FALSE(TypeOpen(kHardcore, 1));
}

TEST(GolfRules, TheStartPopupsRowsTakeThePlayTypesTheyHaveOpen) {
    // The last run was hardcore; only the first course has it open.
    const int typeOpen[kCourses] = {2, 0, 0, 0};
    int rows[kCourses] = {9, 9, 9, 9};
    InitialRowTypes(rows, typeOpen, kHardcore);
    EXPECT_EQ(rows[0], 2);
    for (int k = 1; k < kCourses; ++k) EXPECT_EQ(rows[k], 0);
    // Pro pressed with pro open on the first course only: the others keep theirs.
    const int proOpen[kCourses] = {1, 0, 2, 0};
    int chosen[kCourses] = {0, 0, 2, 0};
    ChooseRowType(chosen, proOpen, kPro);
    EXPECT_EQ(chosen[0], 1);
    EXPECT_EQ(chosen[1], 0);
    EXPECT_EQ(chosen[2], 1);
    EXPECT_EQ(chosen[3], 0);
}

TEST(GolfRules, ATargetOrCourseThatCannotBePlayedIsRecognised) {
    tagGolfInitTarget good;
    good.HP = 2;
    EXPECT_EQ(TargetProblem(good), nullptr);
    struct Case {
        int hp, moveState, moveSpeed, shield, up, down;
        bool playable;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, false}, {-1, 0, 0, 0, 0, 0, false}, {1, 1, 0, 0, 0, 0, false},
        {1, 1, 1, 0, 0, 0, true},  {1, 0, 0, 1, 0, 3, false},  {1, 0, 0, 1, 3, 0, false},
        {1, 0, 0, 1, 1, 1, true},  {1, 0, 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        tagGolfInitTarget t;
        t.HP = c.hp;
        t.MoveState = c.moveState;
        t.MoveSpeed = c.moveSpeed;
        t.DefenceCheck = c.shield;
        t.ExeTime = c.up;
        t.UnExeTime = c.down;
        EXPECT_EQ(TargetProblem(t) == nullptr, c.playable) << c.hp << c.moveState << c.moveSpeed << c.shield;
    }
    std::map<int, tagGolfLevel> holes;
    for (int h = 1; h <= kHoles; ++h) holes[h].Targets[1] = good;
    EXPECT_TRUE(CoursePlayable(holes));
    holes[3].Targets.clear();
    EXPECT_FALSE(CoursePlayable(holes));
    holes.erase(3);
    EXPECT_FALSE(CoursePlayable(holes));
}

}  // namespace
