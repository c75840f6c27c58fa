#pragma once
// Reading outside files safely: regular files only, with a size cap, and JSON that never throws.
// Every reader of content, settings, caches and downloads goes through these, so that a broken or
// hostile file becomes an error naming the place instead of ending the game.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace nook {

// Deeper documents are refused: the readers walk them recursively and nothing real nests this far.
inline constexpr int kMaxJsonDepth = 128;
// Content, settings and recordings are small; anything larger is a mistake or an attack.
inline constexpr std::uintmax_t kMaxReadBytes = 64u * 1024u * 1024u;

// Reads a whole regular file. On failure returns false and sets `error` to what went wrong, without
// the path ("is a folder, not a file", "is larger than ... bytes", "cannot be read (...)").
bool readRegularFile(const std::string& path, std::string& out, std::string& error,
                     std::uintmax_t maxBytes = kMaxReadBytes);

// Parses JSON text. On failure returns false and sets `error` to "not valid JSON at line L, column C",
// "number out of range at line L, column C ('1e400')" or "nested deeper than N levels at line L,
// column C". Never throws.
bool parseJson(const std::string& text, nlohmann::json& out, std::string& error, int maxDepth = kMaxJsonDepth);

// "line L, column C" of a byte offset.
std::string lineColumn(const std::string& text, std::size_t byte);

// Numbers as the readers need them: false when `j` is not a number or does not fit.
bool jsonToFloat(const nlohmann::json& j, float& out);
bool jsonToInt(const nlohmann::json& j, long long min, long long max, long long& out);
bool jsonToInt(const nlohmann::json& j, int& out);

}  // namespace nook
