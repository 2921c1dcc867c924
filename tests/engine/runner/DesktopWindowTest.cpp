/*
 * Feeds hand-built SDL events to DesktopInput and checks what comes out in the scene: clicks on a
 * button, touch counts, text in a field, key codes on a layer, and background, foreground and quit
 * state. The fixture starts a scene for each test, and its button counts clicks into a member the
 * tests read back. Window y runs down from the top while design y runs up from the bottom, so y
 * 360 in a window 480 high is design y 120. The last tests open windows on SDL drivers chosen
 * through the environment and write PNG files.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/runner/ConsoleRunner.h"
#include "engine/runner/DesktopInput.h"
#include "engine/runner/DesktopWindow.h"
#include "engine/scene/App.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/graphics/Textures.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "tests/support/Harness.h"

namespace {

using namespace engine;

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union: motion and button events keep x and y in different members, so the
    // point must go into the one that matches the type.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event keyEvent(Uint32 type, SDL_Keycode sym) {
    // Zeroed, so repeat is 0 and the event reads as a first press; a test that wants auto-repeat
    // sets it afterwards.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

// For a size change a and b are the new width and height; the other window events here leave them
// 0.
SDL_Event windowEvent(Uint8 what, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

// Records key codes on release, so a key that repeats while held still gives one entry. Codes are
// kept as int so that tests can compare them with plain numbers.
class KeyLayer : public Layer {
public:
    std::vector<int> keys;
    void onKeyReleased(KeyCode key, InputEvent*) override { keys.push_back(static_cast<int>(key)); }
};

class CountingApp : public App {
public:
    int background = 0, foreground = 0;
    bool onLaunch() override { return true; }
    void onEnterBackground() override { ++background; }
    void onEnterForeground() override { ++foreground; }
};

class DesktopWindowTest : public engine::testing::Harness {
protected:
    void SetUp() override {
        // The base set-up comes first: the scene is started on what it prepares.
        Harness::SetUp();
        scene = startScene();
    }
    // A 40 x 40 button centred on design (600, 120) that counts its clicks.
    Button* button() {
        Button* b = Button::create();
        b->setSize(40, 40);
        b->setPosition(600, 120);
        b->setTouchable(true);
        // Counts into the fixture, so a test that clicks in several rounds has to zero the count
        // itself.
        b->onClick([this](RefCounted*) { ++clicks; });
        scene->addChild(b);
        return b;
    }
    void click(DesktopInput& in, int x, int y) {
        // Both events go to the same DesktopInput at the same point: a click is a press and a
        // release on the button.
        in.handle(mouse(SDL_MOUSEBUTTONDOWN, x, y));
        in.handle(mouse(SDL_MOUSEBUTTONUP, x, y));
    }

    Scene* scene = nullptr;
    int clicks = 0;
};

TEST_F(DesktopWindowTest, ClicksLandOnTheNodeUnderThemForEveryWindowSizeAndFit) {
    button();
    // Each row is a window size, a fit and a window point. The button covers design x 580 to 620
    // and y 100 to 140. In the first row window (600, 360) is design (600, 120), its centre; x 630
    // is 10 past its right edge. Letterboxed in 1600 x 480 the picture keeps scale 1 between bars
    // of 400, so x 1000 is design 600.
    struct Case {
        int width, height;
        FitPolicy policy;
        int x, y;
        bool hit;
    } cases[] = {
        {800, 480, FitPolicy::Stretch, 600, 360, true},
        {800, 480, FitPolicy::Stretch, 630, 360, false},
        {1600, 960, FitPolicy::Stretch, 1200, 720, true},
        {400, 240, FitPolicy::Stretch, 300, 180, true},
        {1000, 480, FitPolicy::Stretch, 750, 360, true},    // 1.25 across
        {1000, 480, FitPolicy::Letterbox, 700, 360, true},  // 100-pixel bars on each side
        {1000, 480, FitPolicy::Letterbox, 750, 360, false},
        {800, 600, FitPolicy::Stretch, 600, 450, true},     // 1.25 down
        {800, 600, FitPolicy::Letterbox, 600, 420, true},   // 60-pixel bars above and below
        {800, 600, FitPolicy::Letterbox, 600, 450, false},
        {1600, 480, FitPolicy::Letterbox, 1000, 360, true},
    };
    for (const Case& c : cases) {
        // The fit belongs to the shared Runtime and the window size to the input, so both are set
        // before the click that depends on them.
        Runtime::instance().setDesignSize(800, 480, c.policy);
        DesktopInput in;
        in.setWindowSize(c.width, c.height);
        clicks = 0;
        click(in, c.x, c.y);
        EXPECT_EQ(clicks, c.hit ? 1 : 0) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
    }
}

TEST_F(DesktopWindowTest, AResizeChangesTheMappingAndADragIsFingerZero) {
    Button* b = button();
    std::vector<TouchStage> stages;
    b->onTouch([&](RefCounted*, TouchStage s) { stages.push_back(s); });
    DesktopInput in;
    // At 1600 x 960 two window pixels make one design unit, so (1200, 720) is the button's centre.
    // In an 800 x 480 window the same point would be outside.
    in.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1600, 960));
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, 1200, 720));
    EXPECT_EQ(input().touchCount(), 1u);
    // Moves 2 units across and 1 down in the design, still inside the button, so the release
    // counts as a click.
    in.handle(mouse(SDL_MOUSEMOTION, 1204, 722));
    in.handle(mouse(SDL_MOUSEBUTTONUP, 1204, 722));
    EXPECT_EQ(stages, (std::vector<TouchStage>{TouchStage::Began, TouchStage::Moved, TouchStage::Ended}));
    EXPECT_EQ(clicks, 1);
    // A move without the button held is no touch; nor is a second press of the right button.
    in.handle(mouse(SDL_MOUSEMOTION, 100, 100));
    SDL_Event right = mouse(SDL_MOUSEBUTTONDOWN, 1200, 720);
    // The helper fills in the left button, so the right one has to be put in by hand.
    right.button.button = SDL_BUTTON_RIGHT;
    in.handle(right);
    EXPECT_EQ(input().touchCount(), 0u);
}

TEST_F(DesktopWindowTest, TouchScreenFingersHaveIdsOfTheirOwn) {
    button();
    DesktopInput in;
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window, so no window size is needed: 0.75 and
    // 0.75 are design (600, 120).
    down.tfinger.x = 600.0f / 800;
    down.tfinger.y = 360.0f / 480;
    in.handle(down);
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));  // the mouse beside it
    EXPECT_EQ(input().touchCount(), 2u);
    // Copied from the press to keep finger id 77 and the position; the release must name the same
    // finger to end its touch.
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    in.handle(up);
    EXPECT_EQ(clicks, 1);
    // The finger is gone and the mouse button is still down.
    EXPECT_EQ(input().touchCount(), 1u);
    // A mouse event a touch screen made up is left out.
    SDL_Event fake = mouse(SDL_MOUSEBUTTONUP, 10, 10);
    // SDL marks mouse events synthesised from touches with this id. Were it handled, this release
    // would end the real mouse's touch and the count would fall to 0.
    fake.button.which = SDL_TOUCH_MOUSEID;
    in.handle(fake);
    EXPECT_EQ(input().touchCount(), 1u);
}

TEST_F(DesktopWindowTest, TypedTextGoesIntoTheFieldHoldingTheKeyboard) {
    TextField* field = TextField::create();
    scene->addChild(field);
    std::vector<TextFieldEvent> events;
    field->onEvent([&](RefCounted*, TextFieldEvent e) { events.push_back(e); });
    KeyLayer* layer = createObject<KeyLayer>();
    layer->setKeyInput(true);
    scene->addChild(layer);
    DesktopInput in;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL's text member is a fixed array, so the write is bounded by its size.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "cat");
    in.handle(text);  // nobody holds the keyboard yet
    // Text that arrives with no field open is dropped, not saved up: the final text holds a single
    // "cat".
    EXPECT_EQ(field->text(), "");
    field->openKeyboard();
    in.handle(text);
    // One character of three UTF-8 bytes. The Backspace below must remove it whole, not its last
    // byte.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "냥");
    in.handle(text);
    EXPECT_EQ(field->text(), "cat냥");
    in.handle(keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE));
    in.handle(keyEvent(SDL_KEYUP, SDLK_BACKSPACE));
    EXPECT_EQ(field->text(), "cat");
    // Return closes the field on the press, without waiting for a release.
    in.handle(keyEvent(SDL_KEYDOWN, SDLK_RETURN));
    EXPECT_FALSE(field->hasKeyboard());
    // One InsertText per text event, however many characters it carries: "cat" is one, the
    // syllable the other. The text sent before the field opened left no event.
    EXPECT_EQ(events, (std::vector<TextFieldEvent>{TextFieldEvent::AttachKeyboard, TextFieldEvent::InsertText,
                                                   TextFieldEvent::InsertText, TextFieldEvent::DeleteBackward,
                                                   TextFieldEvent::DetachKeyboard}));
    EXPECT_TRUE(layer->keys.empty()) << "keys typed into the field reach no layer";
    // Without the field, Backspace is the key 7.
    in.handle(keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE));
    in.handle(keyEvent(SDL_KEYUP, SDLK_BACKSPACE));
    EXPECT_EQ(layer->keys, std::vector<int>{7});
}

// The popups that close on any key hear every key but the modifiers held alone.
TEST_F(DesktopWindowTest, EscapeIsTheBackKeyAndEveryOtherKeyIsHeard) {
    KeyLayer* layer = createObject<KeyLayer>();
    layer->setKeyInput(true);
    scene->addChild(layer);
    DesktopInput in;
    for (SDL_Keycode k :
         {SDLK_ESCAPE, SDLK_a, SDLK_1, SDLK_LSHIFT, SDLK_SPACE, SDLK_RCTRL, SDLK_F5, SDLK_RETURN}) {
        in.handle(keyEvent(SDL_KEYDOWN, k));
        SDL_Event repeat = keyEvent(SDL_KEYDOWN, k);
        // An auto-repeated press, as SDL sends while a key is held; it must not add an entry to
        // the layer.
        repeat.key.repeat = 1;
        in.handle(repeat);
        in.handle(keyEvent(SDL_KEYUP, k));
    }
    // Eight keys give six entries, as Shift and Ctrl give none. Escape is 6 and the digit 1 is 77;
    // a, Space, F5 and Return all arrive as 0.
    EXPECT_EQ(layer->keys, (std::vector<int>{6, 0, 77, 0, 0, 0}));
}

TEST_F(DesktopWindowTest, KeysTypedIntoAFieldReachNoLayerButEscapeDoes) {
    KeyLayer* layer = createObject<KeyLayer>();
    layer->setKeyInput(true);
    scene->addChild(layer);
    TextField* field = TextField::create();
    scene->addChild(field);
    field->openKeyboard();
    DesktopInput in;
    // These are key events without text events, so what is tested is where keys go, not what the
    // field shows.
    for (SDL_Keycode k : {SDLK_a, SDLK_1, SDLK_SPACE, SDLK_ESCAPE}) {
        in.handle(keyEvent(SDL_KEYDOWN, k));
        in.handle(keyEvent(SDL_KEYUP, k));
    }
    EXPECT_EQ(layer->keys, std::vector<int>{6});
}

TEST_F(DesktopWindowTest, FocusAndMinimiseAreBackgroundAndForegroundAndCloseQuits) {
    CountingApp app;
    Runtime::instance().launch(app);
    DesktopInput in;
    in.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    // Losing focus and being minimised are two events for one trip to the background, so the app
    // must hear of it once; coming back is likewise two events and one call.
    in.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));  // already in the background
    EXPECT_EQ(app.background, 1);
    in.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    in.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(app.foreground, 1);
    EXPECT_FALSE(Runtime::instance().quitRequested());
    in.handle(windowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(Runtime::instance().quitRequested());
}

TEST_F(DesktopWindowTest, AWindowOnTheDummyDriverRunsTheLoopAndItsCloseEndsIt) {
    // SDL's dummy driver needs no screen. The variable must be set before the window opens, since
    // SDL reads it when video starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_TRUE(DesktopWindow::displayAvailable());
    std::unique_ptr<DesktopWindow> window = DesktopWindow::open("Marlowind", 800, 480);
    ASSERT_NE(window, nullptr);
    button();
    window->step(1.0f / 60);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued before run, which keeps this thread until the loop ends; SDL copies the event, so the
    // local may go.
    SDL_PushEvent(&quit);
    ConsoleRunner console;
    std::ostringstream out;
    EXPECT_EQ(window->run(console, -1, out), 0);
    EXPECT_TRUE(Runtime::instance().quitRequested());
    // Destroyed by hand so that the window is gone before its driver setting is.
    window.reset();
    unsetenv("SDL_VIDEODRIVER");
}

TEST_F(DesktopWindowTest, NoDisplayMeansNoWindowWithALogLine) {
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::vector<std::string> saved;
    for (const char* n : names) {
        const char* v = std::getenv(n);
        // Copied at once, because the pointer from getenv may not survive later changes to the
        // environment. An unset variable is kept as an empty string and stays unset at the end.
        saved.push_back(v ? v : "");
        unsetenv(n);
    }
    EXPECT_FALSE(DesktopWindow::displayAvailable());
    // A name SDL has no driver for makes its video start fail, whatever machine the test runs on.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    EXPECT_EQ(DesktopWindow::open("Marlowind", 800, 480), nullptr);
    EXPECT_TRUE(logContains("no display"));
    unsetenv("SDL_VIDEODRIVER");
    for (std::size_t i = 0; i < saved.size(); ++i)
        if (!saved[i].empty()) setenv(names[i], saved[i].c_str(), 1);
}

TEST_F(DesktopWindowTest, TheShotCommandAndTheFramesOptionWritePictures) {
    ConsoleRunner console;
    addScreenshotCommand(console);
    std::ostringstream out;
    std::string file = tempDir() + "/shot.png";
    console.execute("shot " + file, out);
    EXPECT_NE(out.str().find("wrote"), std::string::npos) << out.str();
    // Loading the file back shows that it is a readable picture and not merely a message saying
    // so.
    Texture* shot = Textures::instance().load(file);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->pixelWidth(), 800);
    console.execute("shot", out);
    EXPECT_NE(out.str().find("usage: shot FILE"), std::string::npos);

    std::string frames = tempDir() + "/frames.png";
    EXPECT_TRUE(renderFramesToPng(frames, 3));
    EXPECT_NE(Textures::instance().load(frames), nullptr);
    // Three frames asked for, three on the clock: the shot command before it advanced none.
    EXPECT_EQ(Runtime::instance().clock().frames(), 3u);
    // A folder that does not exist makes the write fail with false; it is not created.
    EXPECT_FALSE(renderFramesToPng(tempDir() + "/missing/folder/x.png", 1));
}

}  // namespace
