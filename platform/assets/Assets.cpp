/*
 * Finds assets by kind and name, loads them through one loader per kind and caches the results.
 * sprite and clip go to find, which tries the cache and then calls the loader; the built-in
 * loaders use index to turn a bare name into a path, then work out the image size or audio length.
 * These calls nest while mutex_ is held, so it must be a recursive mutex. Kinds registered for
 * every run live outside the Assets objects and are copied into each one as it is constructed.
 */
#include "platform/assets/Assets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace nook {

namespace {
struct RunKind {
  std::string kind, folder, ext;
  Assets::Loader loader;
};
// A function-local static is built on first use, so registering from another file's static
// initialiser works whatever the initialisation order.
std::vector<RunKind>& runKinds() {
  static std::vector<RunKind> kinds;
  return kinds;
}
}  // namespace

// The first registration of a kind wins, and only Assets objects constructed afterwards pick it
// up. An empty folder keeps the kind out of checkListed.
void Assets::registerKindForEveryRun(const std::string& kind, Loader loader, const std::string& folder,
                                     const std::string& ext) {
  auto& kinds = runKinds();
  for (auto& k : kinds)
    if (k.kind == kind) return;  // registered once; registration functions may run again
  kinds.push_back({kind, folder, ext, std::move(loader)});
}

Assets::Assets(std::string contentDir) : contentDir_(std::move(contentDir)) {
  for (const RunKind& k : runKinds()) {
    registerKind(k.kind, k.loader);
    if (!k.folder.empty()) listForCheck(k.kind, k.folder, k.ext);
  }
  // Registered after the run kinds, so the built-in sprite and audio loaders replace a run kind of
  // the same name.
  registerKind(SpriteAsset::kAssetKind,
               [](Assets& a, const std::string& name, std::string& error) -> std::shared_ptr<const void> {
                 auto& idx = a.index("sprites", {".svg", ".png"});
                 auto it = idx.find(name);
                 if (it == idx.end()) {
                   error = "missing sprite \"" + name + "\" (no content/sprites/**/" + name + ".svg or .png)";
                   return nullptr;
                 }
                 auto s = std::make_shared<SpriteAsset>();
                 s->name = name;
                 s->path = it->second;
                 if (!readImageSize(s->path, s->width, s->height, error)) return nullptr;
                 return s;
               });
  registerKind(AudioClipAsset::kAssetKind,
               [](Assets& a, const std::string& name, std::string& error) -> std::shared_ptr<const void> {
                 auto& idx = a.index("audio", {".ogg", ".wav"});
                 auto it = idx.find(name);
                 if (it == idx.end()) {
                   error =
                       "missing audio clip \"" + name + "\" (no content/audio/**/" + name + ".ogg or .wav)";
                   return nullptr;
                 }
                 auto c = std::make_shared<AudioClipAsset>();
                 c->name = name;
                 c->path = it->second;
                 if (!readAudioLength(c->path, c->length, error)) return nullptr;
                 return c;
               });
}

void Assets::registerKind(const std::string& kind, Loader loader) {
  std::lock_guard lock(mutex_);
  loaders_[kind] = std::move(loader);
}

bool Assets::hasKind(const std::string& kind) const { return loaders_.count(kind) > 0; }

void Assets::listForCheck(const std::string& kind, const std::string& folder, const std::string& ext) {
  std::lock_guard lock(mutex_);
  listed_.push_back({kind, folder, ext});
}

// Loads the files of the listed kinds by stem and collects the error texts. Whatever loads stays
// in the cache, so later lookups do not load it again.
std::vector<std::string> Assets::checkListed() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> problems;
  for (auto l : listed_)
    for (auto& [name, path] : index(l.folder, {l.ext})) {
      std::string error;
      if (!find(l.kind, name, error)) problems.push_back(error);
    }
  return problems;
}

// Only successes are cached, so a failed name is tried again on the next call. A cache hit leaves
// error untouched.
std::shared_ptr<const void> Assets::find(const std::string& kind, const std::string& name,
                                         std::string& error) {
  std::lock_guard lock(mutex_);
  auto& c = cache_[kind];
  if (auto it = c.find(name); it != c.end()) return it->second;
  auto l = loaders_.find(kind);
  if (l == loaders_.end()) {
    error = "unknown asset kind \"" + kind + "\"";
    return nullptr;
  }
  auto a = l->second(*this, name, error);
  if (a) c[name] = a;
  return a;
}

