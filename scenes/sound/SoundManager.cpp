#include "scenes/sound/SoundManager.h"

#include <array>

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

// Play index -> clip. Index order is not the fields' declaration order (2 is Lamp, 3 is printer).
const std::array<ClipField, SoundManager::kObjectSoundCount> kObjectSounds = {
    &SoundManager::TelePhone,          // 1
    &SoundManager::Lamp,               // 2
    &SoundManager::printer,            // 3
    &SoundManager::CoconutFalling,     // 4
    &SoundManager::CoffeePour,         // 5
    &SoundManager::SandInBucket,       // 6
    &SoundManager::SandOutFromBucket,  // 7
    &SoundManager::BeachCrap,          // 8
    &SoundManager::flush,              // 9
    &SoundManager::Cabin,              // 10
    &SoundManager::Ball1,              // 11
    &SoundManager::Ball2,              // 12
    &SoundManager::Curtain,            // 13
    &SoundManager::Eat,                // 14
    &SoundManager::Drink,              // 15
    &SoundManager::Door,               // 16
    &SoundManager::Octopus,            // 17
    &SoundManager::Umberallah,         // 18
    &SoundManager::EgyptAnimal,        // 19
    &SoundManager::VacumeCleaner,      // 20
    &SoundManager::Token,              // 21
    &SoundManager::SelectItem,         // 22
    &SoundManager::paintingSound,      // 23
    &SoundManager::TissueOut,          // 24
    &SoundManager::TvClicked,          // 25
    &SoundManager::Horse,              // 26
    &SoundManager::trainHorn,          // 27
    &SoundManager::Ouch,               // 28
    &SoundManager::Toy,                // 29
    &SoundManager::ToyFrog,            // 30
    &SoundManager::WaterDropSound,     // 31
    &SoundManager::BedToys,            // 32
    &SoundManager::Celebration,        // 33
    &SoundManager::LiftDoor,           // 34
    &SoundManager::CampOpening,        // 35
    &SoundManager::AirPump,            // 36
    &SoundManager::FishingRod,         // 37
    &SoundManager::EggCrack,           // 38
    &SoundManager::EggBroken,          // 39
    &SoundManager::WallBell,           // 40
    &SoundManager::PhotoClick,         // 41
    &SoundManager::CashMachineBtn,     // 42
    &SoundManager::MachineSound,       // 43
    &SoundManager::noCash,             // 44
    &SoundManager::noCashAvailable,    // 45
    &SoundManager::takeYourCash,       // 46
    &SoundManager::OvenMachine,        // 47
    &SoundManager::OvenBtn,            // 48
};

}  // namespace

Handle<SoundManager>& SoundManager::Instance() { return g_instance.get(); }

ClipField SoundManager::objectSoundField(int index) {
  if (index < 1 || index > kObjectSoundCount) return nullptr;
  return kObjectSounds[static_cast<size_t>(index - 1)];
}

void SoundManager::awake() {
  // A handle to the manager of an unloaded scene reads as none, so each new scene's manager takes over.
  SoundManager* current = Instance().get();
  if (current && current != this) {
    object().destroy();
    return;
  }
  Instance() = Handle<SoundManager>(this);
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
  if (!Controller) Controller = Handle<AudioSource>(object().getComponent<AudioSource>());
  if (!Controller) log::error("SoundManager on \"" + object().path() + "\" has no AudioSource to play on");
  return Controller.get();
}

void SoundManager::playRandom(const std::vector<AudioClipRef>& clips) {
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
  if (tempPianoIndex < 0 || tempPianoIndex >= count) tempPianoIndex = 0;
  play(PianoClickes[static_cast<size_t>(tempPianoIndex)]);
  tempPianoIndex = (tempPianoIndex + 1) % count;
}

void SoundManager::NumbersClicked(int number) {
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
  // The named object sounds, in declaration order.
  t.field("TelePhone", &SoundManager::TelePhone)
      .field("printer", &SoundManager::printer)
      .field("Lamp", &SoundManager::Lamp)
      .field("CoffeePour", &SoundManager::CoffeePour)
      .field("flush", &SoundManager::flush)
      .field("Cabin", &SoundManager::Cabin)
      .field("Curtain", &SoundManager::Curtain)
      .field("Door", &SoundManager::Door)
      .field("Drink", &SoundManager::Drink)
      .field("Eat", &SoundManager::Eat)
      .field("VacumeCleaner", &SoundManager::VacumeCleaner)
      .field("Token", &SoundManager::Token)
      .field("SelectItem", &SoundManager::SelectItem)
      .field("paintingSound", &SoundManager::paintingSound)
      .field("TissueOut", &SoundManager::TissueOut)
      .field("TvClicked", &SoundManager::TvClicked)
      .field("Horse", &SoundManager::Horse)
      .field("trainHorn", &SoundManager::trainHorn)
      .field("Ouch", &SoundManager::Ouch)
      .field("Toy", &SoundManager::Toy)
      .field("ToyFrog", &SoundManager::ToyFrog)
      .field("WaterDropSound", &SoundManager::WaterDropSound)
      .field("BedToys", &SoundManager::BedToys)
      .field("Celebration", &SoundManager::Celebration)
      .field("LiftDoor", &SoundManager::LiftDoor)
      .field("Ball1", &SoundManager::Ball1)
      .field("Ball2", &SoundManager::Ball2)
      .field("CoconutFalling", &SoundManager::CoconutFalling)
      .field("SandInBucket", &SoundManager::SandInBucket)
      .field("SandOutFromBucket", &SoundManager::SandOutFromBucket)
      .field("BeachCrap", &SoundManager::BeachCrap)
      .field("Octopus", &SoundManager::Octopus)
      .field("Umberallah", &SoundManager::Umberallah)
      .field("EgyptAnimal", &SoundManager::EgyptAnimal)
      .field("CampOpening", &SoundManager::CampOpening)
      .field("AirPump", &SoundManager::AirPump)
      .field("FishingRod", &SoundManager::FishingRod)
      .field("EggCrack", &SoundManager::EggCrack)
      .field("EggBroken", &SoundManager::EggBroken)
      .field("WallBell", &SoundManager::WallBell)
      .field("PhotoClick", &SoundManager::PhotoClick)
      .field("CashMachineBtn", &SoundManager::CashMachineBtn)
      .field("MachineSound", &SoundManager::MachineSound)
      .field("noCash", &SoundManager::noCash)
      .field("noCashAvailable", &SoundManager::noCashAvailable)
      .field("takeYourCash", &SoundManager::takeYourCash)
      .field("OvenMachine", &SoundManager::OvenMachine)
      .field("OvenBtn", &SoundManager::OvenBtn)
      .field("tempPianoIndex", &SoundManager::tempPianoIndex);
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
