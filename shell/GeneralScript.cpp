/*
 * Takes a screenshot, stores it as a PNG and opens the share sheet with it. TakeScreenShot names
 * the picture after the current time and starts ScreenShot, which captures at the end of a frame
 * and hands the result to SaveImageForSharing; that calls ShareImage once the file is written. A
 * failed capture, encoding or write is logged and ends the chain. Other code reaches the
 * registered component through Instance() or the static report().
 */
#include "shell/GeneralScript.h"

#include "ads/AssignAdIds_KQ.h"
#include "platform/base/Log.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"
#include "platform/services/ShareSheet.h"
#include "platform/store/DataDirectory.h"

namespace nook {

RunStatic<Handle<GeneralScript>> GeneralScript::_instance{};

void GeneralScript::awake() {
  // The first one stays registered while it lives.
  if (!_instance.get() || _instance.get().get() == this) _instance = Handle<GeneralScript>(this);
}

void GeneralScript::start() { nativeShare = NativeShare{}; }

std::string GeneralScript::dateName(const LocalDateTime& t) {
  // Numbers are not padded, so a time of 9:05:07 ends the name with 957.
  auto n = [](int v) { return std::to_string(v); };
  return n(t.year) + n(t.month) + n(t.day) + "_" + n(t.hour) + n(t.minute) + n(t.second);
}

void GeneralScript::TakeScreenShot(ObjectRef objectToTempHide, ObjectRef objectToShowOnScreenShot) {
  currentDateTime = Device::current().app().now();
  fileNameByDate = dateName(currentDateTime);
  startCoroutine(ScreenShot(std::move(objectToTempHide), std::move(objectToShowOnScreenShot)));
}

Routine GeneralScript::ScreenShot(ObjectRef hide, ObjectRef show) {
  // Copied before the first wait, so that a request made meanwhile, which changes fileNameByDate,
  // does not rename this picture.
  const std::string pictureName = std::string(kPicturePrefix) + fileNameByDate;
  if (hide) hide->setActive(false);
  if (show) show->setActive(true);
  // The objects have to be switched before this wait, so that the captured frame is drawn with the
  // change.
  co_await EndOfFrame{};
  Picture shot;
  std::string error;
  const bool captured = Screen::current().capture(shot, error);
  co_await EndOfFrame{};
  // Restored before the result is looked at, so a failed capture puts the objects back too.
  // Whatever their state was before, hide ends active and show ends inactive.
  if (hide) hide->setActive(true);
  if (show) show->setActive(false);
  if (!captured) {
    log::warn("GeneralScript: no screenshot to share: " + error);
    co_return;
  }
  textureToSave = std::move(shot);
  SaveImageForSharing(textureToSave, kFolder, pictureName);
}

void GeneralScript::SaveImageForSharing(const Picture& texture, const std::string& directoryName,
                                        const std::string& pictureName) {
  std::vector<uint8_t> png;
  std::string error;
  if (!Screen::current().encodePng(texture, png, error)) {
    log::warn("GeneralScript: the screenshot cannot be encoded: " + error);
    return;
  }
  DataDirectory& data = Device::current().data();
  const std::string name = directoryName + "/" + pictureName + ".png";
  // The data directory makes the folder and replaces a file of that name atomically.
  if (!data.write(name, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), &error)) {
    log::warn("GeneralScript: the screenshot is not shared: " + error);
    return;
  }
  imageFinalPath = data.pathOf(name);
  ShareImage();
}

void GeneralScript::ShareImage() {
  // Each share carries its own picture only.
  nativeShare.clear();
  // Without a configuration the text stays empty, because of the clear above.
  if (AssignAdIds_KQ* config = AssignAdIds_KQ::instance.get().get()) nativeShare.text = config->textToShare;
  nativeShare.files.push_back(imageFinalPath);
  Device::current().share(ShareRequest{nativeShare.text, nativeShare.files});
}

void GeneralScript::SendExceptionEmail(const std::string&, const std::string&) {}

void GeneralScript::report(const std::string& exception, const std::string& function) {
  if (GeneralScript* g = Instance()) g->SendExceptionEmail(exception, function);
}

void GeneralScript::describe(TypeBuilder<GeneralScript>& t) {
  t.field("fileNameByDate", &GeneralScript::fileNameByDate)
      .field("imageFinalPath", &GeneralScript::imageFinalPath)
      .op("ShareImage", &GeneralScript::ShareImage);
}

}  // namespace nook
