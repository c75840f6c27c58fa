// The layers hold: the engine (platform/) includes no game code, the play core (core/) no room
// code (scenes/), and only the SDL front end (platform/sdl/) and the program (app/) include SDL.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/ScratchDirectory.h"

namespace fs = std::filesystem;

namespace {

// The folders that are scanned, in the order in which violations are listed. A new product folder
// escapes the check until it is added here, and also below if it holds game code.
const std::vector<std::string> kProductFolders = {"platform", "core",  "scenes", "ads",
                                                  "promo",    "shell", "app"};
const std::vector<std::string> kGameFolders = {"core", "scenes", "ads", "promo", "shell", "app"};

// The search may match at position 0 only, so "core/" is found in "core/Hand.h" but not in
// "scenes/core/Hand.h".
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

bool isSource(const fs::path& p) {
  auto e = p.extension().string();
  return e == ".h" || e == ".hpp" || e == ".cpp" || e == ".inl";
}

// "file:line: what" for every include that crosses a layer, in the tree under `root`.
std::vector<std::string> layerViolations(const fs::path& root) {
  // Anchored at the start of the line, so an include behind // does not count. Spaces are allowed
  // around the hash, and both quotes and angle brackets are accepted. The group captures the bare
  // path.
  static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::vector<std::string> out;
  for (const auto& folder : kProductFolders) {
    // Lets a scratch tree hold just the folders a test needs.
    if (!fs::is_directory(root / folder)) continue;
    std::vector<fs::path> files;
    for (auto& entry : fs::recursive_directory_iterator(root / folder))
      if (entry.is_regular_file() && isSource(entry.path())) files.push_back(entry.path());
    // Directory iteration has no fixed order. Sorting keeps the list stable, which the exact
    // comparison in the second test depends on.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      // The generic form has forward slashes on every platform, as the prefixes below expect.
      std::string rel = fs::relative(file, root).generic_string();
      bool engine = startsWith(rel, "platform/");
      bool playCore = startsWith(rel, "core/");
      bool mayUseSdl = startsWith(rel, "platform/sdl/") || startsWith(rel, "app/");
      std::ifstream in(file);
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        std::string target = m[1];
        std::string where = rel + ":" + std::to_string(n) + ": ";
        if (engine)
          for (const auto& game : kGameFolders)
            if (startsWith(target, game + "/"))
              out.push_back(where + "the engine includes game code \"" + target + "\"");
        if (playCore && startsWith(target, "scenes/"))
          out.push_back(where + "the play core includes room code \"" + target + "\"");
        // The bare prefix also catches companions such as SDL_image.h, not just SDL.h.
        if (!mayUseSdl && (startsWith(target, "SDL") || startsWith(target, "SDL2/")))
          out.push_back(where + "only platform/sdl and app include SDL, not \"" + target + "\"");
      }
    }
  }
  return out;
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the tree is scanned.
void write(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path) << text;
}

}  // namespace

TEST(Layers, TheSourceTreeKeepsItsLayers) {
  auto found = layerViolations(NOOK_SOURCE_DIR);
  // Joined so that a failure lists every violation at once.
  std::string all;
  for (auto& v : found) all += v + "\n";
  EXPECT_TRUE(found.empty()) << all;
}

// Four of the files break a rule and three are allowed uses that must stay silent. The spaced
// include sits after a blank line, which pins both the loose pattern and the line count. The
// expected order follows the folder list and then the sorted paths, not the order of writing.
TEST(Layers, ACrossingIncludeIsFoundWithItsFileAndLine) {
  nook::test::ScratchDirectory tree;
  write(tree / "platform/scene/Thing.cpp",
        "#include \"platform/scene/Engine.h\"\n\n  #  include \"scenes/sound/SoundManager.h\"\n");
  write(tree / "platform/anim/Clip.h", "#pragma once\n#include <SDL_image.h>\n");
  write(tree / "core/Hand.cpp", "#include \"platform/scene/Engine.h\"\n#include <SDL.h>\n");
  write(tree / "core/characters/Face.cpp", "#include \"core/Hand.h\"\n#include \"scenes/sound/SoundManager.h\"\n");
  write(tree / "platform/sdl/Window.cpp", "#include <SDL.h>\n#include \"platform/scene/Engine.h\"\n");
  write(tree / "app/main.cpp", "#include <SDL_mixer.h>\n#include \"scenes/flow/Splash.h\"\n");
  write(tree / "scenes/flow/Splash.h", "#include \"core/DragAndDropVantor.h\"\n");
  EXPECT_EQ(layerViolations(tree.path()),
            (std::vector<std::string>{
                "platform/anim/Clip.h:2: only platform/sdl and app include SDL, not \"SDL_image.h\"",
                "platform/scene/Thing.cpp:3: the engine includes game code \"scenes/sound/SoundManager.h\"",
                "core/Hand.cpp:2: only platform/sdl and app include SDL, not \"SDL.h\"",
                "core/characters/Face.cpp:2: the play core includes room code \"scenes/sound/SoundManager.h\"",
            }));
}
