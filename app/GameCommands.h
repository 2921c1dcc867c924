#pragma once

namespace engine {
class ConsoleRunner;
}

// The game's own console commands, beside the engine's: `open NAME` opens a screen of the game
// with its logic over the running one, for the screens that nothing in the game opens yet (the
// aquarium). It needs a logged-in game (the lobby reached).
void AddGameCommands(engine::ConsoleRunner& console);
