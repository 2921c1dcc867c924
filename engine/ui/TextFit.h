#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

// How a text is measured at a font size (a label's font, outline included).
using TextMeasure = std::function<Size(const std::string& text, float fontSize)>;

// A text as it is shown in a box: broken into lines where needed, at the size it is set in.
struct FittedText {
    std::string text;
    float fontSize = 0;
};

// Fits a text into a box. At its own size when it fits; otherwise broken into lines where the box
// is tall enough for them; otherwise at the largest smaller size, down to half its own, at which it
// fits on one line or broken. A text that fits at no such size is shown at half its size, broken
// as far as it can be (and so still outside the box). A box of height 0 bounds the width alone, and
// the text keeps its own lines. A box of width 0 is no box.
FittedText fitText(const std::string& text, float fontSize, Size box, const TextMeasure& measure);

// Each line of the text broken where a line may break (after a blank, which the break takes, and
// beside Chinese and Japanese characters, never before closing punctuation nor after opening
// punctuation), so that no line is wider than `width` where the breaks allow it.
std::string wrapText(const std::string& text, float fontSize, float width, const TextMeasure& measure);

}  // namespace engine
