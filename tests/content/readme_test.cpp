// The README tells a newcomer about the town as it ships: every room with a way home (the rooms and
// the sea views) is named there, and none is said to be still in the making.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "scenes/flow/UiController.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "5.GardenScene" -> "garden", "8.EatingRoom" -> "eating room", "7.1.Surfing" -> "surfing".
std::string spoken(const std::string& scene) {
  std::string name = scene.substr(scene.find_first_not_of("0123456789."));
  if (name.size() > 5 && name.ends_with("Scene")) name.resize(name.size() - 5);
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    if (i > 0 && std::isupper(static_cast<unsigned char>(name[i]))) out += ' ';
    out += name[i];
  }
  return lower(out);
}

class Readme : public EngineTest {};

}  // namespace

TEST_F(Readme, NamesEveryRoomOfTheTownAsItShips) {
  std::ifstream file(sourcePath("README.md"));
  ASSERT_TRUE(file) << "README.md";
  std::stringstream text;
  text << file.rdbuf();
  const std::string readme = lower(text.str());
  EXPECT_EQ(readme.find("still being built"), std::string::npos);

  int rooms = 0;
  for (const auto& e : std::filesystem::directory_iterator(sourcePath("content/scenes"))) {
    const std::string scene = e.path().stem().string();
    ASSERT_TRUE(engine->loadSceneNow(scene).empty()) << scene;
    if (!engine->findObjectOfType<UiController>()) continue;  // the splash, the menu, the selection
    ++rooms;
    EXPECT_NE(readme.find(spoken(scene)), std::string::npos) << "README does not tell of " << scene;
  }
  EXPECT_EQ(rooms, 9);
}
