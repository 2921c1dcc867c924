/*
 * Works out the aquarium's numbers and texts without keeping any state of its own. Callers pass in
 * fish, tanks and times and get back prices, growth, scales, places and strings; feeding alone
 * changes what it is given. Food, sale value and exp lie encrypted in the fish, so they are read
 * and written through the global data's encryption object, which must exist first.
 */
#include "aquarium/CAquaRules.h"

#include <algorithm>
#include <cstdio>

#include "core/CBasicUtil.h"
#include "core/CGlobalData.h"

namespace {

CEncryption& enc() {
    return *CGlobalData::G_Data()->Encrypt;
}

int valueOf(const _ENUMBER& cell) {
    return enc().GetValue(&cell);
}

}  // namespace

int CAquaRules::TankPrice(int tank) {
    // Tank 0 is free, tank 3 costs 15, and tanks 5 to 9 cost 25 each.
    return std::clamp(5 * tank, 0, 25);
}

int CAquaRules::OwnedTanks(const int (&open)[kTanks]) {
    return static_cast<int>(std::count(std::begin(open), std::end(open), 1));
}

int CAquaRules::FirstTankWithRoom(const int (&open)[kTanks], const std::list<tagFishData> (&tanks)[kTanks]) {
    for (int k = 0; k < kTanks; ++k) {
        if (open[k] == 1 && tanks[k].size() < static_cast<std::size_t>(kFishPerTank)) return k;
    }
    return -1;
}

float CAquaRules::GrownSize(float size) {
    // The growth in hundredths: size 20 gives 140, so 21.4, cut to 21. Size 10 gives 70, raised to
    // 100, so 11.
    float g = size * 7.0f;
    if (g < 100.0f) g = 100.0f;
    return static_cast<float>(static_cast<int>((size + g / 100.0f) * 10.0f) / 10);
}

void CAquaRules::FeedOnce(tagFishData& fish) {
    // Saved values can be anything: the growth is worked out in 64 bits and kept within an int.
    enc().SetValue(&fish.food, CBasicUtil::ClampToInt(std::int64_t{valueOf(fish.food)} + 1));
    const std::int64_t v = valueOf(fish.salevalue);
    // Whole-number division: 50 becomes 60, while a value of 4 or less does not grow.
    enc().SetValue(&fish.salevalue, CBasicUtil::ClampToInt(v + (2 * v) / 10));
    const std::int64_t e = valueOf(fish.expvalue);
    // A tenth of a one-digit exp would be 0, so those grow by 1: 9 becomes 10, 25 becomes 27.
    enc().SetValue(&fish.expvalue, CBasicUtil::ClampToInt(e <= 9 ? e + 1 : e + e / 10));
    fish.size = GrownSize(fish.size);
}

CAquaRules::Bonus CAquaRules::BonusOf(int grade) {
    static constexpr Bonus kBonus[8] = {{0, 0},    {1001, 100}, {1011, 5}, {1012, 5},
                                        {1013, 5}, {1113, 1},   {1114, 1}, {1115, 1}};
    // Entry 0 only fills the table so that the grade can be its index; grades outside 1 to 7 get
    // no bonus.
    return grade >= 1 && grade <= 7 ? kBonus[grade] : Bonus{};
}

int CAquaRules::FeedNeed(const std::list<tagFishData>& fish) {
    int need = 0;
    for (const tagFishData& f : fish) {
        const int food = valueOf(f.food);
        // Negative food counts as 0, so a fish adds at most 10: foods of 7, 10 and -2 need 3 + 0 +
        // 10 = 13.
        if (food <= kFullFood - 1) need += kFullFood - std::max(food, 0);
    }
    return need;
}

int CAquaRules::FeedUnits(int food, int held, bool upToFull) {
    if (!upToFull) return 1;
    // Food 7 with 2 held gives 2. A full fish or an empty stock still gives 1, so the result does
    // not prove that food is held.
    int units = kFullFood - food;
    if (held < units) units = held;
    return units <= 0 ? 1 : units;
}

float CAquaRules::SwimScale(float size) {
    return std::clamp(size * 0.7f / 100.0f, 0.3f, 0.7f);
}

float CAquaRules::FoodScale(int food) {
    if (food >= 5) return 0.7f;
    return 0.45f + 0.05f * static_cast<float>(std::max(food, 0));
}

std::string CAquaRules::SizeText(float size, const std::string& languageCode) {
    // 25 cm is 9.8425 in, cut to 9.84; %g then drops trailing zeros.
    if (languageCode == "en") size = static_cast<float>(static_cast<int>(size / 2.54f * 100.0f)) / 100.0f;
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(size));
    return text;
}

std::string CAquaRules::GaugeText(int food) {
    return std::to_string(food * 10) + "%";
}

float CAquaRules::RowY(int rows, int index) {
    const float height = ListHeight(rows);
    // Five rows are 520 high, so row 0 sits at 468; up to four rows start at 428.
    if (height > 479) return height - kRowPitch / 2 - kRowPitch * static_cast<float>(index);
    return 428 - kRowPitch * static_cast<float>(index);
}

std::string CAquaRules::ClockText(int seconds) {
    seconds = std::max(seconds, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string CAquaRules::MinuteText(int seconds) {
    seconds = std::max(seconds, 0);
    char text[32];
    // Minutes do not wrap into hours: 3600 gives "60:00".
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

bool CAquaRules::FreeFeedWaits(std::int64_t now, std::int64_t feedTime) {
    const std::int64_t s = now - feedTime;
    // A feed time ahead of now gives a negative difference and does not wait.
    return s >= 0 && s <= kFreeFeedSeconds - 1;
}

int CAquaRules::FreeFeedLeft(std::int64_t now, std::int64_t feedTime) {
    return FreeFeedWaits(now, feedTime) ? static_cast<int>(kFreeFeedSeconds - (now - feedTime)) : 0;
}

bool CAquaRules::Hungry(std::int64_t now, std::int64_t feedTime) {
    const std::int64_t s = now - feedTime;
    // The ends differ from FreeFeedWaits: at 0 seconds the mark is on while the button waits, at
    // 3600 both are off.
    return !(s > 0 && s <= kFreeFeedSeconds);
}

int CAquaRules::SumExp(const std::list<tagFishData>& fish) {
    std::int64_t sum = 0;
    for (const tagFishData& f : fish) sum += valueOf(f.expvalue);
    return CBasicUtil::ClampToInt(sum);
}

int CAquaRules::SumSale(const std::list<tagFishData>& fish) {
    std::int64_t sum = 0;
    for (const tagFishData& f : fish) sum += valueOf(f.salevalue);
    return CBasicUtil::ClampToInt(sum);
}
