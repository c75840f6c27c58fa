/*
 * Runs the simulated ads: one card at a time, banner strips and a queue of delayed calls.
 * present() stores the card with its callback and pauses the audio; the buttons, the back key and
 * the headless timer lead to end(), which restores the audio and then reports the result. Each
 * frame inputSnapshot() handles the headless timer first and the due calls second, so a call
 * queued by an ending card waits for a later frame.
 */
#include "platform/ads/AdScreen.h"

#include <algorithm>
#include <stdexcept>

#include "platform/audio/AudioSystem.h"

namespace nook {

AdScreen::AdScreen(Engine& engine) : engine_(engine) {
  // The capture is registered only here, so the input system must already have been added to the
  // engine.
  if (auto* input = engine.system<InputSystem>()) input->setCapture(this);
}

AdScreen& AdScreen::current() {
  auto* s = Engine::current().system<AdScreen>();
  if (!s) throw std::logic_error("no ad screen in this run");
  return *s;
}

double AdScreen::now() const { return engine_.time().unscaledTime; }

void AdScreen::later(double delaySeconds, std::function<void()> f) {
  // The frame number holds back a call with zero delay until the next frame, and a negative delay
  // counts as zero.
  later_.push_back({now() + std::max(0.0, delaySeconds), engine_.time().frameCount, seq_++, std::move(f)});
}

bool AdScreen::present(AdCard card, AdCardEnd headlessEnd, std::function<void(AdCardEnd)> onEnd) {
  // A refused card's onEnd is dropped and never runs.
  if (shown_) return false;
  Shown s;
  s.card = std::move(card);
  s.shownAt = now();
  s.countdown =
      s.card.rewarded ? std::max(0.0, engine_.settings().getDouble(kRewardedSecondsSetting, 5.0)) : 0.0;
  s.headlessEnd = headlessEnd;
  s.onEnd = std::move(onEnd);
  shown_ = std::move(s);
  press_.reset();
  if (auto* audio = engine_.system<AudioSystem>()) {
    // Audio that was already paused before the card must stay paused after it.
    audioWasPaused_ = audio->paused();
    audio->setPaused(true);
  }
  log::info("ad shown: " + shown_->card.network + " " + shown_->card.kind + " (" + shown_->card.unitId + ")");
  return true;
}

double AdScreen::secondsLeft() const {
  if (!shown_) return 0.0;
  // With a countdown of 5 and a card shown at 12, 3 seconds are left at 14 and none from 17 on.
  return std::max(0.0, shown_->countdown - (now() - shown_->shownAt));
}

void AdScreen::close() {
  if (!shown_) return;
  if (!shown_->card.rewarded)
    end(AdCardEnd::Closed);
  else
    end(secondsLeft() > 0.0 ? AdCardEnd::Skipped : AdCardEnd::Completed);
}

void AdScreen::skip() {
  if (shown_ && shown_->card.rewarded) end(secondsLeft() > 0.0 ? AdCardEnd::Skipped : AdCardEnd::Completed);
}

void AdScreen::end(AdCardEnd how) {
  if (!shown_) return;
  // The callback is moved out and the card cleared before it runs, so onEnd may present the next
  // card at once, with the audio state already restored.
  auto onEnd = std::move(shown_->onEnd);
  shown_.reset();
  press_.reset();
  if (auto* audio = engine_.system<AudioSystem>()) audio->setPaused(audioWasPaused_);
  if (onEnd) onEnd(how);
}

// Canvas units, origin at the centre, y up: close at the top right, skip at the bottom right.
AdRect AdScreen::closeButton() { return {{860.0f, 440.0f}, {140.0f, 140.0f}}; }
AdRect AdScreen::skipButton() { return {{780.0f, -430.0f}, {300.0f, 120.0f}}; }

int AdScreen::addBanner(std::string label, AdPosition position, bool fullWidth) {
  AdBannerStrip b;
  b.id = nextBanner_++;
  b.label = std::move(label);
  b.position = position;
  b.fullWidth = fullWidth;
  banners_.push_back(std::move(b));
  return banners_.back().id;
}

void AdScreen::setBannerVisible(int id, bool visible) {
  for (auto& b : banners_)
    if (b.id == id) b.visible = visible;
}

void AdScreen::removeBanner(int id) {
  std::erase_if(banners_, [id](const AdBannerStrip& b) { return b.id == id; });
}

AdRect AdScreen::bannerRect(const AdBannerStrip& b) {
  // A standard banner is 320 x 50 device points, drawn at twice that; a smart one spans the width.
  const glm::vec2 size = b.fullWidth ? glm::vec2{1920.0f, 100.0f} : glm::vec2{640.0f, 100.0f};
  // Centres that put the strip flush with the canvas edges: 640 wide gives left -960 + 320 = -640,
  // and 100 high gives top 540 - 50 = 490. At full width left and right are both 0.
  const float left = -960.0f + size.x * 0.5f, right = 960.0f - size.x * 0.5f;
  const float top = 540.0f - size.y * 0.5f, bottom = -540.0f + size.y * 0.5f;
  switch (b.position) {
    case AdPosition::Top:
      return {{0.0f, top}, size};
    case AdPosition::Bottom:
      return {{0.0f, bottom}, size};
    case AdPosition::TopLeft:
      return {{left, top}, size};
    case AdPosition::TopRight:
      return {{right, top}, size};
    case AdPosition::BottomLeft:
      return {{left, bottom}, size};
    case AdPosition::BottomRight:
      return {{right, bottom}, size};
    case AdPosition::Center:
      return {{0.0f, 0.0f}, size};
  }
  return {{0.0f, top}, size};
}

void AdScreen::inputSnapshot() {
  double t = now();
  uint64_t frame = engine_.time().frameCount;
  if (shown_ && engine_.options().headless) {
    double autoClose = engine_.settings().getDouble(kAutoCloseSetting, 2.0);
    // The result comes from present(), not from the countdown: a rewarded card closed after 2 of
    // its 5 seconds can still end as Completed.
    if (autoClose > 0.0 && t - shown_->shownAt >= autoClose) end(shown_->headlessEnd);
  }
  // Only calls made before this pass, due by now, in due order (ties: the order they were made).
  std::vector<Later> due;
  for (auto it = later_.begin(); it != later_.end();) {
    // The small tolerance keeps rounding in the due time from delaying a call by a frame.
    if (it->frame < frame && it->due <= t + 1e-9) {
      due.push_back(std::move(*it));
      it = later_.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const Later& a, const Later& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  // The calls run from their own list, so one may safely queue more through later(); one that
  // throws does not stop the rest.
  for (auto& d : due) {
    try {
      d.f();
    } catch (const std::exception& e) { log::error(std::string("ad client: ") + e.what()); } catch (...) {
      log::error("ad client: unknown exception");
    }
  }
}

void AdScreen::capturedPress(glm::vec2 canvasPoint) { press_ = canvasPoint; }

void AdScreen::capturedRelease() {
  // The button is chosen by where the press began; the point of release is not known here.
  if (!shown_ || !press_) return;
  glm::vec2 p = *press_;
  press_.reset();
  if (closeButton().contains(p))
    close();
  else if (shown_->card.rewarded && skipButton().contains(p))
    skip();
}

void AdScreen::capturedKey(const std::string& key) {
  if (key == "back") close();
}

}  // namespace nook
