// Pictures from outside the content: the checks before decoding, sprites from data files and the GIF
// player, decoded by the front end's real decoder and drawn by its headless renderer.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/base/Log.h"
#include "platform/media/FileSprite.h"
#include "platform/media/GifPlayer.h"
#include "platform/media/ImageCheck.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdl/GifDecoder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/platform/sdl/HeadlessFrontEnd.h"
#include "tests/support/PictureFiles.h"

namespace nook::test {
namespace {

using namespace std::chrono_literals;

// Channels are only 0 or 1, so they survive the trip through 8 bits and back exactly and can be
// compared with ==.
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// Needs a sprite that carries its own pixels, at least one of them, in RGBA order with a byte per
// channel.
Color firstPixel(const SpriteRef& s) {
  const auto& p = s->pixels->rgba;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// The check reads the bytes without decoding the picture. Limits are tried on both sides where
// that is cheap: 500 frames pass and 501 do not.
TEST(ImageCheck, TellsPicturesWithinTheLimitsFromEverythingElse) {
  const std::string gif = makeGif(6, 4, {{kRed}, {kGreen}});
  const std::string png = makePng(5, 3, kBlue);
  struct Case {
    const char* what;
    std::string bytes;
    ImageFormats expected;
    ImageFormat format;  // Unknown: refused
    int frames;
    const char* error;
  };
  // Losing just the last byte, the trailer, is tolerated, while a cut of 40 bytes lands inside a
  // frame and is refused. The memory row passes both the size and the frame limit and fails on the
  // product: 4096 x 4096 pixels of 4 bytes are 64 MiB, times 100 frames 6400 MiB.
  std::vector<Case> cases = {
      {"a GIF", gif, image_formats::any, ImageFormat::Gif, 2, ""},
      {"a PNG", png, image_formats::png, ImageFormat::Png, 1, ""},
      {"a GIF without its trailer", gif.substr(0, gif.size() - 1), image_formats::gif, ImageFormat::Gif, 2, ""},
      {"an HTML page", "<!DOCTYPE html><html>", image_formats::any, ImageFormat::Unknown, 0,
       "not a PNG or GIF file (it starts with \"<!DOCTYPE ht\")"},
      {"nothing", "", image_formats::any, ImageFormat::Unknown, 0, "the file is empty"},
      {"a GIF cut inside a frame", gif.substr(0, gif.size() - 40), image_formats::gif, ImageFormat::Unknown, 0,
       "a broken GIF file (it ends inside a frame)"},
      {"a PNG where a GIF is expected", png, image_formats::gif, ImageFormat::Unknown, 0,
       "a PNG file where GIF is expected"},
      {"a GIF too wide", withGifScreenSize(gif, 4097, 4), image_formats::gif, ImageFormat::Unknown, 0,
       "a picture of 4097 x 4 pixels is larger than 4096 x 4096"},
      {"a GIF of no size", withGifScreenSize(gif, 0, 4), image_formats::gif, ImageFormat::Unknown, 0,
       "a picture of 0 x 4 pixels is empty"},
      {"a PNG too high", withPngSize(png, 5, 5000), image_formats::png, ImageFormat::Unknown, 0,
       "a picture of 5 x 5000 pixels is larger than 4096 x 4096"},
      {"a GIF of 500 frames", makeGif(1, 1, std::vector<GifFrame>(500, GifFrame{kRed})), image_formats::gif,
       ImageFormat::Gif, 500, ""},
      {"a GIF of 501 frames", makeGif(1, 1, std::vector<GifFrame>(501, GifFrame{kRed})), image_formats::gif,
       ImageFormat::Unknown, 0, "more than 500 frames"},
      {"a GIF whose frames would not fit in memory",
       withGifScreenSize(makeGif(1, 1, std::vector<GifFrame>(100, GifFrame{kRed})), 4096, 4096), image_formats::gif,
       ImageFormat::Unknown, 0, "100 frames of 4096 x 4096 pixels would take 6400 MiB, more than 256 MiB"},
  };
  for (const Case& c : cases) {
    ImageInfo info;
    std::string error;
    const bool ok = checkImage(c.bytes, c.expected, info, error);
    // The expected format doubles as the verdict, so a refused picture must also leave the format
    // Unknown and the frame count 0.
    EXPECT_EQ(ok, c.format != ImageFormat::Unknown) << c.what << ": " << error;
    EXPECT_EQ(info.format, c.format) << c.what;
    EXPECT_EQ(info.frames, c.frames) << c.what;
    // An empty text means that no message is compared.
    if (*c.error) {
      EXPECT_EQ(error, c.error) << c.what;
    }
  }
}

// The colour of pixel (x, y) of a decoded frame; a transparent pixel reads as {0, 0, 0, 0}.
Color pixelAt(const PixelImage& f, int x, int y) {
  // Rows lie one after another at four bytes a pixel: in a frame 4 wide, pixel (2, 1) starts at
  // byte (1 * 4 + 2) * 4 = 24. The cast makes the product a size_t, so a large picture does not
  // overflow an int.
  const uint8_t* p = f.rgba.data() + (static_cast<size_t>(y) * f.width + x) * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

const Color kClear{0, 0, 0, 0};

// GIFs decoded by giflib and composed on their screen: the frames a viewer shows, each the whole screen.
TEST(GifDecoder, ComposesEachFrameOnTheScreen) {
  // Patches below refer to colours by their index here, so the order matters.
  const std::vector<Color> palette = {kRed, kGreen, kBlue};
  // Index 0 red, 1 green, 2 blue; 9 is transparent in the frames that say so.
  const std::vector<GifPatch> frames = {
      {0, 0, 4, 2, std::vector<uint8_t>(8, 0), 1, -1, false, 5},
      {1, 1, 2, 1, {1, 9}, 2, 9, false, 7},  // green at (1, 1), (2, 1) lets red through; then cleared
      {0, 0, 1, 1, {2}, 3, -1, false, 0},     // blue at (0, 0), then what was there comes back
      {3, 0, 1, 2, {1, 1}, 1, -1, false, 10},
  };
  const std::string bytes = makeGifOf(4, 2, palette, frames);
  ImageInfo info;
  std::string error;
  ASSERT_TRUE(checkImage(bytes, image_formats::gif, info, error)) << error;
  DecodedImage out;
  ASSERT_TRUE(decodeGif(bytes, info, out, error)) << error;
  ASSERT_EQ(out.frames.size(), 4u);
  // The decoder reports a delay of 0 as it stands. Turning it into a playable 100 ms is left to
  // the player, as its own test shows.
  EXPECT_EQ(out.delaysMs, (std::vector<int>{50, 70, 0, 100}));
  // Every frame has the size of the screen, even the one whose patch is a single pixel.
  for (auto& f : out.frames) {
    EXPECT_EQ(f->width, 4);
    EXPECT_EQ(f->height, 2);
  }
  struct Pixel {
    int frame, x, y;
    Color color;
  };
  // Frame 1 keeps red at (2, 1), where its patch is transparent. By frame 2 the area of that patch
  // is cleared, both pixels of it. Frame 3 has red at (0, 0) again because the blue of frame 2 was
  // undone, while the cleared pixels stay clear.
  for (Pixel p : {Pixel{0, 3, 1, kRed}, Pixel{1, 1, 1, kGreen}, Pixel{1, 2, 1, kRed}, Pixel{1, 0, 0, kRed},
                  Pixel{2, 1, 1, kClear}, Pixel{2, 2, 1, kClear}, Pixel{2, 0, 0, kBlue}, Pixel{2, 3, 1, kRed},
                  Pixel{3, 0, 0, kRed}, Pixel{3, 3, 0, kGreen}, Pixel{3, 3, 1, kGreen}, Pixel{3, 1, 1, kClear}})
    EXPECT_EQ(pixelAt(*out.frames[static_cast<size_t>(p.frame)], p.x, p.y), p.color)
        << "frame " << p.frame << " at " << p.x << ", " << p.y;

  // Interlaced rows come back in their places.
  std::vector<uint8_t> rows;
  // Eleven rows are enough to use all four interlace passes, and a period of three colours exposes
  // a misplaced row: the second row stored is row 8, blue, while row 1 is green.
  for (int y = 0; y < 11; ++y) rows.push_back(static_cast<uint8_t>(y % 3));
  const std::string interlaced = makeGifOf(1, 11, palette, {{0, 0, 1, 11, rows, 1, -1, true, 10}});
  ASSERT_TRUE(checkImage(interlaced, image_formats::gif, info, error)) << error;
  ASSERT_TRUE(decodeGif(interlaced, info, out, error)) << error;
  for (int y = 0; y < 11; ++y) EXPECT_EQ(pixelAt(*out.frames[0], 0, y), palette[static_cast<size_t>(y % 3)]) << y;
}

// What the check lets through is what the decoder will decode, and the decoder holds its own bounds.
TEST(GifDecoder, RefusesWhatLiesBeyondTheCheckedPicture) {
  // A palette of one colour is enough, since these cases are about sizes and not about what is
  // drawn.
  const std::vector<Color> palette = {kRed};
  const std::string twoFrames = makeGif(2, 2, {{kRed}, {kGreen}});
  const std::string outside = makeGifOf(2, 2, palette, {{1, 1, 2, 2, std::vector<uint8_t>(4, 0)}});
  // A 1 x 1 screen with 4096 x 4096 frames once reached gigabytes inside the old decoder.
  std::string bigFrames = makeGifOf(1, 1, palette, {{0, 0, 1, 1, {0}}});
  // The sum walks the file: 6 bytes of signature, 7 of screen descriptor, 768 of palette, 8 of
  // graphic control, then 5 into the image descriptor, where width and height begin. Both are
  // stored low byte first, so 00 10 reads as 0x1000, which is 4096.
  bigFrames[6 + 7 + 768 + 8 + 5] = '\x00';
  bigFrames[6 + 7 + 768 + 8 + 6] = '\x10';
  bigFrames[6 + 7 + 768 + 8 + 7] = '\x00';
  bigFrames[6 + 7 + 768 + 8 + 8] = '\x10';
  // The decoder gets the picture info written in the row and not the result of the check. That way
  // its own bounds are tested even where the check would have stopped the file.
  struct Case {
    const char* what;
    std::string bytes;
    ImageInfo info;  // as handed to the decoder
    const char* checkError;  // "" when the check takes it
    const char* decodeError;
  };
  // In several rows the check accepts the file and only the info handed on is untrue. The memory
  // row claims five frames of 64 MiB, 320 MiB in all, where four would be exactly the 256 MiB
  // allowed. Its screen is wrong as well, so the expected message also pins that the memory bound
  // is tested before the screen size.
  const Case cases[] = {
      {"a frame reaching past the screen", outside, {ImageFormat::Gif, 2, 2, 1}, "frame 1 reaches 3 x 3, beyond the picture's 2 x 2",
       "frame 1 of 2 x 2 at 1, 1 is not within the picture's 2 x 2"},
      {"4096 x 4096 frames on a 1 x 1 screen", bigFrames, {ImageFormat::Gif, 1, 1, 1},
       "frame 1 reaches 4096 x 4096, beyond the picture's 1 x 1", "is not within the picture's 1 x 1"},
      {"more frames than were counted", twoFrames, {ImageFormat::Gif, 2, 2, 1}, "", "more frames than the 1 checked"},
      {"another screen than was checked", twoFrames, {ImageFormat::Gif, 3, 2, 2}, "",
       "the GIF's screen of 2 x 2 pixels is not the 3 x 2 checked"},
      {"frames beyond the memory cap", twoFrames, {ImageFormat::Gif, 4096, 4096, 5}, "",
       "5 frames of 4096 x 4096 pixels are more than 256 MiB"},
      {"a broken LZW stream", std::string("GIF89a\x80\x02\xa0\x00\x00\x00\x00\x2c\x00\x00\x00\x00\x80\x02\xa0\x00"
                                          "\x00\x03\x08\xab\x60\xb1\x85\x88\x65\xe8\x00\x00", 34),
       {ImageFormat::Gif, 640, 160, 1}, "", "a broken GIF file ("},
      {"a trailer and no frame", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00\x3b", 14), {ImageFormat::Gif, 1, 1, 1},
       "a broken GIF file (no frame)", "a broken GIF file (no frame)"},
  };
  for (const Case& c : cases) {
    ImageInfo checked;
    std::string error;
    // An empty checkError stands for a file the check accepts.
    EXPECT_EQ(checkImage(c.bytes, image_formats::gif, checked, error), !*c.checkError) << c.what << ": " << error;
    if (*c.checkError) {
      EXPECT_EQ(error, c.checkError) << c.what;
    }
    DecodedImage out;
    error.clear();
    EXPECT_FALSE(decodeGif(c.bytes, c.info, out, error)) << c.what;
    // A refusal must leave no frames behind, not even those decoded before the fault.
    EXPECT_TRUE(out.frames.empty()) << c.what;
    // Only a part is compared, since a message may carry more detail around it.
    EXPECT_NE(error.find(c.decodeError), std::string::npos) << c.what << ": " << error;
  }
}

// Adds files in the data folder and waiting in real time to the headless front end. A test writes
// its files first, loads the scene, and then runs frames until the decoding is done.
class MediaTest : public HeadlessFrontEndTest {
 protected:
  // Returns the full path, which LoadGif takes and the error messages repeat. The write is checked
  // with EXPECT because ASSERT cannot be used in a function that returns a value.
  std::string dataFile(const std::string& name, const std::string& bytes) {
    const std::string path = (dataDir / name).string();
    EXPECT_TRUE(writeFile(path, bytes));
    return path;
  }
  // Frames until `done` holds; the decoding thread takes real time, the frames take none.
  bool framesUntil(const std::function<bool()>& done) {
    // Ten seconds of real time bound the wait, so a load that never ends fails the test instead of
    // hanging it. Callers must assert the result, or they go on with a picture that is not there.
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      frames(1);
      // Yields to the decoding thread. Without it the loop would rush through far more game time
      // while waiting.
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  GifPlayer& player(const std::string& name) { return *obj(name).getComponent<GifPlayer>(); }
  Image& image(const std::string& name) { return *obj(name).getComponent<Image>(); }
  // The drawn colour at the banner's centre (screen pixels of the 1920 x 1080 canvas).
  Color drawnBanner() { return lastFrame().pixel(960, 540); }
  // Looks through everything captured so far, so a test that repeats loads must clear the log
  // between them.
  bool loggedError(const std::string& part) {
    for (auto& l : log::captured())
      if (l.level == LogLevel::Error && l.text.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(MediaTest, AGifPlaysItsFramesWithTheirDelaysAndLoops) {
  // Delays 0.1 s, 0.3 s and none, which plays as 0.1 s.
  dataFile("Banner.gif", makeGif(8, 4, {{kRed, 10}, {kGreen, 30}, {kBlue, 0}}));
  // The file has to exist by now, because the scene's player starts loading it by itself.
  loadFixture("media/Player");
  GifPlayer& gif = player("Banner");
  // The content's file, loaded as the player starts.
  ASSERT_TRUE(framesUntil([&] { return gif.frameCount() > 0; }));
  ASSERT_EQ(gif.frameCount(), 3);
  // Hundredths of a second become milliseconds: 10 is 100 and 30 is 300. The missing delay is
  // replaced by 100.
  EXPECT_EQ(gif.delaysMs(), (std::vector<int>{100, 300, 100}));
  EXPECT_TRUE(gif.playing());
  EXPECT_EQ(gif.frames()[0]->width, 8);
  EXPECT_EQ(firstPixel(gif.frames()[1]), kGreen);

  // Sampled in the middle of each frame's time, then after the loop.
  struct Sample {
    double at;
    int frame;
    Color drawn;
  };
  // Taken just after the frames arrived, so it may be slightly off the true start. Sampling in
  // mid-frame leaves room for that.
  const double start = engine->time().time;
  for (Sample s : {Sample{0.05, 0, kRed}, Sample{0.25, 1, kGreen}, Sample{0.45, 2, kBlue}, Sample{0.55, 0, kRed},
                   Sample{0.75, 1, kGreen}}) {
    while (engine->time().time - start < s.at) frames(1);
    // Index, sprite and drawn colour are checked separately, so a failure tells whether the
    // timing, the hand-over to the image or the drawing went wrong.
    EXPECT_EQ(gif.frameIndex(), s.frame) << "at " << s.at << " s";
    EXPECT_EQ(image("Banner").sprite, gif.frames()[static_cast<size_t>(s.frame)]) << "at " << s.at << " s";
    EXPECT_EQ(drawnBanner(), s.drawn) << "at " << s.at << " s";
  }

  gif.Stop();
  const int held = gif.frameIndex();
  frames(30);
  EXPECT_EQ(gif.frameIndex(), held);
}

TEST_F(MediaTest, ABadFileLeavesThePictureAsItWas) {
  dataFile("Banner.gif", makeGif(8, 4, {{kRed, 10}, {kGreen, 10}}));
  loadFixture("media/Player");
  GifPlayer& gif = player("Banner");
  ASSERT_TRUE(framesUntil([&] { return gif.frameCount() > 0; }));
  // Stopped on its first frame, so a later change of the picture can only come from a load, and
  // red stays the colour to expect.
  gif.Stop();
  const SpriteRef shown = image("Banner").sprite;
  ASSERT_TRUE(shown);

  const std::string good = makeGif(8, 4, {{kBlue}});
  // The reason is the part of the message that tells this fault from the others. The start of the
  // message is common to them and is checked on its own.
  struct Case {
    const char* file;
    std::string bytes;  // empty: no such file
    const char* reason;
  };
  std::vector<Case> cases = {
      {"Missing.gif", "", "cannot be read"},
      {"Page.gif", "<html><body>Not found</body></html>", "not a PNG or GIF file"},
      {"Cut.gif", good.substr(0, good.size() - 20), "a broken GIF file"},
      {"Still.gif", makePng(4, 4, kBlue), "a PNG file where GIF is expected"},
      {"Huge.gif", withGifScreenSize(good, 5000, 4), "larger than 4096 x 4096"},
      {"Long.gif", makeGif(1, 1, std::vector<GifFrame>(501, GifFrame{kBlue})), "more than 500 frames"},
  };
  for (const Case& c : cases) {
    // The messages of the rows begin alike, so an error left from the row before could satisfy
    // this one.
    log::clearCaptured();
    // With no bytes the path is only put together and no file is written, which gives the missing
    // file.
    const std::string path = c.bytes.empty() ? (dataDir / c.file).string() : dataFile(c.file, c.bytes);
    // The Canvas runs the routine while the player on Banner does the loading, so the two need not
    // be the same object.
    obj("Canvas").getComponent<Canvas>()->startCoroutine(gif.LoadGif(path, true));
    ASSERT_TRUE(framesUntil([&] { return !gif.loading(); })) << c.file;
    EXPECT_EQ(image("Banner").sprite, shown) << c.file;
    // The old frames are kept along with the sprite: a failed load must not empty the player.
    EXPECT_EQ(gif.frameCount(), 2) << c.file;
    EXPECT_TRUE(loggedError("GifPlayer on \"Banner\": cannot use the picture " + path + ": ")) << c.file;
    EXPECT_TRUE(loggedError(c.reason)) << c.file;
    EXPECT_EQ(drawnBanner(), kRed) << c.file;
  }
}

TEST_F(MediaTest, OneLoadAtATimeAndNoneOutlivesItsPlayer) {
  dataFile("Banner.gif", makeGif(4, 4, {{kRed}}));
  const std::string first = dataFile("First.gif", makeGif(4, 4, {{kGreen}}));
  const std::string second = dataFile("Second.gif", makeGif(4, 4, {{kBlue}}));
  loadFixture("media/Player");
  // A player on a hidden object loads too: a routine on another object waits for it.
  Component& waiter = *obj("Canvas").getComponent<Canvas>();
  // Taken by position, so it has to stay the second child of the Canvas in the scene. The warning
  // expected below confirms it by name.
  SceneObject& hidden = *obj("Canvas").children()[1];
  GifPlayer& off = *hidden.getComponent<GifPlayer>();
  waiter.startCoroutine(off.LoadGif(first, true));
  waiter.startCoroutine(off.LoadGif(second, true));  // refused: the first one runs
  // No frame has run since the two calls, so a routine must run up to its first wait as it is
  // started. The first call has therefore already claimed the player when the second is turned
  // down.
  EXPECT_TRUE(log::contains(LogLevel::Warning,
                            "GifPlayer on \"Hidden\": still loading a picture; " + second + " is not loaded"));
  ASSERT_TRUE(framesUntil([&] { return !off.loading(); }));
  // The refused load is dropped and not queued: the first path and its green picture are what
  // remain.
  EXPECT_EQ(off.loadedPath(), first);
  // The image is given its first frame although its object is hidden.
  EXPECT_EQ(hidden.getComponent<Image>()->sprite, off.frames()[0]);
  EXPECT_EQ(firstPixel(off.frames()[0]), kGreen);

  // A player that goes while its picture is decoded: the routine ends without it, nothing breaks.
  log::clearCaptured();
  waiter.startCoroutine(off.LoadGif(second, true));
  // Destroyed right after the load began, with no frame in between, so the result comes back to a
  // player that is gone.
  hidden.destroy();
  frames(2);
  // Real time for the decoder to finish without its owner. The frames afterwards give the engine
  // the chance to pick up the orphaned result, which must pass without an error.
  std::this_thread::sleep_for(20ms);
  frames(2);
  for (auto& line : log::captured()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(MediaTest, ASpriteFromADataFileCarriesItsPixels) {
  dataFile("Banner.gif", makeGif(4, 4, {{kRed}}));
  dataFile("Still.png", makePng(5, 3, kBlue));
  dataFile("Moving.gif", makeGif(6, 2, {{kGreen}, {kRed}}));
  dataFile("Page.png", "<html></html>");
  dataFile("Huge.png", withPngSize(makePng(2, 2, kBlue), 4097, 2));
  loadFixture("media/Player");
  // Waits for the scene's own picture and then stops the player. A load or frame change arriving
  // later would overwrite the sprite that the end of this test sets by hand.
  ASSERT_TRUE(framesUntil([&] { return player("Banner").frameCount() > 0; }));
  player("Banner").Stop();

  struct Case {
    const char* name;
    int width;  // 0: no sprite
    Color color;
    const char* error;
  };
  // A moving GIF yields its first frame, green here. The last row names a file outside the data
  // folder and is refused with the name quoted, unlike the plain names that are merely absent or
  // broken.
  for (const Case& c : {Case{"Still.png", 5, kBlue, ""}, Case{"Moving.gif", 6, kGreen, ""},
                        Case{"Page.png", 0, {}, "Page.png: not a PNG or GIF file"},
                        Case{"Huge.png", 0, {}, "Huge.png: a picture of 4097 x 2 pixels is larger than 4096 x 4096"},
                        Case{"Absent.png", 0, {}, "Absent.png: cannot be read"},
                        Case{"../Outside.png", 0, {}, "\"../Outside.png\": "}}) {
    std::string error;
    SpriteRef s = loadDataSprite(c.name, error);
    // A failure is an empty sprite together with a text that names the file.
    if (!c.width) {
      EXPECT_FALSE(s) << c.name;
      EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
      continue;
    }
    ASSERT_TRUE(s) << c.name << ": " << error;
    EXPECT_EQ(s->width, c.width) << c.name;
    EXPECT_EQ(firstPixel(s), c.color) << c.name;
  }

  // Drawn like any sprite; the pixels are its own, so replacing the file changes only a new sprite.
  std::string error;
  // The name is relative to the data folder, unlike the full paths given to LoadGif.
  image("Banner").sprite = loadDataSprite("Still.png", error);
  frames(1);
  EXPECT_EQ(drawnBanner(), kBlue);
  // Same name and size but another colour, so only the colour drawn can tell the old pixels from
  // the new. The sprite in use stays blue, and loading the name again must read the file anew and
  // not return the earlier sprite.
  dataFile("Still.png", makePng(5, 3, kRed));
  frames(1);
  EXPECT_EQ(drawnBanner(), kBlue);
  image("Banner").sprite = loadDataSprite("Still.png", error);
  frames(1);
  EXPECT_EQ(drawnBanner(), kRed);
}

}  // namespace
}  // namespace nook::test
