// The committed art and sound kit: every sprite decodes at the size it declares, every
// layer of a character lines up with its body, and every clip the sound manager needs is there.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Holds the art and sound in the source tree to what their manifests and SVG headers declare. The
// sprite tests read sizes from the SVG text, index them by file name without extension, and look
// up the names that the character manifest uses. Only the first sprite test decodes the pictures,
// so the others depend on it for the truth of the declared sizes. The sound tests share one audio
// device, opened once for their suite, and compare the audio manifest with the clips on disk and
// with fixed name tables.
const fs::path kRoot = NOOK_SOURCE_DIR;
const fs::path kSprites = kRoot / "content" / "sprites";
const fs::path kAudio = kRoot / "content" / "audio";

struct Size {
  int w = 0, h = 0;
  bool operator==(const Size& o) const { return w == o.w && h == o.h; }
};

// A file that cannot be opened gives an empty string, which declaredSize then reports as having no
// svg element.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Native size from the root element's width/height, which must match its viewBox.
Size declaredSize(const fs::path& p, std::string& error) {
  // The match ends at the first closing bracket, so the sizes of shapes inside the picture are
  // never taken for the size of the picture.
  static const std::regex root(R"re(<svg\b[^>]*>)re");
  // The leading whitespace keeps stroke-width from passing as width. The closing quote must follow
  // the digits directly, so "64" is accepted while "64px" and "64.5" are not.
  static const std::regex width(R"re(\swidth="(\d+)")re"), height(R"re(\sheight="(\d+)")re"),
      box(R"re(\sviewBox="0 0 (\d+) (\d+)")re");
  std::string text = readAll(p);
  std::smatch r, w, h, b;
  if (!std::regex_search(text, r, root)) {
    error = "no <svg> element";
    return {};
  }
  // The matches below point into this copy, so it has to outlive them.
  std::string tag = r.str();
  if (!std::regex_search(tag, w, width) || !std::regex_search(tag, h, height) ||
      !std::regex_search(tag, b, box)) {
    error = "needs integer width, height and viewBox=\"0 0 W H\"";
    return {};
  }
  Size s{std::stoi(w[1]), std::stoi(h[1])};
  // A mismatch sets the error but the size is still returned. The error is never cleared here, so
  // callers pass an empty string and must look at it rather than at the size.
  if (s.w != std::stoi(b[1]) || s.h != std::stoi(b[2])) error = "viewBox does not match width/height";
  return s;
}

// Malformed headers are not reported here: such a sprite is entered with whatever size came back,
// 0 by 0 if the header could not be read. Two files with the same stem would share one entry, and
// EverySpriteDecodesAtItsDeclaredSize is the test that rules this out.
std::map<std::string, Size> spriteSizes() {
  std::map<std::string, Size> out;
  for (auto& e : fs::recursive_directory_iterator(kSprites)) {
    if (e.path().extension() != ".svg") continue;
    std::string err;
    out[e.path().stem().string()] = declaredSize(e.path(), err);
  }
  return out;
}

json loadJson(const fs::path& p) {
  std::ifstream in(p);
  // GoogleTest's fatal checks need a void function, so this one only records the failure. The
  // parse that follows throws on bad input, which ends the test as failed.
  EXPECT_TRUE(in.good()) << p;
  return json::parse(in);
}

}  // namespace

