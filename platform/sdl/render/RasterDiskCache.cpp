#include "platform/sdl/render/RasterDiskCache.h"

#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace nook {

namespace fs = std::filesystem;

namespace {
// Made again when the way rasters are made or kept changes: this, or the rasteriser's version.
constexpr uint64_t kFormat = 2;
constexpr const char* kSuffix = ".raster";
constexpr const char* kOldSuffix = ".png";  // files of the earlier format, removed when found
constexpr char kMagic[4] = {'N', 'K', 'R', '1'};

// A file: this header, then the pixels as a list of row operations (see encodeRows).
struct Header {
  char magic[4];
  uint32_t w, h, format, payloadBytes;
  uint32_t look;  // what a scan of the pixels found (see lookBits)
  uint64_t checksum;  // of the payload
};
static_assert(sizeof(Header) == 32);

constexpr uint32_t kScanned = 1, kOpaque = 2, kRound = 4;
uint32_t lookBits(const PictureLook& l) {
  return l.scanned ? kScanned | (l.opaque ? kOpaque : 0) | (l.round ? kRound : 0) : 0;
}
PictureLook lookFrom(uint32_t bits) {
  PictureLook l;
  l.scanned = (bits & kScanned) != 0;
  l.opaque = l.scanned && (bits & kOpaque);
  l.round = l.scanned && (bits & kRound);
  return l;
}

// The operations of a row: the next n pixels are taken from the row above, are one pixel
// repeated, or follow literally. Pictures of flat fills repeat along and down their rows, so
// most rows are a few operations, read back at memory speed.
enum Op : uint8_t { kUp = 0, kRun = 1, kLiteral = 2 };

uint64_t checksumOf(const uint8_t* p, size_t n) {
  uint64_t h = 1469598103934665603ull;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t v;
    std::memcpy(&v, p + i, 8);
    h = (h ^ v) * 1099511628211ull;
    h ^= h >> 29;
  }
  for (; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

void putCount(std::vector<uint8_t>& out, Op op, uint32_t n) {
  // The op in the low two bits of the first byte, then the count in 7-bit groups.
  uint32_t v = (n << 2) | op;
  while (v >= 0x80) {
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
}

bool getCount(const uint8_t*& p, const uint8_t* end, Op& op, uint32_t& n) {
  uint32_t v = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    if (p == end) return false;
    const uint8_t b = *p++;
    v |= static_cast<uint32_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) {
      op = static_cast<Op>(v & 3);
      n = v >> 2;
      return op <= kLiteral && n > 0;
    }
  }
  return false;
}

void encodeRows(const SDL_Surface* s, std::vector<uint8_t>& out) {
  const int w = s->w;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    const auto* up = y > 0 ? reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + (y - 1) * s->pitch) : nullptr;
    int literalFrom = 0;
    auto flushLiterals = [&](int x) {
      if (x == literalFrom) return;
      putCount(out, kLiteral, static_cast<uint32_t>(x - literalFrom));
      const auto* b = reinterpret_cast<const uint8_t*>(row + literalFrom);
      out.insert(out.end(), b, b + static_cast<size_t>(x - literalFrom) * 4);
    };
    for (int x = 0; x < w;) {
      int same = 0, run = 1;
      if (up)
        while (x + same < w && row[x + same] == up[x + same]) ++same;
      while (x + run < w && row[x + run] == row[x]) ++run;
      if (same >= 2 && same >= run) {
        flushLiterals(x);
        putCount(out, kUp, static_cast<uint32_t>(same));
        literalFrom = x += same;
      } else if (run >= 3) {
        flushLiterals(x);
        putCount(out, kRun, static_cast<uint32_t>(run));
        const auto* b = reinterpret_cast<const uint8_t*>(row + x);
        out.insert(out.end(), b, b + 4);
        literalFrom = x += run;
      } else {
        ++x;
      }
    }
    flushLiterals(w);
  }
}

// False when the operations do not fill the surface's rows exactly.
bool decodeRows(const uint8_t* p, const uint8_t* end, SDL_Surface* s) {
  const uint32_t w = static_cast<uint32_t>(s->w);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    const auto* up = y > 0 ? reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + (y - 1) * s->pitch) : nullptr;
    for (uint32_t x = 0; x < w;) {
      Op op;
      uint32_t n = 0;
      if (!getCount(p, end, op, n) || n > w - x) return false;
      if (op == kUp) {
        if (!up) return false;
        std::memcpy(row + x, up + x, size_t{n} * 4);
      } else {
        const size_t bytes = op == kRun ? 4 : size_t{n} * 4;
        if (static_cast<size_t>(end - p) < bytes) return false;
        if (op == kRun) {
          uint32_t v;
          std::memcpy(&v, p, 4);
          std::fill(row + x, row + x + n, v);
        } else {
          std::memcpy(row + x, p, bytes);
        }
        p += bytes;
      }
      x += n;
    }
  }
  return p == end;
}

