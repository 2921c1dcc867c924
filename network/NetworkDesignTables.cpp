// The game's balance tables that live on the server: every "objecteffect" record is applied here
// by its type. Table rows are inserted only where their key is free, so loading a table again adds
// only new rows. A record without effect entries, or with a piece that has no key (effect text
// without its braces or its "="), is dropped whole, so it never blanks values or lists that an
// earlier record filled.

#include <cstdio>
#include <string>

#include "kesto/records/ObjectEffect.h"
#include "network/CNetworkLayer.h"

namespace {

// Puts one number into a key pattern: "%03d_code" with 7 gives "007_code". The zero padding is
// part of the key the record is searched by. snprintf cuts a longer result at 47 characters, so
// patterns must stay short.
std::string key(const char* pattern, int i) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, pattern, i);
    return buffer;
}

// Takes two numbers because prefix and suffix can differ: "%02d_baitcp%d" with 2 and 1 gives
// "02_baitcp1".
std::string key2(const char* pattern, int a, int b) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}

// The position in `names` is the table index, so the order of the list at the call must match the
// order of the tables: "silver" in the grade list gives 2. An id that is not listed gives 0, the
// same as the first name.
int pick(const std::string& id, std::initializer_list<const char*> names) {
    int index = 0;
    for (const char* name : names) {
        if (id == name) return index;
        ++index;
    }
    return 0;
}

void baitsAndTraps(const Kesto::ObjectEffect& r, CGlobalData& g, int n) {
    static const char* const kAfterBaits[10] = {
        "09_traptime",  "10_Whale",      "11_WhaleResult", "12_traptime2",   "13_traptime3",
        "14_traptime4", "15_Chance10_1", "16_Chance10_2",  "17_Chance100_1", "18_Chance100_2"};
    // Runs parallel to kAfterBaits: the effect at one index is written to the target at the same
    // index, so both lists must change together.
    int* const kTargets[10] = {&g.TrapTimes[0],      &g.WhaleValue,        &g.WhaleResult,
                               &g.TrapTimes[1],      &g.TrapTimes[2],      &g.TrapTimes[3],
                               &g.GPChanceValues[0], &g.GPChanceValues[1], &g.GPChanceValues[2],
                               &g.GPChanceValues[3]};
    // n limits how far the fixed order is read, so a shorter record leaves the later values as
    // they were. With n = 10, i = 8 reads "09_traptime" into TrapTimes[0] and i = 9 reads
    // "10_Whale" into WhaleValue.
    for (int i = 0; i < n && i < 18; ++i) {
        if (i < 8) {
            g.BaitValues[i] = r.getEffectToInt(key2("%02d_bait%d", i + 1, i + 1));
        } else {
            *kTargets[i - 8] = r.getEffectToInt(kAfterBaits[i - 8]);
        }
    }
}

void codePercentRows(const Kesto::ObjectEffect& r, std::map<int, tagFishery>& into, int n, bool checked) {
    // Two entries make one row, so n = 7 gives three rows and the odd entry is ignored.
    for (int i = 1; i <= n / 2; ++i) {
        tagFishery row{r.getEffectToInt(key("%03d_code", i)), r.getEffectToInt(key("%03d_percent", i))};
        if (checked) {
            // The row number, not the code, is the key, so a dropped row leaves a gap: if row 2
            // has no positive code, keys 1 and 3 remain.
            if (row.code <= 0) continue;
            if (row.percent < 0) row.percent = 0;
        }
        into.emplace(i, row);
    }
}

void specialFisheries(const Kesto::ObjectEffect& r, std::map<int, tagFishery2>& into, int n) {
    // Five entries make one row here: n = 12 gives two rows.
    for (int i = 1; i <= n / 5; ++i) {
        tagFishery2 row;
        row.code = r.getEffectToInt(key("%03d_code", i));
        row.percent = r.getEffectToInt(key("%03d_percent", i));
        row.height = r.getEffectToInt(key("%03d_height", i));
        row.range = r.getEffectToInt(key("%03d_range", i));
        row.rate = r.getEffectToInt(key("%03d_rate", i));
        if (row.percent < 0) row.percent = 0;
        if (row.height < 0) row.height = 0;
        if (row.rate < 0 || row.range < 0) row.range = 0;
        if (row.code <= 0 || into.count(row.code) != 0) continue;
        into.emplace(i, row);
    }
}