TEST(ArtKit, EverySpriteDecodesAtItsDeclaredSize) {
  std::set<std::string> names;
  int count = 0;
  for (auto& e : fs::recursive_directory_iterator(kSprites)) {
    if (e.path().extension() != ".svg") continue;
    ++count;
    std::string name = e.path().stem().string();
    // Sprites are looked up by stem without their folder, so a name must be unique across the
    // whole tree and not just within one directory.
    EXPECT_TRUE(names.insert(name).second) << "sprite name used twice: " << name;
    std::string text = readAll(e.path());
    // These are searched as plain prefixes anywhere in the text, so "<text" also catches longer
    // element names that begin with it, and even a mention in an XML comment.
    for (const char* banned : {"<text", "<filter", "<mask", "<use", "<style", "<image", "<clipPath"})
      EXPECT_EQ(text.find(banned), std::string::npos) << e.path() << " uses " << banned;
    std::string err;
    Size want = declaredSize(e.path(), err);
    ASSERT_TRUE(err.empty()) << e.path() << ": " << err;
    SDL_Surface* s = IMG_Load(e.path().string().c_str());
    ASSERT_NE(s, nullptr) << e.path() << ": " << IMG_GetError();
    EXPECT_EQ(s->w, want.w) << e.path();
    EXPECT_EQ(s->h, want.h) << e.path();
    SDL_FreeSurface(s);
  }
  // Without a lower bound, an empty or mostly missing sprite folder would pass, since the loop
  // would have little or nothing to check.
  EXPECT_GT(count, 400);
}

TEST(ArtKit, CharacterLayersShareTheBodyFrame) {
  auto sizes = spriteSizes();
  json m = loadJson(kSprites / "characters" / "manifest.json");
  // Sprites in these slots must have exactly the size of the body, so they can be drawn over it
  // without an offset. A slot that is not listed here, such as myFoldingShirt, must be smaller
  // than the body instead, so a new full-frame slot has to be added to this set.
  const std::set<std::string> frameSlots = {
      "body",           "eyesClosed",        "lipsClosed",   "lipsOpen",
      "normalShirts",   "holdingShirts",     "normalPant",   "sittingPant",
      "normalFrog",     "normalFrogHolding", "sittingFrog",  "sittingFrogHolding",
      "standingFigure", "seatedFigure",      "bareStanding", "bareSeated"};
  const std::vector<std::string> everyone = {
      "body",       "eyesClosed",  "lipsClosed",     "lipsOpen",      "normalShirts",   "holdingShirts",
      "normalPant", "sittingPant", "myFoldingShirt", "myFoldingPant", "standingFigure", "seatedFigure"};
  // Required only of characters marked female. The size rule further down still applies to these
  // slots for anyone who has them.
  const std::vector<std::string> frock = {"normalFrog", "normalFrogHolding", "sittingFrog",
                                          "sittingFrogHolding", "myFoldingFrog"};
  std::set<std::string> babies;
  // Looking up a missing key in a non-const json object adds a null, whose size is 0, so an absent
  // list fails here and does not slip through an empty loop.
  ASSERT_GE(m["characters"].size(), 20u);
  for (auto& c : m["characters"]) {
    std::string name = c["name"];
    auto sp = c["sprites"];
    // at() throws when the body sprite has no file, which ends the test; the other slots get a
    // message naming the slot from the lookup below.
    Size body = sizes.at(sp["body"].get<std::string>());
    EXPECT_EQ(body, (Size{c["size"]["w"], c["size"]["h"]})) << name;
    for (auto& slot : everyone) EXPECT_TRUE(sp.contains(slot)) << name << " lacks " << slot;
    if (c["isFemale"].get<bool>()) {
      for (auto& slot : frock) EXPECT_TRUE(sp.contains(slot)) << name << " lacks " << slot;
    }
    for (auto& [slot, sprite] : sp.items()) {
      auto it = sizes.find(sprite.get<std::string>());
      ASSERT_NE(it, sizes.end()) << name << ": " << slot << " names a missing sprite " << sprite;
      if (frameSlots.count(slot)) {
        EXPECT_EQ(it->second, body) << name << ": " << slot << " is off the body's frame";
      } else {
        // Both sides must be strictly smaller: for a body of 200 by 400, a part of 200 by 90 fails
        // on its width.
        EXPECT_TRUE(it->second.w < body.w && it->second.h < body.h) << name << ": " << slot;
      }
    }
    double hx = c["anchors"]["hand"]["x"], hy = c["anchors"]["hand"]["y"];
    EXPECT_TRUE(hx > 0 && hx < body.w && hy > 0 && hy < body.h) << name << ": hand anchor off the frame";
    std::string kind = c["kind"];
    if (kind == "baby boy" || kind == "baby girl") {
      EXPECT_TRUE(sp.contains("sleepingHead")) << name;
      babies.insert(name);
    }
  }
  // Checks names and not just a count: BabyBoy1 to BabyBoy5 and BabyGirl1 to BabyGirl5 make ten
  // babies, the same number as the sleeping heads required below.
  for (int i = 1; i <= 5; ++i) {
    EXPECT_TRUE(babies.count("BabyBoy" + std::to_string(i)));
    EXPECT_TRUE(babies.count("BabyGirl" + std::to_string(i)));
  }
  EXPECT_EQ(m["sleepingHeads"].size(), 10u);
}

