// SDL events become the game's pointer and key events: the left mouse button or one finger drives
// the pointer, touches arriving again as mouse events are dropped, Escape is the back key, and the
// window going to the background pauses the run.
#include "tests/platform/sdl/HeadlessFrontEnd.h"

using namespace nook;
using namespace nook::test;
using K = InputEvent::Kind;

namespace {

// SDL_Event is a union, so each builder here fills only the member that matches its type; the
// braces zero the rest. A `which` of 0 stands for an ordinary mouse, while SDL_TOUCH_MOUSEID marks
// a mouse event that SDL made from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// Finger positions are fractions of the window, not pixels as for the mouse. On the 1920 x 1080
// screen (0.5, 0.25) becomes 960, 270.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event key(Uint32 type, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  return e;
}
SDL_Event window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class InputEvents : public HeadlessFrontEndTest {
 protected:
  // Hands the events over in order without running a frame, so all results of one call carry the
  // same frame number. The front end keeps its state between calls: a finger held or a pause begun
  // in one call still counts in the next.
  std::vector<InputEvent> feed(std::initializer_list<SDL_Event> events) {
    std::vector<InputEvent> out;
    for (auto& e : events) frontEnd->handleEvent(e, out);
    return out;
  }
  static InputEvent pointer(uint64_t frame, K kind, float x, float y) { return {frame, kind, x, y, ""}; }
};

}  // namespace

TEST_F(InputEvents, TheLeftMouseButtonDrivesThePointer) {
  // Events are stamped with the frame about to run: after four frames that is 5, and in the tests
  // that run none it is 1.
  frames(4);
  // Five events go in and three come out. The right button yields nothing, and the second left
  // release yields nothing because the first one already ended the press.
  auto out = feed({mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), mouseMotion(150, 210),
                   mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT),
                   mouseButton(SDL_MOUSEBUTTONUP, 160, 220), mouseButton(SDL_MOUSEBUTTONUP, 160, 220)});
  EXPECT_EQ(out, (std::vector<InputEvent>{pointer(5, K::Down, 100, 200), pointer(5, K::Move, 150, 210),
                                          pointer(5, K::Up, 160, 220)}));
}

TEST_F(InputEvents, OneFingerIsThePointerAndTouchesDoNotComeTwice) {
  // Finger 7 came first and owns the pointer until it lifts, so everything from finger 8 is
  // ignored, its release included. The last mouse release comes when no finger is down any more,
  // so it has to be dropped for its touch id alone.
  auto out =
      feed({finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
            mouseButton(SDL_MOUSEBUTTONDOWN, 960, 270, SDL_TOUCH_MOUSEID),  // the same touch as a mouse
            mouseMotion(5, 5),                                              // a mouse while a finger is down
            finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),                          // a second finger
            finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f),
            finger(SDL_FINGERUP, 8, 0.2f, 0.2f), finger(SDL_FINGERUP, 7, 0.75f, 0.5f),
            mouseButton(SDL_MOUSEBUTTONUP, 1440, 540, SDL_TOUCH_MOUSEID)});
  // The move to (0.75, 0.5) gives 0.75 * 1920 = 1440 and 0.5 * 1080 = 540.
  EXPECT_EQ(out, (std::vector<InputEvent>{pointer(1, K::Down, 960, 270), pointer(1, K::Move, 1440, 540),
                                          pointer(1, K::Up, 1440, 540)}));
}

TEST_F(InputEvents, EscapeAndTheAndroidBackButtonAreTheBackKeyOnRelease) {
  // Only the two releases of a back key count. The Escape press adds nothing, or one tap would go
  // back twice, and the A and F11 keys give no event.
  auto out = feed({key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_a),
                   key(SDL_KEYUP, SDLK_AC_BACK), key(SDL_KEYDOWN, SDLK_F11)});
  EXPECT_EQ(out, (std::vector<InputEvent>{{1, K::Key, 0, 0, "back"}, {1, K::Key, 0, 0, "back"}}));
}

TEST_F(InputEvents, LosingFocusOrMinimisingPausesUntilTheWindowIsBack) {
  struct Case {
    Uint8 away, back;
  };
  // Both cases run on the same front end, so the second also relies on the first having ended the
  // pause.
  for (auto c : {Case{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                 Case{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}}) {
    feed({window(c.away)});
    EXPECT_TRUE(frontEnd->paused());
    feed({window(c.back)});
    EXPECT_FALSE(frontEnd->paused());
  }
  // Minimised and unfocused: back only when both are over.
  feed({window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_FOCUS_LOST),
        window(SDL_WINDOWEVENT_RESTORED)});
  // The window is restored but still without focus, so one of the two reasons to pause remains.
  EXPECT_TRUE(frontEnd->paused());
  feed({window(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_FALSE(frontEnd->paused());
  EXPECT_TRUE(log::contains(LogLevel::Info, "paused: the window is in the background"));
}

TEST_F(InputEvents, ClosingTheWindowEndsTheRun) {
  SDL_Event q{};
  q.type = SDL_QUIT;
  EXPECT_FALSE(frontEnd->quitRequested());
  feed({q});
  EXPECT_TRUE(frontEnd->quitRequested());
}
