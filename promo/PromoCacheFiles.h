#pragma once
// The cache of one promotion handler in the data folder: its descriptor file and its numbered image
// files (image i belongs to entry i of the descriptor's Items).
#include <string>

#include "platform/services/Device.h"
#include "platform/store/DataDirectory.h"

namespace nook {

struct PromoCacheFiles {
  const char* descriptorFile;  // "Tavrin_....json"
  const char* imagePrefix;     // image i is imagePrefix + i + imageSuffix
  const char* imageSuffix;

  std::string imageFile(int index) const { return imagePrefix + std::to_string(index) + imageSuffix; }
  std::string descriptorPath() const { return Device::current().data().pathOf(descriptorFile); }
  std::string imagePath(int index) const { return Device::current().data().pathOf(imageFile(index)); }
  bool descriptorExists() const { return Device::current().data().exists(descriptorFile); }
  bool imageExists(int index) const { return Device::current().data().exists(imageFile(index)); }
};

}  // namespace nook
