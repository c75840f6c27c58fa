#pragma once
// The tour: a scripted walk through every scene of the content, a picture per step and an
// index.html showing them in order with captions.
#include <string>
#include <vector>

namespace nook {

class Engine;
class FrontEnd;

struct TourStep {
  std::string scene;      // scene to load ("" = stay)
  double seconds = 1.0;   // game time to run before the picture
  std::string caption;
};

struct TourResult {
  std::string indexPath;
  int pictures = 0;
  std::vector<std::string> problems;
};

// Scene names in playing order: numbered scenes ("0.Splash", "1.MainMenu", "2.Selection", ...) by
// number, then the rest by name.
std::vector<std::string> tourOrder(std::vector<std::string> scenes);
// The steps for these scenes: each scene on arrival and once it has settled.
std::vector<TourStep> tourSteps(const std::vector<std::string>& scenes);
// Runs the steps headless, writing step-NN.png and index.html into `dir`.
TourResult runTour(Engine& engine, FrontEnd& frontEnd, const std::vector<TourStep>& steps, const std::string& dir);

}  // namespace nook
