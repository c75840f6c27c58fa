#pragma once
// Where the game's content is: given on the command line, installed beside the program
// (<prefix>/bin/nookville reads <prefix>/share/nookville/content), or the source tree of a build.
#include <string>
#include <vector>

namespace nook {

// The content folder to use and, when none was found, the places looked at (empty result).
std::string findContentDir(const std::string& given, std::vector<std::string>& lookedAt);

}  // namespace nook
