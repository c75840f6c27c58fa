#pragma once
// The nookville command line.
#include <optional>
#include <string>
#include <vector>

namespace nook {

struct CommandLine {
  std::string scene;                 // --scene NAME (default: the splash)
  std::string dataDir;               // --data-dir DIR
  std::vector<std::string> sets;     // --set key=value
  std::vector<std::string> configs;  // --config FILE, merged in order
  std::string logLevel;              // --log-level debug|info|warning|error|off
  bool headless = false;             // --headless
  int frames = -1;                   // --frames N
  std::string screenshot;            // --screenshot FILE
  std::string record;                // --record FILE
  std::string replay;                // --replay FILE
  std::string tour;                  // --tour DIR
  std::string contentDir;            // --content DIR
  bool checkContent = false;
  bool help = false;
  bool version = false;
};

// Parses argv; on a problem returns nullopt and sets `error`.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string usage();

}  // namespace nook
