// The scene's sound player: one source, the clip table by index, the piano cycle, one manager per scene.
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "scenes/sound/BucketSoundController.h"
#include "scenes/sound/SoundManager.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {

// Each test starts from a freshly loaded fixture scene. The helpers look the manager and its
// source up again on every call and hold no pointers between calls. manager() dereferences
// Instance() unchecked, so it needs a living manager.
class Sounds : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    loadFixture("scenes/sound/Manager");
    step();
  }
  SoundManager& manager() { return *SoundManager::Instance(); }
  AudioSource& source() { return *obj("SoundManager").getComponent<AudioSource>(); }
  // An empty string means either no clip or a clip that is no longer playing; tests that must tell
  // these apart also look at source().clip.
  std::string playing() {
    AudioSource& s = source();
    return s.clip && s.isPlaying() ? s.clip->name : "";
  }
};

// The sound kit's manifest names the clip of every play index.
std::map<int, std::string> objectClipsOfTheKit() {
  std::ifstream in(sourcePath("content/audio/manifest.json"));
  auto manifest = nlohmann::json::parse(in);
  std::map<int, std::string> byIndex;
  // Clips without an objectIndex are skipped. Two clips sharing an index would collapse into one
  // entry, which the size check in the index table test would show.
  for (auto& c : manifest["clips"])
    if (c.contains("objectIndex")) byIndex[c["objectIndex"].get<int>()] = c["name"].get<std::string>();
  return byIndex;
}

}  // namespace

TEST_F(Sounds, AClickDuringAFlushStopsTheFlushAndPlaysTheClick) {
  manager().PlayObjectsSounds(9);
  // Moves the flush on by 30 frames, so the zero time checked below can only belong to a newly
  // started click.
  step(30);
  ASSERT_EQ(playing(), "flush");

  const std::set<std::string> clicks = {"Click1", "Click2", "Click3", "Click4"};
  manager().playClick();
  EXPECT_TRUE(clicks.count(playing())) << playing();
  EXPECT_FLOAT_EQ(source().time(), 0.0f);

  // Picks are uniform over the list: every click clip comes up.
  std::set<std::string> heard;
  // With four equally likely clips, the chance of missing a given one in 60 picks is 0.75^60,
  // about 3 in 100 million, so the random pick does not make this test flaky.
  for (int i = 0; i < 60; ++i) {
    manager().playClick();
    heard.insert(playing());
  }
  EXPECT_EQ(heard, clicks);
}

TEST_F(Sounds, ThePianoCyclesThroughItsNotesAndWraps) {
  const size_t count = manager().PianoClickes.size();
  ASSERT_EQ(count, 8u);
  std::vector<std::string> notes;
  // One call more than there are notes: the ninth has to come round to Piano1.
  for (size_t i = 0; i < count + 1; ++i) {
    manager().PlayPiano();
    notes.push_back(playing());
  }
  EXPECT_EQ(notes, (std::vector<std::string>{"Piano1", "Piano2", "Piano3", "Piano4", "Piano5", "Piano6",
                                             "Piano7", "Piano8", "Piano1"}));
  // The index names the next note, not the last one played: the ninth call played slot 0 and left
  // 1.
  EXPECT_EQ(manager().tempPianoIndex, 1);
}