TEST(ArtKit, OutfitsFitTheFiguresTheyAreWornOn) {
  auto sizes = spriteSizes();
  json m = loadJson(kSprites / "characters" / "manifest.json");
  struct Want {
    const char* set;
    size_t outfits;
    std::vector<std::string> names;
  };
  // The outfit count is exact while the names are a minimum. Boy has five outfits but four
  // required names, so one more may be called anything; Girl has seven of each.
  const Want wants[] = {
      {"Boy", 5, {"Dress1", "Dress2", "Dress3", "Dress4"}},
      {"Girl", 7, {"Dress5", "Dress6", "Dress7", "Dress8", "Dress9", "Dress10", "Dress11"}},
  };
  for (auto& w : wants) {
    auto& set = m["outfitSets"][w.set];
    EXPECT_EQ(set["outfits"].size(), w.outfits) << w.set;
    std::set<std::string> have;
    for (auto& o : set["outfits"]) have.insert(o["name"].get<std::string>());
    for (auto& n : w.names) EXPECT_TRUE(have.count(n)) << w.set << " lacks " << n;
    // Both sets need eleven folded pieces, whatever their own number of outfits.
    ASSERT_EQ(set["foldingDressPrefabs"].size(), 11u);
    for (auto& f : set["foldingDressPrefabs"]) EXPECT_TRUE(sizes.count(f.get<std::string>())) << f;
    for (auto& c : m["characters"]) {
      // Characters who wear the other set, or none, are skipped.
      if (c.value("outfitSet", "") != w.set) continue;
      // Seated outfits are compared with the standing figure as well. That works because
      // CharacterLayersShareTheBodyFrame holds bareStanding and bareSeated to the same body size.
      Size figure = sizes.at(c["sprites"]["bareStanding"].get<std::string>());
      for (auto& o : set["outfits"]) {
        EXPECT_EQ(sizes.at(o["standing"].get<std::string>()), figure) << o["standing"];
        EXPECT_EQ(sizes.at(o["seated"].get<std::string>()), figure) << o["seated"];
        EXPECT_TRUE(sizes.count(o["folded"].get<std::string>())) << o["folded"];
      }
    }
  }
}

class SoundKit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // SDL picks its audio driver during SDL_Init, so this must come first. The dummy driver lets
    // the suite run on machines without a sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_OGG);
    // Mix_LoadWAV converts each clip to the format of the open device, so the device has to be
    // open before any test loads one.
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    // Shuts down in the reverse order of the setup: the device, then the decoders, then SDL's
    // audio.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

