// nookville: the game's program.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <chrono>
#include <optional>
#include <random>

#include "app/CommandLine.h"
#include "app/ContentDir.h"
#include "app/Startup.h"
#include "app/Tour.h"
#include "app/registry/GameTypes.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/FamilySettings.h"
#if NOOK_HAVE_SDL
#include "platform/sdl/FrontEnd.h"
#include "platform/sdl/InputRecording.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/Screen.h"
#endif

using namespace nook;

namespace {

// Tries XDG_DATA_HOME, then HOME, then the system's temporary folder. A variable that is set but
// empty counts as not set.
std::string defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/nookville";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share/nookville";
  return (std::filesystem::temp_directory_path() / "nookville").string();
}

// Returns the exit code: 1 when there are problems, while warnings are printed and counted but
// leave it at 0.
int checkContent(Engine& engine) {
  std::vector<std::string> warnings;
  auto problems = engine.loader().checkAll(&warnings);
  auto scenes = engine.loader().sceneNames();
  auto templates = engine.loader().templateNames();
  for (auto& p : problems) std::cout << p << "\n";
  for (auto& w : warnings) std::cout << "warning: " << w << "\n";
  std::cout << "checked " << scenes.size() << " scenes and " << templates.size() << " templates: "
            << (problems.empty() ? "no problems" : std::to_string(problems.size()) + " problem(s)");
  if (!warnings.empty()) std::cout << ", " << warnings.size() << " warning(s)";
  std::cout << "\n";
  return problems.empty() ? 0 : 1;
}

void printSummary(Engine& engine, const char* how) {
  size_t objects = 0, components = 0;
  engine.forEachObject([&](SceneObject& o) {
    ++objects;
    components += o.components().size();
  });
  std::cout << "ran \"" << engine.activeSceneName() << "\" " << how << " for " << engine.time().frameCount
            << " frames (" << engine.time().time << " s of game time): " << objects << " objects, "
            << components << " components\n";
}

#if NOOK_HAVE_SDL
// Returns 0 or 1 for use as an exit code. The || skips saving when there is no frame to fetch, so
// err tells of the step that failed.
int saveScreenshot(FrontEnd& frontEnd, const std::string& path) {
  Picture image;
  std::string err;
  if (!frontEnd.lastFrame(image, err) || !FrontEnd::savePng(image, path, err)) {
    std::cerr << "nookville: screenshot " << path << ": " << err << "\n";
    return 1;
  }
  std::cout << "saved the last frame (" << image.width << " x " << image.height << ") to " << path << "\n";
  return 0;
}
#endif

int runHeadless(Engine& engine, const CommandLine& cl) {
  if (!loadStartScene(engine, cl)) return 1;
  // A negative count means --frames was not given, and 300 frames are run; --frames 0 runs none.
  int frames = cl.frames >= 0 ? cl.frames : 300;
#if NOOK_HAVE_SDL
  FrontEnd frontEnd(engine, FrontEndOptions{});
  if (!frontEnd.ok()) {
    std::cerr << "nookville: " << frontEnd.error() << "\n";
    return 1;
  }
  for (int i = 0; i < frames && !engine.quitRequested(); ++i) frontEnd.frame(engine.options().frameTime);
  printSummary(engine, "headless");
  std::cout << "final state " << stateDigest(engine) << "\n";
  // From here the exit code is the screenshot's: a run that went well still ends with 1 if its
  // picture cannot be saved.
  if (!cl.screenshot.empty()) return saveScreenshot(frontEnd, cl.screenshot);
#else
  // Without SDL there is no front end, so the engine is stepped directly and neither a digest nor
  // a picture follows.
  for (int i = 0; i < frames && !engine.quitRequested(); ++i) engine.step();
  printSummary(engine, "headless");
#endif
  return 0;
}

