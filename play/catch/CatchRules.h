#pragma once

#include <map>
#include <vector>

// The rules of a Catch run, apart from any screen: the lanes' tables, the judgement of a tap, the
// grade tables, the power gauge, the combo, the fever and the figures of a cleared run. The scene
// (CGamePlay) draws the random numbers, reads the clock and shows what these give.
namespace CatchRules {

constexpr int kLanes = 4;
constexpr int kSlots = 50;
constexpr int kGrades = 7;  // D, C, B, A, S, SS, SSS
constexpr int kTimeLimit = 90;
constexpr int kEntryX = 60;
constexpr int kExitX = 740;
constexpr int kStartPower = 30;
constexpr int kMaxPower = 100;
constexpr int kMissPower = 10;
constexpr int kFeverHits = 10;    // hits meeting a full gauge that start the fever
constexpr int kFeverSeconds = 9;  // the fever ends once more than this has passed
constexpr int kComboScore = 10;
constexpr float kFishScale = 0.2f;  // the fish's scale on screen (20 / 100)

enum Judge { kMiss = 0, kCatch = 1, kPerfect = 2 };

// Slot states of a fish.
enum FishState { kFree = 0, kAppearing = 1, kSwimming = 2, kCaught = 3, kMissed = 4 };

// ---- Lanes ------------------------------------------------------------------------------------
// Lanes in use: the mode's row + 1, none for a mode outside 0..3.
int LaneCount(int playMode);
// The lane's y (0 outside 0..3).
int GetLineYPos(int lane);
// The x of the lane's catch zone with the mode's lanes in use (0 for a lane not in use).
int ZoneX(int playMode, int lane);
// The seconds until the lane's next fish: base + r / 10 with r drawn in 0..ShowDraw.
struct ShowTime {
    float base;
    int drawMax;  // r is drawn in 0..drawMax; -1: nothing drawn
};
ShowTime GetShowRange(int playMode, int lane);
float GetShowTime(int playMode, int lane, int r);
// The seconds a fish takes from one end of the lane to the other.
float GetMoveTime(int playMode, int lane);
// 1 when the lane's fish swim right to left.
int GetFishDirect(int playMode, int lane);
// The grades drawn at a spawn, lo..hi.
struct GradeRange {
    int lo;
    int hi;
};
GradeRange DrawnGrades(int playMode);
// Where a fish enters and leaves its lane.
inline int EntryX(int reversed) { return reversed ? kExitX : kEntryX; }
inline int ExitX(int reversed) { return reversed ? kEntryX : kExitX; }

// ---- A fish's catch point ---------------------------------------------------------------------
struct Offsets {
    int x;
    int y;
};
// The catch point relative to the fish's lower left corner on screen, from the picture's point
// (cx, cy) and its size; a reversed fish mirrors both (the picture flips only across).
Offsets CatchOffsets(int cx, int cy, float imageWidth, float imageHeight, int reversed);
struct Point {
    int x;
    int y;
};
// The catch point on screen of a fish whose picture is centred at (imageX, imageY).
Point PointAt(float imageX, float imageY, float imageWidth, float imageHeight, Offsets offsets);

// ---- The tap ------------------------------------------------------------------------------------
struct Box {
    float x;  // left
    float y;  // bottom
    float w;
    float h;
};
Box CatchZone(float zoneX, float zoneY);
Box PerfectZone(float zoneX, float zoneY);
// Edges that touch count as meeting.
bool Meets(const Box& a, const Box& b);
// Perfect, Catch or Miss for the bounding box of the fish's point against the lane's zone.
Judge Judgement(const Box& point, float zoneX, float zoneY);

// A fish as the tap sees it.
struct LaneFish {
    int slot = 0;  // 0..49
    int state = kFree;
    int lane = 0;
    int reversed = 0;
    int pointX = 0;
};
// The slot the tap judges: the swimming fish of the lane furthest along its way (on equal
// positions the lower slot); -1 when none swims there.
int LeadingFish(const std::vector<LaneFish>& fish, int lane);
// The first free slot of the states given; -1 when all are in use.
int FirstFreeSlot(const int* states, int count);

// ---- Grades ---------------------------------------------------------------------------------
int GetFishScore(int grade);
int GetFishGold(int grade);
// The power a hit gains; the power item adds a fifth (integer division).
int PowerGain(int grade, int judge, bool powerItem);
// The box prize a cleared run adds to its gold.
int BonusGold(int playMode);
// The grade of a fish code (code div 1000 - 1), -1 for no fish grade.
int GradeOfCode(int code);

// ---- The run items ----------------------------------------------------------------------------
int ShieldsOf(const int runItems[3]);
int PowerItemOf(const int runItems[3]);

// ---- The clock --------------------------------------------------------------------------------
// The run ends when the whole seconds played pass the limit; until then the clock shows what is
// left (0 for the whole last second).
inline bool TimeUp(int elapsed) { return elapsed > kTimeLimit; }
inline int TimeLeft(int elapsed) { return kTimeLimit - elapsed; }

// ---- Power, combo and fever ------------------------------------------------------------------
// One attempt's gauge, combo and fever. The combo is the game state's (the result reads it), so
// the run works on the counter it is given.
class CatchRun {
public:
    explicit CatchRun(int& combo) : Combo(combo) {}

    // A new attempt: the gauge at 30, no fever, no combo yet, the items' shields and power gain.
    // The count of over-full hits is kept.
    void StartAttempt(const int runItems[3]);

    struct Hit {
        int score = 0;
        int gold = 0;
        bool comboShown = false;    // the combo display rises (not for the first hit)
        bool feverStarted = false;  // this hit began the fever
    };
    // A Catch or a Perfect on a fish of the grade, at the clock's whole seconds `now`.
    Hit OnHit(int grade, int judge, int now);
    // A missed tap or an escape that no shield took; true when it empties the gauge (the run is
    // lost). During the fever it costs nothing.
    bool OnMiss();
    // The missed fish leaves its lane: the next hit starts the combo again.
    void OnFishMissed() { Combo = 0; }
    // A shield takes a miss: true when one was left (and is used).
    bool UseShield();
    // True when the fever, begun at FeverStart, is over at `now` (and ends it).
    bool FeverEnds(int now);

    int Power = kStartPower;
    int Fever = 0;
    int FeverStart = 0;
    int OverCapHits = 0;
    int PowerItem = 0;
    int Shields = 0;
    int& Combo;
};

// ---- The end of a run ------------------------------------------------------------------------
struct Figures {
    int score;
    int gold;
};
// A cleared run's score and gold: the raw figures by the power left, plus the box prize.
Figures ClearFigures(int rawScore, int rawGold, int power, int playMode);
// The distinct fish codes caught, over the seven grades.
int DistinctCaught(const std::map<int, int> (&grades)[kGrades]);

}  // namespace CatchRules
