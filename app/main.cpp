// marlowind: the game at 60 frames a second, from its logo on, in a window when a display is there
// (headless otherwise), driven also by commands on standard input.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/AppDelegate.h"
#include "app/GameCommands.h"
#include "app/GameServerStart.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudio.h"
#include "engine/base/Files.h"
#include "engine/graphics/Window.h"
#include "engine/net/HttpClient.h"
#include "engine/runner/ConsoleRunner.h"
#include "engine/runner/DesktopWindow.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "kesto/RequestWriter.h"
#include "network/NetworkJobs.h"
#include "platform/DesktopJavaSide.h"
#include "platform/HttpSettings.h"
#include "platform/Settings.h"
#include "platform/plugins/DesktopPlugins.h"

namespace {

// Goes to standard output when asked for and to standard error after a bad option. The command
// list comes from the runner, so commands must be added before this is called.
void usage(std::FILE* to, const engine::ConsoleRunner& runner) {
    std::fprintf(to,
                 "Usage: marlowind [--settings FILE] [--headless] [--mute] [--size WxH] [--letterbox]\n"
                 "                 [--screenshot FILE [--frames N]]\n"
                 "Runs Marlowind at 60 frames a second, from its logo on, in an\n"
                 "800 x 480 window when a display is there and headless otherwise, driven also by\n"
                 "commands on standard input (one a line). It ends on `quit`, at the window's close\n"
                 "button, or (headless) at the end of the input.\n"
                 "\n"
                 "Options:\n"
                 "  --settings FILE    read the settings from FILE instead of config/settings.json\n"
                 "                     beside the program (each can be overridden by\n"
                 "                     MARLOWIND_<NAME>; the last one given counts)\n"
                 "  --headless         no window, even with a display\n"
                 "  --mute             no sound, even with an audio device\n"
                 "  --size WxH         the window's size at the start (default 800x480)\n"
                 "  --letterbox        keep the picture's proportions in the window, with bars,\n"
                 "                     instead of stretching it to fill the window\n"
                 "  --screenshot FILE  draw N frames offscreen (no display needed), write the last\n"
                 "                     as a PNG file and exit\n"
                 "  --frames N         the frames before the screenshot (default 60)\n"
                 "  -h, --help         print this text and exit\n"
                 "\n"
                 "Commands:\n%s",
                 runner.helpText().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    engine::ConsoleRunner runner;
    // Commands are added before the options are read, because --help lists them.
    engine::addScreenshotCommand(runner);
    AddGameCommands(runner);
    bool headless = false, mute = false, letterbox = false;
    int width = 800, height = 480;
    std::string screenshot;
    int frames = 60;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            usage(stdout, runner);
            return 0;
        }
        // The file name is not kept here: loadForProgram reads the same arguments again later.
        // This loop just makes sure that a name follows and steps over it, so that it is not taken
        // for an unknown option.
        if (std::strcmp(a, "--settings") == 0 || std::strcmp(a, "--settings=") == 0) {
            if (std::strcmp(a, "--settings") == 0 && i + 1 < argc) {
                ++i;
                continue;
            }
            std::fprintf(stderr, "marlowind: --settings needs a file name\n");
            return 2;
        }
        // The form with a name after the equals sign; the bare "--settings=" was refused above.
        if (std::strncmp(a, "--settings=", 11) == 0) continue;
        if (std::strcmp(a, "--headless") == 0) {
            headless = true;
            continue;
        }
        if (std::strcmp(a, "--mute") == 0) {
            mute = true;
            continue;
        }
        if (std::strcmp(a, "--letterbox") == 0) {
            letterbox = true;
            continue;
        }
        // Given last, without a value, this option fails the test and ends as an unknown option,
        // as do --screenshot and --frames.
        if (std::strcmp(a, "--size") == 0 && i + 1 < argc) {
            int w = 0, h = 0;
            char end = 0;
            // The extra %c catches trailing text: "800x600" fills two fields and passes,
            // "800x600px" fills three and is refused, "800x" fills one and is refused too.
            if (std::sscanf(argv[++i], "%dx%d%c", &w, &h, &end) == 2 && w >= 100 && h >= 60 && w <= 16384 &&
                h <= 16384) {
                width = w;
                height = h;
                continue;
            }
            std::fprintf(stderr, "marlowind: --size wants WIDTHxHEIGHT, from 100x60 to 16384x16384\n\n");
            usage(stderr, runner);
            return 2;
        }
        if (std::strcmp(a, "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
            continue;
        }
        if (std::strcmp(a, "--frames") == 0 && i + 1 < argc) {
            char* end = nullptr;
            long n = std::strtol(argv[++i], &end, 10);
            // The whole text must be a number: "60x" stops at the x. An empty text gives 0 and an
            // overflowing one the largest long, and the range refuses both.
            if (*end == '\0' && n >= 1 && n <= 1000000) {
                frames = static_cast<int>(n);
                continue;
            }
            std::fprintf(stderr, "marlowind: --frames wants a number from 1 to 1000000\n\n");
            usage(stderr, runner);
            return 2;
        }
        std::fprintf(stderr, "marlowind: unknown option %s\n\n", a);
        usage(stderr, runner);
        return 2;
    }
    // Resources and default settings beside the program, wherever it is started from.
    const std::string home = app::GameFilesHome(argv[0]);
    // With an empty home the default file's path stays relative to the working folder.
    const std::string defaults = home.empty() ? std::string(platform::Settings::kDefaultFile)
                                              : home + "/" + platform::Settings::kDefaultFile;
    // The namespace check, the server start and the HTTP settings below all depend on loaded
    // settings.
    if (!platform::Settings::instance().loadForProgram(argc, argv, defaults)) {
        std::fprintf(stderr, "marlowind: the settings could not be read\n");
        return 1;
    }
    // Without it every request would name no service (xmlns="") and no server would answer.
    std::string problem;
    // Called for its problem text alone; the namespace it returns is not used here.
    Kesto::RequestWriter::serviceNamespace(problem);
    if (!problem.empty()) {
        std::fprintf(stderr, "marlowind: %s\n", problem.c_str());
        return 1;
    }
    // The game's server runs inside this process unless ExternalServer names one (a screenshot
    // run plays nothing, so it needs none).
    if (screenshot.empty()) {
        std::string serverUrl;
        // Runs before the launch, because it writes the host and port that the client is to use.
        // If it fails, no server is left running, so returning directly leaves nothing to stop.
        if (!app::StartGameServer(serverUrl, problem)) {
            std::fprintf(stderr, "marlowind: game server: %s\n", problem.c_str());
            return 1;
        }
        std::cout << "marlowind: game server at " << serverUrl << std::endl;
    }
    platform::applyHttpSettings();
    platform::DesktopJavaSide::install();
    // Installed before the launch, where the delegate initialises the plug-ins.
    platform::plugins::DesktopPlugins::install();
    // No device (or --mute): the silent backend stays, and every call still works.
    if (!mute && screenshot.empty())
        if (std::unique_ptr<engine::SdlAudio> sound = engine::SdlAudio::open())
            engine::Audio::instance().setBackend(std::move(sound));
    // The resources beside the program, wherever it is started from.
    engine::Files::instance().setResourceRoot(home);
    // The network layer's job table, before any screen asks for a job.
    InstallJobs();
    // What the phone's Java side does before the logo ends.
    DesktopStartSetup();
    AppDelegate* delegate = AppNativeEntry(letterbox);
    engine::Runtime& rt = engine::Runtime::instance();
    // The launch makes the engine's window and starts the logo, so the resource root, job table
    // and device data must be in place by now. From here on a server may be running, which is why
    // a failure stops it before returning.
    if (!rt.launch(*delegate)) {
        std::fprintf(stderr, "marlowind: launch failed\n");
        app::StopGameServer();
        return 1;
    }
    int status = 0;
    if (!screenshot.empty()) {
        // A failed write sets the status and goes on to the common clean-up below instead of
        // returning at once.
        status = engine::renderFramesToPng(screenshot, frames) ? 0 : 1;
        if (status == 0) std::cout << "marlowind: wrote " << screenshot << " after " << frames << " frames" << std::endl;
        else std::fprintf(stderr, "marlowind: %s could not be written\n", screenshot.c_str());
    } else {
        std::unique_ptr<engine::DesktopWindow> window;
        if (!headless && engine::DesktopWindow::displayAvailable()) {
            // The title comes from the window the launch has set. The size applies to the desktop
            // window alone; the design size stays 800 x 480, and a screenshot run does not use it.
            window = engine::DesktopWindow::open(rt.window()->title(), width, height);
        }
        // A display that is missing and a window that fails to open both leave the pointer empty,
        // and the game then runs headless.
        if (window) {
            std::cout << "marlowind: in a window, 60 frames a second; type help for the commands" << std::endl;
            status = window->run(runner, STDIN_FILENO, std::cout);
            // The window is closed before the network, server and audio are shut down.
            window.reset();
        } else {
            std::cout << "marlowind: headless, 60 frames a second; type help for the commands" << std::endl;
            status = runner.run(STDIN_FILENO, std::cout, true);
        }
    }
    // The client is shut down before the server it talks to. After a screenshot run no server was
    // started, and the stop does nothing.
    engine::HttpClient::instance().shutdown();
    app::StopGameServer();
    engine::Audio::instance().reset();
    return status;
}
