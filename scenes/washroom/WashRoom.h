#pragma once
// The washroom's controller on the room's root: every tap handler of the room's buttons (doors, taps,
// curtain, toys, toilet, towel, vacuum) swaps images, starts a short routine and asks the sound manager
// for a sound.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace nook {

template <class T>
class TypeBuilder;
class Image;
class Animation;
class BoxCollider2D;
class Button;
class Routine;

class WashRoom : public Component {
 public:
  ObjectRef Partical;  // the shower's particles
  Handle<Image> TapWater, TapWater2;
  bool WaterFlow = false;
  Handle<Image> CurtainOpen, CurtainClose;
  Handle<Image> BasinTapWater, BasinTapWater2;  // each carries its running-water sound
  Handle<Image> BasinWater, BasinWater2;        // alpha is the basin's water level
  Handle<Image> TowelStand, TowelStandEmpty;
  ObjectRef Towel;
  Handle<Image> ToiletWater;
  Handle<Image> FlushLeverOn, FlushLeverOff;
  Handle<Image> DoorL, DoorR;
  Handle<Image> OpenDoorL, OpenDoorR;
  ObjectRef ToiletPaperPrefabs;
  ObjectRef ToiletPaperPosition;
  Handle<BoxCollider2D> ToiletSeatCollider;
  Handle<Animation> Vacuum;
  Handle<Image> Frog, Frog1, Duck, Duck1, Osworld, Osworld1;
  ObjectRef openDoor, CloseDoor;
  static RunStatic<Handle<WashRoom>> _instance;
  bool waterOn = false, waterOff = false;
  bool water2_On = false, water2_Off = false;
  float _waterColor = 0.0f, _waterColor2 = 0.0f;
  ObjectRef _tempPaper;
  int Count = 0;

  static WashRoom* Instance() { return _instance.get().get(); }

  void start() override;

  void MainDoorClicked();
  void VacuumClicked();
  void VacuumBtnEnabled();
  void TowelClicked();
  void LotionClicked();
  void TubTapClicked();
  void CurtainClicked();
  void BasinTapClicked(int tap);
  void ToysClicked(int toy);
  void FrogEnabled();
  void DuckEnabled();
  void OsworldEnabled();
  void ToiletDoorClicked();
  void Flush();
  void FlushEnbaled();
  void ToiletRollerClicked();

  Routine WaterFlowAnimation();
  Routine BasinWaterFlowAnim();
  Routine BasinWater2FlowAnim();

  static void describe(TypeBuilder<WashRoom>& t);

 private:
  Routine basinFade(int basin);
  void toggleBasin(int basin);

  Handle<Button> vacuumButton_;  // the button the vacuum's run switched off
  uint64_t vacuumSound_ = 0;     // the play the vacuum started
  // Where the loose towel first stood, so it comes off the rail there again.
  ObjectRef towelParent_;
  glm::vec3 towelPosition_{0.0f};
  float towelGravity_ = 1.0f;
  bool towelPlaced_ = false;
};

}  // namespace nook
