#pragma once

// The sprite sheets the game loads once at start, before the first scene takes a frame from the
// cache; scripts/artgen writes them (its sheets.py keeps the same list).

#include <string>
#include <vector>

// The 72 sheet paths in their loading order.
const std::vector<std::string>& StartupSpriteSheets();

// Loads every sheet of the list into the shared sprite-frame cache, in order; a sheet that does not
// load is the cache's affair (it logs and goes on). Returns how many loaded.
int LoadStartupSpriteSheets();
