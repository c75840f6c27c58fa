// nookville: the game's program.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/CommandLine.h"
#include "app/registry/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"

using namespace nook;

namespace {

std::string defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/nookville";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share/nookville";
  return (std::filesystem::temp_directory_path() / "nookville").string();
}

int checkContent(Engine& engine) {
  auto problems = engine.loader().checkAll();
  auto scenes = engine.loader().sceneNames();
  auto templates = engine.loader().templateNames();
  for (auto& p : problems) std::cout << p << "\n";
  std::cout << "checked " << scenes.size() << " scenes and " << templates.size() << " templates: "
            << (problems.empty() ? "no problems" : std::to_string(problems.size()) + " problem(s)") << "\n";
  return problems.empty() ? 0 : 1;
}

int runHeadless(Engine& engine, const CommandLine& cl) {
  std::string scene = cl.scene.empty() ? "Sample" : cl.scene;
  auto errors = engine.loadSceneNow(scene);
  if (!errors.empty()) {
    std::cerr << "could not load scene \"" << scene << "\"\n";
    return 1;
  }
  int frames = cl.frames >= 0 ? cl.frames : 300;
  for (int i = 0; i < frames && !engine.quitRequested(); ++i) engine.step();
  size_t objects = 0, components = 0;
  engine.forEachObject([&](SceneObject& o) {
    ++objects;
    components += o.components().size();
  });
  std::cout << "ran \"" << engine.activeSceneName() << "\" headless for " << engine.time().frameCount << " frames ("
            << engine.time().time << " s of game time): " << objects << " objects, " << components
            << " components\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto cl = parseCommandLine(args, error);
  if (!cl) {
    std::cerr << "nookville: " << error << "\n";
    return 2;
  }
  if (cl->help) {
    std::cout << usage();
    return 0;
  }
  if (cl->version) {
    std::cout << "nookville " << NOOK_VERSION << "\n";
    return 0;
  }
  if (!cl->logLevel.empty()) {
    LogLevel level;
    if (!log::parseLevel(cl->logLevel, level)) {
      std::cerr << "nookville: unknown log level \"" << cl->logLevel << "\"\n";
      return 2;
    }
    log::setConsoleLevel(level);
  }

  registerGameTypes();
  EngineOptions options;
  if (!cl->contentDir.empty()) options.contentDir = cl->contentDir;
  std::string contentDir = options.contentDir.empty() ? std::string(NOOK_SOURCE_DIR) + "/content" : options.contentDir;
  options.dataDir = cl->dataDir.empty() ? defaultDataDir() : cl->dataDir;
  // Settings: the shipped defaults, then the user's file, then --set.
  std::string err = options.settings.mergeFile(contentDir + "/config/default.json", false);
  if (!err.empty()) log::warn(err);
  err = options.settings.mergeFile(options.dataDir + "/config.json", true);
  if (!err.empty()) log::warn(err);
  for (auto& s : cl->sets) {
    err = options.settings.mergeAssignment(s);
    if (!err.empty()) {
      std::cerr << "nookville: " << err << "\n";
      return 2;
    }
  }
  Engine engine(options);
  if (cl->checkContent) return checkContent(engine);
  return runHeadless(engine, *cl);
}
