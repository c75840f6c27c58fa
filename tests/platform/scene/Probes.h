/*
 * Gives scene tests components whose hooks and named operations leave a trace. Most of them append
 * a labelled line to one shared journal, so the order of lines shows the order of calls across
 * objects. The describe functions publish fields, operations and routines by name, and
 * registerProbes enters the component types in the registry, which has to happen before anything
 * looks them up by name.
 */
#pragma once
// Small components that record what the engine does to them.
#include <string>
#include <vector>

#include "platform/scene/BindingCodec.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TypeInfo.h"

namespace nook::test {

// A static inside an inline function is one vector for the whole program, however many sources
// include this header. It outlives a single test, so lines stay until a caller clears them.
inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

class Probe : public Component {
 public:
  std::string label = "probe";
  int counter = 0;
  float speed = 0.0f;
  ObjectRef other;
  Handle<Probe> buddy;
  std::vector<ObjectRef> list;
  bool throwInUpdate = false;

  void awake() override { journal().push_back(label + ".awake"); }
  void onEnable() override { journal().push_back(label + ".enable"); }
  void onDisable() override { journal().push_back(label + ".disable"); }
  void start() override { journal().push_back(label + ".start"); }
  void update() override {
    journal().push_back(label + ".update");
    // The line is written before the throw, so the journal shows the update even when it fails.
    if (throwInUpdate) throw std::runtime_error("probe failed");
  }
  void onDestroy() override { journal().push_back(label + ".destroy"); }

  void Ping() { journal().push_back(label + ".Ping"); }
  void Add(int n) {
    counter += n;
    journal().push_back(label + ".Add " + std::to_string(n));
  }
  void Say(std::string s) { journal().push_back(label + ".Say " + s); }

  // The frame numbers at both ends let a test work out how many frames the wait took.
  Routine Wait(float seconds) {
    journal().push_back(label + ".Wait begins " + std::to_string(Time::frameCount()));
    co_await WaitForSeconds{seconds};
    journal().push_back(label + ".Wait ends " + std::to_string(Time::frameCount()));
  }
  // This has no end of its own; counter grows by one for each time it is resumed, plus one for the
  // first run.
  Routine Forever() {
    for (;;) {
      ++counter;
      co_await NextFrame{};
    }
  }

  static void describe(TypeBuilder<Probe>& t) {
    t.field("label", &Probe::label)
        .field("counter", &Probe::counter)
        .field("speed", &Probe::speed)
        .field("other", &Probe::other)
        .field("buddy", &Probe::buddy)
        .field("list", &Probe::list)
        .op("Ping", &Probe::Ping)
        .op("Add", &Probe::Add)
        .op("Say", &Probe::Say)
        .routine("Wait", &Probe::Wait)
        .routine("Forever", &Probe::Forever);
  }
};

// Shares the operation name Ping with Probe, so the label in the journal tells which one answered.
class Listener : public Component {
 public:
  std::string label = "listener";
  void Ping() { journal().push_back(label + ".Ping"); }
  static void describe(TypeBuilder<Listener>& t) {
    t.field("label", &Listener::label).op("Ping", &Listener::Ping);
  }
};

// A plain record rather than a component: it is described with a RecordBuilder and lives inside
// DoorSet's list.
struct Door {
  ObjectRef open;
  ObjectRef closed;
  static void describe(RecordBuilder<Door>& r) {
    r.field("open", &Door::open).field("closed", &Door::closed);
  }
};

class DoorSet : public Component {
 public:
  std::vector<Door> doors;
  Color tint;
  std::vector<Binding> onOpen;
  void Open() {
    // Bindings run in list order, on the caller's stack.
    for (auto& b : onOpen) b.invoke();
  }
  static void describe(TypeBuilder<DoorSet>& t) {
    t.field("doors", &DoorSet::doors)
        .field("tint", &DoorSet::tint)
        .field("onOpen", &DoorSet::onOpen)
        .op("Open", &DoorSet::Open);
  }
};

inline void registerProbes() {
  auto& r = TypeRegistry::instance();
  r.add<Probe>("Probe");
  r.add<Listener>("Listener");
  r.add<DoorSet>("DoorSet");
}

}  // namespace nook::test
