// The libFuzzer entry of one target; NOOK_FUZZ_TARGET names it (see tests/fuzz/CMakeLists.txt).
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nook::fuzz::NOOK_FUZZ_TARGET(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
