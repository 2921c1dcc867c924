#pragma once

#include <cstdint>
#include <list>
#include <string>

struct tagFishData;

// The aquarium's rules as plain arithmetic, so that the scene and its popups drive them and the
// tests can call them alone: tank prices, the feeding of a kept fish and its bonus, the swimming
// scale, the row places, the texts of sizes, gauges and clocks, and the free feed's hour.
class CAquaRules {
public:
    static constexpr int kTanks = 10;
    static constexpr int kFishPerTank = 10;
    static constexpr int kFullFood = 10;
    static constexpr int kFood = 1010;  // fish food, the item a feed uses
    static constexpr int kGold = 1001;
    static constexpr int kPearls = 1002;
    // The free feed comes back an hour after the last one.
    static constexpr int kFreeFeedSeconds = 3600;

    // ---- Tanks ---------------------------------------------------------------------------------
    // Pearls for the tank of that index (0..9): 5 a step, at most 25.
    static int TankPrice(int tank);
    // How many of the ten tanks are owned.
    static int OwnedTanks(const int (&open)[kTanks]);
    // The first owned tank (0..9) with a free place; -1 when every owned tank is full.
    static int FirstTankWithRoom(const int (&open)[kTanks], const std::list<tagFishData> (&tanks)[kTanks]);

    // ---- Feeding -------------------------------------------------------------------------------
    // One food unit: food + 1, sale value + 2 v / 10, exp + 1 up to 9 and + e / 10 above, the size
    // up by 7 % (at least 1) and then to whole centimetres.
    static void FeedOnce(tagFishData& fish);
    // The grown size after one unit.
    static float GrownSize(float size);
    // The bonus item (and its count) a fully fed fish of the grade may draw; item 0 for none.
    struct Bonus {
        int item = 0;
        int count = 0;
    };
    static Bonus BonusOf(int grade);
    // A draw of 0..9 gives the bonus at this value.
    static constexpr int kBonusDraw = 5;
    // The units a feed-all can hand out in the tank: 10 - food over the fish with food 9 or less.
    static int FeedNeed(const std::list<tagFishData>& fish);
    // The units of one feed in the fish's popup: one, or with the ten-box up to full (no more than
    // held, and one when that leaves none).
    static int FeedUnits(int food, int held, bool upToFull);

    // ---- What the screens show -----------------------------------------------------------------
    // A fish swims at its size x 0.7 / 100, within 0.3..0.7.
    static float SwimScale(float size);
    // The fish popup's picture grows with food: 0.45 at 0, 0.05 a unit, 0.7 from 5 on.
    static float FoodScale(int food);
    // The size as the rows and popups write it: centimetres, or inches cut to hundredths for "en".
    static std::string SizeText(float size, const std::string& languageCode);
    static const char* UnitText(const std::string& languageCode) {
        return languageCode == "en" ? "in" : "cm";
    }
    // The food gauge: food x 10 and "%".
    static std::string GaugeText(int food);
    // Rows are 104 high; a tank's rows fill the list from its top.
    static constexpr float kRowPitch = 104;
    static constexpr float kRowWidth = 170;
    static float ListHeight(int rows) { return kRowPitch * static_cast<float>(rows); }
    static float RowY(int rows, int index);
    // "hh:mm:ss"; "mm:ss".
    static std::string ClockText(int seconds);
    static std::string MinuteText(int seconds);
    // The shrimp refill's countdown: 360 s a shrimp.
    static constexpr int kShrimpPeriod = 360;

    // ---- The free feed -------------------------------------------------------------------------
    // Within the hour after a free feed (0 <= now - feed <= 3599) the button waits.
    static bool FreeFeedWaits(std::int64_t now, std::int64_t feedTime);
    // Seconds left of that hour.
    static int FreeFeedLeft(std::int64_t now, std::int64_t feedTime);
    // A tank's "new" mark is off only within the hour after its feed (0 < now - feed <= 3600).
    static bool Hungry(std::int64_t now, std::int64_t feedTime);

    // ---- Sums over a tank ----------------------------------------------------------------------
    // Exp and sale values summed in 64 bits and kept within an int.
    static int SumExp(const std::list<tagFishData>& fish);
    static int SumSale(const std::list<tagFishData>& fish);
};