#if NOOK_HAVE_SDL
int runReplay(Engine& engine, const CommandLine& cl, const InputRecording& recording) {
  // The scene comes from --scene or the recording. startScene is not asked, so an "app.startScene"
  // setting cannot send the replay to another scene.
  std::string scene = cl.scene.empty() ? recording.scene : cl.scene;
  auto errors = engine.loadSceneNow(scene);
  if (!errors.empty()) {
    std::cerr << "could not load scene \"" << scene << "\"\n";
    for (auto& e : errors) std::cerr << "  " << e << "\n";
    return 1;
  }
  FrontEnd frontEnd(engine, FrontEndOptions{});
  if (!frontEnd.ok()) {
    std::cerr << "nookville: " << frontEnd.error() << "\n";
    return 1;
  }
  frontEnd.replay(recording, cl.frames);
  printSummary(engine, "replayed");
  // Same wording as the line runWindow prints after recording, so the two digests can be compared.
  std::cout << "final state " << stateDigest(engine) << "\n";
  if (!cl.screenshot.empty()) return saveScreenshot(frontEnd, cl.screenshot);
  return 0;
}

int runTourCommand(Engine& engine, const CommandLine& cl) {
  // No start scene is loaded here, because the steps name the scenes and runTour loads them.
  FrontEnd frontEnd(engine, FrontEndOptions{});
  if (!frontEnd.ok()) {
    std::cerr << "nookville: " << frontEnd.error() << "\n";
    return 1;
  }
  auto scenes = engine.loader().sceneNames();
  std::vector<std::string> scriptProblems;
  auto steps = tourSteps(scenes, engine.contentDir() + "/demo/tour.json", scriptProblems);
  auto result = runTour(engine, frontEnd, steps, cl.tour, std::move(scriptProblems));
  for (auto& p : result.problems) std::cerr << "tour: " << p << "\n";
  std::cout << "tour: " << result.pictures << " pictures of " << scenes.size() << " scenes in "
            << result.indexPath << "\n";
  // Stricter than the picture count: one problem, even in the script, makes the command fail
  // though the page was written.
  return result.pictures > 0 && result.problems.empty() ? 0 : 1;
}

int runWindow(Engine& engine, const CommandLine& cl) {
  if (!loadStartScene(engine, cl)) return 1;
  FrontEndOptions fo;
  fo.headless = false;
  FrontEnd frontEnd(engine, fo);
  if (!frontEnd.ok()) {
    std::cerr << "nookville: " << frontEnd.error() << "\n";
    return 1;
  }
  // Has to be set before the window runs, since the screenshot is taken from the last frame after
  // it has closed.
  frontEnd.keepFrames(!cl.screenshot.empty());
  InputRecording recording;
  if (!cl.record.empty()) {
    // The replay sets up its engine from this seed and frame time, and starts in this scene. They
    // are copied before the first frame, while the active scene is still the one the run starts
    // in.
    recording.seed = engine.options().seed;
    recording.frameTime = engine.options().frameTime;
    recording.scene = engine.activeSceneName();
  }
  frontEnd.runWindow(cl.frames, cl.record.empty() ? nullptr : &recording);
  printSummary(engine, "in the window");
  std::cout << "drew " << frontEnd.renderer().framesDrawn() << " frames\n";
  int rc = 0;
  if (!cl.record.empty()) {
    std::string err;
    std::cout << "final state " << stateDigest(engine) << "\n";
    // A recording that cannot be written sets the exit code but does not return, so a screenshot
    // asked for as well is still saved.
    if (!writeRecording(recording, cl.record, err)) {
      std::cerr << "nookville: " << err << "\n";
      rc = 1;
    } else {
      std::cout << "recorded " << recording.events.size() << " input events over " << recording.frames
                << " frames to " << cl.record << "\n";
    }
  }
  if (!cl.screenshot.empty() && saveScreenshot(frontEnd, cl.screenshot) != 0) rc = 1;
  return rc;
}
#endif

}  // namespace

