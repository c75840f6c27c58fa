// Rasters of SVGs are made side by side, the first one a scene's frame asks for among them, large
// ones in bands, and kept on disk: a later run reads them back, a damaged file is made again, and
// the folder keeps within its bound.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/render/RasterDiskCache.h"
#include "platform/sdl/render/Rasters.h"
#include "platform/ui/Image.h"
#include "tests/platform/sdl/HeadlessFrontEnd.h"
#include "tests/support/ScratchDirectory.h"

using namespace nook;
using namespace nook::test;
namespace fs = std::filesystem;

namespace {

std::string source(const std::string& rel) { return std::string(NOOK_SOURCE_DIR) + "/" + rel; }

// The largest difference of any channel of two surfaces of one size and format (-1: they differ in
// those), and how many pixels differ by more than `step`.
int largestDifference(SDL_Surface* a, SDL_Surface* b, int step = 255, int* over = nullptr) {
  if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return -1;
  int most = 0;
  if (over) *over = 0;
  for (int y = 0; y < a->h; ++y) {
    auto* p = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    auto* q = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w; ++x) {
      int d = 0;
      for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(p[x * 4 + k] - q[x * 4 + k]));
      most = std::max(most, d);
      if (over && d > step) ++*over;
    }
  }
  return most;
}

SDL_Surface* makeOne(const RasterKey& key, RasterDiskCache* disk, std::vector<std::string>* damaged = nullptr) {
  std::vector<SDL_Surface*> made;
  decodeSideBySide({key}, made, SDL_PIXELFORMAT_RGBA32, disk, damaged);
  return made[0];
}

std::vector<fs::path> filesIn(const std::string& dir) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(RasterDiskCache, AMissIsMadeAndWrittenAHitIsReadBackAndADamagedFileIsMadeAgain) {
  ScratchDirectory dir;
  const RasterKey key{source("content/sprites/props/Apple.svg"), 120, 90};
  SDL_Surface* made = rasteriseSvg(key.path, key.w, key.h);
  ASSERT_NE(made, nullptr);
  RasterDiskCache disk(dir / "rasters", uintmax_t{1} << 30);

  SDL_Surface* miss = makeOne(key, &disk);
  disk.flush();
  EXPECT_EQ(largestDifference(miss, made), 0) << "a miss is the raster itself";
  auto files = filesIn(dir / "rasters");
  ASSERT_EQ(files.size(), 1u);

  // A hit reads the file: one written over with other pixels comes back as they are.
  SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(other, nullptr, SDL_MapRGBA(other->format, 10, 200, 30, 255));
  ASSERT_EQ(IMG_SavePNG(other, files[0].c_str()), 0);
  SDL_Surface* hit = makeOne(key, &disk);
  EXPECT_EQ(largestDifference(hit, other), 0) << "read from the file";

  for (const char* damage : {"", "not a picture", "\x89PNG\r\n\x1a\n truncated"}) {
    SCOPED_TRACE(std::string("damaged as \"") + damage + "\"");
    std::ofstream(files[0], std::ios::binary | std::ios::trunc) << damage;
    std::vector<std::string> damaged;
    SDL_Surface* again = makeOne(key, &disk, &damaged);
    disk.flush();
    EXPECT_EQ(largestDifference(again, made), 0) << "made again";
    EXPECT_EQ(damaged, std::vector<std::string>{key.path});
    SDL_Surface* reread = IMG_Load(files[0].c_str());
    EXPECT_NE(reread, nullptr) << "and written again whole";
    SDL_FreeSurface(reread);
    SDL_FreeSurface(again);
  }
  for (SDL_Surface* s : {made, miss, other, hit}) SDL_FreeSurface(s);
}

TEST(RasterDiskCache, ARasterIsNamedByTheContentOfItsFileAndItsSize) {
  ScratchDirectory dir;
  const std::string svg = dir / "Pic.svg";
  fs::copy_file(source("content/sprites/props/Apple.svg"), svg);
  RasterDiskCache disk(dir / "rasters", uintmax_t{1} << 30);
  uint64_t before = 0, after = 0;
  ASSERT_TRUE(RasterDiskCache::hashFile(svg, before));
  SDL_FreeSurface(makeOne({svg, 64, 64}, &disk));
  SDL_FreeSurface(makeOne({svg, 80, 64}, &disk));
  std::ofstream(svg, std::ios::app) << "<!-- changed -->\n";
  ASSERT_TRUE(RasterDiskCache::hashFile(svg, after));
  EXPECT_NE(before, after);
  SDL_FreeSurface(makeOne({svg, 64, 64}, &disk));
  disk.flush();
  EXPECT_EQ(filesIn(dir / "rasters").size(), 3u) << "two sizes, and the changed file's raster";
  EXPECT_TRUE(fs::exists(disk.fileOf({after, 64, 64, 0, 1, false})));
}