void questData(const Kesto::ObjectEffect& r, std::map<int, tagQuestData>* into) {
    tagQuestData q;
    q.idx = r.getEffectToInt("01_idx");
    q.kind = r.getEffectToInt("02_kind");
    q.state = r.getEffectToInt("03_state");
    q.repeat = r.getEffectToInt("04_repeat");
    q.preidx = r.getEffectToInt("05_preidx");
    q.nextidx = r.getEffectToInt("06_nextidx");
    q.textnum = r.getEffectToInt("07_textnum");
    q.targetkind = r.getEffectToInt("08_targetkind");
    q.targetcount = r.getEffectToInt("09_targetcount");
    // The four reward pairs repeat the same names and only the number in front tells them apart,
    // so it has to go up with each field.
    q.rewardkind = r.getEffectToInt("10_rewardkind");
    q.rewardcount = r.getEffectToInt("11_rewardcount");
    q.rewardkind1 = r.getEffectToInt("12_rewardkind");
    q.rewardcount1 = r.getEffectToInt("13_rewardcount");
    q.rewardkind2 = r.getEffectToInt("14_rewardkind");
    q.rewardcount2 = r.getEffectToInt("15_rewardcount");
    q.rewardkind3 = r.getEffectToInt("16_rewardkind");
    q.rewardcount3 = r.getEffectToInt("17_rewardcount");
    // Without a target map the record is read and then dropped. With one, idx is the key, and the
    // first quest that came with an idx stays.
    if (into) into->emplace(q.idx, q);
}

void questText(const Kesto::ObjectEffect& r, std::map<int, tagQuestText>* into) {
    tagQuestText t;
    t.idx = r.getEffectToInt("00_idx");
    // All five languages are stored side by side; none is chosen here.
    t.title_ko = r.getEffectToString("01_ko_title");
    t.explain_ko = r.getEffectToString("02_ko_explain");
    t.title_en = r.getEffectToString("03_en_title");
    t.explain_en = r.getEffectToString("04_en_explain");
    t.title_es = r.getEffectToString("05_es_title");
    t.explain_es = r.getEffectToString("06_es_explain");
    t.title_jp = r.getEffectToString("07_jp_title");
    t.explain_jp = r.getEffectToString("08_jp_explain");
    t.title_cn = r.getEffectToString("09_cn_title");
    t.explain_cn = r.getEffectToString("10_cn_explain");
    if (into) into->emplace(t.idx, t);
}

}  // namespace