// Ends with 2 when the run cannot be set up: a bad command line, no content, an unreadable replay
// or refused settings. Once the engine exists the code comes from the chosen run, 0 or 1. The
// order of the setup matters, as the engine is built from options that the steps before it fill
// in.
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
  std::vector<std::string> lookedAt;
  // A folder given with --content comes back unchecked, so the message below appears only when
  // none was given and the search found nothing.
  std::string contentDir = findContentDir(cl->contentDir, lookedAt);
  if (contentDir.empty()) {
    std::cerr << "nookville: the game's content is missing (looked in";
    for (auto& p : lookedAt) std::cerr << " " << p;
    std::cerr << "); name its folder with --content DIR\n";
    return 2;
  }
  options.contentDir = contentDir;
#if NOOK_HAVE_SDL
  // Read before the engine is made, because the recording's seed and frame time go into its
  // options.
  std::optional<InputRecording> recording;
  if (!cl->replay.empty()) {
    std::string err;
    recording = readRecording(cl->replay, err);
    if (!recording) {
      std::cerr << "nookville: " << err << "\n";
      return 2;
    }
  }
#endif
  // A replay and the tour start from an empty data folder unless one is given, so that they repeat
  // the run and leave the player's own folder alone.
  std::filesystem::path scratch;
  // Only these two runs get a scratch folder. The random number keeps runs at the same time apart,
  // and a non-empty scratch path later marks the folder for deletion.
  if (cl->dataDir.empty() && (!cl->replay.empty() || !cl->tour.empty())) {
    std::random_device rd;
    scratch = std::filesystem::temp_directory_path() / ("nookville-scratch-" + std::to_string(rd()));
    std::filesystem::create_directories(scratch);
    options.dataDir = scratch.string();
  } else {
    options.dataDir = cl->dataDir.empty() ? defaultDataDir() : cl->dataDir;
  }
  // A run given its own data folder (or a replay's scratch one) keeps the parents' settings there too.
  options.configDir = cl->dataDir.empty() && scratch.empty() ? family::defaultConfigDir() : options.dataDir;
  // Needs dataDir and configDir to be set already, since it reads the user's file from the one and
  // the parents' settings from the other.
  if (!readSettings(options.settings, *cl, contentDir, options)) return 2;
  // The window is the default; --headless, a replay, a tour or a content check each turn it off.
  bool window = !cl->headless && cl->replay.empty() && cl->tour.empty() && !cl->checkContent;
  options.headless = !window;
#if NOOK_HAVE_SDL
  if (recording) {
    options.seed = recording->seed;
    options.frameTime = recording->frameTime;
  } else if (!cl->record.empty() || !cl->tour.empty()) {
    // A recorded run needs a known seed for its replay; the tour is always the same walk.
    int s = options.settings.getInt("random.seed", 0);
    // A "random.seed" above 0 wins for both. Otherwise the tour takes its fixed seed and a
    // recording takes the clock with the lowest bit set, so the seed is never 0: a count of 1000
    // becomes 1001.
    options.seed =
        s > 0
            ? static_cast<uint64_t>(s)
            : (!cl->tour.empty()
                   ? 12345u
                   : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) | 1u);
  }
#endif
  int rc = 0;
  {
    // The block destroys the engine before the scratch folder is removed below, so the folder is
    // still there while the engine shuts down.
    Engine engine(options);
    if (cl->checkContent) rc = checkContent(engine);
#if NOOK_HAVE_SDL
    else if (recording)
      rc = runReplay(engine, *cl, *recording);
    else if (!cl->tour.empty())
      rc = runTourCommand(engine, *cl);
    else if (window)
      rc = runWindow(engine, *cl);
#endif
    else
      rc = runHeadless(engine, *cl);
  }
  if (!scratch.empty()) {
    std::error_code ec;
    // This form reports through ec instead of throwing, so a folder that cannot be removed does
    // not change the result of the run.
    std::filesystem::remove_all(scratch, ec);
  }
  return rc;
}
