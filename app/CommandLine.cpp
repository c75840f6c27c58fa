/*
 * Turns the program's arguments into a CommandLine in one pass from left to right, and holds the
 * help text. Options that take a value consume the argument after them, flags stand alone, and the
 * first argument that does not fit ends the pass with a message for the caller to print. How
 * options combine is not judged here: contradictory ones are all stored, and main decides which
 * wins.
 */
#include "app/CommandLine.h"

#include <cstdlib>

namespace nook {

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine c;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value by moving the loop's own index, so the loop does not
    // read it again as an option. With "--scene 1.MainMenu --headless", i goes from 0 to 1 here
    // and the loop goes on at 2.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h")
      c.help = true;
    else if (a == "--version")
      c.version = true;
    else if (a == "--headless")
      c.headless = true;
    else if (a == "--check-content")
      c.checkContent = true;
    else if (a == "--scene") {
      if (!value(c.scene)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(c.dataDir)) return std::nullopt;
    } else if (a == "--content") {
      if (!value(c.contentDir)) return std::nullopt;
    } else if (a == "--set") {
      if (!value(v)) return std::nullopt;
      c.sets.push_back(v);
    } else if (a == "--config") {
      if (!value(v)) return std::nullopt;
      c.configs.push_back(v);
    } else if (a == "--log-level") {
      if (!value(c.logLevel)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(c.screenshot)) return std::nullopt;
    } else if (a == "--record") {
      if (!value(c.record)) return std::nullopt;
    } else if (a == "--replay") {
      if (!value(c.replay)) return std::nullopt;
    } else if (a == "--tour") {
      if (!value(c.tour)) return std::nullopt;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      char* end = nullptr;
      long n = std::strtol(v.c_str(), &end, 10);
      // A character left at *end refuses input such as "12x" or "1.5". A number too big for long
      // comes back from strtol as LONG_MAX, which the upper bound refuses too; that bound also
      // keeps the cast to int in range.
      if (!end || *end || n < 0 || n > 100000000) {
        error = "--frames needs a whole number, got \"" + v + "\"";
        return std::nullopt;
      }
      c.frames = static_cast<int>(n);
    } else {
      error = "unknown option \"" + a + "\" (see --help)";
      return std::nullopt;
    }
  }
  return c;
}

std::string usage() {
  return R"(Usage: nookville [options]
  --scene NAME          start in this scene (default: the splash)
  --data-dir DIR        keep saved data in DIR (default: the per-user data folder)
  --config FILE         merge settings from FILE (after the user's config.json; may repeat)
  --set key=value       override a setting (may repeat)
  --log-level LEVEL     debug, info, warning, error or off
  --headless            run without a window or sound
  --frames N            stop after N frames
  --screenshot FILE     save the last frame as PNG
  --record FILE         record pointer and key input
  --replay FILE         replay recorded input (headless, fixed frame time and seed)
  --tour DIR            walk through every scene, saving a picture per step and an index.html
  --check-content       load every scene and template and report every problem
  --help, --version
)";
}

}  // namespace nook
