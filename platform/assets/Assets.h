#pragma once
// Content assets looked up by name: sprites (content/sprites/**.svg|png), audio clips
// (content/audio/**.ogg|wav) and any kind a subsystem registers (animation clips, controllers...).
// Each asset is loaded once and shared. Loading needs no window: sizes and lengths are read from
// the files' headers; pixels and samples are the front end's business.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace nook {

// Decoded pixels: 8-bit RGBA, rows top to bottom, no padding.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

struct SpriteAsset {
  static constexpr const char* kAssetKind = "sprite";
  std::string name;
  std::string path;  // file on disk
  int width = 0;     // native size in canvas units
  int height = 0;
  // Set for a sprite made at run time from a decoded file (a downloaded picture, a GIF frame): the
  // renderer draws these pixels and never reads `path`, which only names the file in messages.
  std::shared_ptr<const PixelImage> pixels;
};
using SpriteRef = std::shared_ptr<const SpriteAsset>;

struct AudioClipAsset {
  static constexpr const char* kAssetKind = "clip";
  std::string name;
  std::string path;
  float length = 0.0f;  // seconds
};
using AudioClipRef = std::shared_ptr<const AudioClipAsset>;

class Assets {
 public:
  // Loads one asset of a registered kind by name; on failure returns null and sets `error`.
  using Loader =
      std::function<std::shared_ptr<const void>(Assets&, const std::string& name, std::string& error)>;

  explicit Assets(std::string contentDir);

  const std::string& contentDir() const { return contentDir_; }
  void registerKind(const std::string& kind, Loader loader);
  // A kind that every Assets made afterwards knows from the start (game assets such as line meshes,
  // registered with the game's types, before any engine is made). With a folder, the content check
  // loads every content/<folder>/**<ext> file of the kind.
  static void registerKindForEveryRun(const std::string& kind, Loader loader, const std::string& folder = {},
                                      const std::string& ext = {});
  bool hasKind(const std::string& kind) const;

  // null and an error text when the asset is missing or unreadable.
  std::shared_ptr<const void> find(const std::string& kind, const std::string& name, std::string& error);
  SpriteRef sprite(const std::string& name, std::string* error = nullptr);
  AudioClipRef clip(const std::string& name, std::string* error = nullptr);

  // Every file under content/<folder> with one of the extensions, by file name without extension.
  // Two files with one name: the first in path order wins and the clash is reported in `clashes`.
  const std::map<std::string, std::string>& index(const std::string& folder,
                                                  const std::vector<std::string>& exts);
  std::vector<std::string> clashes() const { return clashes_; }

  // Files of a kind that the content check loads one by one (content/<folder>/**<ext>), so that a
  // broken file no scene uses yet is found too.
  void listForCheck(const std::string& kind, const std::string& folder, const std::string& ext);
  // Loads every listed file; returns every problem.
  std::vector<std::string> checkListed();

  // Native size of an SVG (width/height attributes) or PNG (header); false and an error otherwise.
  static bool readImageSize(const std::string& path, int& w, int& h, std::string& error);
  // Length of an OGG Vorbis or WAV file in seconds; false and an error otherwise.
  static bool readAudioLength(const std::string& path, float& seconds, std::string& error);

 private:
  std::string contentDir_;
  std::map<std::string, Loader> loaders_;
  std::map<std::string, std::map<std::string, std::shared_ptr<const void>>> cache_;
  std::map<std::string, std::map<std::string, std::string>> indexes_;
  std::vector<std::string> clashes_;
  struct Listed {
    std::string kind, folder, ext;
  };
  std::vector<Listed> listed_;
  std::recursive_mutex mutex_;
};

}  // namespace nook
