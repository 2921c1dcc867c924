/*
 * Drives the console runner with text commands and compares what it prints, and what it does to
 * the running scene, with exact expected strings. Some tests hand single lines to execute();
 * others call run() on a pipe, which covers reading, end of input and quitting. The fixture starts
 * an empty scene first, since commands such as tree and tap act on whatever scene is running. The
 * second fixture adds two layout files in a temporary directory, so that load, node paths, held
 * presses, typing and timelines can be tried on real nodes. Expected frame counts, clicks and
 * finger state build up from one command to the next within a test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/actions/CompositeActions.h"
#include "engine/runner/ConsoleRunner.h"
#include "engine/base/Files.h"
#include "engine/actions/InstantActions.h"
#include "engine/scene/Layer.h"
#include "engine/actions/PropertyActions.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "tests/support/Harness.h"

namespace {

using engine::ConsoleRunner;
using engine::Runtime;

class ConsoleRunnerTest : public engine::testing::Harness {
protected:
    // The base class must be set up before a scene can be started on its runtime.
    void SetUp() override {
        Harness::SetUp();
        Runtime::instance().startScene(engine::Scene::create());
    }
    // Feeds `input` through a pipe, as standard input would.
    std::string runWith(const std::string& input, bool pacing = false) {
        // The write end is closed before the runner starts, so the runner meets end of input after
        // the last byte instead of waiting for more. The whole input is written before anything
        // reads it, so it must fit in the pipe's buffer; the inputs used here are a few dozen
        // bytes at the most.
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        EXPECT_EQ(::write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
        ::close(fds[1]);
        std::ostringstream out;
        EXPECT_EQ(runner.run(fds[0], out, pacing), 0);
        ::close(fds[0]);
        return out.str();
    }
    ConsoleRunner runner;
};

TEST_F(ConsoleRunnerTest, TickAdvancesFramesAtOnce) {
    // The frames column is a running total, because the rows share one clock: 1, then 1 + 60 = 61,
    // then 61 + 3 = 64. The printed time is that total over 60 frames a second, so 61 frames give
    // 1.017 s and 64 give 1.067 s. The refused lines leave the total at 64, which shows that a bad
    // argument runs no frame at all.
    struct Case {
        const char* line;
        std::uint64_t frames;
        const char* says;
    } cases[] = {
        {"tick", 1, "ticked 1 frame, time 0.017 s\n"},
        {"tick 60", 61, "ticked 60 frames, time 1.017 s\n"},
        {"  tick   3  ", 64, "ticked 3 frames, time 1.067 s\n"},
        {"tick 0", 64, "tick: N must be a whole number from 1 to 1000000\n"},
        {"tick -2", 64, "tick: N must be a whole number from 1 to 1000000\n"},
        {"tick 2x", 64, "tick: N must be a whole number from 1 to 1000000\n"},
        {"tick 99999999999999999999", 64, "tick: N must be a whole number from 1 to 1000000\n"},
        {"tick 1 2", 64, "tick: N must be a whole number from 1 to 1000000\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        // A known command with a bad argument still returns true; the complaint goes to the
        // output.
        EXPECT_TRUE(runner.execute(c.line, out));
        EXPECT_EQ(out.str(), c.says) << c.line;
        EXPECT_EQ(Runtime::instance().clock().frames(), c.frames) << c.line;
    }
}

TEST_F(ConsoleRunnerTest, TreePrintsTheRunningScene) {
    engine::Node* n = engine::Node::create();
    n->setName("Image_base");
    n->setPosition(400, 240);
    // The second argument is the draw order and the third the tag, printed as z and tag.
    Runtime::instance().runningScene()->addChild(n, 10000, 10027);
    std::ostringstream out;
    runner.execute("tree", out);
    EXPECT_EQ(out.str(), "Scene size=(800,480)\n  Node \"Image_base\" tag=10027 z=10000 pos=(400,240)\n");
}

TEST_F(ConsoleRunnerTest, TreeNamesTheActionsRunningOnEachNode) {
    engine::Node* n = engine::Node::create();
    n->setName("wheel");
    Runtime::instance().runningScene()->addChild(n);
    // No frame runs before the tree is printed, so the one-second delay is still under way and the
    // sequence is still listed. The tree names the outer actions in the order they were started,
    // not the delay, hide or rotation inside them. Tag, draw order and position were not set on
    // this node and do not appear.
    n->run(engine::Sequence::create({engine::DelayTime::create(1), engine::Hide::create()}));
    n->run(engine::RepeatForever::create(engine::RotateBy::create(1, 360)));
    std::ostringstream out;
    runner.execute("tree", out);
    EXPECT_EQ(out.str(), "Scene size=(800,480)\n  Node \"wheel\" actions=Sequence,RepeatForever\n");
}

TEST_F(ConsoleRunnerTest, TapAndKeyReachTheRunningScene) {
    // Writes down what reaches it.
    struct Recorder : engine::Layer {
        std::vector<std::string> seen;
        static Recorder* create() { return engine::createObject<Recorder>(); }
        bool onTouchBegan(engine::Touch* t, engine::InputEvent*) override {
            // The cast cuts the fraction off, so a tap at 12.5 is written down as 12 although the
            // runner prints 12.5.
            seen.push_back("began " + std::to_string(static_cast<int>(t->location().x)) + "," +
                           std::to_string(static_cast<int>(t->location().y)));
            // Claims the touch, which is what makes the layer receive the matching end and be
            // named as the node that took the tap.
            return true;
        }
        void onTouchEnded(engine::Touch*, engine::InputEvent*) override { seen.push_back("ended"); }
        void onKeyReleased(engine::KeyCode k, engine::InputEvent*) override {
            seen.push_back("key " + std::to_string(static_cast<int>(k)));
        }
    };
    Recorder* layer = Recorder::create();
    // Touch and key input have to be switched on for the layer before the commands can reach it.
    layer->setTouchInput(true);
    layer->setKeyInput(true);
    Runtime::instance().runningScene()->addChild(layer);
    // Four rows are valid, and they leave six entries in the recorder: a beginning and an end for
    // each tap, and one for each key. The refused rows must add nothing. They include "nan", which
    // is not accepted as a coordinate, and a key number above 9999.
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        {"tap 400 240", "tapped (400,240): Layer\n"},  // says what took it
        {"tap 12.5 -3", "tapped (12.5,-3): Layer\n"},
        {"key 6", "key 6\n"},
        {"key 77", "key 77\n"},
        {"tap 1", "tap: no node at \"1\"\n"},  // one word is a node path
        {"tap a b", "tap: X and Y must be numbers, or give one node path\n"},
        {"tap 1 2 3", "tap: X and Y must be numbers, or give one node path\n"},
        {"tap nan 2", "tap: X and Y must be numbers, or give one node path\n"},
        {"key", "key: N must be a whole number from 0 to 9999\n"},
        {"key -6", "key: N must be a whole number from 0 to 9999\n"},
        {"key 123456", "key: N must be a whole number from 0 to 9999\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        EXPECT_TRUE(runner.execute(c.line, out));
        EXPECT_EQ(out.str(), c.says) << c.line;
    }
    EXPECT_EQ(layer->seen, (std::vector<std::string>{"began 400,240", "ended", "began 12,-3", "ended",
                                                     "key 6", "key 77"}));
}

TEST_F(ConsoleRunnerTest, UnknownCommandsAndBlankLines) {
    std::ostringstream out;
    // An unknown word is what makes execute() return false. A line of blanks counts as handled and
    // prints nothing, so the output holds one message.
    EXPECT_FALSE(runner.execute("jump 3", out));
    EXPECT_TRUE(runner.execute("   ", out));
    EXPECT_EQ(out.str(), "unknown command: jump (help lists the commands)\n");
}

TEST_F(ConsoleRunnerTest, HelpListsEveryCommandAndLaterOnesJoin) {
    // "tap" is already a built-in command, so this also shows that adding a command under an
    // existing name replaces it: the line below prints the new handler's text and no longer
    // touches the scene.
    runner.addCommand("tap", "tap X Y", "touch and lift at (X, Y)",
                      [](const ConsoleRunner::Args&, std::ostream& out) { out << "tapped\n"; });
    std::string help = runner.helpText();
    for (const char* word : {"tick [N]", "tree", "help", "quit", "tap X Y"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
    std::ostringstream out;
    runner.execute("tap 1 2", out);
    EXPECT_EQ(out.str(), "tapped\n");
}

TEST_F(ConsoleRunnerTest, QuitEndsTheRunAndLeavesTheRestUnread) {
    std::string out = runWith("tick 60\ntree\nquit\ntick 5\n");
    // Position 0 means that nothing is printed ahead of the first command's answer.
    EXPECT_EQ(out.find("ticked 60 frames"), 0u);
    EXPECT_NE(out.find("Scene size=(800,480)"), std::string::npos);
    EXPECT_EQ(out.find("ticked 5"), std::string::npos);
    EXPECT_TRUE(Runtime::instance().quitRequested());
    // 60 frames and not 65: the "tick 5" after quit was not carried out.
    EXPECT_EQ(Runtime::instance().clock().frames(), 60u);
}

TEST_F(ConsoleRunnerTest, EndOfInputEndsTheRunCleanly) {
    // The unfinished last line is still run when the input ends. The totals are 2 and then 5
    // frames, giving 2/60 = 0.033 s and 5/60 = 0.083 s. Running out of input returns from run()
    // without asking the runtime to quit.
    std::string out = runWith("tick 2\ntick 3");  // the last line has no line feed
    EXPECT_EQ(out, "ticked 2 frames, time 0.033 s\nticked 3 frames, time 0.083 s\n");
    EXPECT_FALSE(Runtime::instance().quitRequested());
}

TEST_F(ConsoleRunnerTest, PacingTicksWhileWaitingForInput) {
    // A steady clock that jumps a frame and a half each time it is read.
    double now = 0;
    // Each read moves the time on by 0.025 s, against about 0.0167 s for a frame. Frames therefore
    // fall due without any real waiting, and the test does not depend on the machine's speed.
    runner.setNow([&] { return now += 0.025; });
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::ostringstream out;
    engine::Node* n = engine::Node::create();
    Runtime::instance().runningScene()->addChild(n);
    // The pipe stays open: the runner ends when a timer asks to quit after 30 frames.
    int calls = 0;
    // An interval of 0 makes the timer fire once in each frame, so the thirtieth call falls in
    // frame 30.
    n->schedule(
        "quit",
        [&](float) {
            if (++calls == 30) Runtime::instance().quit();
        },
        0);
    // Nothing is written to the pipe and its write end is still open, so the quit request is what
    // ends this call. The frame count of exactly 30 shows that no further frame runs after the
    // quit, even if the clock says that more are due.
    EXPECT_EQ(runner.run(fds[0], out, true), 0);
    ::close(fds[0]);
    ::close(fds[1]);
    EXPECT_EQ(Runtime::instance().clock().frames(), 30u);
}

}  // namespace

// The layouts of a popup whose button counts its clicks and of a name box with a timeline.
class ConsoleRunnerLayoutTest : public ConsoleRunnerTest {
protected:
    void SetUp() override {
        ConsoleRunnerTest::SetUp();
        // The layouts are named by relative paths in the tests, so the temporary directory has to
        // be searched before any of them is loaded.
        engine::Files::instance().addSearchDir(tempDir());
        // Positions of these nodes are their centres, measured from the parent's lower left
        // corner. The label starts hidden, so the tree can be checked for nodes that are not
        // drawn.
        writeTempFile("Popup/Notice/noticeLayer.csb", R"({"root": {"name": "noticeLayer", "children": [
            {"type": "ImageView", "name": "Image_base", "position": [400, 240], "size": [300, 200], "children": [
              {"type": "Button", "name": "Btn_ok", "tag": 3, "position": [100, 50], "size": [80, 40]},
              {"type": "Label", "name": "Label_name2", "visible": false, "text": "Hi"}]}]}})");
        // The timeline finds its target by trackTag: the track with 1 drives the opacity of
        // Label_title from 0 to 255 over 30 frames. The button and the image also name their
        // pictures in different ways, by frame and by file, which the tree prints differently.
        writeTempFile("Popup/Name/nameLayer.csb", R"({"root": {"name": "nameLayer", "children": [
            {"type": "Button", "name": "Btn_ok", "position": [100, 100], "size": [80, 40],
             "normal": {"frame": "Popup/btn_ok.png"}, "pressed": {"file": "Popup/btn_ok_on.png"}},
            {"type": "TextField", "name": "TextField_name", "position": [400, 300], "size": [200, 40]},
            {"type": "Label", "name": "Label_title", "trackTag": 1, "text": "Your name", "touchable": false},
            {"type": "ImageView", "name": "Image_mark", "visible": false, "picture": {"file": "mark.png"}}]},
          "timeline": {"duration": 30, "tracks": [{"trackTag": 1, "property": "opacity",
            "keys": [{"frame": 0, "value": 0}, {"frame": 30, "value": 255}]}]}})");
    }
    // Runs one command line directly and returns what it printed. Its result flag is dropped, so
    // tests that use this judge a command by its text alone.
    std::string run(const std::string& line) {
        std::ostringstream out;
        runner.execute(line, out);
        return out.str();
    }
};

TEST_F(ConsoleRunnerLayoutTest, LoadShowsTheLayoutAndTapFindsAButtonByItsPath) {
    std::ostringstream out;
    runner.execute("load Popup/Notice/noticeLayer.csb", out);
    EXPECT_EQ(out.str(), "loaded \"Popup/Notice/noticeLayer.csb\"\n");
    engine::Scene* scene = Runtime::instance().runningScene();
    // The path starts below the layout's root node. The cast yields null for a missing node or
    // another type, and the assertion after it stops the test before the pointer is used.
    auto* ok = dynamic_cast<engine::Button*>(find(scene->children()[0], "Image_base/Btn_ok"));
    ASSERT_NE(ok, nullptr);
    int clicks = 0;
    ok->onClick([&](engine::RefCounted*) { ++clicks; });

    // The clicks column is a running total, so a row that repeats the previous number states that
    // its command clicked nothing. A path may start at the layout's root or below it, and a tap at
    // the bare coordinates (350,190) reaches the same button.
    struct Case {
        const char* line;
        const char* says;
        int clicks;
    } cases[] = {
        // The button's centre: Image_base's corner (250, 140) + (100, 50) - half its (80, 40) + (40, 20).
        {"tap Image_base/Btn_ok",
         "tapped \"Image_base/Btn_ok\" at (350,190): Button \"Btn_ok\" (noticeLayer/Image_base/Btn_ok)\n", 1},
        {"tap noticeLayer/Image_base/Btn_ok",
         "tapped \"noticeLayer/Image_base/Btn_ok\" at (350,190): Button \"Btn_ok\" (noticeLayer/Image_base/Btn_ok)\n",
         2},
        {"tap Image_base/Btn_cancel", "tap: no node at \"Image_base/Btn_cancel\"\n", 2},
        {"tap 350 190", "tapped (350,190): Button \"Btn_ok\" (noticeLayer/Image_base/Btn_ok)\n", 3},
        {"tap 5 5", "tapped (5,5): nothing took it\n", 3},
        {"tap 1 2 3", "tap: X and Y must be numbers, or give one node path\n", 3},
        {"load", "load: give one layout path\n", 3},
    };
    for (const Case& c : cases) {
        std::ostringstream said;
        runner.execute(c.line, said);
        EXPECT_EQ(said.str(), c.says) << c.line;
        EXPECT_EQ(clicks, c.clicks) << c.line;
    }

    std::ostringstream tree;
    runner.execute("tree", tree);
    EXPECT_NE(tree.str().find("  Node \"noticeLayer\"\n"), std::string::npos) << tree.str();
    // Each level indents by two spaces: the layout's root has two, Image_base four and the button
    // six.
    EXPECT_NE(tree.str().find("      Button \"Btn_ok\" tag=3"), std::string::npos) << tree.str();
    EXPECT_NE(tree.str().find("Label \"Label_name2\""), std::string::npos) << tree.str();
    // Hidden nodes are listed and marked, not left out.
    EXPECT_NE(tree.str().find("hidden"), std::string::npos) << tree.str();
}

// A popup on a screen sits under unnamed layers: its paths still reach it, topmost first.
TEST_F(ConsoleRunnerLayoutTest, TapFindsAPathUnderUnnamedLayers) {
    // The layout loaded first also has a Btn_ok, but directly under its root, so the path through
    // Image_base does not match it.
    ASSERT_NE(run("load Popup/Name/nameLayer.csb").find("loaded"), std::string::npos);
    engine::Layer* screen = engine::Layer::create();
    engine::Layer* popup = engine::Layer::create();
    Runtime::instance().runningScene()->addChild(screen);
    screen->addChild(popup);
    popup->addChild(engine::LayoutLoader::load("Popup/Notice/noticeLayer.csb"));
    // In the printed path each unnamed layer contributes an empty part. The two of them, screen
    // and popup, give the two slashes in front of noticeLayer.
    EXPECT_EQ(run("tap Image_base/Btn_ok"),
              "tapped \"Image_base/Btn_ok\" at (350,190): Button \"Btn_ok\" (//noticeLayer/Image_base/Btn_ok)\n");
    EXPECT_EQ(run("tap Image_base/Btn_cancel"), "tap: no node at \"Image_base/Btn_cancel\"\n");
}

// A box over a screen with the same names: a tap at the path takes the box's button, the one drawn
// on top, however deep it sits; with the box hidden, the screen's. A covered node is never reached
// through a path that names it only lower down.
TEST_F(ConsoleRunnerLayoutTest, ATapAtAPathTakesTheTopmostVisibleMatch) {
    ASSERT_NE(run("load Popup/Notice/noticeLayer.csb").find("loaded"), std::string::npos);
    engine::Layer* over = engine::Layer::create();
    engine::Layer* box = engine::Layer::create();
    Runtime::instance().runningScene()->addChild(over);
    over->addChild(box);
    engine::Node* boxLayout = engine::LayoutLoader::load("Popup/Notice/noticeLayer.csb");
    // Moving the box's layout down by 120 makes the two buttons tell themselves apart in the
    // output: the box's is at 190 - 120 = 70, the screen's stays at 190.
    boxLayout->setPosition(boxLayout->position().x, boxLayout->position().y - 120);  // its button lower down
    box->addChild(boxLayout);
    EXPECT_EQ(run("tap Image_base/Btn_ok"),
              "tapped \"Image_base/Btn_ok\" at (350,70): Button \"Btn_ok\" (//noticeLayer/Image_base/Btn_ok)\n");
    // Hiding the parent is enough to take the button under it out of the search, although the
    // button's own flag is unchanged.
    find(boxLayout, "Image_base")->setVisible(false);
    EXPECT_EQ(run("tap Image_base/Btn_ok"),
              "tapped \"Image_base/Btn_ok\" at (350,190): Button \"Btn_ok\" (noticeLayer/Image_base/Btn_ok)\n");
    // The parts of a path must follow each other as parent and child. Btn_ok sits under
    // Image_base, so leaving that part out finds nothing.
    EXPECT_EQ(run("tap noticeLayer/Btn_ok"), "tap: no node at \"noticeLayer/Btn_ok\"\n");
}

TEST_F(ConsoleRunnerLayoutTest, ALayoutThatDoesNotLoadKeepsTheSceneThatRuns) {
    // Remembers the running scene, so the check below can tell that a failed load did not swap in
    // another, empty one.
    engine::Scene* before = Runtime::instance().runningScene();
    std::ostringstream out;
    runner.execute("load Popup/none.csb", out);
    EXPECT_EQ(out.str(), "load: \"Popup/none.csb\" did not load (the log says why)\n");
    EXPECT_EQ(Runtime::instance().runningScene(), before);
    EXPECT_TRUE(logContains("Popup/none.csb"));
}

// A person's session: a held press dragged off the button and back, typing into a field, the app
// sent away and back, a layout whose timeline plays, and a tree that shows what is on screen.
TEST_F(ConsoleRunnerLayoutTest, HeldPressTypingBackgroundTimelineAndTree) {
    EXPECT_EQ(run("load Popup/Name/nameLayer.csb"),
              "loaded \"Popup/Name/nameLayer.csb\", its timeline playing (30 frames)\n");
    engine::Node* root = Runtime::instance().runningScene()->children()[0];
    ASSERT_NE(root->timeline(), nullptr);
    EXPECT_TRUE(root->timeline()->isPlaying());
    auto* ok = dynamic_cast<engine::Button*>(find(root, "Btn_ok"));
    ASSERT_NE(ok, nullptr);
    int clicks = 0;
    ok->onClick([&](engine::RefCounted*) { ++clicks; });

    // Without a finger down, move and up are refused and change nothing.
    EXPECT_EQ(run("move 1 1"), "move: no finger is down (down first)\n");
    EXPECT_EQ(run("up"), "up: no finger is down\n");
    // The button is 80 by 40 around (100,100), so it reaches from 60 to 140 across and from 80 to
    // 120 up. The drag to (300,300) therefore leaves it, and (101,99) is inside again.
    EXPECT_EQ(run("down Btn_ok"), "down at (100,100): Button \"Btn_ok\" (nameLayer/Btn_ok)\n");
    EXPECT_TRUE(ok->isHighlighted());
    // The refused second press must not disturb the first one, which goes on to be moved and
    // lifted below.
    EXPECT_EQ(run("down 1 1"), "down: a finger is down already (up first)\n");
    EXPECT_EQ(run("move 300 300"), "moved to (300,300)\n");
    EXPECT_FALSE(ok->isHighlighted());  // dragged off
    EXPECT_EQ(run("move 101 99"), "moved to (101,99)\n");
    EXPECT_EQ(run("up"), "up at (101,99)\n");
    // Leaving the button only suspends the press; lifting the finger back inside still counts as
    // one click.
    EXPECT_EQ(clicks, 1);

    EXPECT_EQ(run("type Tom"), "type: no text field has the keyboard (tap one first)\n");
    // The tap gives the field the keyboard, without which the type command has just been refused.
    run("tap TextField_name");
    // The line is split into words and joined again with single spaces, so the two blanks between
    // the names arrive as one.
    EXPECT_EQ(run("type Tom  Cat"), "typed into TextField \"TextField_name\" (nameLayer/TextField_name): \"Tom Cat\"\n");

    EXPECT_EQ(run("bg"), "in the background\n");
    EXPECT_TRUE(Runtime::instance().isLoopPaused());
    // Taken after the app went to the background. The ten ticks that follow must not move the
    // timeline, and the same command after "fg" must.
    const int frame = root->timeline()->currentFrame();
    run("tick 10");
    EXPECT_EQ(root->timeline()->currentFrame(), frame);
    EXPECT_EQ(run("fg"), "in the foreground\n");
    EXPECT_FALSE(Runtime::instance().isLoopPaused());
    run("tick 10");
    EXPECT_GT(root->timeline()->currentFrame(), frame);

    const std::string tree = run("tree");
    // Each fragment covers neighbouring parts of a line, so it pins their order as well as their
    // presence. The last one checks that a hidden image still shows its flags and its picture.
    for (const char* shown : {"Button \"Btn_ok\"", " enabled touchable", "normal=frame:\"Popup/btn_ok.png\"",
                              "pressed=file:\"Popup/btn_ok_on.png\"", "text=\"Tom Cat\" keyboard",
                              "Label \"Label_title\"", "text=\"Your name\"", "enabled untouchable",
                              "hidden enabled untouchable picture=file:\"mark.png\""})
        EXPECT_NE(tree.find(shown), std::string::npos) << shown << "\n" << tree;
}
