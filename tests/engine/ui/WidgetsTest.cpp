/*
 * Checks the sizes, child sprites, text layout and keyboard events of the engine's widgets by
 * creating them in code, changing them through setters and reading the result back. The fixture
 * loads a sprite sheet first, so a picture can be named as a frame or as a file. The picture tests
 * follow a name to the widget's child sprite and on to the widget's size, while the label tests
 * derive sizes from the text and style. The text field tests turn on one shared state, the static
 * keyboard owner: typing needs the keyboard, and opening it on one field takes it from another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/graphics/SpriteFrames.h"
#include "engine/ui/TextField.h"
#include "tests/support/Harness.h"

namespace {

using namespace engine;

class Widgets : public engine::testing::Harness {
protected:
    // The fixture root is set before the sheet is loaded, because the sheet path is relative to
    // it. A failed ASSERT in SetUp makes the test framework skip the test body, so a missing sheet
    // shows up here and not as many odd picture failures.
    void SetUp() override {
        Harness::SetUp();
        useFixtureRoot("sprites");
        ASSERT_TRUE(SpriteFrames::instance().loadSheet("Sheets/iconsPlist.plist"));
    }
};

// --- Pictures -----------------------------------------------------------------------------------

TEST_F(Widgets, PicturesAreSpritesOfFramesOrFiles) {
    Button* b = Button::create("walk_00.png", "walk_01.png", "", PictureSource::Frame);
    ASSERT_NE(b->normalPictureNode(), nullptr);
    EXPECT_EQ(b->normalPictureNode()->frameName(), "walk_00.png");
    EXPECT_EQ(b->pressedPictureNode()->frameName(), "walk_01.png");
    // An empty name creates no sprite at all, so the getter gives null and the button has two
    // children, not three.
    EXPECT_EQ(b->disabledPictureNode(), nullptr);
    EXPECT_EQ(b->normalPicture(), Picture("walk_00.png", PictureSource::Frame));
    // No size given: the normal picture's; the pictures sit at the centre.
    EXPECT_EQ(b->size(), Size(16, 16));
    // Half of the 16 by 16 size in both directions.
    EXPECT_EQ(b->normalPictureNode()->position(), Vec2(8, 8));
    EXPECT_EQ(b->childCount(), 2u);

    ImageView* file = ImageView::create("pictures/one.png", PictureSource::File);
    ASSERT_NE(file->pictureNode(), nullptr);
    ASSERT_NE(file->pictureNode()->texture(), nullptr);
    EXPECT_EQ(file->pictureNode()->texture()->source(), "pictures/one.png");
    EXPECT_EQ(file->size(), Size(1, 1));

    // Changing a picture replaces its sprite; an empty name removes it.
    b->setPressedPicture("walk_02.png", PictureSource::Frame);
    EXPECT_EQ(b->pressedPictureNode()->frameName(), "walk_02.png");
    EXPECT_EQ(b->childCount(), 2u);
    b->setPressedPicture("", PictureSource::Frame);
    EXPECT_FALSE(b->hasPressedPicture());
    EXPECT_EQ(b->childCount(), 1u);
}

TEST_F(Widgets, AMissingPictureIsLoggedAndStillTakesPartInTheLook) {
    // Neither picture exists, yet each still gets a sprite, only without a texture.
    // hasPressedPicture() therefore tells that a picture was named, not that it loaded.
    Button* b = Button::create("nowhere.png", "nowhere.png", "", PictureSource::Frame);
    EXPECT_TRUE(logContains("nowhere.png"));
    ASSERT_TRUE(b->hasPressedPicture());
    EXPECT_EQ(b->normalPictureNode()->texture(), nullptr);
    // Highlighting swaps the normal sprite for the pressed one by visibility, and it does so even
    // though the pressed sprite has nothing to show.
    b->setHighlighted(true);
    EXPECT_FALSE(b->normalPictureNode()->isVisible());
    EXPECT_TRUE(b->pressedPictureNode()->isVisible());

    // A missing picture has no size to give, so the size set beforehand stays, and the empty
    // sprite is still centred in it at (60, 30).
    ImageView* v = ImageView::create();
    v->setSize(120, 60);  // as a layout gives it
    v->setPicture("nothing/here.png", PictureSource::File);
    EXPECT_EQ(v->picture().name, "nothing/here.png");
    EXPECT_EQ(v->size(), Size(120, 60));
    EXPECT_EQ(v->pictureNode()->position(), Vec2(60, 30));
}

TEST_F(Widgets, FlipReachesThePictures) {
    Button* b = Button::create("walk_00.png", "walk_01.png", "", PictureSource::Frame);
    b->setFlipX(true);
    EXPECT_TRUE(b->normalPictureNode()->isFlippedX());
    EXPECT_TRUE(b->pressedPictureNode()->isFlippedX());
    // The flip is a state of the widget: it reaches sprites that exist when it is set and also
    // those created later, such as this disabled picture.
    b->setDisabledPicture("walk_02.png", PictureSource::Frame);
    EXPECT_TRUE(b->disabledPictureNode()->isFlippedX());

    ImageView* v = ImageView::create("walk_00.png", PictureSource::Frame);
    v->setFlipX(true);
    v->setPicture("walk_01.png", PictureSource::Frame);
    EXPECT_TRUE(v->pictureNode()->isFlippedX());
}

TEST_F(Widgets, ImageViewWithAFixedSizeKeepsItWhateverItShows) {
    ImageView* v = ImageView::create("walk_00.png", PictureSource::Frame);
    EXPECT_EQ(v->size(), Size(16, 16));
    EXPECT_EQ(v->fixedSize(), Size(16, 16));  // none fixed: the current size
    EXPECT_FALSE(v->hasFixedSize());

    // The file is 1 by 1, as the first picture test shows, so a view that still followed its
    // picture would shrink here. With the fixed size it stays 120 by 80 and the sprite sits at
    // half of that, (60, 40).
    v->setFixedSize(Size(120, 80));
    v->setPicture("pictures/one.png", PictureSource::File);
    EXPECT_EQ(v->size(), Size(120, 80));
    EXPECT_EQ(v->fixedSize(), Size(120, 80));
    EXPECT_EQ(v->pictureNode()->position(), Vec2(60, 40));
    EXPECT_EQ(v->picture(), Picture("pictures/one.png", PictureSource::File));
}

TEST_F(Widgets, CheckBoxShowsItsMarkWhileSelected) {
    CheckBox* box = CheckBox::create();
    box->setBoxPicture("walk_00.png", PictureSource::Frame);
    box->setMarkPicture("walk_01.png", PictureSource::Frame);
    // The size comes from the box picture, and the mark stays hidden until the box is selected.
    EXPECT_EQ(box->size(), Size(16, 16));
    EXPECT_TRUE(box->boxPictureNode()->isVisible());
    EXPECT_FALSE(box->markPictureNode()->isVisible());
    box->setSelected(true);
    EXPECT_TRUE(box->markPictureNode()->isVisible());
    EXPECT_TRUE(box->isSelected());
}

TEST_F(Widgets, ProgressBarKeepsAPercentage) {
    // Values outside 0 to 100 are clamped to the nearer end. NaN needs care because every ordered
    // comparison with it is false; it has to end up as 0.
    struct Case {
        float given, kept;
    } cases[] = {{0, 0}, {37.5f, 37.5f}, {100, 100}, {-5, 0}, {150, 100}, {NAN, 0}};
    ProgressBar* bar = ProgressBar::create();
    for (const Case& c : cases) {
        bar->setProgress(c.given);
        EXPECT_EQ(bar->progress(), c.kept) << c.given;
    }
    bar->setPicture("walk_00.png", PictureSource::Frame);
    // The last case left the progress at 0, so the bar's size is that of the whole picture and not
    // of the filled part.
    EXPECT_EQ(bar->size(), Size(16, 16));
}

// --- Labels -----------------------------------------------------------------------------------

TEST_F(Widgets, LabelWidthModel) {
    // An ASCII character is half the font size wide, any other character the full font size, and a
    // line is 1.2 times the font size high. At size 10, "A" and one Hangul syllable give 5 + 10 =
    // 15. An outline of 2 adds 4 to both width and height: 30 by 24 becomes 34 by 28. The stray
    // byte row splits its literal because the A would otherwise be read as a further hex digit of
    // the escape.
    struct Case {
        const char* what;
        std::string text;
        float fontSize;
        int outline;
        Size expected;
    } cases[] = {
        {"ASCII", "ABC", 20, 0, Size(30, 24)},
        {"three CJK characters", "\xe6\xb0\xb4\xe6\x97\x8f\xe9\xa4\xa8", 20, 0, Size(60, 24)},
        {"Hangul and ASCII", "A\xea\xb0\x80", 10, 0, Size(15, 12)},
        {"two-byte letters", "\xc3\xa9\xc3\xa9", 10, 0, Size(20, 12)},
        {"four-byte character", "\xf0\x9f\x90\x9f", 10, 0, Size(10, 12)},
        {"two lines: the wider counts", "AB\nABCD", 10, 0, Size(20, 24)},
        {"outline adds twice its width", "ABC", 20, 2, Size(34, 28)},
        {"empty text is one empty line", "", 20, 0, Size(0, 24)},
        {"a stray byte counts as one other",
         "\xff"
         "A",
         10, 0, Size(15, 12)},
        {"a cut sequence counts byte by byte", "\xe6\xb0", 10, 0, Size(20, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // measure() takes no font name, so the width model is the same for every font. The label
        // built below must agree with it, outline included.
        Size s = Label::measure(c.text, c.fontSize, c.outline);
        EXPECT_FLOAT_EQ(s.width, c.expected.width);
        EXPECT_FLOAT_EQ(s.height, c.expected.height);
        Label* label = Label::create(c.text, "BareunDotumPro3.ttf", c.fontSize);
        if (c.outline) label->setOutline(Color4B(77, 77, 77, 255), c.outline);
        EXPECT_FLOAT_EQ(label->size().width, c.expected.width);
        EXPECT_FLOAT_EQ(label->size().height, c.expected.height);
    }
}

TEST_F(Widgets, LabelLaysOutOnEveryChangeOfTextOrStyle) {
    Label* label = Label::create("Gold", "Prototype.ttf", 12);
    // Counts are compared with this starting value, so the test does not depend on how many
    // layouts create() itself needs.
    int n = label->relayoutCount();
    label->setText("Gold");  // the same text lays out again: callers that mind compare first
    EXPECT_EQ(label->relayoutCount(), n + 1);
    label->setFontSize(10);
    // Four ASCII characters at half of 10 give 20, and one line gives 12.
    EXPECT_EQ(label->size(), Size(20, 12));
    label->setFont("togoshi.ttf");
    EXPECT_EQ(label->font(), "togoshi.ttf");
    label->setOutline(Color4B(186, 96, 0, 255), 2);
    EXPECT_TRUE(label->hasOutline());
    EXPECT_EQ(label->outlineColor(), Color4B(186, 96, 0, 255));
    EXPECT_EQ(label->relayoutCount(), n + 4);
    label->setTextColor(Color4B(255, 0, 0, 255));
    EXPECT_EQ(label->textColor(), Color4B(255, 0, 0, 255));
    EXPECT_EQ(label->relayoutCount(), n + 4);  // colour is no layout
    // A width of 0 removes the outline, and the size drops back to that of the bare text.
    label->setOutline(Color4B(), 0);
    EXPECT_FALSE(label->hasOutline());
    EXPECT_EQ(label->size(), Size(20, 12));
}

TEST_F(Widgets, DigitLabelIsItemWidthTimesLength) {
    // Each character takes one 14 by 20 item, so ".25" is 3 * 14 = 42 wide. Empty text has no
    // width but keeps the item height.
    DigitLabel* digits = DigitLabel::create("0", "Common/num.png", Size(14, 20), '.');
    EXPECT_EQ(digits->size(), Size(14, 20));
    digits->setText(".25");
    EXPECT_EQ(digits->size(), Size(42, 20));
    digits->setText("");
    EXPECT_EQ(digits->size(), Size(0, 20));
    EXPECT_EQ(digits->atlas(), Picture("Common/num.png", PictureSource::File));
    EXPECT_EQ(digits->firstChar(), '.');
}

// --- Text field -------------------------------------------------------------------------------

TEST_F(Widgets, TextFieldSendsEachEventAfterTheTextChanged) {
    TextField* field = TextField::create();
    std::vector<std::string> seen;
    field->onEvent([&](RefCounted* sender, TextFieldEvent e) {
        EXPECT_EQ(sender, field);
        // Records the event's number with the text as the handler sees it, which proves that the
        // change was made before the event was sent. The numbers are 0 for opening, 1 for closing,
        // 2 for inserting and 3 for erasing.
        seen.push_back(std::to_string(static_cast<int>(e)) + ":" + field->text());
    });
    field->setText("ab");  // no event
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(field->typeText("x"));  // no keyboard yet
    EXPECT_TRUE(logContains("without the keyboard"));

    field->openKeyboard();
    field->openKeyboard();  // has it already
    EXPECT_TRUE(field->typeText("c d"));
    EXPECT_TRUE(field->eraseLast());
    EXPECT_TRUE(field->typeText("\xea\xb0\x80"));
    EXPECT_TRUE(field->eraseLast());  // the whole character goes
    field->closeKeyboard();
    field->closeKeyboard();
    // Six entries for eight keyboard, typing and erasing calls: the second open and the second
    // close change nothing and so send nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"0:ab", "2:abc d", "3:abc ", "2:abc \xea\xb0\x80", "3:abc ",
                                              "1:abc "}));
    EXPECT_EQ(TextField::keyboardOwner(), nullptr);
}

// What a field takes of a typed text: up to its length limit, in characters, and nothing it could
// not show. Taking nothing sends no event.
TEST_F(Widgets, TextFieldTakesWhatItCanShowUpToItsLength) {
    // A limit of 0 means no limit. The limit counts characters: three Hangul syllables are nine
    // bytes, and a limit of 2 keeps the first two, six bytes. A text that is only partly taken
    // still counts as taken.
    struct Case {
        const char* what;
        int limit;
        std::string before, typed, after;
        bool taken;
    };
    const Case cases[] = {
        {"no limit", 0, "", "abc", "abc", true},
        {"cut at the limit", 3, "ab", "cde", "abc", true},
        {"full: nothing", 3, "abc", "d", "abc", false},
        {"characters, not bytes", 2, "", "\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4", "\xea\xb0\x80\xeb\x82\x98", true},
        {"control characters left out", 0, "", "a\tb\nc", "abc", true},
        {"only a control character", 0, "x", "\x7f", "x", false},
        {"a byte that starts no character", 0, "", "\xff", "", false},
        {"over the limit already: nothing more", 2, "abc", "d", "abc", false},
    };
    TextField* field = TextField::create();
    int inserts = 0;
    field->onEvent([&](RefCounted*, TextFieldEvent e) { inserts += e == TextFieldEvent::InsertText; });
    field->openKeyboard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field->setMaxLength(c.limit);
        // setText() ignores the limit, which is how the last case gets three characters into a
        // field limited to 2.
        field->setText(c.before);
        inserts = 0;
        EXPECT_EQ(field->typeText(c.typed), c.taken);
        EXPECT_EQ(field->text(), c.after);
        EXPECT_EQ(inserts, c.taken ? 1 : 0);
    }
}

TEST_F(Widgets, TextFieldEdgeCases) {
    TextField* field = TextField::create();
    int events = 0;
    field->onEvent([&](RefCounted*, TextFieldEvent e) {
        ++events;
        // The game empties the field when it takes the typed text over.
        if (e == TextFieldEvent::InsertText) field->setText("");
    });
    field->openKeyboard();
    EXPECT_FALSE(field->eraseLast());  // nothing to erase: no event
    EXPECT_FALSE(field->typeText(""));
    // The one event so far is the opening of the keyboard.
    EXPECT_EQ(events, 1);
    field->typeText("12");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(events, 2);

    // A field that goes away takes the keyboard with it.
    Retained<TextField> other = TextField::create();
    other->openKeyboard();
    EXPECT_FALSE(field->hasKeyboard());
    EXPECT_EQ(events, 3);  // the first one heard it go
    // The handle is still in scope here, so it is cleanup() that gives the keyboard up, without
    // waiting for the field to be destroyed.
    other->cleanup();
    EXPECT_EQ(TextField::keyboardOwner(), nullptr);
    TextField* last = TextField::create();
    last->openKeyboard();
    ASSERT_EQ(TextField::keyboardOwner(), last);
}

}  // namespace
