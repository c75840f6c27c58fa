#pragma once
// The game's frame loop in a browser: one engine frame per animation frame of the page (no loop of
// our own, no sleeps), paused with its sound while the tab is hidden; a room left is written to the
// browser's storage at once (platform/web/persist.js). The run lives as long as the page. The page
// may ask a few read-only questions about the running game (Module.nookQuery).
#include <memory>

namespace nook {

class Engine;
class FrontEnd;

class BrowserLoop {
 public:
  // Takes the run over and returns at once; the browser calls the frames from then on.
  static void start(std::unique_ptr<Engine> engine, std::unique_ptr<FrontEnd> frontEnd);
};

}  // namespace nook
