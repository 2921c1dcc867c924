/*
 * Computes golf geometry, shot results and course progress from arguments and constant tables,
 * with no changing state of its own, so calls depend on each other only through the values passed.
 * On the gauge, a marker x becomes a power, which then gives a bar percentage, a distance or a
 * judgement. On the field, metres and pixels are converted into placements for drawing and into
 * whole-number boxes that Overlap compares. Progress is kept by the caller: OpenAfterCourse and
 * the two row type functions change the arrays and values handed to them by reference.
 */
#include "play/golf/GolfRules.h"

#include <algorithm>
#include <sstream>

namespace Golf {

namespace {

bool CourseInRange(int course) {
    return course >= 0 && course < kCourses;
}

constexpr int kCosts[kCourses] = {1, 2, 3, 5};
constexpr int kProContinues[kCourses] = {2, 5, 8, 14};
// Each entry is the course's kProContinues plus the first try: 2 + 1 = 3, 14 + 1 = 15. Change both
// tables together.
constexpr int kProTries[kCourses] = {3, 6, 9, 15};
// One row per course, one column per hole. The values are weather kinds that index the table in
// WeatherLookOf, so they must stay below kWeatherKinds.
constexpr int kWeathers[kCourses][kHoles] = {
    {0, 0, 0, 0, 1},
    {0, 0, 1, 1, 2},
    {0, 1, 2, 3, 4},
    {0, 2, 3, 4, 4},
};

}  // namespace

// ---- Perspective --------------------------------------------------------------------------------

Point MeterToPixel(int x, int metres) {
    // Multiplying first matters in integer arithmetic, as 150 / 200 alone would be 0. A depth of
    // 100 metres gives 400 - 75 = 325.
    return Point{x, kFarEdge - metres * 150 / 200};
}

Placement InitTargetPosition(int x, int y) {
    // The scale in percent: 50 at y 400, 100 at y 250, 150 at y 100. The same scale spreads x from
    // the centre at 400, so x 500 is drawn at 450 on the far edge and at 550 on the tee line.
    const int s = (kFarEdge - y) * 50 / 150 + 50;
    Placement p;
    p.x = static_cast<float>((x - 400) * s) / 100.0f + 400.0f;
    p.y = static_cast<float>(y);
    p.scale = static_cast<float>(s) / 100.0f;
    return p;
}

Point PixelToMeter(int x, int a) {
    return Point{x, a * 200 / 400};
}

Point ObjectMetres(float x, float y, float height, int lift) {
    return PixelToMeter(static_cast<int>(x), static_cast<int>(static_cast<float>(lift) + y - height * 0.5f));
}

BallPlace BallPos(float x, float y, float distance) {
    BallPlace b;
    b.x = x;
    b.metres = (y - kTeeY) * 200.0f / 150.0f;
    // The height changes metre for metre with the flight. On a shot of 200 metres, y 175 is 100
    // metres out and 100 high, and y 250, where LandingY puts the ball, is 200 metres out and 0
    // high.
    b.height = b.metres <= distance / 2.0f ? b.metres : distance - b.metres;
    return b;
}

Placement CameraPlace(float x, float y, float ballX, float ballMetres) {
    const Point ball = MeterToPixel(static_cast<int>(ballX), static_cast<int>(ballMetres));
    // Adds the ball's depth to the object's own, so both make it larger. An object at y 400 has
    // scale 0.5 with the ball at 0 metres; at 200 metres the ball's pixel is 250, and the object
    // slides to y 250 at scale 1.0.
    const float s = static_cast<float>((kFarEdge - ball.y)) + (static_cast<float>(kFarEdge) - y);
    const float scale = s * 50.0f / 150.0f + 50.0f;
    Placement p;
    p.x = static_cast<float>(static_cast<int>(x - 400.0f)) * scale / 100.0f + 400.0f;
    p.y = static_cast<float>(ball.y) - (static_cast<float>(kFarEdge) - y);
    p.scale = scale / 100.0f;
    return p;
}

Placement IslandPlace(float aimX, float ballX, float ballMetres) {
    const Point ball = MeterToPixel(static_cast<int>(ballX), static_cast<int>(ballMetres));
    // The same result as CameraPlace for an object at y 400, which keeps the island in step with
    // the far edge of the field.
    const float scale = static_cast<float>(kFarEdge - ball.y) * 50.0f / 150.0f + 50.0f;
    Placement p;
    p.x = static_cast<float>(static_cast<int>(aimX - 400.0f)) * scale / 100.0f + 400.0f;
    p.y = static_cast<float>(ball.y);
    p.scale = scale / 100.0f;
    return p;
}

// ---- Power gauge --------------------------------------------------------------------------------

float SweepSeconds(int course) {
    switch (course) {
        case 0:
            return 1.6f;
        case 1:
            return 1.2f;
        case 2:
            return 1.1f;
        default:
            return 1.0f;
    }
}

int PowerAt(float markerX) {
    // Truncates towards zero and is not clamped: a marker at 303 gives 144, one at 150 gives -9.
    return static_cast<int>(markerX - kGaugeZeroX);
}

int BarPercent(int power) {
    return power * 100 / kPowerMax;
}

int AimedDistance(int power) {
    return power * 300 / kPowerMax;
}

Judgement Judge(int power, int perfectWidth, int greatWidth) {
    const int h1 = perfectWidth / 2;
    const int h2 = greatWidth / 2;
    // Perfect is tested first because its zone lies inside the great one. Both ends count: width
    // 30 covers powers 57 to 87, and width 74 covers 35 to 109.
    if (power >= kZoneCentre - h1 && power <= kZoneCentre + h1) return Judgement::Perfect;
    if (power >= kZoneCentre - h2 && power <= kZoneCentre + h2) return Judgement::Great;
    return Judgement::Bad;
}

bool AccuracyPressCounts(int power) {
    return power < kPowerStart;
}

int DeviationMax(int power) {
    // These limits are the edges of the great zone at kGreatWidth, so they must move with
    // kGreatWidth and kZoneCentre.
    return power < 35 || power > 109 ? 50 : 20;
}

// ---- Wind ---------------------------------------------------------------------------------------

int WindStrength(float distance, int speed, int taps, bool noWind) {
    if (noWind) return 0;
    // The fraction is dropped, so a weak wind on a short shot vanishes: 30 metres at speed 1 gives
    // 0.75 and so 0.
    const int w = static_cast<int>(distance * 5.0f / 200.0f * static_cast<float>(speed));
    if (taps < 2) return w;
    if (taps < 4) return w / 5;
    if (taps < 6) return w / 2;
    return 0;
}

WindShift WindTable(int direction, int strength) {
    const int w = strength;
    // Diagonals take the full strength on both axes instead of sharing it: direction 1 at strength
    // 10 gives {10, 10}. A direction outside 0 to 7 shifts nothing.
    switch (direction) {
        case 0:
            return {0, w};
        case 1:
            return {w, w};
        case 2:
            return {w, 0};
        case 3:
            return {w, -w};
        case 4:
            return {0, -w};
        case 5:
            return {-w, -w};
        case 6:
            return {-w, 0};
        case 7:
            return {-w, w};
        default:
            return {};
    }
}

float FlagRotation(int direction, int speed) {
    if (speed == 0) return 90.0f;
    float angle = static_cast<float>(direction * 45 + 90);
    // Direction 6 comes to exactly 360 and stays there; direction 7 comes to 405 and wraps to 45.
    if (angle > 360.0f) angle -= 360.0f;
    return angle;
}

// ---- The ball's path ----------------------------------------------------------------------------

float ApexY(float distance) {
    // Half of the distance in pixels above the tee, the point where BallPos turns from rising to
    // falling: 200 metres gives 175.
    return distance * 0.5f * 150.0f / 200.0f + kTeeY;
}

float ApexScale(float distance) {
    return (distance * 0.5f * 50.0f / 100.0f + 100.0f) / 100.0f;
}

float ShadowApexScale(float distance) {
    const float a = distance * 0.5f * 50.0f / 100.0f + 100.0f;
    // Mirrors ApexScale around 1.0, so the shadow shrinks as much as the ball grows: at 200 metres
    // 1.5 for the ball and 0.5 for the shadow.
    return (100.0f - (a - 100.0f)) / 100.0f;
}

float LandingY(float distance) {
    return distance * 150.0f / 200.0f + kTeeY;
}

// ---- Hit tests ----------------------------------------------------------------------------------

bool RectCrash(int l1, int b1, int r1, int t1, int l2, int b2, int r2, int t2) {
    return r1 >= l2 && t1 >= b2 && r2 >= l1 && t2 >= b1;
}

bool Overlap(const Box& a, const Box& b) {
    return RectCrash(a.left, a.bottom, a.right, a.top, b.left, b.bottom, b.right, b.top);
}

Box TargetBox(float metreX, int startX, int startY, float width, float height) {
    Box b;
    b.left = static_cast<int>(metreX + static_cast<float>(startX) - width * 0.5f);
    b.bottom = static_cast<int>(static_cast<float>(startY) - height * 0.5f);
    // Measured from the truncated left edge, so that a whole width is kept: a left of 10.5 becomes
    // 10, and width 50 ends at 60.
    b.right = static_cast<int>(static_cast<float>(b.left) + width);
    b.top = static_cast<int>(static_cast<float>(b.bottom) + height);
    return b;
}

Box BallBox(float x, float y) {
    Box b;
    b.left = static_cast<int>(x - 11.0f);
    b.bottom = static_cast<int>(y - 11.0f);
    b.right = b.left + 22;
    b.top = b.bottom + 22;
    return b;
}

Box CoinBox(float metreX, float metreY, float width) {
    const float w = width / 3.0f;
    Box b;
    b.left = static_cast<int>(metreX - w * 0.5f);
    b.bottom = static_cast<int>(metreY);
    b.right = static_cast<int>(static_cast<float>(b.left) + w);
    b.top = b.bottom + 10;
    return b;
}

Box BirdBox(float metreX, float metreY, float width) {
    Box b;
    b.left = static_cast<int>(metreX - width * 0.5f);
    // The box ends at the bird's metres, while a coin's begins there: at 100 metres this one
    // covers 95 to 100, a coin's 100 to 110.
    b.bottom = static_cast<int>(metreY - 5.0f);
    b.right = static_cast<int>(static_cast<float>(b.left) + width);
    b.top = b.bottom + 5;
    return b;
}

int CoinGold(int kind) {
    return (kind + 1) * 50;
}

std::string TargetDistanceText(float metreY) {
    // The addition shrinks with depth and is cut to a whole number: 0 metres reads "10m", 100
    // reads "105m" and 200 reads "200m". A fraction in metreY itself stays in the text.
    const float shown = metreY + static_cast<float>(static_cast<int>(10.0f - metreY * 10.0f / 200.0f));
    std::ostringstream out;
    out << shown << "m";
    return out.str();
}

// ---- Moving targets -----------------------------------------------------------------------------

Step StepTarget(float x, int direction, float homeX, float moveX) {
    const float low = std::min(homeX, moveX);
    const float high = std::max(homeX, moveX);
    Step s{x, direction};
    if (direction == 0) {
        s.x += 1.0f;
        // The turn takes effect on the next call and x is not clamped, so a fractional x can pass
        // the end by less than a pixel: from 9.5 with the end at 10 it reaches 10.5, then goes
        // back.
        if (s.x >= high) s.direction = 1;
    } else {
        s.x -= 1.0f;
        if (s.x <= low) s.direction = 0;
    }
    return s;
}

// ---- The course ---------------------------------------------------------------------------------

int BallsFor(int hp, int playType) {
    switch (playType) {
        case kBasic:
            return hp + 2;
        case kPro:
            return hp + 1;
        default:
            return hp;
    }
}

int CourseCost(int course) {
    return CourseInRange(course) ? kCosts[course] : 0;
}

int ContinueCost(int course) {
    return CourseCost(course);
}

int ContinuesFor(int course, int playType) {
    switch (playType) {
        case kBasic:
            return -1;
        case kPro:
            return CourseInRange(course) ? kProContinues[course] : 0;
        default:
            return 0;
    }
}

int ProTries(int course) {
    return CourseInRange(course) ? kProTries[course] : 0;
}

int WeatherOf(int course, int hole, int current) {
    // A hole outside the course keeps the current weather too, which also guards the table index.
    if (!CourseInRange(course) || hole < 0 || hole >= kHoles) return current;
    return kWeathers[course][hole];
}

const WeatherLook* WeatherLookOf(int kind) {
    // Static, so the returned pointer stays valid and the caller must not free it. Kinds 1 to 3
    // share their pictures and differ in rain and thunder.
    static const WeatherLook kLooks[kWeatherKinds] = {
        {"GamePlay/Golf/BG_sea1.png", "GamePlay/Golf/BG_sea2.png", "GamePlay/Golf/BG_land1.png",
         "GamePlay/Golf/BG_land2.PNG", false, 0, false, false},
        {"GamePlay/Golf/BG2_sea1.png", "GamePlay/Golf/BG2_sea2.png", "GamePlay/Golf/BG2_land1.png",
         "GamePlay/Golf/BG2_land2.PNG", true, 0, false, false},
        {"GamePlay/Golf/BG2_sea1.png", "GamePlay/Golf/BG2_sea2.png", "GamePlay/Golf/BG2_land1.png",
         "GamePlay/Golf/BG2_land2.PNG", true, 1, false, false},
        {"GamePlay/Golf/BG2_sea1.png", "GamePlay/Golf/BG2_sea2.png", "GamePlay/Golf/BG2_land1.png",
         "GamePlay/Golf/BG2_land2.PNG", true, 2, false, true},
        {"GamePlay/Golf/BG3_sea1.png", "GamePlay/Golf/BG3_sea2.png", "GamePlay/Golf/BG3_land1.png",
         "GamePlay/Golf/BG3_land2.PNG", false, 0, true, false},
    };
    return kind >= 0 && kind < kWeatherKinds ? &kLooks[kind] : nullptr;
}

bool GuideShown(int course, int hole) {
    switch (course) {
        case 0:
            return hole < 5;
        case 1:
        case 2:
            return hole < 3;
        default:
            return false;
    }
}

int RewardKey(int course, int hole) {
    // The first hole of course 0 has key 101, the last hole of course 3 key 405.
    return (course + 1) * 100 + hole + 1;
}

int RewardMultiplier(int playType) {
    switch (playType) {
        case kBasic:
            return 1;
        case kPro:
            return 2;
        case kHardcore:
            return 3;
        default:
            return 0;
    }
}

std::optional<tagGolfReward> RewardRow(const std::map<int, tagGolfReward>& rewards, int course, int hole) {
    auto it = rewards.find(RewardKey(course, hole));
    if (it == rewards.end() || it->second.itemid <= 0 || it->second.count <= 0) return std::nullopt;
    return it->second;
}

int LastHoleRewardCount(const std::map<int, tagGolfReward>& rewards, int course) {
    const std::optional<tagGolfReward> row = RewardRow(rewards, course, kLastHole);
    return row ? row->count : 0;
}

bool CourseOpen(int course, int courseOpen) {
    // courseOpen is the highest course index open; course 0 does not depend on it.
    return course == 0 || course <= courseOpen;
}

bool TypeOpen(int playType, int typeOpen) {
    return playType <= typeOpen;
}

void OpenAfterCourse(int& courseOpen, int (&typeOpen)[kCourses], int course, int playType) {
    if (!CourseInRange(course)) return;
    // Clearing an earlier course again changes nothing, as only the newest open one matches. After
    // the last course the value becomes kCourses, which leaves every course open.
    if (courseOpen == course) courseOpen = course + 1;
    int& open = typeOpen[course];
    if (open == 0 && playType == kBasic) {
        open = 1;
    } else if (open == 1 && playType == kPro) {
        open = 2;
    }
}

void InitialRowTypes(int (&rows)[kCourses], const int (&typeOpen)[kCourses], int lastType) {
    for (int k = 0; k < kCourses; ++k) rows[k] = typeOpen[k] >= lastType ? lastType : 0;
}

void ChooseRowType(int (&rows)[kCourses], const int (&typeOpen)[kCourses], int playType) {
    for (int k = 0; k < kCourses; ++k)
        if (typeOpen[k] >= playType) rows[k] = playType;
}

// ---- The golf table -----------------------------------------------------------------------------

const char* TargetProblem(const tagGolfInitTarget& target) {
    if (target.HP < 1) return "HP below 1";
    // Speed and shield times are checked only when their switch is 1, so a still target may have
    // speed 0. The first problem found is returned.
    if (target.MoveState == 1 && target.MoveSpeed < 1) return "moves at a speed below 1";
    if (target.DefenceCheck == 1 && (target.ExeTime < 1 || target.UnExeTime < 1))
        return "a shield up or down for less than a second";
    return nullptr;
}

bool CoursePlayable(const std::map<int, tagGolfLevel>& holes) {
    // An empty map fails here, so a course that was never filled is refused. The count is checked,
    // not the hole numbers used as keys.
    if (holes.size() != static_cast<std::size_t>(kHoles)) return false;
    for (const auto& [hole, level] : holes)
        if (level.Targets.empty()) return false;
    return true;
}

}  // namespace Golf