// The cast is unchecked: the loader registered for this kind must return a SpriteAsset. A given
// error string is overwritten either way, and is empty after a cache hit.
SpriteRef Assets::sprite(const std::string& name, std::string* error) {
  std::string e;
  auto a = std::static_pointer_cast<const SpriteAsset>(find(SpriteAsset::kAssetKind, name, e));
  if (error) *error = e;
  return a;
}

AudioClipRef Assets::clip(const std::string& name, std::string* error) {
  std::string e;
  auto a = std::static_pointer_cast<const AudioClipAsset>(find(AudioClipAsset::kAssetKind, name, e));
  if (error) *error = e;
  return a;
}

// Maps file stems under folder to paths, scanning the disk once per combination of folder and
// extensions. Subfolders are searched but are not part of the name: sprites/ui/button.png is found
// as "button". Pass extensions in lower case with the dot, since the file's own are lowered before
// comparing.
const std::map<std::string, std::string>& Assets::index(const std::string& folder,
                                                        const std::vector<std::string>& exts) {
  std::lock_guard lock(mutex_);
  std::string key = folder;
  for (auto& e : exts) key += "|" + e;
  if (auto it = indexes_.find(key); it != indexes_.end()) return it->second;
  // Stored before the folder is checked, so a missing folder is remembered as empty and files
  // added later are not seen.
  auto& idx = indexes_[key];
  fs::path root = fs::path(contentDir_) / folder;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return idx;
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string ext = it->path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
    if (std::find(exts.begin(), exts.end(), ext) != exts.end()) files.push_back(it->path());
  }
  // Directory order is unspecified; sorting makes the winner of a clash predictable. Of a/x.svg
  // and b/x.png the first is kept, and the pair is noted in clashes_.
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    std::string stem = f.stem().string();
    auto [it, inserted] = idx.emplace(stem, f.string());
    if (!inserted)
      clashes_.push_back(folder + ": \"" + stem + "\" is both " + it->second + " and " + f.string());
  }
  return idx;
}

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A length attribute of the <svg> tag: whitespace, name, "=", a quoted number with an optional "px".
// Scanned by hand: start-up reads one per sprite.
bool svgLengthAttribute(const std::string& tag, const char* name, int& out) {
  const size_t n = std::strlen(name);
  for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
    // Without this check "width" would also match inside stroke-width.
    if (at == 0 || !isSpace(tag[at - 1])) continue;
    size_t i = at + n;
    while (i < tag.size() && isSpace(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && isSpace(tag[i])) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    ++i;
    while (i < tag.size() && isSpace(tag[i])) ++i;
    size_t digits = i;
    while (i < tag.size() && (std::isdigit(static_cast<unsigned char>(tag[i])) || tag[i] == '.')) ++i;
    if (i == digits) continue;
    std::string number = tag.substr(digits, i - digits);
    if (tag.compare(i, 2, "px") == 0) i += 2;
    while (i < tag.size() && isSpace(tag[i])) ++i;
    // Only a closing quote may follow the number, so "100%" is refused and the search goes on,
    // while "12.5px" passes and rounds to 13.
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    try {
      out = static_cast<int>(std::lround(std::stod(number)));
    } catch (const std::exception&) {
      continue;  // "." alone, or several dots
    }
    return true;
  }
  return false;
}

