/*
 * Writes one small layout to a temporary file, loads it through the layout helpers and checks what
 * reaches the screen: label texts from the language table, the language's font, timelines, wired
 * widgets and sprite frames. The expectations rest on two pieces of shared game state, LangText
 * and LanguageCode, which the tests change between a load and the next helper call to see which
 * call reads them again. PressLook adds a real button with a sheet picture to the same scene and
 * follows it through touches. Time moves through advance(), so animation results are exact for a
 * given number of seconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CBasicUtil.h"
#include "core/CGlobalData.h"
#include "engine/actions/Animate.h"
#include "engine/actions/PropertyActions.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrames.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::TouchStage;

// Labels of every kind the language change meets, some nested, and the widgets the Kv helpers
// find; a 30-frame timeline on the title.
const char* kLayout = R"({
  "root": {"name": "testLayer", "children": [
    {"type": "ImageView", "name": "Image_base", "position": [400, 240], "size": [400, 300], "children": [
      {"type": "Label", "name": "Label_title", "tag": 1500, "trackTag": 1, "text": "layout 1500", "font": "Layout.ttf"},
      {"type": "Label", "name": "Label_missing", "tag": 1501, "text": "layout 1501", "font": "Layout.ttf"},
      {"type": "Label", "name": "Label_font", "tag": 5000, "text": "layout 5000", "font": "Layout.ttf"},
      {"type": "Label", "name": "Label_999", "tag": 999, "text": "layout 999", "font": "Layout.ttf"},
      {"type": "Label", "name": "Label_3000", "tag": 3000, "text": "layout 3000", "font": "Layout.ttf"},
      {"type": "Label", "name": "Text_1500", "tag": 1500, "text": "layout text", "font": "Layout.ttf"},
      {"type": "Node", "name": "Node_group", "children": [
        {"type": "Panel", "name": "Panel_inner", "children": [
          {"type": "Label", "name": "Label_deep", "tag": 2999, "text": "layout 2999", "font": "Layout.ttf"}]}]},
      {"type": "Button", "name": "Btn_ok", "position": [200, 50], "size": [100, 40], "children": [
        {"type": "Label", "name": "Label_ok", "tag": 1017, "text": "layout ok", "font": "Layout.ttf"}]},
      {"type": "CheckBox", "name": "CB_sound", "position": [50, 50], "size": [40, 40]},
      {"type": "ImageView", "name": "Image_row", "children": [
        {"type": "CheckBox", "name": "CB_row", "size": [40, 40]},
        {"type": "Label", "name": "Label_row", "tag": 1017, "text": "layout row", "font": "Layout.ttf"}]},
      {"type": "Sprite", "name": "Spr_icon", "children": [
        {"type": "Label", "name": "Label_icon", "tag": 5000, "text": "layout icon", "font": "Layout.ttf"}]},
      {"type": "TextField", "name": "TextField_name", "text": "typed", "font": "Layout.ttf"}
    ]}
  ]},
  "timeline": {"duration": 30, "tracks": [
    {"trackTag": 1, "property": "opacity", "keys": [{"frame": 0, "value": 255}, {"frame": 30, "value": 100}]}]}
})";

// Every test starts from a fresh scene, the layout on disk and a table that has a text for each
// label tag except 1501. Nothing is loaded yet, so a test may still change the language or a text
// before its first load.
class BasicUtilLayout : public game::testing::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        scene = startScene();
        file = writeTempFile("Test/testLayer.csb", kLayout);
        g = G_Data();
        // The table is emptied first so that tag 1501 surely has no entry; Label_missing depends
        // on that.
        g->LangText.clear();
        g->LangText[1500] = "table 1500";
        g->LangText[1017] = "table ok";
        g->LangText[2999] = "table 2999";
        // The entries for 999, 3000 and 5000 exist on purpose. When those labels keep their layout
        // text, the tag must be the reason and not a missing entry.
        g->LangText[999] = "table 999";
        g->LangText[3000] = "table 3000";
        g->LangText[5000] = "table 5000";
    }

    // Gives null both for a path that leads nowhere and for a node that is no label. Tests that
    // use the result without a check rely on the path being right in kLayout.
    engine::Label* label(engine::Node* root, const std::string& path) {
        return dynamic_cast<engine::Label*>(find(root, path));
    }

    engine::Scene* scene = nullptr;
    std::string file;
    CGlobalData* g = nullptr;
    CBasicUtil util;
};

// The code is matched whole: "esp" does not count as "es" and gets the same default font as an
// empty or unlisted code.
TEST_F(BasicUtilLayout, TheFontOfEachLanguage) {
    struct Case {
        const char* code;
        const char* font;
    } cases[] = {{"es", "Prototype.ttf"},       {"jp", "togoshi.ttf"},         {"cn", "bb3900.TTF"},
                 {"ko", "BareunDotumPro3.ttf"}, {"en", "BareunDotumPro3.ttf"}, {"fr", "BareunDotumPro3.ttf"},
                 {"", "BareunDotumPro3.ttf"},   {"esp", "BareunDotumPro3.ttf"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        g->LanguageCode = c.code;
        EXPECT_EQ(CBasicUtil::GetLanguageFont(), c.font);
    }
}

// Through a loaded layout: which labels take the text of their tag and the language's font.
TEST_F(BasicUtilLayout, LoadedLabelsTakeTheTextOfTheirTagAndTheLanguagesFont) {
    for (const char* code : {"es", "jp", "ko"}) {
        SCOPED_TRACE(code);
        g->LanguageCode = code;
        // The expected font comes from the helper itself; the font names are pinned in
        // TheFontOfEachLanguage, so this loop checks just who receives the font.
        std::string font = CBasicUtil::GetLanguageFont();
        engine::Node* root = util.GetSCB(scene, file);
        ASSERT_NE(root, nullptr);
        // GetSCB attaches the loaded root to the given parent itself, so the caller must not add
        // it again.
        EXPECT_EQ(root->parent(), scene);
        struct Case {
            const char* path;
            const char* text;
            bool takesFont;
        } cases[] = {
            {"Image_base/Label_title", "table 1500", true},
            {"Image_base/Label_missing", "layout 1501", true},  // no such text: the layout's stays
            {"Image_base/Label_font", "layout 5000", true},
            {"Image_base/Label_999", "layout 999", false},
            {"Image_base/Label_3000", "layout 3000", false},
            {"Image_base/Text_1500", "layout text", false},
            {"Image_base/Node_group/Panel_inner/Label_deep", "table 2999", true},
            {"Image_base/Btn_ok/Label_ok", "table ok", true},
        };
        // Tags 1017, 1500 and 2999 take text and font, 5000 takes the font alone, and 999 and 3000
        // take neither. Text_1500 shares the title's tag but is left as it was, so the node's name
        // counts as well as its tag. Label_deep shows that the search passes through plain nodes
        // and panels.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.path);
            engine::Label* l = label(root, c.path);
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->text(), c.text);
            EXPECT_EQ(l->font(), c.takesFont ? font : "Layout.ttf");
        }
        // Takes this round's tree off the scene, so that the next language is checked on a newly
        // loaded one.
        root->removeFromParent(true);
    }
}

// The node given is not examined itself, and a change of language applied again to a whole
// screen sets the new texts; a text already shown is not laid out again.
TEST_F(BasicUtilLayout, LayerTextChangeLeavesTheNodeItselfAndRelaysOnlyWhatChanged) {
    engine::Node* root = util.GetSCB(scene, file);
    engine::Label* title = label(root, "Image_base/Label_title");
    // The count after loading is the baseline; setting a text or font that is already in place
    // must not raise it.
    int layouts = title->relayoutCount();
    util.LayerTextChange(title);  // no children: nothing
    EXPECT_EQ(title->relayoutCount(), layouts);
    g->LangText[1500] = "table 1500";
    // The load already gave the title this very string, so setting it again must cost no layout.
    title->setInputString("table 1500");
    EXPECT_EQ(title->relayoutCount(), layouts);
    g->LanguageCode = "cn";
    g->LangText[1500] = "new text";
    util.LayerTextChange(root);
    EXPECT_EQ(title->text(), "new text");
    EXPECT_EQ(title->font(), "bb3900.TTF");
    title->setInputString("longer text than before");
    // The size follows the new text at once, without a frame passing in between.
    EXPECT_EQ(title->size(), engine::Label::measure("longer text than before", title->fontSize(), 0));
}

TEST_F(BasicUtilLayout, TheLoadingFormsAndTheirTimelines) {
    // No play: no timeline runs.
    engine::Node* still = util.SCBAction(scene, file, false);
    // Without play the node still arrives with its table texts; the layout's timeline is simply
    // not attached to it.
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->timeline(), nullptr);
    EXPECT_EQ(label(still, "Image_base/Label_title")->text(), "table 1500");

    // Play: from frame 0, looping; the callback at every loop end.
    int loops = 0;
    // The counters are captured by reference and the callbacks run inside advance(), so they must
    // outlive that call.
    engine::Node* looping = util.SCBAction(scene, file, true, true, [&] { ++loops; });
    ASSERT_NE(looping->timeline(), nullptr);
    EXPECT_TRUE(looping->timeline()->isPlaying());
    EXPECT_EQ(looping->timeline()->currentFrame(), 0);
    EXPECT_EQ(label(looping, "Image_base/Label_title")->text(), "table 1500");

    // Once: one call, then it stands at the end.
    int ends = 0;
    engine::Node* once = util.SCBAction(scene, file, true, false, [&] { ++ends; });
    // The z order form, and the frame-event form.
    engine::Node* onTop = util.SCBAction(scene, file, true, false, nullptr, 77);
    // The type of the last argument picks the form: an int is the z order, a callable taking an
    // int hears frame events. Without a z order the node is at 0.
    EXPECT_EQ(onTop->zOrder(), 77);
    EXPECT_EQ(once->zOrder(), 0);
    engine::Node* events = util.SCBAction(scene, file, true, true, nullptr, [](int) {});
    EXPECT_TRUE(events->timeline()->isPlaying());
    // The plain play form loops.
    engine::Node* plain = util.SCBAction(scene, file, true);

    // All the nodes are loaded before the clock moves, so they share the same 1.6 seconds. At 60
    // frames a second a pass of 30 frames takes 0.5 s, so the loop ends at 0.5, 1.0 and 1.5 s,
    // which makes three calls, while the one-shot reports its end once.
    advance(1.6);
    EXPECT_EQ(loops, 3);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(once->timeline()->isPlaying());
    // A finished one-shot rests on its last frame and does not jump back to 0.
    EXPECT_EQ(once->timeline()->currentFrame(), 30);
    EXPECT_TRUE(plain->timeline()->isPlaying());

    // This form hands out a timeline that is bound to no node yet.
    engine::Timeline* timeline = util.GetSCBTimeline(file);
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->node(), nullptr);
    EXPECT_NE(timeline, util.GetSCBTimeline(file));  // a new one each call
    EXPECT_EQ(timeline->duration(), 30);

    // Counted just before the failing loads, since the nodes loaded above are still in the scene.
    // A missing file must give null and leave no empty node behind.
    std::size_t children = scene->childCount();
    EXPECT_EQ(util.SCBAction(scene, "Test/missing.csb", true), nullptr);
    EXPECT_EQ(util.GetSCB(scene, "Test/missing.csb"), nullptr);
    EXPECT_EQ(util.GetSCBTimeline("Test/missing.csb"), nullptr);
    EXPECT_EQ(scene->childCount(), children);
}

TEST_F(BasicUtilLayout, TheKvHelpersFindWireAndApplyTheLanguage) {
    engine::Node* root = util.GetSCB(scene, file);
    engine::Node* base = root->childByName("Image_base");
    std::vector<std::string> heard;
    // One listener serves several widgets and tells them apart by the sender's name. It notes the
    // Ended stage alone, so a full tap adds one entry.
    auto listener = [&](engine::RefCounted* sender, TouchStage stage) {
        if (stage == TouchStage::Ended) heard.push_back(dynamic_cast<engine::Node*>(sender)->name());
    };
    // Changed after the load, so the new text on Label_ok can only come from KvButton.
    g->LangText[1017] = "second ok";

    engine::Button* ok = util.KvButton(base, "Btn_ok", listener);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(label(ok, "Label_ok")->text(), "second ok");  // applied again by the wiring
    EXPECT_EQ(util.KvButton(root, "Image_base", "Btn_ok", listener), ok);
    // The ImageView form finds the button under its second argument even when the first is null.
    EXPECT_EQ(util.KvButton(nullptr, dynamic_cast<engine::ImageView*>(base), "Btn_ok", listener), ok);
    EXPECT_EQ(util.KvButton(root, "Btn_ok", listener), nullptr);  // direct children only
    EXPECT_EQ(util.KvButton(base, "Btn_none", listener), nullptr);
    // A child of the right name but another widget type gives null, as a missing child does.
    EXPECT_EQ(util.KvButton(base, "CB_sound", listener), nullptr);  // not a button

    engine::CheckBox* sound = util.KvCheckBox(base, "CB_sound", listener);
    ASSERT_NE(sound, nullptr);
    // Label_row is a sibling of CB_row and not its child, so its new text shows that the language
    // is applied to Image_row as well.
    g->LangText[1017] = "row text";
    engine::CheckBox* row = util.KvCheckBox(base, "Image_row", "CB_row", listener);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(label(base, "Image_row/Label_row")->text(), "row text");  // the intermediate child too
    EXPECT_NE(util.KvImageView(base, "Image_row"), nullptr);
    EXPECT_NE(util.KvImageView(root, "Image_base", listener), nullptr);
    g->LanguageCode = "es";
    engine::Sprite* icon = util.KvSprite(base, "Spr_icon");
    ASSERT_NE(icon, nullptr);
    // Tag 5000 takes the font alone, which is why the font and not the text is checked here.
    EXPECT_EQ(label(icon, "Label_icon")->font(), "Prototype.ttf");
    EXPECT_EQ(util.KvSprite(base, "Node_group"), nullptr);  // not a sprite
    EXPECT_EQ(util.KvImageView(base, "Btn_ok"), nullptr);

    g->LanguageCode = "jp";
    int events = 0;
    engine::TextField* field = util.KvTextField(
        base, "TextField_name", [&](engine::RefCounted*, engine::TextFieldEvent) { ++events; });
    ASSERT_NE(field, nullptr);
    // The field takes the language's font but keeps what was typed in it.
    EXPECT_EQ(field->font(), "togoshi.ttf");
    EXPECT_EQ(field->text(), "typed");
    field->openKeyboard();
    EXPECT_EQ(events, 1);

    // The one listener hears the ended touch; a check box flips after it.
    engine::Vec2 at = ok->toWorld(engine::Vec2(50, 20));
    // The point (50, 20) is the middle of the 100 by 40 button, turned into scene coordinates for
    // the tap.
    tap(at.x, at.y);
    // Starts as true so that a listener that is never called fails the check below. It must see
    // the box still unselected, because the flip comes after the Ended call.
    bool selectedWhenHeard = true;
    sound->onTouch([&](engine::RefCounted*, TouchStage stage) {
        if (stage == TouchStage::Ended) selectedWhenHeard = sound->isSelected();
    });
    at = sound->toWorld(engine::Vec2(20, 20));
    tap(at.x, at.y);
    // Btn_ok was wired three times yet is heard once, so a new listener replaces the old one.
    // CB_sound is absent because onTouch above took the place of its listener.
    EXPECT_EQ(heard, std::vector<std::string>{"Btn_ok"});
    EXPECT_FALSE(selectedWhenHeard);
    EXPECT_TRUE(sound->isSelected());
}

// ---- The press look -----------------------------------------------------------------------------

class PressLook : public BasicUtilLayout {
protected:
    void SetUp() override {
        BasicUtilLayout::SetUp();
        // The sheet has to be loaded before the button is created, because walk_00.png is looked
        // up as a frame name. A failed ASSERT here ends SetUp and the test body is not run.
        ASSERT_TRUE(engine::SpriteFrames::instance().loadSheet(
            sourceDir() + "/tests/fixtures/sprites/Sheets/iconsPlist.plist"));
        holder = engine::Node::create();
        scene->addChild(holder);
        button = engine::Button::create("walk_00.png", "", "", engine::PictureSource::Frame);
        button->setName("Btn_test");
        button->setSize(100, 100);
        button->setPosition(400, 240);
        // Scaled before it is wired, and not to 1, so that a return to the button's own scale can
        // be told from a reset to 1.0.
        button->setScale(0.8f);
        holder->addChild(button);
        ASSERT_EQ(util.KvButton(holder, "Btn_test",
                                [this](engine::RefCounted*, TouchStage s) { stages.push_back(s); }),
                  button);
    }

    engine::Node* holder = nullptr;
    engine::Button* button = nullptr;
    // Each stage the button reports, in order, for the tests that count them.
    std::vector<TouchStage> stages;
};

TEST_F(PressLook, AWiredButtonGrowsWhilePressedAndSnapsBackToItsScale) {
    // Only a normal picture was given at creation; the wiring in SetUp supplies the same one for
    // the pressed state and turns the zoom on.
    EXPECT_EQ(button->pressedPicture(), button->normalPicture());
    EXPECT_TRUE(button->zoomsOnPress());
    EXPECT_FLOAT_EQ(button->restScale(), 0.8f);

    input().touchDown(1, 400, 240);
    EXPECT_TRUE(button->pressedPictureNode()->isVisible());
    EXPECT_FALSE(button->normalPictureNode()->isVisible());
    advance(0.05);
    // The press adds 0.1 to the scale: 0.8 becomes 0.9 after 0.05 s.
    EXPECT_NEAR(button->scale(), 0.9f, 1e-4);
    input().touchUp(1, 400, 240);
    EXPECT_FLOAT_EQ(button->scale(), 0.8f);  // at once
    EXPECT_EQ(button->color(), engine::Rgb::white());

    // A clone starts at rest scale 1.0 and returns there.
    auto* copy = dynamic_cast<engine::Button*>(button->clone());
    // Moved away from the first button so that the second touch meets the copy alone.
    copy->setPosition(100, 100);
    holder->addChild(copy);
    input().touchDown(2, 100, 100);
    advance(0.05);
    EXPECT_NEAR(copy->scale(), 0.9f, 1e-4);
    input().touchUp(2, 100, 100);
    // The copy also reads 0.9 while held but is released to 1.0 and not 0.8, so clone() does not
    // carry the rest scale over.
    EXPECT_FLOAT_EQ(copy->scale(), 1.0f);

    // Tinted grey while off, switched on again: a release shows it white.
    button->setEnabled(false);
    EXPECT_EQ(button->color(), engine::Rgb::disabledGrey());
    button->setEnabled(true);
    input().touchDown(3, 400, 240);
    input().touchUp(3, 400, 240);
    EXPECT_EQ(button->color(), engine::Rgb::white());
}

TEST_F(PressLook, CancellingAPressFromCodeEndsItOnceAndTheLiftIsNoRelease) {
    input().touchDown(1, 400, 240);
    // Shorter than the 0.05 s used above, so the cancel arrives while the button is still growing.
    advance(0.03);
    button->TouchCencel();
    EXPECT_FLOAT_EQ(button->scale(), 0.8f);
    EXPECT_EQ(stages, (std::vector<TouchStage>{TouchStage::Began, TouchStage::Canceled}));
    // The finger is still down after the cancel. Moving it off the button and lifting it adds one
    // more Canceled, two in all, and no Ended, so no click can follow.
    input().touchMove(1, 700, 450);
    input().touchUp(1, 700, 450);
    EXPECT_EQ(std::count(stages.begin(), stages.end(), TouchStage::Canceled), 2);
    EXPECT_EQ(std::count(stages.begin(), stages.end(), TouchStage::Ended), 0);
}

TEST_F(PressLook, AButtonWithoutAFramePictureKeepsTheEnginesLook) {
    auto* plain = engine::Button::create();
    plain->setName("Btn_plain");
    holder->addChild(plain);
    // A null listener is accepted. With no normal picture there is nothing to reuse for the
    // pressed state, so the zoom stays off too.
    util.KvButton(holder, "Btn_plain", nullptr);
    EXPECT_FALSE(plain->zoomsOnPress());
    EXPECT_FALSE(plain->hasPressedPicture());
}

// ---- Sprite helpers -----------------------------------------------------------------------------

TEST_F(PressLook, SpriteFramesSwapAndLoop) {
    engine::Sprite* sprite = engine::Sprite::createFromFrame("flag_00.png");
    ASSERT_NE(sprite, nullptr);
    holder->addChild(sprite);
    engine::Texture* texture = sprite->texture();
    CBasicUtil::spriteChange(sprite, "walk_02.png");
    EXPECT_EQ(sprite->textureRegion(), engine::SpriteFrames::instance().find("walk_02.png")->region());
    EXPECT_EQ(sprite->texture(), texture);
    // The swap changes the region within the same texture, while frameName still gives the frame
    // the sprite was created from. Code that needs the picture shown must not rely on the name
    // here.
    EXPECT_EQ(sprite->frameName(), "flag_00.png");
    CBasicUtil::spriteChange(sprite, "no_such.png");  // a resource error: nothing changes
    EXPECT_EQ(sprite->textureRegion(), engine::SpriteFrames::instance().find("walk_02.png")->region());

    auto* image = engine::ImageView::create();
    CBasicUtil::spriteChange(image, "flag_01.png");
    // An image view gets a whole new picture, unlike the sprite above, whose region alone moves.
    EXPECT_EQ(image->picture(), engine::Picture("flag_01.png", engine::PictureSource::Frame));

    engine::Animation* walk = CBasicUtil::roadAnimate("walk", 4, 0.1f);
    ASSERT_NE(walk, nullptr);
    ASSERT_EQ(walk->frames().size(), 4u);
    // Frame names are the prefix, an underscore and a two-digit index from 00, so four frames run
    // from walk_00.png to walk_03.png. A count of 0 gives null and no empty animation.
    EXPECT_EQ(walk->frames()[3]->name(), "walk_03.png");
    EXPECT_EQ(CBasicUtil::roadAnimate("walk", 0, 0.1f), nullptr);

    // A ten-second move would still be running at the check, so a count of one proves that
    // changeAnimation stopped it.
    sprite->run(engine::MoveBy::create(10, engine::Vec2(10, 0)));
    CBasicUtil::changeAnimation(sprite, "walk", 4, 0.1f);
    EXPECT_EQ(sprite->actionCount(), 1u);  // the move stopped, the loop runs
    // Four frames of 0.1 s make a round of 0.4 s. At 0.45 s the second round is 0.05 s old and
    // shows frame 0; at 0.65 s it is 0.25 s old and shows frame 2.
    advance(0.45);
    EXPECT_EQ(sprite->frameName(), "walk_00.png");  // round two
    advance(0.2);
    EXPECT_EQ(sprite->frameName(), "walk_02.png");
}

}  // namespace