TEST(RasterDiskCache, TheFolderKeepsWithinItsBoundTheLeastRecentlyUsedGoingFirst) {
  ScratchDirectory dir;
  const std::string path = source("content/sprites/props/Apple.svg");
  const std::string folder = dir / "rasters";
  uint64_t hash = 0;
  ASSERT_TRUE(RasterDiskCache::hashFile(path, hash));
  RasterDiskCache names(folder, uintmax_t{1} << 30);
  auto file = [&](int w) { return fs::path(names.fileOf({hash, w, 200, 0, 1, false})); };
  {
    RasterDiskCache roomy(folder, uintmax_t{1} << 30);
    for (int w : {200, 201, 202, 203}) SDL_FreeSurface(makeOne({path, w, 200}, &roomy));
  }
  // Last used an hour apart, 200 the longest ago; and a temporary file a stopped run left.
  const auto now = fs::file_time_type::clock::now();
  for (int w : {200, 201, 202, 203}) fs::last_write_time(file(w), now - std::chrono::hours(5 - (w - 200)));
  const std::string stale = folder + "/old.png.tmp1-0";
  std::ofstream(stale) << "left by a run that stopped";
  fs::last_write_time(stale, now - std::chrono::hours(1));
  const uintmax_t one = fs::file_size(file(203));
  // Room for about two and a half: a new raster keeps the two most recently used with it.
  RasterDiskCache disk(folder, one * 5 / 2);
  SDL_FreeSurface(makeOne({path, 204, 200}, &disk));
  disk.flush();
  uintmax_t total = 0;
  for (auto& f : filesIn(folder)) total += fs::file_size(f);
  EXPECT_LE(total, one * 5 / 2);
  EXPECT_TRUE(fs::exists(file(204))) << "the new one stays";
  EXPECT_TRUE(fs::exists(file(203))) << "the most recently used stays";
  for (int w : {200, 201}) EXPECT_FALSE(fs::exists(file(w))) << w << ": the least recently used go first";
  EXPECT_FALSE(fs::exists(stale)) << "a stale temporary file goes";
}

TEST(Rasters, ALargeRasterMadeInBandsIsTheRasterMadeWhole) {
  for (const char* bg : {"content/sprites/garden/Bg_Garden.svg", "content/sprites/beach/Bg_Beach.svg"}) {
    SCOPED_TRACE(bg);
    const RasterKey key{source(bg), 1280, 720};
    SDL_Surface* whole = rasteriseSvg(key.path, key.w, key.h);
    ScratchDirectory dir;
    RasterDiskCache disk(dir / "rasters", uintmax_t{1} << 30);
    SDL_Surface* banded = makeOne(key, &disk);
    disk.flush();
    // Each band is rasterised on its own, so edges may round a step or two apart and a rare edge
    // pixel further; a band out of place would differ over whole rows.
    int over = 0;
    EXPECT_GE(largestDifference(banded, whole, 8, &over), 0);
    EXPECT_LE(over, key.w * key.h / 100000);
    EXPECT_GT(filesIn(dir / "rasters").size(), 1u) << "a file per band";
    SDL_Surface* read = makeOne(key, &disk);
    EXPECT_EQ(largestDifference(read, banded), 0) << "the bands read back";
    for (SDL_Surface* s : {whole, banded, read}) SDL_FreeSurface(s);
  }
}

class RasterBatch : public HeadlessFrontEndTest {};

TEST_F(RasterBatch, TheFirstRasterAFrameAsksForIsMadeWithTheRestSideBySide) {
  // A background first in the draw order, then sprites: all of them in one batch.
  const char* names[] = {"Bg_Garden", "Heart", "Apple", "Chair", "Star"};
  size_t sprites = 0;
  for (const char* name : names) {
    SpriteRef sprite = engine->assets().sprite(name);
    if (!sprite) continue;
    auto* o = engine->createObject(name);
    o->setSize(sprites == 0 ? glm::vec2(17.7f, 10.0f) : glm::vec2(1.0f + 0.1f * static_cast<float>(sprites), 1.0f));
    o->addComponent<Image>()->sprite = sprite;
    ++sprites;
  }
  ASSERT_GE(sprites, 4u);
  frames(1);
  EXPECT_EQ(frontEnd->renderer().rastersInLastBatch(), sprites);
}
