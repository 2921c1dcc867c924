/*
 * Checks what clone() carries over to a copy of a widget tree and what it leaves behind. One large
 * test builds a row, clones it, compares the copy property by property and then taps the copy to
 * see that the copied listeners report the copy as sender. The smaller tests cover running state
 * such as actions, timers, a press or the keyboard, the content of a scroll view, and children
 * that cannot be cloned. The fixture loads a sprite sheet first, because the pictures are named by
 * sprite frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ProgressBar.h"
#include "engine/actions/PropertyActions.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/graphics/SpriteFrames.h"
#include "engine/ui/TextField.h"
#include "tests/support/Harness.h"

namespace {

using namespace engine;

class WidgetClone : public engine::testing::Harness {
protected:
    // The fixture root is set before the sheet is loaded, as the sheet is given by a relative
    // path. If the load fails, the ASSERT ends SetUp() and the test body is not run.
    void SetUp() override {
        Harness::SetUp();
        useFixtureRoot("sprites");
        ASSERT_TRUE(SpriteFrames::instance().loadSheet("Sheets/iconsPlist.plist"));
        Runtime::instance().startScene(Scene::create());
        scene = Runtime::instance().runningScene();
    }
    Scene* scene = nullptr;
};

// A row template as the lists use it: an image with a button, labels, a sprite and a plain node.
TEST_F(WidgetClone, CopiesTheTreeWithPropertiesStyleAndListeners) {
    // Just an address to compare: the clone must hold the same pointer, not a copy of what it
    // points to.
    int marker = 0;
    ImageView* row = ImageView::create("walk_00.png", PictureSource::Frame);
    row->setName("Image_box");
    row->setTag(7);
    row->setTrackTag(12);
    row->setPosition(85, 428);
    row->setScale(0.5f, 0.75f);
    row->setRotation(30);
    row->setOpacity(200);
    row->setColor(Rgb(10, 20, 30));
    row->setVisible(false);
    row->setUserInt(4);
    row->setUserPointer(&marker);
    row->setFixedSize(Size(170, 104));
    row->setFlipX(true);

    Button* sel = Button::create("walk_01.png", "walk_01.png", "walk_02.png", PictureSource::Frame);
    sel->setName("Btn_Sel");
    sel->setZoomOnPress(true);
    sel->setPressZoom(0.2f);
    // Set to something other than 1 so that the check on the clone can tell a copied rest scale
    // from the default.
    sel->setRestScale(0.8f);
    sel->setConsumesTouches(false);
    sel->setEnabled(false);
    std::vector<int> senders;
    // The tag is read from the sender, not from `sel`, so the list shows which button an event
    // came from. The listener holds `senders` by reference, and the clone's copy of it writes to
    // the same list.
    sel->onTouch([&](RefCounted* s, TouchStage) {
        senders.push_back(static_cast<Node*>(static_cast<Widget*>(s))->tag());
    });
    // -1 stands for a click, to set it apart from the tags that the touch listener adds.
    sel->onClick([&](RefCounted*) { senders.push_back(-1); });
    row->addChild(sel, 2, 3000);

    Label* name = Label::create("Tuna", "togoshi.ttf", 12);
    name->setName("Label_name");
    name->setTextColor(Color4B(1, 2, 3, 255));
    name->setOutline(Color4B(77, 77, 77, 255), 2);
    sel->addChild(name);

    CheckBox* box = CheckBox::create();
    box->setSelected(true);
    row->addChild(box);
    ProgressBar* gauge = ProgressBar::create();
    gauge->setProgress(70);
    row->addChild(gauge);
    Sprite* fish = Sprite::createFromFrame("walk_03.png");
    fish->setName("Spr_fish");
    fish->setFlipX(true);
    row->addChild(fish, -1);
    Node* plain = Node::create();
    plain->setName("Node_marks");
    plain->addChild(Node::create(), 0, 55);
    row->addChild(plain);

    // clone() returns a base pointer; the dynamic_cast checks that the copy has the concrete type
    // of its source.
    auto* copy = dynamic_cast<ImageView*>(row->clone());
    ASSERT_NE(copy, nullptr);
    // The copy belongs to no parent until the test adds it to the scene.
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->name(), "Image_box");
    EXPECT_EQ(copy->tag(), 7);
    EXPECT_EQ(copy->trackTag(), 12);  // a timeline can run on the clone
    EXPECT_EQ(copy->position(), Vec2(85, 428));
    EXPECT_EQ(copy->scaleX(), 0.5f);
    EXPECT_EQ(copy->scaleY(), 0.75f);
    EXPECT_EQ(copy->rotation(), 30);
    EXPECT_EQ(copy->opacity(), 200);
    EXPECT_EQ(copy->color(), Rgb(10, 20, 30));
    EXPECT_FALSE(copy->isVisible());
    EXPECT_EQ(copy->userInt(), 4);
    EXPECT_EQ(copy->userPointer(), &marker);
    EXPECT_EQ(copy->picture(), row->picture());
    EXPECT_EQ(copy->size(), Size(170, 104));
    EXPECT_TRUE(copy->hasFixedSize());
    EXPECT_TRUE(copy->isFlipX());
    EXPECT_EQ(copy->childCount(), row->childCount());  // its own picture once, not twice

    auto* copySel = dynamic_cast<Button*>(copy->childByName("Btn_Sel"));
    ASSERT_NE(copySel, nullptr);
    EXPECT_EQ(copySel->tag(), 3000);
    EXPECT_EQ(copySel->zOrder(), 2);
    EXPECT_EQ(copySel->normalPicture(), sel->normalPicture());
    EXPECT_EQ(copySel->pressedPicture(), sel->pressedPicture());
    EXPECT_EQ(copySel->disabledPicture(), sel->disabledPicture());
    // Equal counts show that the label came along and that the pictures, if they are children,
    // were not made a second time.
    EXPECT_EQ(copySel->childCount(), sel->childCount());
    EXPECT_TRUE(copySel->zoomsOnPress());
    EXPECT_EQ(copySel->pressZoom(), 0.2f);
    EXPECT_EQ(copySel->restScale(), 1.0f);  // not copied
    EXPECT_FALSE(copySel->consumesTouches());
    EXPECT_FALSE(copySel->isEnabled());
    EXPECT_EQ(copySel->color(), sel->color());
    EXPECT_FALSE(copySel->normalPictureNode()->isVisible());  // the disabled look, as shown
    EXPECT_TRUE(copySel->disabledPictureNode()->isVisible());
    EXPECT_TRUE(copySel->hasTouchListener());
    EXPECT_TRUE(copySel->hasClickListener());

    auto* copyName = dynamic_cast<Label*>(copySel->childByName("Label_name"));
    ASSERT_NE(copyName, nullptr);
    EXPECT_EQ(copyName->text(), "Tuna");
    EXPECT_EQ(copyName->font(), "togoshi.ttf");
    EXPECT_EQ(copyName->fontSize(), 12);
    EXPECT_EQ(copyName->textColor(), Color4B(1, 2, 3, 255));
    EXPECT_EQ(copyName->outlineWidth(), 2);
    EXPECT_EQ(copyName->size(), name->size());

    // The check box and the gauge have no name or tag to look up, so they are found by type: the
    // first match of each is kept.
    std::vector<Node*> kids = copy->children();
    CheckBox* copyBox = nullptr;
    ProgressBar* copyGauge = nullptr;
    for (Node* k : kids) {
        if (!copyBox) copyBox = dynamic_cast<CheckBox*>(k);
        if (!copyGauge) copyGauge = dynamic_cast<ProgressBar*>(k);
    }
    ASSERT_TRUE(copyBox && copyGauge);
    EXPECT_TRUE(copyBox->isSelected());
    EXPECT_EQ(copyGauge->progress(), 70);

    auto* copyFish = dynamic_cast<Sprite*>(copy->childByName("Spr_fish"));
    ASSERT_NE(copyFish, nullptr);
    EXPECT_EQ(copyFish->frameName(), "walk_03.png");
    EXPECT_TRUE(copyFish->isFlippedX());
    EXPECT_EQ(copyFish->zOrder(), -1);
    Node* copyPlain = copy->childByName("Node_marks");
    ASSERT_NE(copyPlain, nullptr);
    ASSERT_NE(copyPlain->childByTag(55), nullptr);
    EXPECT_NE(copyPlain, plain);

    // The template is untouched, and the copied listener names the clone as its sender.
    EXPECT_EQ(row->childByName("Btn_Sel"), sel);
    // The clone took over the disabled and hidden state of the template, and either would keep the
    // tap from reaching the button.
    copySel->setEnabled(true);
    // Now the tags differ, 3000 on the template and 3001 here, so the recorded tag tells which of
    // the two was the sender.
    copySel->setTag(3001);
    copy->setVisible(true);
    copy->setPosition(400, 240);
    scene->addChild(copy);
    // The row is scaled and turned by 30 degrees, so the point to tap is worked out by taking the
    // button's local centre through toWorld().
    Vec2 centre = copySel->toWorld(Vec2(copySel->size().width / 2, copySel->size().height / 2));
    tap(centre.x, centre.y);
    // Began and Ended give the tag twice, and the click comes after them.
    EXPECT_EQ(senders, (std::vector<int>{3001, 3001, -1}));
}

TEST_F(WidgetClone, LeavesActionsTimersAndPressStateBehind) {
    Button* b = Button::create("walk_00.png", "walk_00.png", "", PictureSource::Frame);
    b->setZoomOnPress(true);
    scene->addChild(b);
    // No time passes before the clone is made, so the action and the timer are both still on the
    // button at that moment.
    b->run(ScaleTo::create(5, 2));
    b->schedule(
        "tick", [](float) {}, 0.1f);
    // Puts the original into its pressed look; the copy must start in the normal one, with the
    // normal picture shown and the pressed one hidden.
    b->setHighlighted(true);

    auto* copy = static_cast<Button*>(b->clone());
    EXPECT_EQ(copy->actionCount(), 0u);
    EXPECT_EQ(copy->timerCount(), 0u);
    EXPECT_FALSE(copy->isHighlighted());
    EXPECT_TRUE(copy->normalPictureNode()->isVisible());
    EXPECT_FALSE(copy->pressedPictureNode()->isVisible());
}

TEST_F(WidgetClone, ScrollViewCopiesItsContent) {
    ScrollView* v = ScrollView::create();
    v->setSize(200, 100);
    v->setInnerSize(Size(200, 300));
    v->setDirection(ScrollDirection::Horizontal);
    v->setScrollBarVisible(false);
    Label* row = Label::create("row", "", 10);
    row->setName("Label_row");
    v->addChild(row);
    v->snapToTop();

    auto* copy = dynamic_cast<ScrollView*>(v->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->direction(), ScrollDirection::Horizontal);
    EXPECT_FALSE(copy->isScrollBarVisible());
    EXPECT_EQ(copy->innerSize(), Size(200, 300));
    // The scroll position is copied too: the top is at 100 - 300 = -200. The snap was vertical
    // although the view's direction is horizontal.
    EXPECT_EQ(copy->inner()->position(), Vec2(0, -200));
    ASSERT_NE(copy->childByName("Label_row"), nullptr);
    EXPECT_EQ(copy->childByName("Label_row")->parent(), copy->inner());
    // The inner node is the one direct child. If the clone got the source's inner node on top of
    // its own, this would be 2.
    EXPECT_EQ(copy->childCount(), 1u);
    EXPECT_TRUE(copy->isClipping());
}

TEST_F(WidgetClone, TextFieldKeepsTextAndEventListenerButNotTheKeyboard) {
    TextField* field = TextField::create();
    field->setText("abc");
    field->setFont("Prototype.ttf");
    int events = 0;
    field->onEvent([&](RefCounted*, TextFieldEvent) { ++events; });
    // The original holds the keyboard while it is cloned, so the copy could wrongly claim it as
    // well.
    field->openKeyboard();
    auto* copy = static_cast<TextField*>(field->clone());
    EXPECT_EQ(copy->text(), "abc");
    EXPECT_EQ(copy->font(), "Prototype.ttf");
    EXPECT_FALSE(copy->hasKeyboard());
    // The keyboard has one owner: opening it for the copy takes it from the original, which is
    // where the detach event comes from.
    copy->openKeyboard();
    EXPECT_EQ(events, 3);  // attach, detach of the first, attach of the copy
}

TEST_F(WidgetClone, NodesThatCannotBeClonedAreLeftOutWithALogLine) {
    // The child that cannot be cloned comes first, so the test also shows that the copying goes on
    // after it.
    Widget* w = Widget::create();
    w->addChild(Layer::create());
    w->addChild(Label::create("kept", "", 10));
    Widget* copy = w->clone();
    EXPECT_EQ(copy->childCount(), 1u);
    EXPECT_TRUE(logContains("Layer cannot be cloned"));
}

}  // namespace
