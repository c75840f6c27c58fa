// What the renderer draws over the scene in canvas pixels: text, the toast, the simulated ad
// networks' banners and test card.
#include <algorithm>
#include <cmath>

#include "platform/ads/AdScreen.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/Screen.h"
#include "platform/services/Toasts.h"

namespace nook {

void SdlRenderer::drawText(const std::string& text, int pixelSize, const std::array<glm::vec2, 4>& box,
                           Color color, int alignX, int alignY, bool wrap) {
  if (text.empty() || pixelSize <= 0) return;
  // The box's own axes: along its top edge and down its left edge. Text is laid out on them, so it
  // turns with a rotated box.
  glm::vec2 ax = box[1] - box[0], ay = box[3] - box[0];
  float bw = glm::length(ax), bh = glm::length(ay);
  // A box with no extent has no direction, and dividing by its length below would fail.
  if (bw < 1e-3f || bh < 1e-3f) return;
  glm::vec2 ux = ax / bw, uy = ay / bh;
  // The wrap width is at least 1 because 0 means no wrapping.
  TextCache::Entry* t = texts_.text(text, pixelSize, wrap ? std::max(1, static_cast<int>(bw)) : 0, frameNumber_);
  if (!t || !t->texture) return;
  float w = static_cast<float>(t->w), h = static_cast<float>(t->h);
  // Offset along the top edge: in a 400 pixel box, a text 100 wide starts at 150 when centred and
  // 300 when right-aligned. A wider text gets a negative offset when centred, so 500 starts at -50
  // and overhangs both sides equally.
  float x0 = alignX < 0 ? 0 : alignX > 0 ? bw - w : (bw - w) * 0.5f;
  float y0 = alignY < 0 ? 0 : alignY > 0 ? bh - h : (bh - h) * 0.5f;
  glm::vec2 o = box[0] + ux * x0 + uy * y0;
  drawQuad({o, o + ux * w, o + ux * w + uy * h, o + uy * h}, t->texture, color);
}

void SdlRenderer::drawToast(const Toast& toast, double now, const std::string& framePath) {
  // Fades in and out over a quarter second, centred near the bottom: the art kit's toast frame
  // stretched between its round ends (a plain dark band without it), white text.
  double a = std::min({1.0, (now - toast.start) / 0.25, (toast.end() - now) / 0.25});
  // With a start at 10, a is 0.4 at 10.1. Before the start or after the end it is negative and
  // nothing is drawn.
  if (a <= 0) return;
  const int size = 40;
  TextCache::Entry* t = texts_.text(toast.text, size, 1400, frameNumber_);
  if (!t || !t->texture) return;
  float alpha = static_cast<float>(a);
  SDL_Texture* frame = framePath.empty() ? nullptr : texture(framePath);
  int fw = 0, fh = 0;
  if (frame) SDL_QueryTexture(frame, nullptr, nullptr, &fw, &fh);
  float w, h;
  // A frame image that cannot be read or has no size falls through to the plain band.
  if (frame && fw > 0 && fh > 0) {
    // Never smaller than the frame's own picture. The text gets 24 pixels above and below, and
    // half the height on each side for the round ends. A 200 x 100 frame around a 500 x 52 text
    // becomes 600 x 100.
    h = std::max(static_cast<float>(fh), t->h + 48.0f);
    w = std::max(static_cast<float>(fw), t->w + h);
    // An end is as wide as half the height, but at most half the picture so that the two do not
    // overlap in it. In the example cap is 50 and capU 0.25.
    float cap = std::min(h * 0.5f, fw * 0.5f);
    float capU = cap / fw;
    float x = (kCanvasWidth - w) * 0.5f, y = kCanvasHeight - 140.0f - h;
    Color tint{1, 1, 1, alpha};
    auto quad = [&](float x0, float x1, float u0, float u1) {
      drawQuad({glm::vec2{x0, y}, {x1, y}, {x1, y + h}, {x0, y + h}}, frame, tint, {u0, 0, u1, 1});
    };
    // Only the middle piece stretches: in the example the ends cover x 660 to 710 and 1210 to
    // 1260, and the middle takes u from 0.25 to 0.75.
    quad(x, x + cap, 0, capU);
    quad(x + cap, x + w - cap, capU, 1 - capU);
    quad(x + w - cap, x + w, 1 - capU, 1);
  } else {
    // Margins of 40 pixels on each side and 20 above and below the text.
    w = t->w + 80.0f;
    h = t->h + 40.0f;
    float x = (kCanvasWidth - w) * 0.5f, y = kCanvasHeight - 140.0f - h;
    drawQuad({glm::vec2{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, nullptr,
             {0.13f, 0.13f, 0.13f, 0.85f * alpha});
  }
  // Uses the h of whichever branch ran, so the text is centred in the frame or the band alike. In
  // the example it starts at (710, 864).
  float tx = (kCanvasWidth - t->w) * 0.5f, ty = kCanvasHeight - 140.0f - h + (h - t->h) * 0.5f;
  drawQuad({glm::vec2{tx, ty}, {tx + t->w, ty}, {tx + t->w, ty + t->h}, {tx, ty + t->h}}, t->texture,
           {1, 1, 1, alpha});
}

namespace {
// An ad rectangle (canvas units, centre origin, y up) as corners in canvas pixels.
std::array<glm::vec2, 4> adCorners(const AdRect& r) {
  float x0 = kCanvasWidth * 0.5f + r.centre.x - r.size.x * 0.5f;
  // Flips y from up to down and moves to the top edge: a centre y of -400 with height 100 gives
  // 540 + 400 - 50 = 890, and y1 is 990.
  float y0 = kCanvasHeight * 0.5f - r.centre.y - r.size.y * 0.5f;
  float x1 = x0 + r.size.x, y1 = y0 + r.size.y;
  return {glm::vec2{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}
// A strip between two canvas heights, across the full width unless x0 and x1 are given.
std::array<glm::vec2, 4> band(float y0, float y1, float x0 = 0.0f, float x1 = kCanvasWidth) {
  return {glm::vec2{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}
}  // namespace

void SdlRenderer::drawAdBanners(const AdScreen& ads) {
  for (const AdBannerStrip& b : ads.banners()) {
    if (!b.visible) continue;
    auto box = adCorners(AdScreen::bannerRect(b));
    drawQuad(box, nullptr, {0.16f, 0.45f, 0.85f, 1.0f});
    // The label is not wrapped, so one longer than the strip runs past its ends.
    drawText(b.label, 34, box, {1, 1, 1, 1}, 0, 0, false);
  }
}

void SdlRenderer::drawAdCard(const AdScreen& ads) {
  const AdCard* card = ads.card();
  if (!card) return;
  const Color white{1, 1, 1, 1};
  // Drawn first so that the texts and buttons lie over it. At 0.97 alpha the scene below still
  // shows faintly.
  drawQuad(band(0, kCanvasHeight), nullptr, {0.07f, 0.08f, 0.13f, 0.97f});
  drawText(AdScreen::kTestAdText, 150, band(220, 420), {1.0f, 0.82f, 0.2f, 1.0f}, 0, 0, false);
  drawText(card->network + " - " + card->kind, 64, band(450, 560), white, 0, 0, false);
  drawText(card->unitId, 40, band(570, 640), {0.75f, 0.78f, 0.85f, 1.0f}, 0, 0, false);
  if (card->rewarded) {
    double left = ads.secondsLeft();
    // Rounded up, so 4.2 seconds reads as 5, and the count does not show 0 while time is left.
    std::string line = left > 0.0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                                  : "Reward earned";
    drawText(line, 56, band(700, 790), white, 0, 0, false);
    auto skip = adCorners(AdScreen::skipButton());
    drawQuad(skip, nullptr, {0.3f, 0.32f, 0.4f, 1.0f});
    // Tests the same value as the line above it, so the button and the countdown change in the
    // same frame.
    drawText(left > 0.0 ? "Skip" : "Done", 48, skip, white, 0, 0, false);
  }
  // Outside the rewarded branch: each card has the close button, but only rewarded ones have the
  // skip button.
  auto close = adCorners(AdScreen::closeButton());
  drawQuad(close, nullptr, {0.85f, 0.25f, 0.25f, 1.0f});
  drawText("X", 80, close, white, 0, 0, false);
}

}  // namespace nook
