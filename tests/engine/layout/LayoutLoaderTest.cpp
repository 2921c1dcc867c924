/*
 * Layout files written as JSON into a temporary directory are loaded through LayoutLoader, and the
 * tests check the node tree, the timeline, the log and the loader's cache. The fixture puts that
 * directory on the search path, so a short name such as "a.csb" finds the file just written, and
 * starts a scene for trees that have to run. at() fetches a node by its slash path and checks its
 * type. A good file gives a tree or a timeline; a bad one gives null and one log line, so a test
 * that counts lines clears the log first.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/DigitLabel.h"
#include "engine/base/Files.h"
#include "engine/graphics/GridSurface.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Panel.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/ui/ProgressBar.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrames.h"
#include "engine/ui/TextField.h"
#include "engine/layout/Timeline.h"
#include "engine/layout/TreeBuilder.h"
#include "tests/support/Harness.h"

namespace {

using namespace engine;

class LayoutLoaderTest : public engine::testing::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        Files::instance().addSearchDir(tempDir());
        scene = startScene();
    }

    // Finds a node by path and casts it, reporting a missing node and a wrong type apart, with the
    // path and the real type. It uses EXPECT because the ASSERT macros cannot stand in a function
    // that returns a value. After a failure it returns null, and callers use the result unchecked.
    template <class T>
    static T* at(Node* root, const std::string& path) {
        Node* n = find(root, path);
        EXPECT_NE(n, nullptr) << path;
        auto* t = dynamic_cast<T*>(n);
        EXPECT_NE(t, nullptr) << path << " is a " << (n ? n->typeName() : "null");
        return t;
    }

    Scene* scene = nullptr;
};

// Every type with its own members.
constexpr const char* kEverything = R"({
  "root": {"name": "layer", "size": [800, 480], "children": [
    {"type": "Sprite", "name": "Spr_fish", "tag": 4, "trackTag": 2, "position": [10, 20],
     "anchor": [0, 1], "scale": [2, -1], "rotation": 30, "z": 5, "visible": false, "opacity": 128,
     "color": [10, 20, 30], "userInt": 77, "flipX": true, "picture": {"frame": "walk_01.png"}},
    {"type": "ImageView", "name": "Image_base", "size": [300, 200], "touchable": true,
     "picture": {"file": "pictures/one.png"}, "children": [
       {"type": "Button", "name": "Btn_ok", "tag": 3, "size": [100, 40],
        "normal": {"frame": "walk_00.png"}, "pressed": {"frame": "walk_01.png"},
        "disabled": {"file": "pictures/one.png"}},
       {"type": "CheckBox", "name": "CB_sound", "selected": true, "touchable": true,
        "box": {"frame": "walk_00.png"}, "mark": {"frame": "walk_01.png"}},
       {"type": "Label", "name": "Label_name", "tag": 1501, "text": "ABC", "font": "Prototype.ttf",
        "fontSize": 20, "textColor": [1, 2, 3, 4], "outline": {"color": [9, 9, 9, 255], "width": 2}},
       {"type": "DigitLabel", "name": "ALabel_count", "text": "123", "atlas": "pictures/digits.png",
        "itemSize": [14, 20], "firstChar": "."},
       {"type": "Label", "name": "Label_boxed", "text": "ABCDEFGH", "fontSize": 20, "box": [60, 24]},
       {"type": "TextField", "name": "TextField_name", "text": "cat", "font": "togoshi.ttf", "fontSize": 18,
        "textColor": [12, 32, 66, 255], "placeholder": "name", "maxLength": 12},
       {"type": "ProgressBar", "name": "LoadingBar_power", "percent": 30, "picture": {"frame": "walk_02.png"}},
       {"type": "ScrollView", "name": "ScrollV_base", "size": [750, 240], "direction": "horizontal",
        "innerSize": [750, 96], "clipping": false, "children": [{"name": "cell"}]},
       {"type": "Panel", "name": "Panel_Score", "clipping": true, "touchable": true}
    ]},
    {"type": "Particle", "name": "Particle_1", "file": "Particle/star/star.plist"},
    {"type": "GridSurface", "name": "grid", "size": [800, 480]}
  ]},
  "timeline": {"animations": [{"name": "ani1", "start": 0, "end": 10}, {"name": "ani2", "start": 11, "end": 40}],
               "events": [{"frame": 5, "name": "hit"}],
               "tracks": [{"trackTag": 2, "property": "opacity",
                           "keys": [{"frame": 0, "value": 0}, {"frame": 30, "value": 255, "ease": "step"}]}]}
})";

TEST_F(LayoutLoaderTest, BuildsEveryTypeWithItsMembers) {
    useFixtureRoot("sprites");
    // The fixture root is set first and the temporary directory added after it, so both the
    // pictures and the files written below can be found.
    Files::instance().addSearchDir(tempDir());
    ASSERT_TRUE(SpriteFrames::instance().loadSheet("Sheets/iconsPlist.plist"));
    writeTempFile("Popup/all.csb", kEverything);
    // Has to exist before the load, or the particle node would come out inactive, as it does in
    // the test of missing files.
    writeTempFile("Particle/star/star.plist", R"({"life": 1, "total": 10})");
    Node* root = LayoutLoader::load("Popup/all.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "layer");
    EXPECT_EQ(root->size(), Size(800, 480));

    auto* fish = at<Sprite>(root, "Spr_fish");
    EXPECT_EQ(fish->tag(), 4);
    EXPECT_EQ(fish->trackTag(), 2);
    EXPECT_EQ(fish->position(), Vec2(10, 20));
    EXPECT_EQ(fish->anchor(), Vec2(0, 1));
    EXPECT_FLOAT_EQ(fish->scaleX(), 2);
    EXPECT_FLOAT_EQ(fish->scaleY(), -1);
    EXPECT_FLOAT_EQ(fish->rotation(), 30);
    EXPECT_EQ(fish->zOrder(), 5);
    EXPECT_FALSE(fish->isVisible());
    EXPECT_EQ(fish->opacity(), 128);
    EXPECT_EQ(fish->color(), Rgb(10, 20, 30));
    EXPECT_EQ(fish->userInt(), 77);
    EXPECT_TRUE(fish->isFlippedX());
    EXPECT_EQ(fish->frameName(), "walk_01.png");

    auto* base = at<ImageView>(root, "Image_base");
    EXPECT_EQ(base->picture(), Picture("pictures/one.png", PictureSource::File));
    EXPECT_TRUE(base->isTouchable());
    EXPECT_EQ(base->anchor(), Vec2(0.5f, 0.5f));  // the widget's own default

    auto* ok = at<Button>(root, "Image_base/Btn_ok");
    EXPECT_EQ(ok->tag(), 3);
    EXPECT_EQ(ok->normalPicture(), Picture("walk_00.png", PictureSource::Frame));
    EXPECT_EQ(ok->pressedPicture(), Picture("walk_01.png", PictureSource::Frame));
    EXPECT_EQ(ok->disabledPicture(), Picture("pictures/one.png", PictureSource::File));
    ASSERT_NE(ok->normalPictureNode(), nullptr);
    EXPECT_EQ(ok->normalPictureNode()->position(), Vec2(50, 20));  // at the centre of its size
    EXPECT_TRUE(ok->isTouchable());

    auto* sound = at<CheckBox>(root, "Image_base/CB_sound");
    EXPECT_TRUE(sound->isSelected());
    EXPECT_EQ(sound->markPicture().name, "walk_01.png");

    auto* label = at<Label>(root, "Image_base/Label_name");
    EXPECT_EQ(label->text(), "ABC");
    EXPECT_EQ(label->font(), "Prototype.ttf");
    EXPECT_EQ(label->textColor(), Color4B(1, 2, 3, 4));
    EXPECT_EQ(label->outlineWidth(), 2);
    EXPECT_FLOAT_EQ(label->size().width, 34);  // 3 x 10, and the outline's 2 x 2

    auto* boxed = at<Label>(root, "Image_base/Label_boxed");
    // At size 20 the eight characters are 8 x 10 = 80 wide, too much for a box of 60, so the size
    // shrinks to 20 x 60 / 80 = 15. The label keeps the box's width, but its height is the 18 of
    // the shrunk line and not the box's 24.
    EXPECT_EQ(boxed->box(), Size(60, 24));
    EXPECT_FLOAT_EQ(boxed->shownFontSize(), 15);  // 8 x 7.5 fills the box's width
    EXPECT_EQ(boxed->size(), Size(60, 18));

    auto* digits = at<DigitLabel>(root, "Image_base/ALabel_count");
    EXPECT_EQ(digits->text(), "123");
    EXPECT_EQ(digits->itemSize(), Size(14, 20));
    EXPECT_EQ(digits->firstChar(), '.');

    auto* field = at<TextField>(root, "Image_base/TextField_name");
    EXPECT_EQ(field->text(), "cat");
    EXPECT_EQ(field->font(), "togoshi.ttf");
    EXPECT_FLOAT_EQ(field->fontSize(), 18);
    EXPECT_EQ(field->textColor(), Color4B(12, 32, 66, 255));
    EXPECT_EQ(field->placeholder(), "name");
    EXPECT_EQ(field->maxLength(), 12);

    EXPECT_FLOAT_EQ(at<ProgressBar>(root, "Image_base/LoadingBar_power")->progress(), 30);

    auto* list = at<ScrollView>(root, "Image_base/ScrollV_base");
    EXPECT_EQ(list->direction(), ScrollDirection::Horizontal);
    // The layout asks for 750 by 96 in a view of 750 by 240: the width fits as it is and the
    // height of 96 goes up to 240.
    EXPECT_EQ(list->innerSize(), Size(750, 240));  // raised to the view
    EXPECT_FALSE(list->isClipping());
    EXPECT_NE(list->childByName("cell"), nullptr);  // inside the inner node
    // The path leaves out the inner node: children of a scroll view are found directly under it,
    // although their parent is the inner node.
    EXPECT_EQ(find(root, "Image_base/ScrollV_base/cell")->parent(), list->inner());

    EXPECT_TRUE(at<Panel>(root, "Image_base/Panel_Score")->isClipping());
    EXPECT_TRUE(at<ParticleSystem>(root, "Particle_1")->isActive());
    EXPECT_EQ(at<GridSurface>(root, "grid")->gridRect(), Rect(0, 0, 800, 480));

    // The layout gives no duration, so it comes from the content: the animations end at 10 and 40,
    // the event is at 5 and the last key at 30, which makes 40.
    Retained<Timeline> t = LayoutLoader::loadTimeline("Popup/all.csb");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->duration(), 40);
    EXPECT_EQ(t->animationCount(), 2);
    EXPECT_TRUE(t->hasAnimation("ani2"));
    scene->addChild(root);
    root->runTimeline(t.get());
    t->showFrame(15);
    EXPECT_EQ(fish->opacity(), 128);  // 0 -> 255 over 30 frames
}

TEST_F(LayoutLoaderTest, EveryLoadedNodePassesOpacityAndColourOn) {
    writeTempFile("a.csb", R"({"root": {"children": [{"type": "ScrollView", "size": [10, 10],
        "children": [{"type": "Panel", "children": [{"name": "leaf"}]}]}]}})");
    Node* root = LayoutLoader::load("a.csb");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    // Set on the root only. To reach the leaf the values have to pass the scroll view, its inner
    // node and the panel.
    root->setOpacity(0);
    root->setColor(Rgb(150, 150, 150));
    Node* leaf = root->findDescendant("leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->effectiveOpacity(), 0);
    // The leaf's own value is untouched; what it inherits is worked out separately, so 0 above and
    // 255 here give an effective 0.
    EXPECT_EQ(leaf->opacity(), 255);
    EXPECT_EQ(leaf->effectiveColor(), Rgb(150, 150, 150));
}

TEST_F(LayoutLoaderTest, EachTimelineIsNew) {
    writeTempFile("t.csb",
                  R"({"root": {}, "timeline": {"animations": [{"name": "ani1", "start": 0, "end": 5}]}})");
    // Both timelines are held at the same time, so different addresses mean different objects and
    // not one address used twice.
    Retained<Timeline> a = LayoutLoader::loadTimeline("t.csb");
    Retained<Timeline> b = LayoutLoader::loadTimeline("t.csb");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->animationCount(), 1);
}

// Read and checked once per path: a later load (and loadTimeline) builds from the document kept,
// so a file rewritten behind the loader's back with its time and size kept still gives the first
// tree; a file whose time changed is read anew.
TEST_F(LayoutLoaderTest, EachPathIsReadOnceUntilTheFileChanges) {
    // The later texts differ only in the four letters of the name, so the file's size stays the
    // same and only its time can give a change away.
    const std::string file = writeTempFile("once.csb", R"({"root": {"name": "aaaa"}, "timeline": {"duration": 9}})");
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    ASSERT_EQ(LayoutLoader::load("once.csb")->name(), "aaaa");
    EXPECT_EQ(LayoutLoader::cachedCount(), 1u);

    writeTempFile("once.csb", R"({"root": {"name": "bbbb"}, "timeline": {"duration": 9}})");
    // Rewriting the file moved its modification time, so the old times are put back, to the
    // nanosecond. The cache then sees the same time and size, and a result of "aaaa" shows that
    // the kept document was used.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    EXPECT_EQ(LayoutLoader::load("once.csb")->name(), "aaaa");
    Retained<Timeline> a = LayoutLoader::loadTimeline("once.csb");
    Retained<Timeline> b = LayoutLoader::loadTimeline("once.csb");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(&a->definition(), &b->definition());  // one parsed definition behind both
    EXPECT_EQ(a->duration(), 9);

    // Five seconds on from the first time, with the size still the same: the time alone has to
    // trigger a new read.
    const timespec later[2] = {before.st_atim, {before.st_mtim.tv_sec + 5, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), later, 0), 0);
    EXPECT_EQ(LayoutLoader::load("once.csb")->name(), "bbbb");
    // The new document takes the place of the old one under the same path instead of being added
    // beside it.
    EXPECT_EQ(LayoutLoader::cachedCount(), 1u);

    // A broken file is not kept: every load says why.
    writeTempFile("broken.csb", "{");
    clearLog();
    EXPECT_EQ(LayoutLoader::load("broken.csb"), nullptr);
    EXPECT_EQ(LayoutLoader::loadTimeline("broken.csb"), nullptr);
    // One line from load and one from loadTimeline: the second call meets the fault again instead
    // of a remembered result.
    EXPECT_EQ(logLines().size(), 2u);
    EXPECT_EQ(LayoutLoader::cachedCount(), 1u);
}

TEST_F(LayoutLoaderTest, LayoutWithoutTimelineGivesAnEmptyOne) {
    writeTempFile("plain.csb", R"({"root": {"name": "x"}})");
    Retained<Timeline> t = LayoutLoader::loadTimeline("plain.csb");
    // A missing timeline is no fault, so the result is an object with nothing in it. Null is kept
    // for files that fail to load.
    ASSERT_TRUE(t);
    EXPECT_EQ(t->animationCount(), 0);
    EXPECT_EQ(t->duration(), 0);
}

TEST_F(LayoutLoaderTest, MissingPicturesAndParticleFilesLeaveTheirNodes) {
    writeTempFile("m.csb", R"({"root": {"children": [
        {"type": "Sprite", "name": "Spr_a", "picture": {"frame": "nowhere.png"}},
        {"type": "Sprite", "name": "Spr_b", "picture": {"file": "nowhere.png"}},
        {"type": "Particle", "name": "Particle_fire", "file": "Particle/none.plist"}]}})");
    Node* root = LayoutLoader::load("m.csb");
    ASSERT_NE(root, nullptr);
    // A missing picture or particle file costs only the picture or the effect. The node stays, so
    // code that looks it up by name still finds it.
    EXPECT_NE(at<Sprite>(root, "Spr_a"), nullptr);
    EXPECT_NE(at<Sprite>(root, "Spr_b"), nullptr);
    auto* fire = at<ParticleSystem>(root, "Particle_fire");
    EXPECT_FALSE(fire->isActive());
    EXPECT_EQ(fire->totalParticles(), 0);
    fire->restart();  // the game restarts it: still nothing to emit
    // Puts the restarted system into the running scene, so that the half second below gives it a
    // real chance to emit.
    scene->addChild(root);
    advance(0.5);
    EXPECT_EQ(fire->particleCount(), 0);
    EXPECT_TRUE(logContains("nowhere.png"));
    EXPECT_TRUE(logContains("Particle/none.plist"));
}

TEST_F(LayoutLoaderTest, TheExampleOfTheFormatDocumentLoads) {
    std::ifstream in(sourceDir() + "/docs/layout-format.md");
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    // Takes the first block fenced as json. The opening fence with its line break is 8 characters,
    // so adding 8 leads to the first character of the example, which ends at the next fence.
    std::size_t start = text.find("```json\n");
    ASSERT_NE(start, std::string::npos);
    start += 8;
    std::string example = text.substr(start, text.find("```", start) - start);
    LayoutDocument doc;
    std::string error;
    // Parsed directly first, since that gives the reason for a failure as text and lets the tracks
    // be counted in the document itself.
    ASSERT_TRUE(LayoutLoader::parse(example, doc, error)) << error;
    ASSERT_TRUE(doc.timeline);
    EXPECT_EQ(doc.timeline->tracks.size(), 2u);
    writeTempFile("Popup/Notice/noticeLayer.csb", example);
    Node* root = LayoutLoader::load("Popup/Notice/noticeLayer.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(find(root, "Image_base/Btn_ok"), nullptr);
}

TEST_F(LayoutLoaderTest, TreeBuilderPlacesNodesByTheirPaths) {
    engine::testing::TreeBuilder b(NodeType::Node, "popup");
    b.add("Image_base", NodeType::ImageView);
    // add() returns the description of the new node, so members it has no parameter for can be set
    // on the spot. Its path gives the parent and the name: this one becomes Btn_ok under
    // Image_base, which had to be added first.
    b.add("Image_base/Btn_ok", NodeType::Button, 3).position = Vec2(10, 20);
    b.add("Image_base/Btn_ok/Label_ok", NodeType::Label).text = "OK";
    // The parent Panel_none was never added. The builder logs that and keeps the node, placing it
    // under the root, as checked below.
    b.add("Panel_none/Btn_x");
    EXPECT_TRUE(logContains("no node at \"Panel_none\""));
    Node* root = b.build();
    auto* ok = at<Button>(root, "Image_base/Btn_ok");
    EXPECT_EQ(ok->tag(), 3);
    EXPECT_EQ(ok->position(), Vec2(10, 20));
    EXPECT_EQ(at<Label>(root, "Image_base/Btn_ok/Label_ok")->text(), "OK");
    EXPECT_NE(root->childByName("Btn_x"), nullptr);  // under the root instead
    EXPECT_NE(b.build(), root);                      // a new tree each time
}

// --- Files that do not hold ---------------------------------------------------------------------

std::string nested(int depth) {
    // Wraps an innermost empty node in the given number of parents, so the tree is depth + 1 nodes
    // deep: nested(1) gives {"root": {"children": [{}]}}.
    std::string s = R"({"root": )";
    for (int i = 0; i < depth; ++i) s += R"({"children": [)";
    s += "{}";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s + "}";
}

TEST_F(LayoutLoaderTest, BrokenFilesGiveNullAndOneLogLine) {
    struct Case {
        const char* what;
        std::string text;  // empty: no file at all
        const char* says;
    };
    // A node is named in the message by its path, with the name where it has one and the index
    // where it has none: "root/Btn_ok.tag" against "root/#0". nested(kMaxDepth) is 48 parents plus
    // the innermost node, 49 deep and so just one over the limit. nested(300) is stopped earlier,
    // while the JSON itself is read, and therefore gives another message. In "range past the end"
    // the animation ends at 11 with a duration of 10, again one too many.
    const std::vector<Case> cases = {
        {"missing file", "", "file not found"},
        {"bad JSON", R"({"root": {"name": "x")", "not valid JSON"},
        {"not an object", "[]", "must be a JSON object"},
        {"trailing comma", R"({"root": {"name": "x",}})", "not valid JSON"},
        {"a member twice", R"({"root": {"name": "a", "name": "b"}})", "not valid JSON"},
        {"no root", R"({"timeline": {}})", "no root node"},
        {"unknown document member", R"({"root": {}, "nodes": []})", "nodes: unknown field"},
        {"root not an object", R"({"root": 5})", "root: must be an object"},
        {"wrong type: tag", R"({"root": {"children": [{"name": "Btn_ok", "tag": "3"}]}})",
         "root/Btn_ok.tag: must be a whole number"},
        {"wrong type: position", R"({"root": {"position": [1, "2"]}})", "position[1]: must be a number"},
        {"wrong type: visible", R"({"root": {"visible": 1}})", "visible: must be true or false"},
        {"wrong type: children", R"({"root": {"children": {}}})", "children: must be a list"},
        {"child not an object", R"({"root": {"children": [7]}})", "root/#0: must be an object"},
        {"unknown node type", R"({"root": {"type": "Slider"}})", "unknown node type \"Slider\""},
        {"member of another type", R"({"root": {"type": "Sprite", "percent": 5}})", "percent: unknown field"},
        {"opacity out of range", R"({"root": {"opacity": 300}})",
         "opacity: must be a whole number within 0..255"},
        {"colour out of range", R"({"root": {"color": [0, 0, 256]}})", "color: each channel"},
        {"size negative", R"({"root": {"size": [-1, 5]}})", "size[0]: must be within"},
        {"scale too large", R"({"root": {"scale": 5000}})", "scale: must be within -1000..1000"},
        {"number too large for JSON", R"({"root": {"scale": 1e999}})", "'1e999' is not a number"},
        {"picture with both", R"({"root": {"type": "Sprite", "picture": {"frame": "a", "file": "b"}}})",
         "either a \"frame\" or a \"file\""},
        {"particle without file", R"({"root": {"type": "Particle"}})", "needs its \"file\""},
        {"bad direction", R"({"root": {"type": "ScrollView", "direction": "up"}})", "direction: must be"},
        {"two-character first char", R"({"root": {"type": "DigitLabel", "firstChar": "01"}})", "firstChar"},
        {"box without a width", R"({"root": {"type": "Label", "box": [0, 30]}})", "box: needs a width above 0"},
        {"box on a sprite", R"({"root": {"type": "Sprite", "box": [10, 10]}})", "box: unknown field"},
        {"negative length limit", R"({"root": {"type": "TextField", "maxLength": -1}})", "maxLength: must be"},
        {"nodes nested too deep", nested(LayoutLoader::kMaxDepth), "nested deeper than 48"},
        {"JSON nested too deep", nested(300), "not valid JSON"},
        {"keys backwards",
         R"({"root": {}, "timeline": {"tracks": [{"trackTag": 1, "property": "rotation",
             "keys": [{"frame": 5, "value": 0}, {"frame": 2, "value": 1}]}]}})",
         "frames must rise"},
        {"unknown property",
         R"({"root": {}, "timeline": {"tracks": [{"trackTag": 1, "property": "skew", "keys": []}]}})",
         "unknown property \"skew\""},
        {"range past the end", R"({"root": {}, "timeline": {"duration": 10,
             "animations": [{"name": "ani1", "start": 0, "end": 11}]}})",
         "animation \"ani1\""},
        {"animation twice", R"({"root": {}, "timeline": {"animations": [{"name": "a", "start": 0, "end": 1},
             {"name": "a", "start": 1, "end": 2}]}})",
         "animation \"a\" twice"},
        {"key without value", R"({"root": {}, "timeline": {"tracks": [{"trackTag": 1, "property": "position",
             "keys": [{"frame": 0}]}]}})",
         "a key has a frame and a value"},
        {"wrong value type", R"({"root": {}, "timeline": {"tracks": [{"trackTag": 1, "property": "visible",
             "keys": [{"frame": 0, "value": "yes"}]}]}})",
         "value: must be true or false"},
        {"frame past the limit", R"({"root": {}, "timeline": {"events": [{"frame": 999999999}]}})",
         "frame: must be a whole number within"},
    };
    for (const Case& c : cases) {
        std::string name = "broken.csb";
        // The rows share one file name, so the file lookup starts afresh for each; the search
        // directory has to be added again after the reset.
        Files::instance().reset();
        Files::instance().addSearchDir(tempDir());
        if (!c.text.empty()) writeTempFile(name, c.text);
        clearLog();
        EXPECT_EQ(LayoutLoader::load(name), nullptr) << c.what;
        // ASSERT rather than EXPECT, because the lines below read the first entry.
        ASSERT_EQ(logLines().size(), 1u) << c.what;
        EXPECT_NE(logLines()[0].find("layout \"broken.csb\""), std::string::npos) << c.what;
        EXPECT_NE(logLines()[0].find(c.says), std::string::npos) << c.what << ": " << logLines()[0];
        // Cleared again so that the count below belongs to loadTimeline alone. It has to fail and
        // log by itself, although the same file has just failed in load.
        clearLog();
        EXPECT_EQ(LayoutLoader::loadTimeline(name), nullptr) << c.what;
        EXPECT_EQ(logLines().size(), 1u) << c.what;
        if (!c.text.empty()) std::remove((tempDir() + name).c_str());
    }
}

TEST_F(LayoutLoaderTest, DepthUpToTheLimitLoads) {
    // 47 parents plus the innermost node make 48, exactly the limit; one more is the "nodes nested
    // too deep" row above.
    writeTempFile("deep.csb", nested(LayoutLoader::kMaxDepth - 1));
    Node* root = LayoutLoader::load("deep.csb");
    ASSERT_NE(root, nullptr);
    // Starts at 1 for the root and adds one for each step down. The innermost node has no
    // children, which ends the walk.
    int depth = 1;
    for (Node* n = root; n->childCount() == 1; n = n->children()[0]) ++depth;
    EXPECT_EQ(depth, LayoutLoader::kMaxDepth);
}

}  // namespace
