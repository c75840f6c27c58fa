// The nookville program headless: the tour writes a picture per step and an index page, a screenshot
// is the last frame, and a replay ends in the same state every time.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "tests/support/ScratchDirectory.h"

namespace {

// Runs the built program as a child process and judges it from outside: by its wait status, its
// printed text and the files it leaves behind. Each test gets its own scratch folder, builds a
// command line from paths in it, and hands that to one helper that returns status and output
// together. The picture helpers then load the saved PNGs to check their size or to compare two of
// them. Inputs such as recordings and broken JSON are written to the scratch folder before the run
// that reads them.
const std::string kProgram = std::string(NOOK_BINARY_DIR) + "/nookville";

struct Result {
  // The raw wait status from pclose, not the exit code: exit code 2 arrives as 2 << 8, which is
  // 512. It stays -1 if the command could not be started.
  int status = -1;
  std::string out;
};

// The arguments go through a shell unchanged, so callers put single quotes round their paths. Both
// display variables are unset so that the program finds no desktop to open a window on, and stderr
// is folded into the output so error messages can be searched too.
Result runProgram(const std::string& args) {
  Result r;
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY '" + kProgram + "' " + args + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  r.status = ::pclose(p);
  return r;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up in the
// caller's checks on the text.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void expectPicture(const std::string& path, int w, int h) {
  SDL_Surface* s = IMG_Load(path.c_str());
  // A failed ASSERT leaves only this helper; the calling test carries on with its next statement.
  ASSERT_NE(s, nullptr) << path << ": " << IMG_GetError();
  EXPECT_EQ(s->w, w) << path;
  EXPECT_EQ(s->h, h) << path;
  SDL_FreeSurface(s);
}

// The share of pixels in a rectangle that differ between two pictures of one size.
double changedShare(const std::string& a, const std::string& b, int left, int top, int width, int height) {
  SDL_Surface* sa = IMG_Load(a.c_str());
  SDL_Surface* sb = IMG_Load(b.c_str());
  // Stays -1 when either picture fails to load, so a caller asking for more than some share fails
  // instead of passing.
  double share = -1.0;
  if (sa && sb) {
    // One known layout for both, four bytes a pixel in the order R, G, B, A, whatever format the
    // PNGs loaded as. Rows are still stepped by pitch, which may be wider than the pixels. The
    // rectangle must lie inside both pictures, as nothing here clips it.
    SDL_Surface* ra = SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* rb = SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_RGBA32, 0);
    int changed = 0;
    for (int y = top; y < top + height; ++y)
      for (int x = left; x < left + width; ++x) {
        const auto* pa = static_cast<const uint8_t*>(ra->pixels) + y * ra->pitch + x * 4;
        const auto* pb = static_cast<const uint8_t*>(rb->pixels) + y * rb->pitch + x * 4;
        // The three colour differences are summed and alpha is ignored: 8 + 8 + 8 = 24 still
        // counts as equal, 9 + 8 + 8 = 25 as changed.
        changed += std::abs(pa[0] - pb[0]) + std::abs(pa[1] - pb[1]) + std::abs(pa[2] - pb[2]) > 24;
      }
    share = double(changed) / (double(width) * height);
    SDL_FreeSurface(ra);
    SDL_FreeSurface(rb);
  }
  if (sa) SDL_FreeSurface(sa);
  if (sb) SDL_FreeSurface(sb);
  return share;
}

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so a missing build gives this one
    // message.
    if (!std::filesystem::exists(kProgram)) GTEST_FAIL() << "build the nookville program first: " << kProgram;
  }
  nook::test::ScratchDirectory dir;
};

}  // namespace