// The header readers return what is wrong with the file, or nothing when they read it.
std::string pngSize(std::ifstream& in, int& w, int& h) {
  unsigned char head[24];
  in.read(reinterpret_cast<char*>(head), 24);
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (in.gcount() != 24 || std::memcmp(head, sig, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
    return "not a PNG file";
  // Most significant byte first: 00 00 01 00 is 256. The width sits at byte 16, after the 8-byte
  // signature, the 4-byte chunk length and "IHDR".
  auto be = [&](int o) { return (head[o] << 24) | (head[o + 1] << 16) | (head[o + 2] << 8) | head[o + 3]; };
  w = be(16);
  h = be(20);
  return {};
}

std::string svgSize(std::ifstream& in, int& w, int& h) {
  // Only the first 4096 bytes are read, so the svg tag must have its width and height within them.
  // The resize drops the zero padding when the file is shorter.
  std::string text(4096, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  auto open = text.find("<svg");
  if (open == std::string::npos) return "no <svg> element";
  auto close = text.find('>', open);
  std::string tag = text.substr(open, close == std::string::npos ? std::string::npos : close - open);
  auto attr = [&](const char* name, int& out) { return svgLengthAttribute(tag, name, out); };
  if (!attr("width", w) || !attr("height", h))
    return "the <svg> element needs width and height attributes in px";
  return {};
}

// Does no bounds check: callers must make sure that o + 4 does not pass the end of data.
uint32_t le32(const std::string& data, size_t o) {
  return static_cast<uint32_t>(static_cast<unsigned char>(data[o])) |
         (static_cast<uint32_t>(static_cast<unsigned char>(data[o + 1])) << 8) |
         (static_cast<uint32_t>(static_cast<unsigned char>(data[o + 2])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(data[o + 3])) << 24);
}

std::string wavLength(const std::string& data, float& seconds) {
  uint32_t byteRate = 0;
  size_t pos = 12;
  while (pos + 8 <= data.size()) {
    std::string id = data.substr(pos, 4);
    uint32_t len = le32(data, pos + 4);
    if (id == "fmt " && pos + 20 <= data.size()) byteRate = le32(data, pos + 16);
    if (id == "data") {
      // The format chunk must come before the data, as its byte rate turns bytes into time: 352800
      // bytes at 176400 per second make 2 seconds. The length is capped to what the file really
      // holds.
      if (byteRate == 0) break;
      uint64_t avail = std::min<uint64_t>(len, data.size() - pos - 8);
      seconds = static_cast<float>(static_cast<double>(avail) / byteRate);
      return {};
    }
    // Chunks are padded to an even size, so one of length 5 takes 8 + 5 + 1 = 14 bytes.
    pos += 8 + len + (len & 1);
  }
  return "WAV file without a format or data chunk";
}

// Sample rate from the Vorbis identification header, length from the last page's granule.
std::string oggLength(const std::string& data, float& seconds) {
  auto ident = data.find("\x01vorbis");
  if (ident == std::string::npos || ident + 16 > data.size()) return "OGG file without a Vorbis stream";
  // The rate follows the 7-byte packet marker, a 4-byte version and a channel byte, hence offset
  // 12.
  uint32_t rate = le32(data, ident + 12);
  auto last = data.rfind("OggS");
  if (rate == 0 || last == std::string::npos || last + 14 > data.size()) return "damaged OGG file";
  uint64_t granule = 0;
  // The granule is a little-endian 64-bit sample count, built from its highest byte down: 96000 at
  // a rate of 48000 is 2 seconds.
  for (int i = 7; i >= 0; --i) granule = (granule << 8) | static_cast<unsigned char>(data[last + 6 + i]);
  seconds = static_cast<float>(static_cast<double>(granule) / rate);
  return {};
}

}  // namespace

// Chooses the reader by extension, and anything but .png is read as SVG. Both sides must be within
// 1 to 16384. On failure w and h may already have been changed.
bool Assets::readImageSize(const std::string& path, int& w, int& h, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::string ext = fs::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
  std::string problem = ext == ".png" ? pngSize(in, w, h) : svgSize(in, w, h);
  if (problem.empty() && (w <= 0 || h <= 0 || w > 16384 || h > 16384))
    problem = "bad image size " + std::to_string(w) + " x " + std::to_string(h);
  if (!problem.empty()) error = path + ": " + problem;
  return problem.empty();
}

// Goes by the file's first bytes and not its extension. A file below the minimum sizes keeps the
// initial message.
bool Assets::readAudioLength(const std::string& path, float& seconds, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string problem = "not an OGG Vorbis or WAV file";
  if (data.size() >= 44 && data.compare(0, 4, "RIFF") == 0 && data.compare(8, 4, "WAVE") == 0)
    problem = wavLength(data, seconds);
  else if (data.size() >= 58 && data.compare(0, 4, "OggS") == 0)
    problem = oggLength(data, seconds);
  if (!problem.empty()) error = path + ": " + problem;
  return problem.empty();
}

}  // namespace nook
