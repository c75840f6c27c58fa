/*
 * Layers the settings before there is an engine, then picks and loads the opening scene once there
 * is one. The Settings filled by readSettings must be complete before the engine is built, because
 * startScene reads "app.startScene" back through the engine.
 */
#include "app/Startup.h"

#include <iostream>

#include "app/Tour.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/FamilySettings.h"

namespace nook {

bool readSettings(Settings& settings, const CommandLine& cl, const std::string& contentDir,
                  const EngineOptions& options) {
  // mergeFile answers with text that is empty on success. Missing defaults are only logged, and
  // the run goes on.
  if (std::string missing = settings.mergeFile(contentDir + "/config/default.json", false); !missing.empty())
    log::warn(missing);
  mergeUserSettingsFile(settings, options.dataDir + "/config.json");
  family::load(settings, options.configDir);
  std::string err;
  for (auto& file : cl.configs) {
    err = settings.mergeFile(file, false);
    if (!err.empty()) break;
  }
  // A failed --config leaves err set, so no --set is applied after it; otherwise the first bad
  // assignment ends the loop.
  for (size_t i = 0; err.empty() && i < cl.sets.size(); ++i) err = settings.mergeAssignment(cl.sets[i]);
  if (!err.empty()) std::cerr << "nookville: " << err << "\n";
  return err.empty();
}

std::string startScene(Engine& engine, const CommandLine& cl) {
  if (!cl.scene.empty()) return cl.scene;
  std::string configured = engine.settings().getString("app.startScene", "");
  if (!configured.empty()) return configured;
  auto order = tourOrder(engine.loader().sceneNames());
  return order.empty() ? "0.Splash" : order.front();
}

bool loadStartScene(Engine& engine, const CommandLine& cl) {
  std::string scene = startScene(engine, cl);
  auto errors = engine.loadSceneNow(scene);
  if (errors.empty()) return true;
  std::cerr << "could not load scene \"" << scene << "\"\n";
  for (auto& e : errors) std::cerr << "  " << e << "\n";
  return false;
}

}  // namespace nook