TEST_F(Program, TheTourSavesAPicturePerStepAndAnIndexInOrder) {
  Result r = runProgram("--tour '" + dir.path() + "/tour' --data-dir '" + dir.path() + "/data'");
  ASSERT_EQ(r.status, 0) << r.out;
  std::string index = readAll(dir / "tour/index.html");
  // The custom delimiter is needed because the pattern itself contains )" and would end a plain
  // raw string early.
  std::regex img(R"re(<img src="(step-\d+\.png)")re");
  std::vector<std::string> files;
  for (auto it = std::sregex_iterator(index.begin(), index.end(), img); it != std::sregex_iterator(); ++it)
    files.push_back((*it)[1]);
  // Without this, an index with no pictures would pass the loop below unchecked.
  ASSERT_GE(files.size(), 2u) << index;
  for (size_t i = 0; i < files.size(); ++i) {
    char want[32];
    std::snprintf(want, sizeof want, "step-%02zu.png", i + 1);
    EXPECT_EQ(files[i], want);
    expectPicture(dir / ("tour/" + files[i]), 1920, 1080);
  }
  EXPECT_NE(index.find("&quot;Playroom&quot; as it opens"), std::string::npos);
  // The promotion step: its prepared cache went into the tour's data folder and the banner played it.
  EXPECT_TRUE(std::filesystem::exists(dir / "data/Tavrin_GifData.json"));
  EXPECT_NE(r.out.find("Image Path " + dir.path() + "/data/NativeGifAds_"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("GifPlayer on"), std::string::npos) << r.out;
  // Its picture shows the banner: the step waits for the GIF, and the banner's place (440 x 110 at
  // 700, 160 from the middle of the 1920 x 1080 canvas) is no longer the menu's sky.
  std::smatch step;
  const std::regex promoStep(R"re(<img src="(step-(\d+)\.png)" alt="With promotion switched on)re");
  ASSERT_TRUE(std::regex_search(index, step, promoStep)) << index;
  char before[32];
  // The picture just before the promotion step: a captured "08" becomes 8, then 7, then
  // "step-07.png".
  std::snprintf(before, sizeof before, "step-%02d.png", std::stoi(step[2].str()) - 1);
  // The banner's corner in pixels, y down: 960 + 700 - 220 = 1440 and 540 - 160 - 55 = 325. More
  // than half of its 48400 pixels must have changed.
  EXPECT_GT(changedShare(dir / ("tour/" + step[1].str()), dir / ("tour/" + std::string(before)), 1440, 325, 440, 110),
            0.5);
  EXPECT_EQ(index.find("it did not"), std::string::npos) << index;
  EXPECT_NE(r.out.find("tour: " + std::to_string(files.size()) + " pictures"), std::string::npos) << r.out;
}

TEST_F(Program, HeadlessScreenshotAndReplay) {
  Result shot = runProgram("--headless --frames 10 --screenshot '" + dir.path() + "/shot.png' --data-dir '" +
                           dir.path() + "/data'");
  ASSERT_EQ(shot.status, 0) << shot.out;
  expectPicture(dir / "shot.png", 1920, 1080);

  {
    // The inner block closes the stream, so the whole recording is on disk before the replay opens
    // it.
    std::ofstream rec(dir / "session.txt");
    rec << "nookville-input 1\nseed 77\nframe-time 0.016666666666666666\nscene Playroom\nframes 120\n"
           "5 down 180 140\n8 up 180 140\n20 down 700 300\n21 move 800 320\n30 up 820 330\n50 key back\n";
  }
  Result a = runProgram("--replay '" + dir.path() + "/session.txt'");
  Result b = runProgram("--replay '" + dir.path() + "/session.txt'");
  ASSERT_EQ(a.status, 0) << a.out;
  std::smatch m;
  // The match points into a.out, so that string must outlive it. Only the 16 digits are carried
  // over to the second run's check.
  ASSERT_TRUE(std::regex_search(a.out, m, std::regex("final state ([0-9a-f]{16})"))) << a.out;
  EXPECT_NE(b.out.find("final state " + m[1].str()), std::string::npos) << b.out;
  EXPECT_NE(a.out.find("for 120 frames"), std::string::npos) << a.out;

  Result bad = runProgram("--replay '" + dir.path() + "/missing.txt'");
  EXPECT_NE(bad.status, 0);
  EXPECT_NE(bad.out.find("cannot read " + dir.path() + "/missing.txt"), std::string::npos) << bad.out;
}

// Files that used to stop the program: each gets a clear message and the run goes on (or, for a replay
// that cannot be read, ends with an error instead of a crash).
TEST_F(Program, BadFilesGetAClearErrorAndTheGameStarts) {
  namespace fs = std::filesystem;
  const std::string data = dir / "data";
  const std::string run = "--headless --frames 5 --scene 1.MainMenu --data-dir '" + data + "'";

  // A folder where the user's settings should be, then one nested far too deep.
  fs::create_directories(data + "/config.json/inner");
  Result folder = runProgram(run);
  EXPECT_EQ(folder.status, 0) << folder.out;
  EXPECT_NE(folder.out.find(data + "/config.json: is a folder, not a file; moved it to " + data +
                            "/config.json.damaged-"),
            std::string::npos)
      << folder.out;
  // The name has to be free again, or the nested file below could not be written under it.
  EXPECT_FALSE(fs::exists(data + "/config.json"));
  {
    std::ofstream deep(data + "/config.json");
    // Each level is five characters, so 128 levels fill columns 1 to 640 and the brace that goes
    // too deep stands at column 641, as the message expects.
    for (int i = 0; i < 100000; ++i) deep << "{\"a\":";
  }
  Result nested = runProgram(run);
  EXPECT_EQ(nested.status, 0) << nested.out;
  EXPECT_NE(nested.out.find("config.json: nested deeper than 128 levels at line 1, column 641; moved it to"),
            std::string::npos)
      << nested.out;

  // Replays: a folder, a device without end, blank lines and points far off the screen.
  Result replayDir = runProgram("--replay '" + data + "'");
  // Exactly exit code 2, so ending in any other way, a crash included, does not pass as a refusal.
  EXPECT_EQ(replayDir.status, 2 << 8) << replayDir.out;
  EXPECT_NE(replayDir.out.find("cannot read " + data + ": is a folder, not a file"), std::string::npos)
      << replayDir.out;
  // Reading this device to its end would never finish, so it has to be turned down by its kind,
  // before its content is read.
  Result zero = runProgram("--replay /dev/zero");
  EXPECT_EQ(zero.status, 2 << 8) << zero.out;
  EXPECT_NE(zero.out.find("cannot read /dev/zero: is not a regular file"), std::string::npos) << zero.out;
  {
    std::ofstream rec(dir / "far.txt");
    // 3e9 is beyond a 32-bit int and 3e38 is close to the largest float, so converting or scaling
    // these points can overflow. The last two events are an ordinary press and release after them.
    rec << "nookville-input 1\n   \nseed 3\nframe-time 0.016666666666666666\nscene Playroom\nframes 20\n"
           "2 down 3e9 -3e9\n3 move -3e38 3e38\n \t \n4 up 3e9 3e9\n6 down 960 540\n8 up 960 540\n";
  }
  Result far = runProgram("--replay '" + dir.path() + "/far.txt'");
  EXPECT_EQ(far.status, 0) << far.out;
  EXPECT_NE(far.out.find("for 20 frames"), std::string::npos) << far.out;
}

TEST_F(Program, TheContentCheckReportsNumbersBeyondRangeAndEnds) {
  namespace fs = std::filesystem;
  const std::string content = dir / "content";
  fs::create_directories(content + "/scenes");
  fs::create_directories(content + "/templates");
  fs::create_directories(content + "/anim");
  // 1e400 is valid JSON but larger than a double can hold (about 1.8e308). Each temporary stream
  // closes at the end of its statement, so the file is complete before the check runs.
  std::ofstream(content + "/scenes/Huge.json") << R"({"objects": [{"name": "A", "position": [1e400, 0]}]})";
  std::ofstream(content + "/templates/Huge.json") << R"({"name": "B", "scale": -1e400})";
  // This length does fit a double, so it gets past the number parser and must be caught by the
  // rule for clips: it is neither 0 nor at least 0.001.
  std::ofstream(content + "/anim/Spin.anim") << R"({"loop": true, "length": 1e-20, "events": [{"time": 0, "op": "X"}]})";
  std::ofstream(content + "/anim/Huge.controller") << R"({"parameters": {"P": 1e400}, "states": []})";
  Result r = runProgram("--check-content --content '" + content + "' --data-dir '" + dir.path() + "/data'");
  EXPECT_EQ(r.status, 1 << 8) << r.out;
  // One problem for each of the four files, and the total shows that the first bad file does not
  // stop the check and that nothing else is counted.
  for (const char* want : {"scenes/Huge.json: number out of range at line 1, column 41 ('1e400')",
                           "templates/Huge.json: number out of range at line 1, column 24 ('-1e400')",
                           "anim/Spin.anim: /length: a clip lasts 0 (a still pose) or at least 0.001 s",
                           "anim/Huge.controller: number out of range at line 1, column 22 ('1e400')",
                           "4 problem(s)"})
    EXPECT_NE(r.out.find(want), std::string::npos) << want << "\n" << r.out;
}