TEST_F(Sounds, ObjectSoundsFollowTheIndexTableAndOtherIndicesLeaveTheSoundPlaying) {
  auto kit = objectClipsOfTheKit();
  ASSERT_EQ(kit.size(), 48u);
  // Nothing is stopped between requests, so an index that did nothing would still show the
  // previous clip's name and fail.
  for (auto& [index, name] : kit) {
    manager().PlayObjectsSounds(index);
    EXPECT_EQ(playing(), name) << "index " << index;
  }
  // The table is not the fields' declaration order.
  EXPECT_EQ(SoundManager::objectSoundField(2), &SoundManager::Lamp);
  EXPECT_EQ(SoundManager::objectSoundField(3), &SoundManager::printer);
  EXPECT_EQ(SoundManager::objectSoundField(16), &SoundManager::Door);

  manager().PlayObjectsSounds(16);
  step(5);
  // The clip name alone cannot tell a Door left playing from a Door started again; the serial can.
  const uint64_t serial = source().playSerial();
  for (int index : {0, 49, -1, 1000}) {
    SCOPED_TRACE(index);
    manager().PlayObjectsSounds(index);
    EXPECT_EQ(playing(), "Door");
    EXPECT_EQ(source().playSerial(), serial);
  }

  // An index in the table whose clip is unassigned is still a new request: it cuts off the sound.
  manager().Octopus = nullptr;
  // 17 is the index of the Octopus field emptied above.
  manager().PlayObjectsSounds(17);
  EXPECT_EQ(playing(), "");
  EXPECT_EQ(source().clip, nullptr);
}

TEST_F(Sounds, NumbersAndLettersByPositionOutOfRangeIsSilent) {
  struct Case {
    const char* op;
    int arg;
    const char* expected;  // "" = silent
  } cases[] = {
      {"NumbersClicked", 1, "Number1"},
      {"NumbersClicked", 10, "Number10"},
      {"NumbersClicked", 0, ""},
      {"NumbersClicked", 11, ""},
      {"playAbc", 0, "LetterA"},
      {"playAbc", 25, "LetterZ"},
      {"playAbc", 26, ""},
      {"playAbc", -1, ""},
  };
  // NumbersClicked counts from 1 (1 to 10), playAbc from 0 (0 to 25), so 0 is silent for one and
  // LetterA for the other.
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.arg));
    // Without this, a clip still playing from the case before could be heard where silence is
    // expected.
    manager().StopSound();
    // The call reports true for out-of-range arguments too; only the silence shows that they were
    // refused.
    ASSERT_TRUE(manager().call(c.op, Arg(c.arg)));
    EXPECT_EQ(playing(), c.expected);
  }
}

TEST_F(Sounds, StopSoundEmptiesTheSourceAndTheNextRequestPlays) {
  manager().PlayBirds();
  ASSERT_TRUE(source().isPlaying());
  manager().StopSound();
  EXPECT_FALSE(source().isPlaying());
  EXPECT_EQ(source().clip, nullptr);
  manager().PlayLaughSounds();
  EXPECT_TRUE(std::set<std::string>({"Laugh1", "Laugh2", "Laugh3"}).count(playing()));
}

TEST_F(Sounds, ASecondManagerDestroysItsOwnObjectAndANewScenesManagerTakesOver) {
  // This raw pointer is good only until the next fixture loads; after that the test asks
  // Instance() again.
  SoundManager* first = SoundManager::Instance().get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "SoundManager");

  loadFixture("scenes/sound/TwoManagers");
  step();
  EXPECT_NE(engine->find("First"), nullptr);
  EXPECT_EQ(engine->find("Second"), nullptr);  // destroyed at the end of its first frame
  ASSERT_NE(SoundManager::Instance().get(), nullptr);
  EXPECT_EQ(SoundManager::Instance()->gameObject()->name(), "First");
  // A count of one shows that the previous scene's manager is gone as well as Second.
  EXPECT_EQ(engine->findObjectsOfType<SoundManager>().size(), 1u);
}

TEST_F(Sounds, TheSandBucketPlaysItsTwoSoundsOnItsOwnSource) {
  auto& bucket = *obj("Bucket").getComponent<BucketSoundController>();
  auto& own = *obj("Bucket").getComponent<AudioSource>();
  // Starts the flush on the manager's source first, so the last check would fail if the bucket
  // played through that source.
  manager().PlayObjectsSounds(9);
  bucket.SandInPlay();
  EXPECT_EQ(own.clip->name, "SandInBucket");
  EXPECT_TRUE(own.isPlaying());
  bucket.SandOutPlay();
  EXPECT_EQ(own.clip->name, "SandOutFromBucket");
  EXPECT_EQ(playing(), "flush");  // the manager's sound is not affected
}
