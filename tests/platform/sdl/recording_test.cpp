// The input recording file: what is written reads back the same, and bad files are refused with
// the file and line named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/sdl/InputRecording.h"
#include "tests/support/ScratchDirectory.h"

using namespace nook;

namespace {

// A recording with each kind of event, two of them in frame 4 so that order within a frame counts.
// The key event must stay last: the test of refused names changes it through events.back().
InputRecording sample() {
  InputRecording r;
  r.seed = 987654321;
  // 1/60 has no exact binary form, so the recording compares equal after reading only if the file
  // keeps enough digits.
  r.frameTime = 1.0 / 60.0;
  r.scene = "2.Selection";
  r.frames = 240;
  r.events = {{3, InputEvent::Kind::Down, 960.0f, 540.0f, ""},
              {4, InputEvent::Kind::Move, 970.25f, 541.5f, ""},
              {4, InputEvent::Kind::Move, 1012.125f, 560.0f, ""},
              {9, InputEvent::Kind::Up, 1012.125f, 560.0f, ""},
              {200, InputEvent::Kind::Key, 0, 0, "back"}};
  return r;
}

}  // namespace

TEST(InputRecordingFile, WritesAndReadsBackTheSameRecording) {
  test::ScratchDirectory dir;
  std::string path = dir / "session.txt";
  std::string error;
  ASSERT_TRUE(writeRecording(sample(), path, error)) << error;
  auto back = readRecording(path, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, sample());
  // Once the write has succeeded, no temporary file may remain beside the recording.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(InputRecordingFile, RefusesBadFilesNamingTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"", "s.txt:1: empty file, not an input recording"},
      {"hello 1\n", "s.txt:1: not an input recording (no \"nookville-input\" header)"},
      {"nookville-input 7\n", "s.txt:1: unknown recording version \"7\""},
      {"nookville-input 1\nseed -4\n", "s.txt:2: seed needs a whole number"},
      {"nookville-input 1\nframe-time 0\n",
       "s.txt:2: frame-time needs a number of seconds above 0 and at most 1"},
      {"nookville-input 1\nframe-time nan\n",
       "s.txt:2: frame-time needs a number of seconds above 0 and at most 1"},
      {"nookville-input 1\n\n# note\n5 down 1 x\n", "s.txt:4: pointer position needs two numbers"},
      {"nookville-input 1\n5 tap 1 2\n", "s.txt:2: event needs \"down|move|up X Y\" or \"key NAME\""},
      {"nookville-input 1\n9 up 1 2\n3 down 1 2\n", "s.txt:3: events are out of frame order"},
      {"nookville-input 1\nwhatever\n", "s.txt:2: unknown line \"whatever\""},
      {"nookville-input 1\n5 down 1e39 2\n", "s.txt:2: pointer position needs two numbers"},
      {"nookville-input 1\nframes 100000001\n", "s.txt:2: frames needs a whole number up to 100000000"},
      {"nookville-input 1\nscene Playroom\r\r\n", "s.txt:2: the scene name holds a control character"},
      {"nookville-input 1\nscene Play\rroom\n", "s.txt:2: the scene name holds a control character"},
      {"nookville-input 1\nscene Play\x7froom\n", "s.txt:2: the scene name holds a control character"},
      {"nookville-input 1\n5 key ba\x01\x02ck\n", "s.txt:2: the key name holds a control character"},
  };
  for (auto& c : cases) {
    // Fresh for each case, so a message left by the one before cannot pass for this one. The name
    // "s.txt" is only used in messages; the text is parsed from memory.
    std::string error;
    EXPECT_FALSE(parseRecording(c.text, "s.txt", error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  std::string error;
  // Kept out of the table because its texts are plain C strings, which would end at the zero byte.
  // The length of 34 is 18 for the header line and 16 for the scene line, the zero and the line
  // end included.
  EXPECT_FALSE(parseRecording(std::string("nookville-input 1\nscene Play\0room\n", 34), "s.txt", error));
  EXPECT_EQ(error, "s.txt:2: the scene name holds a control character");
}

// A name that would come back changed is refused when written, and nothing is left behind; one
// that merely looks odd (blanks inside or at the end, a CRLF file) reads back as it was.
TEST(InputRecordingFile, NamesThatWouldNotReadBackAreRefusedWhenWritten) {
  test::ScratchDirectory dir;
  const std::string path = dir / "session.txt";
  struct Case {
    std::string scene, key, error;
  };
  // Each name would be read back as something else: "Play\nroom" would spill onto a second line,
  // and the blank before " Playroom" would be skipped like any blanks after the word "scene". The
  // explicit length of 9 keeps the zero byte in its name.
  const Case refused[] = {
      {"Playroom\r", "back", "the scene name holds a control character"},
      {std::string("Play\0room", 9), "back", "the scene name holds a control character"},
      {"Play\nroom", "back", "the scene name holds a control character"},
      {" Playroom", "back", "the scene name starts with a blank"},
      {"Playroom", "go back", "the key name \"go back\" is not one word"},
      {"Playroom", "", "the key name \"\" is not one word"},
  };
  for (const Case& c : refused) {
    InputRecording r = sample();
    r.scene = c.scene;
    r.events.back().key = c.key;
    std::string error;
    EXPECT_FALSE(writeRecording(r, path, error)) << c.scene;
    EXPECT_EQ(error, "cannot write " + path + ": " + c.error);
    // The folder starts empty and the names that are accepted come only after this loop, so any
    // file found here was left by a refused write.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  }
  // A blank at the end is part of the name, an empty name is allowed, and the two UTF-8 bytes of
  // the accented letter lie above 0x7f and are not control characters.
  for (const std::string scene : {"7.1 Surfing ", "", "Caf\xc3\xa9"}) {
    InputRecording r = sample();
    r.scene = scene;
    std::string error;
    ASSERT_TRUE(writeRecording(r, path, error)) << error;
    auto back = readRecording(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, r) << scene;
  }
}

TEST(InputRecordingFile, AMissingFileIsAnError) {
  std::string error;
  EXPECT_FALSE(readRecording("/nonexistent/nookville/session.txt", error));
  // No line number here, since no text was read.
  EXPECT_EQ(error, "cannot read /nonexistent/nookville/session.txt");
}

TEST(InputRecordingFile, LinesOfBlanksAreSkippedAndFarPointsStillRead) {
  std::string error;
  // Blanks before "scene" and between it and the name are dropped. 3e9 lies far outside any screen
  // but fits a float, so it is accepted where 1e39 is refused.
  auto r = parseRecording("nookville-input 1\n   \n\t\n  scene   2.Selection\n4 down 3e9 -3e9\n \n", "s.txt", error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->scene, "2.Selection");
  // Stops the test here if the event is missing, before events[0] is read.
  ASSERT_EQ(r->events.size(), 1u);
  EXPECT_FLOAT_EQ(r->events[0].x, 3e9f);  // kept within the canvas by the input, not here
}

TEST(InputRecordingFile, FoldersDevicesAndHugeFilesAreRefused) {
  test::ScratchDirectory dir;
  std::filesystem::create_directories(dir / "folder");
  std::string big = dir / "big.txt";
  {
    std::ofstream out(big, std::ios::binary);
    out << "nookville-input 1\n";
    // Writing one byte at this offset makes the file one byte larger than the limit: with a limit
    // of 100, the byte at offset 100 makes 101. The block closes the stream so that the full size
    // is on disk before the file is read.
    out.seekp(static_cast<std::streamoff>(kMaxRecordingBytes));
    out << "\n";
  }
  // Reading /dev/zero never comes to an end, so it has to be refused for its kind before its
  // content is read.
  const std::pair<std::string, std::string> cases[] = {
      {dir / "folder", "cannot read " + (dir / "folder") + ": is a folder, not a file"},
      {"/dev/zero", "cannot read /dev/zero: is not a regular file"},
      {big, "cannot read " + big + ": is larger than " + std::to_string(kMaxRecordingBytes) + " bytes"},
  };
  for (auto& [path, want] : cases) {
    std::string error;
    EXPECT_FALSE(readRecording(path, error)) << path;
    EXPECT_EQ(error, want);
  }
}
