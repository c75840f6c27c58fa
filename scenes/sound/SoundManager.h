#pragma once
// The scene's one player of short sound effects. Props, rooms and characters ask it for a sound by
// operation; a new request cuts off whatever it was playing, so effects never overlap.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"

namespace nook {

struct AudioClipAsset;
using AudioClipRef = std::shared_ptr<const AudioClipAsset>;
template <class T>
class TypeBuilder;
class AudioSource;

class SoundManager : public Component {
 public:
  // The manager of the current scene (none once its scene is unloaded and before the next one's
  // manager is created). Callers use SoundManager::Instance()->playClick().
  static Handle<SoundManager>& Instance();

  std::vector<AudioClipRef> clickSound;
  std::vector<AudioClipRef> PianoClickes;
  std::vector<AudioClipRef> Numbers;  // entry 0 is the number 1
  std::vector<AudioClipRef> BabySounds;
  std::vector<AudioClipRef> BabyLaughing;
  std::vector<AudioClipRef> DragonsRoar;
  std::vector<AudioClipRef> particleSounds;
  std::vector<AudioClipRef> Robot;
  std::vector<AudioClipRef> Abc;  // entry 0 is the first letter
  std::vector<AudioClipRef> Bird;

  AudioClipRef TelePhone, printer, Lamp, CoffeePour, flush, Cabin, Curtain, Door, Drink, Eat, VacumeCleaner,
      Token, SelectItem, paintingSound, TissueOut, TvClicked, Horse, trainHorn, Ouch, Toy, ToyFrog,
      WaterDropSound, BedToys, Celebration, LiftDoor, Ball1, Ball2, CoconutFalling, SandInBucket,
      SandOutFromBucket, BeachCrap, Octopus, Umberallah, EgyptAnimal, CampOpening, AirPump, FishingRod,
      EggCrack, EggBroken, WallBell, PhotoClick, CashMachineBtn, MachineSound, noCash, noCashAvailable,
      takeYourCash, OvenMachine, OvenBtn;

  int tempPianoIndex = 0;

  void awake() override;
  void start() override;

  void playClick();
  void playParticleSound();
  void PlayBabySounds();
  void PlayLaughSounds();
  void PlayDragonRoar();
  void PlayRobot();
  void PlayBirds();
  void PlayPiano();
  void NumbersClicked(int number);       // 1-based
  void playAbc(int number);              // 0-based
  void PlayObjectsSounds(int ObjIndex);  // 1 to 48
  void StopSound();
  // The serial of the play that the last request started (0 before any). A prop that ends its own
  // sound passes it back, so a sound someone else asked for since then keeps playing.
  uint64_t lastPlaySerial();
  void StopSoundIfStill(uint64_t serial);

  // The clip field that PlayObjectsSounds plays for an index, or nullptr outside 1 to 48.
  static AudioClipRef SoundManager::*objectSoundField(int index);
  static constexpr int kObjectSoundCount = 48;

  static void describe(TypeBuilder<SoundManager>& t);

 private:
  void play(const AudioClipRef& clip);
  void playRandom(const std::vector<AudioClipRef>& clips);
  AudioSource* takeSource();

  Handle<AudioSource> Controller;
};

}  // namespace nook
