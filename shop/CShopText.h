#pragma once

#include <string>
#include <vector>

namespace engine {
class Label;
}

// Texts of the store screens worked out in one place.
class CShopText {
public:
    // The bonus a record gives over its reference amount, as the "%d%% Bonus" label shows it:
    // (int)((float)(reference - cost) / (float)cost x 100), truncated toward zero. False when the
    // label stays hidden: the cost equals the reference, or the cost is 0 or less (nothing to divide
    // by).
    static bool BonusPercent(int reference, int cost, int& percent);
    // "%d%% Bonus" filled.
    static std::string BonusText(int percent);
    // A localised price from its first decimal digit on ("$1,200" gives "1,200"); a text without
    // a digit is kept whole.
    static std::string PriceDigits(const std::string& priceText);
    // A table text with its conversions filled in turn (CBasicUtil::FillTexts), cut to at most
    // `limit` bytes at a whole character.
    static std::string Fill(const std::string& format, const std::vector<std::string>& args,
                            std::size_t limit = 99);
    // The text on the label, broken into lines no wider than `width` (between words, or between
    // characters of a script without blanks); beyond `maxLines` lines (0: any number) the text is
    // cut and ends in "...".
    static void Wrap(engine::Label* label, const std::string& text, float width, int maxLines = 0);
};
