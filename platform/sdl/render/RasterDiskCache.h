#pragma once
// Rasters of SVGs kept as files in a folder of the data folder, so a room opened again, or after a
// restart, reads them back instead of rasterising. A file holds the pixels in the format they are
// drawn in, each row as runs and copies of the row above (cheap to read: no conversion, no
// inflating), with a checksum. A file is named by the SVG's content hash,
// the raster size and the band (large rasters are made in bands, side by side); it is written
// atomically by a thread of its own, after the frame that made it. A missing or damaged file is
// made again; past the size bound the least recently used files go.
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/render/PictureScan.h"

namespace nook {

// One band of an SVG's raster at w x h output pixels (band 0 of 1: all of it).
struct RasterPart {
  uint64_t contentHash = 0;
  int w = 0, h = 0;
  int band = 0, bands = 1;
  bool native = false;  // the SVG at its own size
};

class RasterDiskCache {
 public:
  RasterDiskCache(std::string dir, uintmax_t boundBytes);
  ~RasterDiskCache();  // finishes the writes asked for
  RasterDiskCache(const RasterDiskCache&) = delete;
  RasterDiskCache& operator=(const RasterDiskCache&) = delete;

  // The content hash of a file (FNV-1a of its bytes and the rasteriser's version); false when
  // it cannot be read.
  static bool hashFile(const std::string& path, uint64_t& out);
  std::string fileOf(const RasterPart& part) const;
  // The part's pixels (`rows` high) from its file, in the format they were written in; null when
  // there is none or it is damaged (a damaged file is removed and `damaged` set). Safe from any
  // thread.
  SDL_Surface* read(const RasterPart& part, int rows, bool& damaged, PictureLook* look = nullptr);
  // Writes a copy of the part's pixels (32 bits each), later, on the writer thread. Safe from any
  // thread.
  void write(const RasterPart& part, const SDL_Surface* pixels, const PictureLook& look);
  // Waits until every write asked for is on disk and the bound is kept.
  void flush();
  const std::string& dir() const { return dir_; }

 private:
  struct Job {
    std::string file;
    SDL_Surface* pixels;
    uint32_t look;
  };
  void writerLoop();
  static void save(const std::string& file, SDL_Surface* pixels, uint32_t look, uint64_t serial);
  void keepBound();

  std::string dir_;
  uintmax_t bound_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  bool busy_ = false, stopping_ = false;
  std::thread writer_;
  uint64_t temps_ = 0;
};

}  // namespace nook
