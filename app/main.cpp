// marlowind: until the game is built, the headless runner: the engine loop at 60 frames a second
// on an empty scene, driven by commands on standard input.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "engine/runner/ConsoleRunner.h"
#include "engine/base/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/graphics/Window.h"
#include "kesto/RequestWriter.h"
#include "platform/DesktopJavaSide.h"
#include "platform/HttpSettings.h"
#include "platform/Settings.h"
#include "platform/plugins/DesktopPlugins.h"

namespace {

class HeadlessApp : public engine::App {
public:
    bool onLaunch() override {
        engine::Runtime& rt = engine::Runtime::instance();
        if (!rt.window())
            rt.setWindow(engine::Window::create("Marlowind", engine::Rect(0, 0, 800, 480), 1.0f));
        rt.setDesignSize(800, 480, engine::FitPolicy::Stretch);
        rt.setStatsOverlay(false);
        rt.setFrameInterval(1.0 / 60);
        engine::Files::instance().addSearchDir("res");
        rt.startScene(engine::Scene::create());
        return true;
    }
};

void usage(std::FILE* to, const engine::ConsoleRunner& runner) {
    std::fprintf(to,
                 "Usage: marlowind [--settings FILE] [--help]\n"
                 "Runs Marlowind headless: the engine loop at 60 frames a second on an empty scene,\n"
                 "driven by commands on standard input (one a line). It ends on `quit` or at the end\n"
                 "of the input.\n"
                 "\n"
                 "Options:\n"
                 "  --settings FILE  read the settings from FILE instead of config/settings.json\n"
                 "                   (each can be overridden by MARLOWIND_<NAME>)\n"
                 "  -h, --help       print this text and exit\n"
                 "\n"
                 "Commands:\n%s",
                 runner.helpText().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    engine::ConsoleRunner runner;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            usage(stdout, runner);
            return 0;
        }
        if (std::strcmp(argv[i], "--settings") == 0 && i + 1 < argc) {
            ++i;
            continue;
        }
        if (std::strncmp(argv[i], "--settings=", 11) == 0) continue;
        std::fprintf(stderr, "marlowind: unknown option %s\n\n", argv[i]);
        usage(stderr, runner);
        return 2;
    }
    if (!platform::Settings::instance().loadForProgram(argc, argv)) {
        std::fprintf(stderr, "marlowind: the settings could not be read\n");
        return 1;
    }
    // Without it every request would name no service (xmlns="") and no server would answer.
    std::string problem;
    Kesto::RequestWriter::serviceNamespace(problem);
    if (!problem.empty()) {
        std::fprintf(stderr, "marlowind: %s\n", problem.c_str());
        return 1;
    }
    platform::applyHttpSettings();
    platform::DesktopJavaSide::install();
    platform::plugins::DesktopPlugins::install();
    HeadlessApp app;
    if (!engine::Runtime::instance().launch(app)) {
        std::fprintf(stderr, "marlowind: launch failed\n");
        return 1;
    }
    std::cout << "marlowind: headless, 60 frames a second; type help for the commands" << std::endl;
    const int status = runner.run(STDIN_FILENO, std::cout, true);
    engine::HttpClient::instance().shutdown();
    return status;
}
