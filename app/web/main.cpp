// nookville in a browser: the same game, started from the page. The page passes its query's
// arguments (as the desktop's command line), the content package is at /content and the data
// folder at /data; the browser calls the frames from then on.
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "app/registry/GameTypes.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/web/BrowserLoop.h"

using namespace nook;

namespace {
constexpr const char* kContentDir = "/content";
constexpr const char* kDataDir = "/data";
constexpr const char* kRasterDiskCache = "render.rasterDiskCacheMB";
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto cl = parseCommandLine(args, error);
  if (!cl) {
    std::cerr << "nookville: " << error << "\n";
    return 2;
  }
  if (!cl->logLevel.empty()) {
    LogLevel level;
    if (log::parseLevel(cl->logLevel, level)) log::setConsoleLevel(level);
  }
  registerGameTypes();
  EngineOptions options;
  options.contentDir = kContentDir;
  options.dataDir = kDataDir;
  options.configDir = kDataDir;  // the parents' corner keeps its file beside the store
  std::error_code ec;
  std::filesystem::create_directories(kDataDir, ec);
  // The browser's storage is kept for play: rasters are made again rather than kept there (a
  // setting read next may still ask for it), and the page's cache holds the pictures they come from.
  options.settings.set(kRasterDiskCache, 0);
  if (!readSettings(options.settings, *cl, kContentDir, options)) return 2;
  options.headless = false;
  auto engine = std::make_unique<Engine>(options);
  if (!loadStartScene(*engine, *cl)) return 1;
  FrontEndOptions fo;
  fo.headless = false;
  auto frontEnd = std::make_unique<FrontEnd>(*engine, fo);
  if (!frontEnd->ok()) {
    std::cerr << "nookville: " << frontEnd->error() << "\n";
    return 1;
  }
  BrowserLoop::start(std::move(engine), std::move(frontEnd));
  return 0;
}
