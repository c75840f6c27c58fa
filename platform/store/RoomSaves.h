#pragma once
// Rooms kept as left. With the setting "rooms.keepAsLeft" on (the parents' corner, off by default), a
// scene carrying a `RoomKeeper` is written to "rooms/<scene>.json" in the data folder when it is left
// (any scene change, the end of the run) and put back as it was when it opens again.
//
// A save holds what differs from the room as it ships, object by object: name, tag, parent, sibling
// place, activity, local transform, rect size, each component's enabled flag and described fields
// (written by the field codecs' `save`), components removed, objects gone, and every object the play
// made (copies, spawned items) in full. Objects are named by their path in the freshly loaded room, so
// a save outlives a restart. Its version is a hash of the scene file: a save for an older room file
// restores what still fits and logs what it drops; a damaged one is set aside, renamed.
#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace nook {

template <class T>
class TypeBuilder;
class DataDirectory;

namespace rooms {
constexpr const char* kKeepSetting = "rooms.keepAsLeft";
constexpr const char* kFolder = "rooms";
constexpr int kFormat = 1;
}  // namespace rooms

// Marks its scene as a room kept as left, and carries the room's tidy-up button: shown only while
// rooms are kept; a press asks the parental gate, then puts the room back as it ships.
class RoomKeeper : public Component {
 public:
  ObjectRef button;  // the tidy-up button, hidden while rooms are rebuilt on every visit

  void start() override;
  void TidyUp();
  static void describe(TypeBuilder<RoomKeeper>& t);
};

class RoomSaves : public EngineSystem {
 public:
  explicit RoomSaves(Engine& engine);
  ~RoomSaves() override;
  static RoomSaves& current();

  // First in every slot: the room is written before anything else takes the scene apart, and put back
  // before the frame's pointer events.
  int order() const override { return -200; }
  void afterSceneLoad() override;
  void pointerEvents() override;
  void beforeSceneUnload() override;

  bool keeping() const;
  // The room on screen when it is kept ("" when not).
  const std::string& room() const { return room_; }
  static std::string fileOf(const std::string& room);  // "rooms/<room>.json"
  // A hash of the room's scene file as shipped; "" when it cannot be read.
  std::string versionOf(const std::string& room) const;

  // Drops the room's save and reloads it as it ships.
  void tidyUp();
  // Drops every room's save (the parents' corner's reset). False and `error` when it cannot.
  static bool dropAll(const DataDirectory& data, std::string& error);

 private:
  struct State;
  bool readSave(nlohmann::json& out);
  void restore();
  void setAsideBroken(const std::string& what);
  void save();

  Engine& engine_;
  std::string room_;
  std::string version_;  // of the room on screen, read once as it opens
  bool restorePending_ = false;
  bool skipSave_ = false;
  std::unique_ptr<State> state_;
};

}  // namespace nook