TEST_F(SoundKit, EveryListedClipExistsAndDecodes) {
  json m = loadJson(kAudio / "manifest.json");
  ASSERT_GT(m["clips"].size(), 100u);
  std::uintmax_t total = 0;
  for (auto& c : m["clips"]) {
    fs::path p = kAudio / c["file"].get<std::string>();
    ASSERT_TRUE(fs::exists(p)) << p;
    total += fs::file_size(p);
    Mix_Chunk* chunk = Mix_LoadWAV(p.string().c_str());
    ASSERT_NE(chunk, nullptr) << p << ": " << Mix_GetError();
    // alen is the length in bytes after decoding, so a file that loads but holds no sound is
    // caught here, whatever duration the manifest claims.
    EXPECT_GT(chunk->alen, 0u) << p;
    Mix_FreeChunk(chunk);
    EXPECT_GT(c["duration"].get<double>(), 0.0) << p;
  }
  // The limit is 4,194,304 bytes for the listed files together, measured as they are stored and
  // not as decoded.
  EXPECT_LT(total, 4u * 1024 * 1024) << "the sound set should stay small";
}

TEST_F(SoundKit, TheSoundManagerFindsEveryClipItPlays) {
  // The object sounds in play-index order, and the clip lists.
  const char* objects[] = {"TelePhone",
                           "Lamp",
                           "printer",
                           "CoconutFalling",
                           "CoffeePour",
                           "SandInBucket",
                           "SandOutFromBucket",
                           "BeachCrap",
                           "flush",
                           "Cabin",
                           "Ball1",
                           "Ball2",
                           "Curtain",
                           "Eat",
                           "Drink",
                           "Door",
                           "Octopus",
                           "Umberallah",
                           "EgyptAnimal",
                           "VacumeCleaner",
                           "Token",
                           "SelectItem",
                           "paintingSound",
                           "TissueOut",
                           "TvClicked",
                           "Horse",
                           "trainHorn",
                           "Ouch",
                           "Toy",
                           "ToyFrog",
                           "WaterDropSound",
                           "BedToys",
                           "Celebration",
                           "LiftDoor",
                           "CampOpening",
                           "AirPump",
                           "FishingRod",
                           "EggCrack",
                           "EggBroken",
                           "WallBell",
                           "PhotoClick",
                           "CashMachineBtn",
                           "MachineSound",
                           "noCash",
                           "noCashAvailable",
                           "takeYourCash",
                           "OvenMachine",
                           "OvenBtn"};
  // The numbers are the fewest entries a list may have; longer lists pass as long as they have no
  // gaps.
  const std::map<std::string, size_t> lists = {
      {"clickSound", 2},  {"PianoClickes", 8},   {"Numbers", 10}, {"BabySounds", 2}, {"BabyLaughing", 2},
      {"DragonsRoar", 2}, {"particleSounds", 2}, {"Robot", 2},    {"Abc", 26},       {"Bird", 2}};
  json m = loadJson(kAudio / "manifest.json");
  std::map<std::string, int> objectIndex;
  std::map<std::string, std::set<int>> listEntries;
  for (auto& c : m["clips"]) {
    // A clip that names nothing it serves is left out of both tables. Otherwise the presence of
    // objectIndex decides whether it is a single object sound or one entry of a list.
    if (!c.contains("serves")) continue;
    if (c.contains("objectIndex"))
      objectIndex[c["serves"]] = c["objectIndex"];
    else
      listEntries[c["serves"]].insert(c["listIndex"].get<int>());
  }
  // The bound is the length of the table above and must change with it. Manifest indexes count
  // from 1, so TelePhone is 1 and OvenBtn is 48.
  for (int i = 0; i < 48; ++i) {
    auto it = objectIndex.find(objects[i]);
    ASSERT_NE(it, objectIndex.end()) << "no clip for " << objects[i];
    EXPECT_EQ(it->second, i + 1) << objects[i];
  }
  for (auto& [name, least] : lists) {
    // A list with no clips gets an empty set here, which then fails the minimum and does not
    // throw.
    auto& got = listEntries[name];
    EXPECT_GE(got.size(), least) << name;
    // The entries are distinct, so finding every number below the size proves they run from 0
    // without a gap. With 0, 1 and 3 the size is 3 and the missing 2 is reported.
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_TRUE(got.count(static_cast<int>(i))) << name << " has a gap at " << i;
  }
}