void CNetworkLayer::SetObjectInfo(const Kesto::ObjectEffect& r) {
    CGlobalData& g = *G_Data();
    // Counts single entries, not rows: the cases that read rows of several fields divide it by the
    // number of those fields.
    const int n = static_cast<int>(r.effect.size());
    if (n == 0 || r.effect.count(std::string()) != 0) return;
    switch (r.OBJ_TYPE) {
        case 16:
            baitsAndTraps(r, g, n);
            break;
        case 17:
            for (int i = 1; i <= n && i <= 10; ++i)
                g.FisheryValues[i - 1] = r.getEffectToInt(key2("%02d_fishery%d", i, i));
            break;
        case 18:
            // Texts of events the event list already holds.
            for (const auto& [title, value] : r.effect) {
                // find is used rather than [], which would add an empty entry for an unknown
                // title. A title held in both maps is updated in both.
                if (auto it = g.NoticeQueue.find(title); it != g.NoticeQueue.end()) it->second.link = value;
                if (auto it = g.EventMap.find(title); it != g.EventMap.end()) it->second.link = value;
            }
            break;
        case 20:
        case 21:
        case 22:
        case 23:
            // Types 20 to 23 select tables 0 to 3, and their rows are stored as they come, without
            // the checks of types 28 and 29.
            codePercentRows(r, g.FisheryFish[r.OBJ_TYPE - 20], n, false);
            break;
        case 24:
            // Any id other than "SpecialFishery" fills table 0.
            specialFisheries(r, g.SpecialFishery[r.OBJ_ID == "SpecialFishery" ? 1 : 0], n);
            break;
        case 27:
            for (int i = 1; i <= n / 2; ++i)
                g.FishBookGift.emplace(i, tagQuestReward{r.getEffectToInt(key("%02d_kind", i)),
                                                         r.getEffectToInt(key("%02d_count", i))});
            break;
        case 28:
            codePercentRows(
                r,
                g.SpFisheryFish[pick(r.OBJ_ID, {"fspfishery100", "spfishery100", "fspfishery1000",
                                                "spfishery1000", "fspfishery10000", "spfishery10000"})],
                n, true);
            break;
        case 29:
            codePercentRows(r, g.GradeFish[pick(r.OBJ_ID, {"normal", "bronze", "silver", "gold"})], n, true);
            break;
        case 30:
            for (int i = 1; i <= n / 3; ++i) {
                tagPremiumRoulette row;
                row.itemkind = r.getEffectToInt(key("%02d_ItemKind", i));
                row.itemcount = r.getEffectToInt(key("%02d_ItemCount", i));
                row.percent = r.getEffectToInt(key("%02d_Percent", i));
                g.PremiumRouletteData.emplace(i, row);
            }
            break;
        case 31:
            // These values are overwritten at each load, unlike the table rows. n is not
            // consulted, so the record is expected to carry all thirteen entries. The prefix runs
            // on across the groups: baits use "02_baitcp1" to "08_baitcp7", tickets "09_ticket1"
            // to "11_ticket3".
            g.UpgradeNeed = r.getEffectToInt("01_couponpoint");
            for (int i = 1; i <= 7; ++i)
                g.BaitCouponPoints[i - 1] = r.getEffectToInt(key2("%02d_baitcp%d", i + 1, i));
            for (int i = 1; i <= 3; ++i)
                g.TicketValues[i - 1] = r.getEffectToInt(key2("%02d_ticket%d", i + 8, i));
            g.UpdateValue = r.getEffectToInt("12_updateval");
            g.RankShow = r.getEffectToInt("13_rankshow");
            break;
        case 32:
            for (int i = 1; i <= n / 2; ++i)
                g.AdRewardData.emplace(i, tagAdReward{r.getEffectToInt(key("%02d_kind", i)),
                                                      r.getEffectToInt(key("%02d_count", i))});
            break;
        case 33: {
            static const char* const kCounters[6] = {"01_initlv",     "02_initquest",     "03_initad",
                                                     "04_initcoupon", "05_initfishcount", "06_initgp"};
            for (int i = 0; i < 6; ++i) g.InitCounters[i] = r.getEffectToInt(kCounters[i]);
            break;
        }
        case 36:
            for (int i = 1; i <= n / 4; ++i) {
                const int code = r.getEffectToInt(key("%03d_code", i));
                // Tested before the [] below creates the entry; without it a second load would
                // overwrite the stored values. Of two rows with the same code the first one stays.
                if (g.GPValues.count(code) != 0) continue;
                tagGPValue& row = g.GPValues[code];
                row.code = code;
                // SetValue gets the address of the field inside the map, so it works on the stored
                // entry and not on a copy.
                g.Encrypt->SetValue(&row.gpvalue, r.getEffectToInt(key("%03d_value", i)));
                g.Encrypt->SetValue(&row.pearlprice, r.getEffectToInt(key("%03d_GPPearl", i)));
                g.Encrypt->SetValue(&row.gpprice, r.getEffectToInt(key("%03d_GPPoint", i)));
            }
            break;
        case 37:
            for (int group = 1; group <= 4; ++group) {
                for (int row = 1; row <= 5; ++row) {
                    // Keys run from 101 to 105, 201 to 205 and so on up to 405; group 2, row 3
                    // reads "203_id" and "203_count".
                    const int k = group * 100 + row;
                    g.GolfRewards.emplace(k, tagGolfReward{k, r.getEffectToInt(key("%d_id", k)),
                                                           r.getEffectToInt(key("%d_count", k))});
                }
            }
            break;
        case 40: {
            std::map<int, int>& fish =
                g.BaitFish[pick(r.OBJ_ID, {"shrimpbait", "steambait", "cbait", "bbait", "abait", "sbait",
                                           "ssbait", "premiumbait"})];
            // Emptied first, so a reload replaces this list instead of only adding to it. The code
            // is both key and value, which makes the map a set of codes without duplicates.
            fish.clear();
            for (int i = 1; i <= n; ++i) {
                const int code = r.getEffectToInt(key("%03d_code", i));
                if (code >= 1) fish.emplace(code, code);
            }
            break;
        }
        case 90:
            questData(r, &g.QuestData[1]);
            break;
        case 92:
            questData(r, &g.QuestData[2]);
            break;
        case 94:
            questData(r, nullptr);
            break;
        case 91:
            questText(r, &g.QuestText[0]);
            break;
        case 93:
            questText(r, &g.QuestText[1]);
            break;
        case 95:
            questText(r, nullptr);
            break;
        default:
            break;
    }
}
