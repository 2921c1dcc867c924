#pragma once

// The rules of a golf course apart from any screen, so that the scene, its popups and the tests
// share one reading of them:
//   - the perspective: metres of depth against screen pixels, and the camera that follows the ball;
//   - the shot: the gauge's power and accuracy judgement, the deviation, the wind and its taps,
//     the ball's path;
//   - the hit tests: the target's, the coins' and the seagulls' boxes against the ball's;
//   - the course: balls, continues and costs by play type, the weather of each hole, the rewards
//     and what a cleared course opens;
//   - the golf table's checks (a target that cannot be played is refused as the table loads).
//
// Integer steps are integer arithmetic with truncation, as the game has always counted them.

#include <map>
#include <optional>
#include <string>

#include "core/Records.h"
#include "core/ServerRecords.h"

namespace Golf {

constexpr int kCourses = 4;
constexpr int kHoles = 5;
constexpr int kLastHole = kHoles - 1;
enum PlayType { kBasic = 0, kPro = 1, kHardcore = 2 };
constexpr int kPlayTypes = 3;
constexpr int kTicket = 1141;
constexpr int kGold = 1001;
constexpr int kPearl = 1002;

// ---- Perspective ------------------------------------------------------------------------------
// Pixel y 400 is the far edge of the field; the ball starts at (400, 100) on the tee.
constexpr int kFarEdge = 400;
constexpr float kTeeX = 400.0f;
constexpr float kTeeY = 100.0f;

struct Point {
    int x = 0;
    int y = 0;
};
// Where a thing of the field stands on the screen and how large it is drawn.
struct Placement {
    float x = 0.0f;
    float y = 0.0f;
    float scale = 1.0f;
};

// (x, 400 - metres x 150 / 200): the screen point of a depth.
Point MeterToPixel(int x, int metres);
// A field point at rest: the far edge at half size, y 250 at full size.
Placement InitTargetPosition(int x, int y);
// (x, a x 200 / 400): a pixel height as metres.
Point PixelToMeter(int x, int a);
// The metres of a thing whose base stands at pixel y and which is `height` pixels tall, lifted by
// `lift` (a target's hit area above the water).
Point ObjectMetres(float x, float y, float height, int lift = 0);

struct BallPlace {
    float x = 0.0f;
    float metres = 0.0f;  // how far it has flown
    float height = 0.0f;  // how high it is: up to half the distance, then down again
};
// The ball at its position (x, y) on a shot of `distance` metres.
BallPlace BallPos(float x, float y, float distance);

// The camera as the ball flies: the field slides down and grows. An object at pixel (x, y) with the
// ball at `ballMetres`; coins and seagulls are drawn at a third of the scale.
Placement CameraPlace(float x, float y, float ballX, float ballMetres);
// The island behind the field: the aim x as its x, on the line of the ball's depth.
Placement IslandPlace(float aimX, float ballX, float ballMetres);

// ---- Power gauge ------------------------------------------------------------------------------
constexpr float kGaugeZeroX = 159.0f;   // the marker's x at power 0
constexpr float kGaugeStartX = 303.0f;  // at power 144, where each sweep begins
constexpr float kGaugeEndX = 639.0f;    // at power 480
constexpr float kGaugeY = 50.0f;
constexpr int kPowerMax = 480;
constexpr int kPowerStart = 144;
constexpr int kZoneCentre = 72;  // the accuracy zone's centre (marker x 231)
constexpr int kPerfectWidth = 30;
constexpr int kPerfectWidthWide = 60;  // with the zone item
constexpr int kGreatWidth = 74;
constexpr float kPowerBarStart = 30.0f;  // percent shown before a shot

// Seconds of one sweep of the marker: 1.6 on the first course, 1.2, 1.1 and 1.0 on the others.
float SweepSeconds(int course);
// The power at a marker x.
int PowerAt(float markerX);
int BarPercent(int power);
// The aimed distance in metres (90 .. 300 over the power sweep).
int AimedDistance(int power);

enum class Judgement { Perfect, Great, Bad };
// The third press at power p, against the zone's centre with half widths taken in whole pixels.
Judgement Judge(int power, int perfectWidth, int greatWidth);
// The third press counts only while the marker is left of where the sweep began.
bool AccuracyPressCounts(int power);
// How far an imperfect shot may stray, in metres: 50 far from the zone, 20 near it.
int DeviationMax(int power);

// ---- Wind -------------------------------------------------------------------------------------
constexpr int kWindDirections = 8;
constexpr int kWindSpeedMax = 10;
// The taps that calm the wind: each threshold lights the next flame on the ball.
constexpr int kTapThresholds[3] = {2, 4, 6};

// The wind's pull on a shot of `distance` metres: a quarter of the distance at speed 10, cut to a
// fifth by two or three taps, to half by four or five and to nothing by six or more.
int WindStrength(float distance, int speed, int taps, bool noWind);
struct WindShift {
    int x = 0;         // pixels added to where the ball lands
    int distance = 0;  // metres added to the shot
};
// The eight directions, 0 a tail wind and 4 a head wind, in 45-degree steps.
WindShift WindTable(int direction, int strength);
// The wind flag's rotation in degrees.
float FlagRotation(int direction, int speed);

// ---- The ball's path --------------------------------------------------------------------------
constexpr float kRiseSeconds = 0.5f;
constexpr float kFallSeconds = 1.0f;
// The long swing from this distance on, the short one below it.
constexpr float kLongSwing = 150.0f;
float ApexY(float distance);
float ApexScale(float distance);
float ShadowApexScale(float distance);
float LandingY(float distance);

// ---- Hit tests --------------------------------------------------------------------------------
struct Box {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
};
// Touching edges overlap.
bool RectCrash(int l1, int b1, int r1, int t1, int l2, int b2, int r2, int t2);
bool Overlap(const Box& a, const Box& b);
// The target's hit area: across from its metres x (offset by start x), up from its height.
Box TargetBox(float metreX, int startX, int startY, float width, float height);
// The ball, 22 x 22 round (x, y): y is its height against a target, its metres against a coin or
// a seagull.
Box BallBox(float x, float y);
// A coin's box: a third of its width across, 10 deep, from its metres.
Box CoinBox(float metreX, float metreY, float width);
// A seagull's box: its width across, 5 deep, just below its metres.
Box BirdBox(float metreX, float metreY, float width);

constexpr int kSeagullGold = 500;
// A coin of kind 0..4 is worth 50 .. 250 gold.
int CoinGold(int kind);

// "Label_TargetDis": the target's metres and a little more, as the game writes a float.
std::string TargetDistanceText(float metreY);

// ---- Moving targets ---------------------------------------------------------------------------
struct Step {
    float x = 0.0f;
    int direction = 0;  // 0 towards the larger end, 1 towards the smaller one
};
// One pixel between the ends home x and move x.
Step StepTarget(float x, int direction, float homeX, float moveX);

// ---- The course -------------------------------------------------------------------------------
// Balls for a hole of the target's HP: two spare on basic, one on pro, none on hardcore.
int BallsFor(int hp, int playType);
// General tickets a course costs to start, and a continue on it: 1, 2, 3, 5 (0 outside 0..3).
int CourseCost(int course);
int ContinueCost(int course);
// GolfContinues for a start: -1 (unlimited) on basic, 2, 5, 8, 14 by course on pro, 0 on hardcore.
int ContinuesFor(int course, int playType);
// The tries the start popup shows for pro: 3, 6, 9, 15.
int ProTries(int course);

// Weathers: 0 clear, 1 overcast, 2 rain, 3 storm, 4 snow.
constexpr int kWeatherKinds = 5;
// The weather of a hole; a course outside 0..3 keeps the current one.
int WeatherOf(int course, int hole, int current);
struct WeatherLook {
    const char* sea1;
    const char* sea2;
    const char* land1;
    const char* land2;
    bool tint;  // the screen greyed to (150, 150, 150)
    int rain;   // 0 none, 1 rain, 2 a storm's heavier rain
    bool snow;
    bool thunder;
};
// Null for a kind outside 0..4 (nothing changes).
const WeatherLook* WeatherLookOf(int kind);
// The guide shows on every hole of the first course, the first three of the next two, never after.
bool GuideShown(int course, int hole);

// The reward row's key: (course + 1) x 100 + hole + 1.
int RewardKey(int course, int hole);
// 1, 2 or 3 by play type; 0 for another type (nothing to show).
int RewardMultiplier(int playType);
// A hole's reward: none when the key has no row or the row's item or count is not positive (a row
// the server left out reads as -9999).
std::optional<tagGolfReward> RewardRow(const std::map<int, tagGolfReward>& rewards, int course, int hole);
// The start popup's count of a course's last-hole reward (0 without a row).
int LastHoleRewardCount(const std::map<int, tagGolfReward>& rewards, int course);

// A row of the start popup can be started: the first always, the others once the course before
// was cleared.
bool CourseOpen(int course, int courseOpen);
bool TypeOpen(int playType, int typeOpen);
// A cleared course opens the next course, and its own next play type when cleared on the highest
// type open so far (basic opens pro, pro opens hardcore).
void OpenAfterCourse(int& courseOpen, int (&typeOpen)[kCourses], int course, int playType);
// The start popup's row types: every row whose types reach the last type played takes it, the
// others basic.
void InitialRowTypes(int (&rows)[kCourses], const int (&typeOpen)[kCourses], int lastType);
// A type button: every row whose types reach it takes it, the others keep theirs.
void ChooseRowType(int (&rows)[kCourses], const int (&typeOpen)[kCourses], int playType);

// ---- The golf table ---------------------------------------------------------------------------
// Why a target of "Data/golftarget.json" cannot be played; null when it can. HP below 1 would
// turn a miss into a clear, a moving target needs a speed of at least 1, a shield at least a
// second up and a second down.
const char* TargetProblem(const tagGolfInitTarget& target);
// Five holes, each with a target.
bool CoursePlayable(const std::map<int, tagGolfLevel>& holes);

}  // namespace Golf