bool readAll(const std::string& file, std::vector<uint8_t>& out) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(f) : -1;
  ok = size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
  if (ok) {
    out.resize(static_cast<size_t>(size));
    ok = std::fread(out.data(), 1, out.size(), f) == out.size();
  }
  std::fclose(f);
  return ok;
}

// The pixels a file holds, in the format they were written in; null when it is not such a file
// of `w` x `rows` pixels.
SDL_Surface* parse(const std::vector<uint8_t>& bytes, int w, int rows, uint32_t& look) {
  Header h;
  if (bytes.size() < sizeof h) return nullptr;
  std::memcpy(&h, bytes.data(), sizeof h);
  const uint8_t* payload = bytes.data() + sizeof h;
  if (std::memcmp(h.magic, kMagic, 4) != 0 || h.w != static_cast<uint32_t>(w) || h.h != static_cast<uint32_t>(rows) ||
      SDL_BYTESPERPIXEL(h.format) != 4 || SDL_ISPIXELFORMAT_FOURCC(h.format) ||
      h.payloadBytes != bytes.size() - sizeof h || checksumOf(payload, h.payloadBytes) != h.checksum)
    return nullptr;
  look = h.look;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, rows, 32, h.format);
  if (s && !decodeRows(payload, payload + h.payloadBytes, s)) {
    SDL_FreeSurface(s);
    s = nullptr;
  }
  return s;
}

bool writeFile(const std::string& file, const SDL_Surface* pixels, uint32_t look) {
  std::vector<uint8_t> bytes(sizeof(Header));
  encodeRows(pixels, bytes);
  Header h{};
  std::memcpy(h.magic, kMagic, 4);
  h.w = static_cast<uint32_t>(pixels->w);
  h.h = static_cast<uint32_t>(pixels->h);
  h.format = pixels->format->format;
  h.payloadBytes = static_cast<uint32_t>(bytes.size() - sizeof h);
  h.look = look;
  h.checksum = checksumOf(bytes.data() + sizeof h, h.payloadBytes);
  std::memcpy(bytes.data(), &h, sizeof h);
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fclose(f) == 0 && ok;
  return ok;
}
}  // namespace

RasterDiskCache::RasterDiskCache(std::string dir, uintmax_t boundBytes) : dir_(std::move(dir)), bound_(boundBytes) {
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
void RasterDiskCache::save(const std::string& file, SDL_Surface* pixels, uint32_t look, uint64_t serial) {
  const std::string temp = file + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(serial);
  std::error_code ec;
  if (SDL_BYTESPERPIXEL(pixels->format->format) == 4 && writeFile(temp, pixels, look)) fs::rename(temp, file, ec);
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

SDL_Surface* RasterDiskCache::read(const RasterPart& part, int rows, bool& damaged, PictureLook* look) {
  damaged = false;
  const std::string file = fileOf(part);
  thread_local std::vector<uint8_t> bytes;
  if (!readAll(file, bytes)) return nullptr;  // none (or unreadable: made, and written again)
  uint32_t bits = 0;
  SDL_Surface* s = parse(bytes, part.w, rows, bits);
  std::error_code ec;
  if (!s) {
    damaged = true;
    fs::remove(file, ec);
    return nullptr;
  }
  fs::last_write_time(file, fs::file_time_type::clock::now(), ec);  // recently used
  if (look) *look = lookFrom(bits);
  return s;
}

void RasterDiskCache::write(const RasterPart& part, const SDL_Surface* pixels, const PictureLook& look) {
  SDL_Surface* copy = SDL_DuplicateSurface(const_cast<SDL_Surface*>(pixels));
  if (!copy) return;
  if (!writer_.joinable()) {
    save(fileOf(part), copy, lookBits(look), temps_++);
    keepBound();
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back({fileOf(part), copy, lookBits(look)});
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
      save(job.file, job.pixels, job.look, serial);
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
      if (p.extension() == kOldSuffix) fs::remove(p, e);
      else if (p.filename().string().find(".tmp") != std::string::npos && used < staleTemp) fs::remove(p, e);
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
