// Rasters of SVGs are made side by side, the first one a scene's frame asks for among them, large
// ones in bands, and kept on disk: a later run reads them back, a damaged file is made again, and
// the folder keeps within its bound.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/render/PictureScan.h"
#include "platform/sdl/render/RasterDiskCache.h"
#include "platform/sdl/render/Rasters.h"
#include "platform/ui/Image.h"
#include "tests/platform/sdl/HeadlessFrontEnd.h"
#include "tests/support/ScratchDirectory.h"

using namespace nook;
using namespace nook::test;
namespace fs = std::filesystem;

namespace {

// The tests read the pictures in the source tree itself; rel is joined on after a slash, so it is
// given without one in front.
std::string source(const std::string& rel) { return std::string(NOOK_SOURCE_DIR) + "/" + rel; }

// The largest difference of any channel of two surfaces of one size and format (-1: they differ in
// those), and how many pixels differ by more than `step`.
int largestDifference(SDL_Surface* a, SDL_Surface* b, int step = 255, int* over = nullptr) {
  // A null surface also gives -1, so a raster that could not be made fails a check for 0 instead
  // of crashing it. This return comes before `over` is touched, so the caller's count keeps its
  // old value.
  if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return -1;
  int most = 0;
  if (over) *over = 0;
  for (int y = 0; y < a->h; ++y) {
    // Rows are reached through the pitch, since SDL may pad them. Four bytes are read per pixel,
    // so both surfaces must be in a 32-bit format.
    auto* p = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    auto* q = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w; ++x) {
      int d = 0;
      for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(p[x * 4 + k] - q[x * 4 + k]));
      most = std::max(most, d);
      // A pixel counts once, by its worst channel: with step 8, channel differences of 3, 9, 0 and
      // 0 count it, while 3, 8, 0 and 0 do not. The default step of 255 counts nothing, as no two
      // bytes are further apart.
      if (over && d > step) ++*over;
    }
  }
  return most;
}

// Runs a batch of a single key, so the tests go through the same path as many pictures do. The
// caller frees the surface. `damaged` collects the paths of keys whose kept file could not be
// used.
SDL_Surface* makeOne(const RasterKey& key, RasterDiskCache* disk, std::vector<std::string>* damaged = nullptr) {
  std::vector<SDL_Surface*> made;
  decodeSideBySide({key}, made, SDL_PIXELFORMAT_RGBA32, disk, damaged);
  return made[0];
}

std::vector<fs::path> filesIn(const std::string& dir) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path());
  // A directory is listed in no particular order; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(RasterDiskCache, AMissIsMadeAndWrittenAHitIsReadBackAndADamagedFileIsMadeAgain) {
  ScratchDirectory dir;
  const RasterKey key{source("content/sprites/props/Apple.svg"), 120, 90};
  SDL_Surface* made = rasteriseSvg(key.path, key.w, key.h);
  ASSERT_NE(made, nullptr);
  // A bound of 1 GiB, far above what this test writes, so nothing is dropped to make room.
  RasterDiskCache disk(dir / "rasters", uintmax_t{1} << 30);

  SDL_Surface* miss = makeOne(key, &disk);
  // Flushed before the folder is listed, so that the miss's file is there to be counted.
  disk.flush();
  EXPECT_EQ(largestDifference(miss, made), 0) << "a miss is the raster itself";
  auto files = filesIn(dir / "rasters");
  ASSERT_EQ(files.size(), 1u);

  // A hit reads the file: one written over with other pixels comes back as they are.
  RasterPart part{0, key.w, key.h, 0, 1, false};
  // The part was set up with hash 0. With the hash of the SVG's bytes in place, fileOf has to give
  // the very path the miss wrote, which ties the direct reads and writes below to makeOne's file.
  ASSERT_TRUE(RasterDiskCache::hashFile(key.path, part.contentHash));
  ASSERT_EQ(fs::path(disk.fileOf(part)), files[0]);
  SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_RGBA32);
  // A flat fill that the apple's raster cannot equal: if the second makeOne rasterised the SVG
  // instead of reading the file, the comparison would fail.
  SDL_FillRect(other, nullptr, SDL_MapRGBA(other->format, 10, 200, 30, 255));
  disk.write(part, other, PictureLook{});
  disk.flush();
  SDL_Surface* hit = makeOne(key, &disk);
  EXPECT_EQ(largestDifference(hit, other), 0) << "read from the file";

  // The damages below are cut from this file and compared with `made`, so it must hold the true
  // pixels and not the flat fill.
  disk.write(part, miss, PictureLook{});  // the raster again
  disk.flush();
  std::ifstream in(files[0], std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Longer than the 32 bytes that the header case keeps, so that case really loses something; it
  // also keeps the index of the changed byte in range.
  ASSERT_GT(good.size(), 40u);
  std::string flipped = good;
  // One bit flips and the length stays the same, so only a check of the content can notice it.
  flipped[flipped.size() - 3] ^= 0x10;
  const std::pair<const char*, std::string> damages[] = {
      {"empty", ""},
      {"not a raster", "not a picture"},
      {"a PNG's start", "\x89PNG\r\n\x1a\n truncated"},
      {"cut short", good.substr(0, good.size() - 5)},
      {"its header only", good.substr(0, 32)},
      {"a byte changed", flipped},
  };
  for (const auto& [what, bytes] : damages) {
    SCOPED_TRACE(what);
    // The unnamed stream closes at the end of this statement, so the damaged bytes are in the file
    // before makeOne opens it.
    std::ofstream(files[0], std::ios::binary | std::ios::trunc) << bytes;
    std::vector<std::string> damaged;
    SDL_Surface* again = makeOne(key, &disk, &damaged);
    disk.flush();
    EXPECT_EQ(largestDifference(again, made), 0) << "made again";
    // The list names the SVG the raster was made from, not the raster file, and names it once.
    EXPECT_EQ(damaged, std::vector<std::string>{key.path});
    // Starts as true, so the check below passes only if read clears it.
    bool damagedAgain = true;
    SDL_Surface* reread = disk.read(part, key.h, damagedAgain);
    EXPECT_FALSE(damagedAgain);
    EXPECT_EQ(largestDifference(reread, made), 0) << "and written again whole";
    SDL_FreeSurface(reread);
    SDL_FreeSurface(again);
  }
  for (SDL_Surface* s : {made, miss, other, hit}) SDL_FreeSurface(s);
}

