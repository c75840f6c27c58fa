#include "platform/sdl/render/RasterDiskCache.h"

#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace nook {

namespace fs = std::filesystem;

namespace {
// Made again when the way rasters are made changes: this, or the rasteriser's version.
constexpr uint64_t kFormat = 1;
constexpr const char* kSuffix = ".png";
}  // namespace

RasterDiskCache::RasterDiskCache(std::string dir, uintmax_t boundBytes) : dir_(std::move(dir)), bound_(boundBytes) {
  IMG_Init(IMG_INIT_PNG);  // here, before threads read and write PNGs
  std::error_code ec;
  fs::create_directories(dir_, ec);
  try {
    writer_ = std::thread([this] { writerLoop(); });
  } catch (const std::system_error&) {
    // No threads here: writes are made as they are asked for.
  }
}

RasterDiskCache::~RasterDiskCache() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
}

// Written whole under a temporary name, then renamed over: a reader never sees half a file.
void RasterDiskCache::save(const std::string& file, SDL_Surface* pixels, uint64_t serial) {
  const std::string temp = file + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(serial);
  std::error_code ec;
  if (IMG_SavePNG(pixels, temp.c_str()) == 0) fs::rename(temp, file, ec);
  if (ec || fs::exists(temp)) fs::remove(temp, ec);
  SDL_FreeSurface(pixels);
}

bool RasterDiskCache::hashFile(const std::string& path, uint64_t& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](uint64_t v) {
    for (int i = 0; i < 8; ++i) h = (h ^ ((v >> (8 * i)) & 0xFF)) * 1099511628211ull;
  };
  const SDL_version* img = IMG_Linked_Version();
  mix(kFormat);
  mix((uint64_t{img->major} << 16) | (uint64_t{img->minor} << 8) | img->patch);
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  out = h;
  return true;
}

std::string RasterDiskCache::fileOf(const RasterPart& p) const {
  char name[96];
  std::snprintf(name, sizeof name, "%016" PRIx64 "-%dx%d%s-%dof%d%s", p.contentHash, p.w, p.h, p.native ? "n" : "",
                p.band, p.bands, kSuffix);
  return dir_ + "/" + name;
}

SDL_Surface* RasterDiskCache::read(const RasterPart& part, int rows, bool& damaged) {
  damaged = false;
  const std::string file = fileOf(part);
  std::error_code ec;
  if (!fs::exists(file, ec)) return nullptr;
  SDL_Surface* s = IMG_Load(file.c_str());
  SDL_Surface* rgba = s && s->format->format != SDL_PIXELFORMAT_RGBA32 ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : s;
  if (rgba != s) SDL_FreeSurface(s);
  if (!rgba || rgba->w != part.w || rgba->h != rows) {
    if (rgba) SDL_FreeSurface(rgba);
    damaged = true;
    fs::remove(file, ec);
    return nullptr;
  }
  fs::last_write_time(file, fs::file_time_type::clock::now(), ec);  // recently used
  return rgba;
}

void RasterDiskCache::write(const RasterPart& part, const SDL_Surface* pixels) {
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(pixels), SDL_PIXELFORMAT_RGBA32, 0);
  if (!copy) return;
  if (!writer_.joinable()) {
    save(fileOf(part), copy, temps_++);
    keepBound();
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back({fileOf(part), copy});
  }
  wake_.notify_one();
}

void RasterDiskCache::flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [&] { return jobs_.empty() && !busy_; });
}

void RasterDiskCache::writerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and every write done
    busy_ = true;
    while (!jobs_.empty()) {
      Job job = jobs_.front();
      jobs_.pop_front();
      const uint64_t serial = temps_++;
      lock.unlock();
      save(job.file, job.pixels, serial);
      lock.lock();
    }
    lock.unlock();
    keepBound();
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
}

// The least recently used files go until the folder is within its bound; temporary files left by
// a run that stopped while writing go too.
void RasterDiskCache::keepBound() {
  struct File {
    fs::file_time_type used;
    uintmax_t size;
    fs::path path;
  };
  std::vector<File> files;
  uintmax_t total = 0;
  std::error_code ec;
  const auto staleTemp = fs::file_time_type::clock::now() - std::chrono::minutes(10);
  for (auto it = fs::directory_iterator(dir_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code e;
    const fs::path p = it->path();
    const uintmax_t size = it->file_size(e);
    const auto used = it->last_write_time(e);
    if (e || !it->is_regular_file(e)) continue;
    if (p.extension() != kSuffix) {
      if (p.filename().string().find(".tmp") != std::string::npos && used < staleTemp) fs::remove(p, e);
      continue;
    }
    files.push_back({used, size, p});
    total += size;
  }
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.used < b.used; });
  for (const File& f : files) {
    if (total <= bound_) break;
    std::error_code e;
    if (fs::remove(f.path, e)) total -= f.size;
  }
}

}  // namespace nook
