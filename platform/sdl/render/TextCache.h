#pragma once
// The UI font at the sizes asked for, and text made into textures, kept while they are drawn.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace nook {

class Textures;

class TextCache {
 public:
  explicit TextCache(Textures& textures) : textures_(textures) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    uint64_t lastUsed = 0;
  };
  // The text at a pixel size, wrapped at `wrapWidth` pixels (0: one line); never null.
  Entry* text(const std::string& text, int pixelSize, int wrapWidth, uint64_t frame);
  // Texts not drawn for a while go.
  void trim(uint64_t frame);
  // The UI font at a pixel size; null with a logged error when the font is missing.
  TTF_Font* font(int pixelSize);
  static std::string fontPath();

 private:
  struct Key {
    std::string text;
    int size;
    int wrap;
  };
  // Looked up by views, so drawing a text it knows copies no string.
  struct KeyView {
    std::string_view text;
    int size;
    int wrap;
  };
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      if (a.size != b.size) return a.size < b.size;
      if (a.wrap != b.wrap) return a.wrap < b.wrap;
      return std::string_view(a.text) < std::string_view(b.text);
    }
  };
  Textures& textures_;
  std::map<int, TTF_Font*> fonts_;
  bool fontMissingReported_ = false;
  std::map<Key, Entry, KeyLess> texts_;
};

}  // namespace nook