TEST(RasterDiskCache, AFileReadsBackThePixelsInTheFormatTheyWereWrittenInWithWhatTheirScanFound) {
  ScratchDirectory dir;
  RasterDiskCache disk(dir / "rasters", uintmax_t{1} << 30);
  // A fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 random(7);
  // Flat fills, rows like the one above, runs, noise, and the smallest pictures.
  using Paint = std::function<Uint32(int x, int y)>;
  const struct {
    const char* what;
    int w, h;
    Paint paint;
  } cases[] = {
      {"one colour", 64, 32, [](int, int) { return 0xFF336699u; }},
      {"stripes down", 50, 40, [](int x, int) { return x % 7 < 3 ? 0xFF000000u : 0x80FFFFFFu; }},
      {"stripes across", 50, 40, [](int, int y) { return y % 5 < 2 ? 0x00000000u : 0xFF10FF20u; }},
      {"a diagonal edge", 80, 60, [](int x, int y) { return x > y ? 0xFFFF0000u : (x == y ? 0x7F7F0000u : 0u); }},
      {"noise", 33, 17, [&](int, int) { return static_cast<Uint32>(random()); }},
      {"one pixel", 1, 1, [](int, int) { return 0x12345678u; }},
      {"one column", 1, 90, [](int, int y) { return y < 45 ? 0xFFFFFFFFu : 0xFF000000u; }},
  };
  // The same 32-bit number stands for different channels in the two formats, so a file that lost
  // its format would not pass for the other.
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA32}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " in " + SDL_GetPixelFormatName(format));
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, format);
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
          reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = c.paint(x, y);
      // The hash is made up, as no SVG is involved. The part does not say the pixel format, so the
      // second format writes to the same names as the first, and so do the two stripe cases, both
      // 50 by 40: each write must replace the file before it.
      const RasterPart part{0x1234, c.w, c.h, 0, 1, false};
      PictureLook look;
      look.scanned = true;
      // The flags follow the width and not the pixels, so they can only come back right from the
      // file. "stripes across" is marked opaque although some of its pixels are 0; the two cases
      // of width 1 are marked round and not opaque.
      look.round = c.w == 1;
      look.opaque = !look.round;
      disk.write(part, s, look);
      disk.flush();
      bool damaged = true;
      PictureLook read;
      SDL_Surface* back = disk.read(part, c.h, damaged, &read);
      EXPECT_FALSE(damaged);
      ASSERT_NE(back, nullptr);
      EXPECT_EQ(back->format->format, format) << "as it was written: no conversion";
      EXPECT_EQ(largestDifference(back, s), 0);
      EXPECT_TRUE(read.scanned);
      EXPECT_EQ(read.opaque, look.opaque);
      EXPECT_EQ(read.round, look.round);
      // A file written with 32 rows and asked for as 33 gives no surface and sets `damaged`, which
      // the read before had cleared.
      EXPECT_EQ(disk.read(part, c.h + 1, damaged), nullptr) << "a file of other rows is not this part";
      EXPECT_TRUE(damaged);
      SDL_FreeSurface(back);
      SDL_FreeSurface(s);
    }
  }
}

