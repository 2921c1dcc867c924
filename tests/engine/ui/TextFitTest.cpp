/*
 * Checks how text is shaped to a box, first through the free functions fitText() and wrapText(),
 * then through a Label that has a box. The free functions take the measuring function as an
 * argument, so the expected breaks and sizes follow from simple sums: width from the characters in
 * a line, height from the number of lines. The Label test then checks that the fit is redone when
 * the text, the font size or the box changes, while the text that was set is kept.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/TextFit.h"
#include "tests/support/Harness.h"

namespace {

using namespace engine;

// The label's width model: at size 20 an ASCII character is 10 wide, any other 20, a line 24 high.
Size model(const std::string& text, float size) {
    return Label::measure(text, size, 0);
}

TEST(TextFit, ATextKeepsItsSizeWrapsOrShrinksToItsBox) {
    struct Case {
        const char* what;
        std::string text;
        Size box;
        std::string shown;
        float size;
    };
    // "Read the terms" has 14 characters: 140 wide at size 20, 105 at 15 and 98 at 14, so 14 is
    // the first whole size that fits a width of 100.
    const Case cases[] = {
        {"fits as it is", "Gold", Size(100, 30), "Gold", 20},
        {"no box", "A text far too long for anything", Size(0, 0), "A text far too long for anything", 20},
        {"two lines fit: broken at a blank", "Read the terms", Size(100, 50), "Read the\nterms", 20},
        {"one line high: smaller instead", "Read the terms", Size(100, 30), "Read the terms", 14},
        {"one long word is never cut: smaller", "Notificaciones", Size(100, 50), "Notificaciones", 14},
        {"height 0 bounds the width and keeps the lines", "AB\nABCDEFGH", Size(50, 0), "AB\nABCDEFGH", 12},
        {"too tall for its own lines", "A\nB\nC", Size(100, 50), "A\nB\nC", 13},
        {"no size fits: half, as broken as it goes", "ABCDEFGHIJKLMNOPQRST", Size(40, 30), "ABCDEFGHIJKLMNOPQRST",
         10},
        {"Japanese breaks between characters, smaller to fit two lines", "釣り場はまん中にあります。",
         Size(120, 50), "釣り場はまん中\nにあります。", 17},
        {"empty", "", Size(10, 10), "", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FittedText fitted = fitText(c.text, 20, c.box, model);
        EXPECT_EQ(fitted.text, c.shown);
        EXPECT_FLOAT_EQ(fitted.fontSize, c.size);
    }
}

TEST(TextFit, LinesBreakWhereTheWritingAllowsIt) {
    struct Case {
        const char* what;
        std::string text;
        float width;
        std::string wrapped;
    };
    // For the full stop: three characters of 20 fill a width of 60, but the stop would then open
    // the second line, so the character before it moves down too.
    const Case cases[] = {
        {"at blanks, which the break takes", "one two  three", 80, "one two\nthree"},
        {"a word wider than the line stays whole", "a longerword b", 50, "a\nlongerword\nb"},
        {"the text's own breaks stay", "ab cd\nef gh", 30, "ab\ncd\nef\ngh"},
        {"no line starts with a full stop", "あいう。えお", 60, "あい\nう。え\nお"},
        {"no line ends with an opening bracket", "あ「いう」", 40, "あ\n「い\nう」"},
        {"Korean breaks at its blanks", "다른 낚시꾼", 70, "다른\n낚시꾼"},
        {"Latin beside Japanese breaks too, a small kana stays with its sound", "GPを受け取った", 60,
         "GPを受\nけ取っ\nた"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wrapText(c.text, 20, c.width, model), c.wrapped);
    }
}

class BoxedLabel : public engine::testing::Harness {};

TEST_F(BoxedLabel, TheBoxShapesWhatIsShownNotTheText) {
    Label* label = Label::create("Gold", "BareunDotumPro3.ttf", 20);
    label->setBox(Size(100, 50));
    EXPECT_EQ(label->shownText(), "Gold");
    EXPECT_EQ(label->size(), Size(40, 24));

    label->setText("Read the terms");
    EXPECT_EQ(label->text(), "Read the terms");
    EXPECT_EQ(label->shownText(), "Read the\nterms");
    // "Read the" is 8 characters of 10, and two lines of 24 make 48.
    EXPECT_EQ(label->size(), Size(80, 48));

    // Two lines at 30 would be 72 high in a box of 50, so the shown size must drop below the one
    // set.
    label->setFontSize(30);  // each change fits again
    EXPECT_LE(label->size().width, 100);
    EXPECT_LE(label->size().height, 50);
    EXPECT_LT(label->shownFontSize(), 30);

    label->setBox(Size());  // no box: the text as it is
    EXPECT_EQ(label->shownText(), "Read the terms");
    EXPECT_FLOAT_EQ(label->shownFontSize(), 30);
    // 14 characters of 15 wide, one line of 36 high.
    EXPECT_EQ(label->size(), Size(210, 36));

    // The clone needs the box as well as the text, or it would show the text unfitted.
    label->setBox(Size(50, 20));
    auto* copy = static_cast<Label*>(label->clone());
    EXPECT_EQ(copy->box(), Size(50, 20));
    EXPECT_EQ(copy->shownText(), label->shownText());
    EXPECT_EQ(copy->size(), label->size());
}

}  // namespace
