#pragma once
// Quads in canvas pixels turned into the cheapest commands that draw them: whole-pixel copies or
// fills where a quad is an upright rectangle, turned copies for a turned rectangle, meshes otherwise.
#include <SDL.h>

#include <array>
#include <glm/glm.hpp>

#include "platform/scene/Types.h"

namespace nook {

class RecordedFrame;
class Textures;
struct DrawCommand;
struct TextureInfo;

SDL_Color toSdl(Color c);

class Quads {
 public:
  Quads(RecordedFrame& frame, const Textures& textures) : frame_(frame), textures_(textures) {}
  void setScale(float outputPerCanvas) { scale_ = outputPerCanvas; }
  float scale() const { return scale_; }
  void setSoftware(bool software) { software_ = software; }
  // Every quad as a mesh (the picture to compare the fast drawing with).
  void setMeshesOnly(bool on) { meshesOnly_ = on; }
  bool meshesOnly() const { return meshesOnly_; }

  // Corners top-left, top-right, bottom-right, bottom-left; uv: u0, v0, u1, v1.
  void quad(const std::array<glm::vec2, 4>& corners, SDL_Texture* texture, Color color,
            const std::array<float, 4>& uv);
  // The size in output pixels a rectangle is drawn at; false when the corners make no rectangle.
  bool pixelSize(const std::array<glm::vec2, 4>& corners, int& w, int& h) const;

 private:
  static bool cropTo(DrawCommand& c, const TextureInfo& info, const std::array<float, 4>& uv);
  void upright(DrawCommand& c, const std::array<glm::vec2, 4>& corners, const TextureInfo& info, glm::vec2 u,
               glm::vec2 v);
  void turned(DrawCommand& c, const std::array<glm::vec2, 4>& corners, glm::vec2 u, glm::vec2 v);
  void mesh(const std::array<glm::vec2, 4>& corners, SDL_Texture* texture, SDL_Color col,
            const std::array<float, 4>& uv);

  RecordedFrame& frame_;
  const Textures& textures_;
  float scale_ = 1.0f;
  bool software_ = false;
  bool meshesOnly_ = false;
};

}  // namespace nook
