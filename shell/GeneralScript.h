#pragma once
// The app-wide service of the shell: a screenshot taken at the end of a frame (with objects hidden
// or shown for it), saved as "Quorvel/TempImages<date>.png" in the data directory and shared with
// the ad configuration's text; and the exception report that the shell components hand what they
// caught to.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/services/AppServices.h"
#include "platform/services/Screen.h"

namespace nook {

class Routine;
template <class T>
class TypeBuilder;

// What one share hands to the share sheet.
struct NativeShare {
  std::string text;
  std::vector<std::string> files;
  void clear() {
    text.clear();
    files.clear();
  }
};

class GeneralScript : public Component {
 public:
  static constexpr const char* kFolder = "Quorvel";
  static constexpr const char* kPicturePrefix = "TempImages";

  static RunStatic<Handle<GeneralScript>> _instance;
  NativeShare nativeShare;
  Picture textureToSave;
  LocalDateTime currentDateTime;
  std::string fileNameByDate;
  std::string imageFinalPath;

  static GeneralScript* Instance() { return _instance.get().get(); }

  void awake() override;
  void start() override;

  // Either object may be none.
  void TakeScreenShot(ObjectRef objectToTempHide, ObjectRef objectToShowOnScreenShot);
  void SaveImageForSharing(const Picture& texture, const std::string& directoryName, const std::string& pictureName);
  void ShareImage();
  // The shared exception report: it keeps nothing and tells no one; the caller goes on.
  void SendExceptionEmail(const std::string& exception, const std::string& function);
  // Hands a caught exception to the registered report, if there is one.
  static void report(const std::string& exception, const std::string& function);

  // Year, month, day, "_", hour, minute, second, in decimal without leading zeros.
  static std::string dateName(const LocalDateTime& t);

  static void describe(TypeBuilder<GeneralScript>& t);

 private:
  Routine ScreenShot(ObjectRef hide, ObjectRef show);
};

}  // namespace nook
