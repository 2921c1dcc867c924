#pragma once

#include <string>

namespace app {

// Where the game's server runs. By default the local server runs inside the game's own process
// (loopback only, on ServerPort or a free port when that is taken, its database in
// ServerDataDir, else $XDG_DATA_HOME/marlowind, else ~/.local/share/marlowind). The setting
// ExternalServer ("HOST" or "HOST:PORT") names another server instead, and none is started.
// Either way ServerHost and ServerPort are set to the server the client is to use.
// False with a reason (the data folder in use by another copy of the game, ...).
bool StartGameServer(std::string& url, std::string& error);
// Stops the embedded server, if one runs; safe to call twice.
void StopGameServer();

// Where the game's resources (res/), default settings (config/settings.json) and server fixtures
// are: beside the program (platform::programHome), else the working folder (""), else, last, the
// source folder this build was made from (a build tree outside it); "" when none holds them.
std::string GameFilesHome(const char* argv0);

// The embedded server's folder from the settings and the environment.
std::string GameServerDataDir();
// The shipped fixture folder: ServerFixtures, else server/fixtures beside the program's resources
// (platform::programHome), else of the working folder, else of the source folder; "" when none is
// found.
std::string GameServerFixturesDir();

}  // namespace app
