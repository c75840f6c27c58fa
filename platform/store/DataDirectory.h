#pragma once
// The per-user data directory: small files the game keeps between runs (caches, screenshots).
// Names come from outside data (downloaded descriptors, settings), so every name is checked to stay
// inside the directory. Replacing a file is atomic: readers see the old or the new contents, never a mix.
#include <cstddef>
#include <string>
#include <string_view>

namespace nook {

class DataDirectory {
 public:
  // Uses `root` as the directory and creates it (with parents) when missing.
  explicit DataDirectory(std::string root);

  // $XDG_DATA_HOME/nookville, else $HOME/.local/share/nookville.
  static std::string defaultRoot();

  const std::string& root() const { return root_; }
  // "" when the directory exists and is usable, else what went wrong.
  const std::string& problem() const { return problem_; }

  // "" when `name` is a relative name that stays inside the directory ("a.json", "Quorvel/shot.png"),
  // else the reason it is refused (empty, absolute, "..", ".", empty part, NUL).
  static std::string checkName(std::string_view name);

  // Full path of `name`, or "" when the name is refused.
  std::string pathOf(std::string_view name) const;

  // Nothing the game keeps comes near this; a bigger file (or an endless one behind a link) is
  // refused rather than read into memory.
  static constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;

  // Each returns false and sets `error` (naming the file) on failure. `read` refuses a file larger
  // than `maxBytes` and leaves `out` as it was.
  bool read(std::string_view name, std::string& out, std::string* error = nullptr,
            std::size_t maxBytes = kMaxReadBytes) const;
  // Creates missing subfolders; writes a temporary file, syncs it, renames it over the old one and
  // syncs the folder.
  bool write(std::string_view name, std::string_view bytes, std::string* error = nullptr) const;
  // A missing file counts as removed.
  bool remove(std::string_view name, std::string* error = nullptr) const;
  bool exists(std::string_view name) const;

  // Removes the temporary files ("<name>.tmp-XXXXXX") that a write cut off by a crash left behind,
  // in every folder; a write still in flight holds a lock on its file and is left alone. Returns
  // how many were removed.
  std::size_t clearStaleTemporaries() const;

 private:
  std::string root_;
  std::string problem_;
};

}  // namespace nook
