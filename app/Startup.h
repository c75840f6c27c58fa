#pragma once
// What every front end does before its first frame: read the settings, pick and load the first scene.
#include <string>

#include "app/CommandLine.h"

namespace nook {

class Engine;
class Settings;
struct EngineOptions;

// Settings: the shipped defaults, then the user's file, then the parents' corner, then --config files
// and --set. A bad --config or --set stops the program (it was asked for on purpose).
bool readSettings(Settings& settings, const CommandLine& cl, const std::string& contentDir,
                  const EngineOptions& options);

// The scene a run starts in: the one asked for, the "app.startScene" setting, else the first in
// playing order (the splash).
std::string startScene(Engine& engine, const CommandLine& cl);

// Loads the scene the run starts in; says why on failure.
bool loadStartScene(Engine& engine, const CommandLine& cl);

}  // namespace nook
