#include "shop/CShopText.h"


#include "core/CBasicUtil.h"
#include "engine/ui/Label.h"

bool CShopText::BonusPercent(int reference, int cost, int& percent) {
    if (cost == reference || cost <= 0) return false;
    percent = static_cast<int>(static_cast<float>(reference - cost) / static_cast<float>(cost) * 100);
    return true;
}

std::string CShopText::BonusText(int percent) {
    return std::to_string(percent) + "% Bonus";
}

std::string CShopText::PriceDigits(const std::string& priceText) {
    for (std::size_t i = 0; i < priceText.size(); ++i)
        if (priceText[i] >= '0' && priceText[i] <= '9') return priceText.substr(i);
    return priceText;
}

namespace {

// The start of the UTF-8 character that holds byte `at`.
std::size_t CharStart(const std::string& text, std::size_t at) {
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

// The byte length of the UTF-8 character starting at `at` (1 for a stray byte).
std::size_t CharLength(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (at + n > text.size()) n = text.size() - at;
    return n;
}

}  // namespace

std::string CShopText::Fill(const std::string& format, const std::vector<std::string>& args, std::size_t limit) {
    std::string out = CBasicUtil::FillTexts(format, args);
    if (out.size() > limit) out.resize(CharStart(out, limit));
    return out;
}

void CShopText::Wrap(engine::Label* label, const std::string& text, float width, int maxLines) {
    if (label == nullptr) return;
    // Pieces that stay together: a word with the blanks after it, or one character of a script
    // written without blanks.
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = CharLength(text, i);
        if (n > 1) {
            pieces.push_back(text.substr(i, n));
            i += n;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && static_cast<unsigned char>(text[j]) < 0x80 && text[j] != ' ' && text[j] != '\n')
            ++j;
        while (j < text.size() && text[j] == ' ') ++j;
        if (j == i) j = i + 1;  // a line feed of its own
        pieces.push_back(text.substr(i, j - i));
        i = j;
    }
    std::string lines;
    std::string line;
    int count = 0;
    bool cut = false;
    auto fits = [&](const std::string& candidate) {
        std::string trimmed = candidate;
        while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
        label->setText(trimmed);
        return label->measureText().width <= width;
    };
    auto flush = [&]() {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!lines.empty()) lines += '\n';
        lines += line;
        line.clear();
        ++count;
    };
    for (const std::string& piece : pieces) {
        if (maxLines > 0 && count >= maxLines) {
            cut = true;
            break;
        }
        if (piece == "\n") {
            flush();
            continue;
        }
        if (!line.empty() && !fits(line + piece)) {
            if (maxLines > 0 && count + 1 >= maxLines) {
                cut = true;
                break;
            }
            flush();
        }
        line += piece;
    }
    if (cut && line.empty()) {
        // The text goes on past the last line: that line takes the dots.
        const std::size_t at = lines.rfind('\n');
        line = at == std::string::npos ? lines : lines.substr(at + 1);
        lines.resize(at == std::string::npos ? 0 : at);
        --count;
    }
    if (cut) {
        // The last line keeps what fits before the dots.
        while (!line.empty() && !fits(line + "...")) line.resize(CharStart(line, line.size() - 1));
        while (!line.empty() && line.back() == ' ') line.pop_back();
        line += "...";
    }
    if (!line.empty() || lines.empty()) flush();
    label->setText(lines);
}
