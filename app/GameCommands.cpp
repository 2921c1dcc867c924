#include "app/GameCommands.h"

#include <functional>
#include <map>
#include <string>

#include "aquarium/CAquarium.h"
#include "core/CGlobalData.h"
#include "engine/runner/ConsoleRunner.h"

namespace {

// What `open` knows: a name and how the screen is opened; true when it opened.
const std::map<std::string, std::function<bool()>>& Screens() {
    static const std::map<std::string, std::function<bool()>> screens = {
        // From the lobby it leads back there (reloading the lobby's data); from anywhere else back
        // to the state it was opened over.
        {"aquarium", [] { return CAquarium::Push(CGlobalData::G_Data()->GameState == 1 ? 0 : 3); }},
    };
    return screens;
}

std::string Names() {
    std::string names;
    for (const auto& [name, open] : Screens()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

}  // namespace

void AddGameCommands(engine::ConsoleRunner& console) {
    console.addCommand(
        "open", "open NAME", "open a game screen over the running one (" + Names() + ")",
        [](const engine::ConsoleRunner::Args& args, std::ostream& out) {
            const auto found = args.size() == 2 ? Screens().find(args[1]) : Screens().end();
            if (found == Screens().end()) {
                out << "open: give one of " << Names() << "\n";
                return;
            }
            if (CGlobalData::G_Data()->LoginState != 1) {
                out << "open: the game is not logged in yet (reach the lobby first)\n";
                return;
            }
            out << (found->second() ? "opened " + args[1] : "open: " + args[1] + " did not open") << "\n";
        });
}
