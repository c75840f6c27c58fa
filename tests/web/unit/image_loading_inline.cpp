// The browser build's picture loads without a worker thread: queued loads run at the start of
// frames, in the order asked, at least one a frame and no more than a slice of a few milliseconds,
// with the same results as the worker's. Built for the web and run with node (tests/web/unit.mjs).
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/media/ImageLoading.h"
#include "platform/scene/Engine.h"
#include "tests/support/PictureFiles.h"

using namespace nook;

namespace {

int failures = 0;
void check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
  if (!ok) ++failures;
}

// Pixels of the checked size, after `busyMs` of work; remembers the order it was called in.
class SlowDecoder : public ImageDecoder {
 public:
  double busyMs = 0;
  std::vector<int> widths;
  bool decode(std::string_view, const ImageInfo& info, DecodedImage& out, std::string&) override {
    const double until = emscripten_get_now() + busyMs;
    while (emscripten_get_now() < until) {
    }
    widths.push_back(info.width);
    auto frame = std::make_shared<PixelImage>();
    frame->width = info.width;
    frame->height = info.height;
    frame->rgba.assign(static_cast<size_t>(info.width) * info.height * 4, 255);
    out.frames.push_back(frame);
    return true;
  }
};

int readyCount(const std::vector<Pending<LoadedImageRef>>& loads) {
  int n = 0;
  for (auto& l : loads) n += l.ready() ? 1 : 0;
  return n;
}

}  // namespace

int main() {
  EngineOptions options;
  options.contentDir = "/nonexistent";
  Engine engine(options);
  auto& images = *engine.system<ImageLoading>();
  auto decoder = std::make_shared<SlowDecoder>();
  images.setDecoder(decoder);
  for (int w = 1; w <= 6; ++w) test::writeFile("/tmp/p" + std::to_string(w) + ".png", test::makePng(w, 2, {0, 0, 1, 1}));

  // Quick loads: all in the first frame, in order; a missing file fails with its reason.
  std::vector<Pending<LoadedImageRef>> quick;
  for (int w = 1; w <= 3; ++w) quick.push_back(images.loadAsync("/tmp/p" + std::to_string(w) + ".png", image_formats::png));
  quick.push_back(images.loadAsync("/tmp/missing.png", image_formats::png));
  check(readyCount(quick) == 0, "nothing is loaded before a frame starts");
  engine.step();
  check(readyCount(quick) == 4, "quick loads all end in the next frame");
  bool sizes = true;
  for (int w = 1; w <= 3; ++w) sizes = sizes && quick[w - 1].value()->ok && quick[w - 1].value()->image.frames[0]->width == w;
  check(sizes, "each load has its own picture");
  check(!quick[3].value()->ok && !quick[3].value()->error.empty(), "a missing file fails: " + quick[3].value()->error);
  check(decoder->widths == std::vector<int>({1, 2, 3}), "decoded in the order asked");

  // Slow loads (4 ms each against a 6 ms slice): at least one a frame but never all six at once
  // (a busy machine only makes fewer), still in order, none lost.
  decoder->widths.clear();
  decoder->busyMs = 4;
  std::vector<Pending<LoadedImageRef>> slow;
  for (int w = 1; w <= 6; ++w) slow.push_back(images.loadAsync("/tmp/p" + std::to_string(w) + ".png", image_formats::png));
  std::vector<int> perFrame;
  for (int f = 0; f < 10 && readyCount(slow) < 6; ++f) {
    int before = readyCount(slow);
    engine.step();
    perFrame.push_back(readyCount(slow) - before);
  }
  std::string counts;
  for (int n : perFrame) counts += std::to_string(n) + " ";
  bool bounded = readyCount(slow) == 6 && !perFrame.empty() && perFrame[0] < 6;
  for (int n : perFrame) bounded = bounded && n >= 1;
  check(bounded, "slow loads take a bounded slice of each frame, at least one: " + counts);
  check(decoder->widths == std::vector<int>({1, 2, 3, 4, 5, 6}), "slow loads keep the order asked");

  // One load longer than the slice still ends in its frame.
  decoder->widths.clear();
  decoder->busyMs = 10;
  auto long1 = images.loadAsync("/tmp/p1.png", image_formats::png);
  auto long2 = images.loadAsync("/tmp/p2.png", image_formats::png);
  engine.step();
  check(long1.ready() && !long2.ready(), "a load longer than the slice ends in its frame, the next waits");
  engine.step();
  check(long2.ready(), "and the next comes in the frame after");

  images.setDecoder(nullptr);
  std::printf(failures ? "web unit: %d check(s) failed\n" : "web unit: all checks passed\n", failures);
  return failures ? 1 : 0;
}
