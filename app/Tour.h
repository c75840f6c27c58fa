#pragma once
// The tour: a scripted walk through every scene of the content, a picture per step and an
// index.html showing them in order with captions.
#include <string>
#include <utility>
#include <vector>

namespace nook {

class Engine;
class FrontEnd;

// A finger drag in canvas units (origin at the canvas centre, y up), played through the input system.
struct TourDrag {
  float fromX = 0, fromY = 0, toX = 0, toY = 0;
};

struct TourStep {
  std::string scene;     // scene to load ("" = stay)
  double seconds = 1.0;  // game time to run before the picture
  std::string caption;
  std::vector<TourDrag> drags;  // played before the wait
  // Before the drags, in this order: remote values put in force until the tour leaves the scene (a
  // JSON object; "" none), files of content/ copied into the data folder (data-folder name, file
  // under content/), and the scene loaded again so that it starts with them.
  std::string remote;
  std::vector<std::pair<std::string, std::string>> dataFiles;
  bool reload = false;
  // After the drags and before the step's seconds: frames run until a condition holds, at most
  // `waitLimit` seconds of game time (a problem is reported when it does not): "gif", the GifPlayer
  // on `waitObject` shows a frame of its picture; "active", `waitObject` is active in the scene.
  // `waitObject` is a path from a named object ("PromoBanner/PromoImage").
  std::string waitFor;
  std::string waitObject;
  double waitLimit = 10.0;
};

struct TourResult {
  std::string indexPath;
  int pictures = 0;
  std::vector<std::string> problems;
};

// Scene names in playing order: numbered scenes ("0.Splash", "1.MainMenu", "2.Selection", ...) by
// number, then the rest by name.
std::vector<std::string> tourOrder(std::vector<std::string> scenes);
// The steps for these scenes: each scene on arrival and once it has settled, then the scene's
// scripted steps from `scriptFile` (content/demo/tour.json: {"Scene": [{"caption", "seconds",
// "drag": [[fromX, fromY], [toX, toY]], "remote": {"showAds": true}, "dataFiles": {"Name.json":
// "demo/file.json"}, "reload": true, "waitFor": {"gif": "Object/Path", "within": 10}}]}), if any.
// Problems with the script are added to `problems`.
std::vector<TourStep> tourSteps(const std::vector<std::string>& scenes, const std::string& scriptFile,
                                std::vector<std::string>& problems);
// Runs the steps headless, writing step-NN.png and index.html into `dir`. `problems` found while
// preparing the steps are reported with the tour's own, on the page as well.
TourResult runTour(Engine& engine, FrontEnd& frontEnd, const std::vector<TourStep>& steps,
                   const std::string& dir, std::vector<std::string> problems = {});

}  // namespace nook
