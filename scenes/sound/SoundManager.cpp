/*
 * Plays the scene's short sound effects through one audio source on the manager's own object. A
 * constexpr table ties each named clip field to its registered name and play index, and a second
 * table, inverted from it at compile time, turns an index into a field. Awake settles which
 * manager is current and connects the play core to it. After that, the public play methods choose
 * a clip and hand it to play(), which fetches the source through takeSource(). Each play has a
 * serial on the source, which lets a caller stop its own sound without stopping a later one.
 */
#include "scenes/sound/SoundManager.h"

#include <array>

#include "core/PlaySounds.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"
#include "platform/services/Random.h"

namespace nook {

namespace {

RunStatic<Handle<SoundManager>> g_instance;

using ClipField = AudioClipRef SoundManager::*;

// Every named object sound once, in declaration order: its field name, its member and the index
// PlayObjectsSounds plays it for. The content fields and the index lookup are both made from this.
struct ObjectSound {
  const char* name;
  ClipField member;
  // Callers pass this number to PlayObjectsSounds, so changing one redirects every caller that
  // uses it.
  int playIndex;  // 1 to 48; not the declaration order (2 is Lamp, 3 is printer)
};
// The array size is fixed by kObjectSoundCount: an extra row does not compile, and a missing row
// leaves a zeroed entry whose play index 0 fails the check below.
constexpr std::array<ObjectSound, SoundManager::kObjectSoundCount> kObjectSounds = {{
    {"TelePhone", &SoundManager::TelePhone, 1},
    {"printer", &SoundManager::printer, 3},
    {"Lamp", &SoundManager::Lamp, 2},
    {"CoffeePour", &SoundManager::CoffeePour, 5},
    {"flush", &SoundManager::flush, 9},
    {"Cabin", &SoundManager::Cabin, 10},
    {"Curtain", &SoundManager::Curtain, 13},
    {"Door", &SoundManager::Door, 16},
    {"Drink", &SoundManager::Drink, 15},
    {"Eat", &SoundManager::Eat, 14},
    {"VacumeCleaner", &SoundManager::VacumeCleaner, 20},
    {"Token", &SoundManager::Token, 21},
    {"SelectItem", &SoundManager::SelectItem, 22},
    {"paintingSound", &SoundManager::paintingSound, 23},
    {"TissueOut", &SoundManager::TissueOut, 24},
    {"TvClicked", &SoundManager::TvClicked, 25},
    {"Horse", &SoundManager::Horse, 26},
    {"trainHorn", &SoundManager::trainHorn, 27},
    {"Ouch", &SoundManager::Ouch, 28},
    {"Toy", &SoundManager::Toy, 29},
    {"ToyFrog", &SoundManager::ToyFrog, 30},
    {"WaterDropSound", &SoundManager::WaterDropSound, 31},
    {"BedToys", &SoundManager::BedToys, 32},
    {"Celebration", &SoundManager::Celebration, 33},
    {"LiftDoor", &SoundManager::LiftDoor, 34},
    {"Ball1", &SoundManager::Ball1, 11},
    {"Ball2", &SoundManager::Ball2, 12},
    {"CoconutFalling", &SoundManager::CoconutFalling, 4},
    {"SandInBucket", &SoundManager::SandInBucket, 6},
    {"SandOutFromBucket", &SoundManager::SandOutFromBucket, 7},
    {"BeachCrap", &SoundManager::BeachCrap, 8},
    {"Octopus", &SoundManager::Octopus, 17},
    {"Umberallah", &SoundManager::Umberallah, 18},
    {"EgyptAnimal", &SoundManager::EgyptAnimal, 19},
    {"CampOpening", &SoundManager::CampOpening, 35},
    {"AirPump", &SoundManager::AirPump, 36},
    {"FishingRod", &SoundManager::FishingRod, 37},
    {"EggCrack", &SoundManager::EggCrack, 38},
    {"EggBroken", &SoundManager::EggBroken, 39},
    {"WallBell", &SoundManager::WallBell, 40},
    {"PhotoClick", &SoundManager::PhotoClick, 41},
    {"CashMachineBtn", &SoundManager::CashMachineBtn, 42},
    {"MachineSound", &SoundManager::MachineSound, 43},
    {"noCash", &SoundManager::noCash, 44},
    {"noCashAvailable", &SoundManager::noCashAvailable, 45},
    {"takeYourCash", &SoundManager::takeYourCash, 46},
    {"OvenMachine", &SoundManager::OvenMachine, 47},
    {"OvenBtn", &SoundManager::OvenBtn, 48},
}};

// Play index -> position in kObjectSounds; each index from 1 to 48 exactly once.
constexpr std::array<int, SoundManager::kObjectSoundCount> kByPlayIndex = [] {
  std::array<int, SoundManager::kObjectSoundCount> at{};
  // Zero is a valid position (TelePhone), so -1 marks an index that no row has claimed yet.
  for (auto& a : at) a = -1;
  for (int i = 0; i < SoundManager::kObjectSoundCount; ++i) {
    int index = kObjectSounds[static_cast<size_t>(i)].playIndex;
    // The range test comes first because it guards the array access after it. Reaching the throw
    // during constant evaluation stops the build, so a duplicate or out-of-range index never gets
    // as far as running.
    if (index < 1 || index > SoundManager::kObjectSoundCount || at[static_cast<size_t>(index - 1)] != -1)
      throw "each play index from 1 to 48 exactly once";
    // For example printer, at position 1 with play index 3, sets at[2] = 1, and Lamp, at position
    // 2 with play index 2, sets at[1] = 2.
    at[static_cast<size_t>(index - 1)] = i;
  }
  return at;
}();

}  // namespace

Handle<SoundManager>& SoundManager::Instance() { return g_instance.get(); }

// Goes from index to position to member: index 4 reads kByPlayIndex[3], which is 27, the row of
// CoconutFalling. The result is a pointer to member, so it still needs a manager to read the clip
// from.
ClipField SoundManager::objectSoundField(int index) {
  if (index < 1 || index > kObjectSoundCount) return nullptr;
  return kObjectSounds[static_cast<size_t>(kByPlayIndex[static_cast<size_t>(index - 1)])].member;
}

void SoundManager::awake() {
  // A handle to the manager of an unloaded scene reads as none, so each new scene's manager takes over.
  SoundManager* current = Instance().get();
  if (current && current != this) {
    // A second manager removes its whole object, not just this component, and returns before
    // touching the instance or the play core's callbacks.
    object().destroy();
    return;
  }
  Instance() = Handle<SoundManager>(this);
  // The play core asks for its sounds through its own small interface; the current manager plays them.
  PlaySounds::answerWith({[](int index) {
                            // The callbacks capture nothing and look the manager up on each call,
                            // so they follow a change of manager and do nothing while there is
                            // none.
                            if (SoundManager* s = Instance().get()) s->PlayObjectsSounds(index);
                          },
                          [] {
                            if (SoundManager* s = Instance().get()) s->StopSound();
                          }});
}

void SoundManager::start() { Controller = Handle<AudioSource>(object().getComponent<AudioSource>()); }

// Everything the manager plays goes through here: one source, so a new clip cuts off the last one.
// An unassigned clip still takes the source: the request silences what was playing.
void SoundManager::play(const AudioClipRef& clip) {
  AudioSource* source = takeSource();
  if (!source) return;
  source->clip = clip;
  source->play();
}

// The source is taken at start; a request that comes earlier (another component's start) takes it then.
AudioSource* SoundManager::takeSource() {
  // Looked up again on every request while the handle is empty. If that fails too, the error is
  // logged for each request and callers get null, which they must check.
  if (!Controller) Controller = Handle<AudioSource>(object().getComponent<AudioSource>());
  if (!Controller) log::error("SoundManager on \"" + object().path() + "\" has no AudioSource to play on");
  return Controller.get();
}

void SoundManager::playRandom(const std::vector<AudioClipRef>& clips) {
  // An empty list returns before play(), so the current sound goes on, unlike a null clip inside a
  // list, which silences it.
  if (clips.empty()) return;
  int pick = Device::current().random().Range(0, static_cast<int>(clips.size()));
  play(clips[static_cast<size_t>(pick)]);
}

void SoundManager::playClick() { playRandom(clickSound); }
void SoundManager::playParticleSound() { playRandom(particleSounds); }
void SoundManager::PlayBabySounds() { playRandom(BabySounds); }
void SoundManager::PlayLaughSounds() { playRandom(BabyLaughing); }
void SoundManager::PlayDragonRoar() { playRandom(DragonsRoar); }
void SoundManager::PlayRobot() { playRandom(Robot); }
void SoundManager::PlayBirds() { playRandom(Bird); }

void SoundManager::PlayPiano() {
  if (PianoClickes.empty()) return;
  const int count = static_cast<int>(PianoClickes.size());
  // The index is a public, registered field and the list can differ in length, so a stored value
  // may be out of range; it then restarts at the first clip.
  if (tempPianoIndex < 0 || tempPianoIndex >= count) tempPianoIndex = 0;
  play(PianoClickes[static_cast<size_t>(tempPianoIndex)]);
  // With three clips, successive calls play entries 0, 1, 2 and then 0 again.
  tempPianoIndex = (tempPianoIndex + 1) % count;
}

void SoundManager::NumbersClicked(int number) {
  // Number 1 plays entry 0; zero, negatives and numbers past the list are ignored and leave the
  // current sound playing.
  if (number < 1 || number > static_cast<int>(Numbers.size())) return;
  play(Numbers[static_cast<size_t>(number - 1)]);
}

void SoundManager::playAbc(int number) {
  if (number < 0 || number >= static_cast<int>(Abc.size())) return;
  play(Abc[static_cast<size_t>(number)]);
}

void SoundManager::PlayObjectsSounds(int ObjIndex) {
  ClipField field = objectSoundField(ObjIndex);
  if (!field) return;
  play(this->*field);
}

void SoundManager::StopSound() {
  AudioSource* source = takeSource();
  if (!source) return;
  source->stop();
  source->clip = nullptr;
}

uint64_t SoundManager::lastPlaySerial() {
  AudioSource* source = takeSource();
  return source ? source->playSerial() : 0;
}

void SoundManager::StopSoundIfStill(uint64_t serial) {
  AudioSource* source = takeSource();
  // If a prop's play had serial 7 and another request has since made it 8, passing 7 does nothing.
  // Zero means no play, so it is refused even when the source has not played yet and its own
  // serial is 0.
  if (source && serial != 0 && source->playSerial() == serial) StopSound();
}

void SoundManager::describe(TypeBuilder<SoundManager>& t) {
  t.field("clickSound", &SoundManager::clickSound)
      .field("PianoClickes", &SoundManager::PianoClickes)
      .field("Numbers", &SoundManager::Numbers)
      .field("BabySounds", &SoundManager::BabySounds)
      .field("BabyLaughing", &SoundManager::BabyLaughing)
      .field("DragonsRoar", &SoundManager::DragonsRoar)
      .field("particleSounds", &SoundManager::particleSounds)
      .field("Robot", &SoundManager::Robot)
      .field("Abc", &SoundManager::Abc)
      .field("Bird", &SoundManager::Bird);
  // Registers the object sounds from the same table that serves the index lookup, so a new row
  // needs no separate line here.
  for (const ObjectSound& sound : kObjectSounds) t.field(sound.name, sound.member);
  t.field("tempPianoIndex", &SoundManager::tempPianoIndex);
  t.op("playClick", &SoundManager::playClick)
      .op("playParticleSound", &SoundManager::playParticleSound)
      .op("PlayBabySounds", &SoundManager::PlayBabySounds)
      .op("PlayLaughSounds", &SoundManager::PlayLaughSounds)
      .op("PlayDragonRoar", &SoundManager::PlayDragonRoar)
      .op("PlayRobot", &SoundManager::PlayRobot)
      .op("PlayBirds", &SoundManager::PlayBirds)
      .op("PlayPiano", &SoundManager::PlayPiano)
      .op("NumbersClicked", &SoundManager::NumbersClicked)
      .op("playAbc", &SoundManager::playAbc)
      .op("PlayObjectsSounds", &SoundManager::PlayObjectsSounds)
      .op("StopSound", &SoundManager::StopSound);
}

}  // namespace nook