TEST(Rasters, EachPictureIsScannedWhereItIsMadeAndItsScanIsKeptWithItsFile) {
  ScratchDirectory dir;
  RasterDiskCache disk(dir / "rasters", uintmax_t{1} << 30);
  // The background is large enough to be made in bands, the apple is small, and the last key gives
  // 0 for both sides and must still yield a picture.
  const std::vector<RasterKey> keys = {{source("content/sprites/garden/Bg_Garden.svg"), 1280, 720},
                                       {source("content/sprites/props/Apple.svg"), 120, 90},
                                       {source("content/sprites/props/Apple.svg"), 0, 0}};
  // Both passes do the same work on one cache: the first finds the folder empty, the second finds
  // the files the first one flushed. The names serve only the trace.
  for (const char* run : {"made", "read back"}) {
    SCOPED_TRACE(run);
    std::vector<SDL_Surface*> made;
    std::vector<PictureLook> looks;
    decodeSideBySide(keys, made, SDL_PIXELFORMAT_ARGB8888, &disk, nullptr, &looks);
    disk.flush();
    ASSERT_EQ(looks.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
      ASSERT_NE(made[i], nullptr);
      // A fresh scan of the finished surface is the reference, so a picture put together from
      // bands must have the look of the whole and not of one band.
      const PictureLook scan = lookOf(made[i]);
      EXPECT_TRUE(looks[i].scanned) << i;
      EXPECT_EQ(looks[i].opaque, scan.opaque) << i;
      EXPECT_EQ(looks[i].round, scan.round) << i;
      SDL_FreeSurface(made[i]);
    }
  }
}

TEST(RasterDiskCache, ARasterIsNamedByTheContentOfItsFileAndItsSize) {
  ScratchDirectory dir;
  const std::string svg = dir / "Pic.svg";
  // A copy is used because the test appends to the file below.
  fs::copy_file(source("content/sprites/props/Apple.svg"), svg);
  RasterDiskCache disk(dir / "rasters", uintmax_t{1} << 30);
  uint64_t before = 0, after = 0;
  ASSERT_TRUE(RasterDiskCache::hashFile(svg, before));
  SDL_FreeSurface(makeOne({svg, 64, 64}, &disk));
  SDL_FreeSurface(makeOne({svg, 80, 64}, &disk));
  // A comment after the picture changes the bytes but not the image, so a new file can only come
  // from the hash.
  std::ofstream(svg, std::ios::app) << "<!-- changed -->\n";
  ASSERT_TRUE(RasterDiskCache::hashFile(svg, after));
  EXPECT_NE(before, after);
  // The same path and size as the first call: a cache that named files by path would find the old
  // raster and leave two files, not three.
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
  // `names` only works out paths, from the hash, the width and a height of 200.
  auto file = [&](int w) { return fs::path(names.fileOf({hash, w, 200, 0, 1, false})); };
  {
    // The block ends this cache before the times are set: last_write_time throws for a missing
    // file, so all four must be on disk by then.
    RasterDiskCache roomy(folder, uintmax_t{1} << 30);
    for (int w : {200, 201, 202, 203}) SDL_FreeSurface(makeOne({path, w, 200}, &roomy));
  }
  // Last used an hour apart, 200 the longest ago; and a temporary file a stopped run left.
  const auto now = fs::file_time_type::clock::now();
  // Width 200 is set 5 hours back, 201 4, 202 3 and 203 2.
  for (int w : {200, 201, 202, 203}) fs::last_write_time(file(w), now - std::chrono::hours(5 - (w - 200)));
  const std::string stale = folder + "/old.raster.tmp1-0";
  std::ofstream(stale) << "left by a run that stopped";
  // Newer than all four rasters, so the order of last use alone would not take it first.
  fs::last_write_time(stale, now - std::chrono::hours(1));
  const std::string earlier = folder + "/0123456789abcdef-200x200-0of1.png";
  std::ofstream(earlier) << "a raster of the earlier format";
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
  EXPECT_FALSE(fs::exists(earlier)) << "a file of the earlier format goes";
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
    // This only rules out -1, a difference in size or format; the count of pixels over 8 is the
    // real comparison.
    EXPECT_GE(largestDifference(banded, whole, 8, &over), 0);
    // 1280 * 720 / 100000 is 9 in whole numbers, so at most 9 pixels may be further apart, far
    // fewer than one row.
    EXPECT_LE(over, key.w * key.h / 100000);
    EXPECT_GT(filesIn(dir / "rasters").size(), 1u) << "a file per band";
    SDL_Surface* read = makeOne(key, &disk);
    // No tolerance here: the bands come from their files, so nothing is rounded a second time.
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
    // A name without a sprite is passed over, and only the objects made are counted; the check
    // after the loop wants at least four.
    if (!sprite) continue;
    auto* o = engine->createObject(name);
    // The first sprite found covers the background's area; the others are 1.1, 1.2, 1.3 units wide
    // and so on, so no two objects share a size.
    o->setSize(sprites == 0 ? glm::vec2(17.7f, 10.0f) : glm::vec2(1.0f + 0.1f * static_cast<float>(sprites), 1.0f));
    o->addComponent<Image>()->sprite = sprite;
    ++sprites;
  }
  ASSERT_GE(sprites, 4u);
  frames(1);
  // One frame must have put every object's raster into a single batch; made one by one as they are
  // drawn, the last batch would be smaller.
  EXPECT_EQ(frontEnd->renderer().rastersInLastBatch(), sprites);
}
