/*
 * Reads, replaces and deletes files under one root folder, addressed by relative names. Each call
 * that takes a name checks it as text before going to the disk, and failures come back as a result
 * and a message, with the system's reason where there is one. No file stays open between calls:
 * the object holds just the root and the problem text its constructor may set, which the other
 * methods do not consult, so a caller has to look at it. Writing and the cleanup of leftovers are
 * tied together by the ending of temporary names and by a file lock.
 */
#include "platform/store/DataDirectory.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace nook {
namespace {

std::string errnoText(int code) { return std::strerror(code); }

// A caller that passes null does not want the reason, and the text is dropped.
void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// One write may take fewer bytes than asked: of 10 bytes with 4 taken, the next turn starts 4
// further on with 6 left. On false, errno still holds the cause for the caller's message.
bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Makes a rename or a new entry in `dir` survive a crash.
void syncDirectory(const std::string& dir) {
  // Best effort: the rename has already happened, so a folder that cannot be opened is not
  // reported as a failed write.
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

constexpr std::string_view kTempMark = ".tmp-";  // then the six characters mkostemp fills in

bool isTemporaryName(const std::string& name) {
  // The mark's 5 characters and the 6 after it make 11. "a.json.tmp-Ab12Cd" has 17, so the mark is
  // looked for at index 6; a bare ".tmp-Ab12Cd" has nothing before the mark and does not match.
  const size_t n = kTempMark.size() + 6;
  if (name.size() <= n || name.compare(name.size() - n, kTempMark.size(), kTempMark) != 0) return false;
  for (size_t i = name.size() - 6; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// Removes a temporary file unless its writer still holds it.
bool removeIfStale(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  bool removed = false;
  // A lock held by a writer makes this fail at once instead of waiting. The system drops a dead
  // process's locks, so a leftover from a crash can be locked and removed.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) removed = ::unlink(path.c_str()) == 0;
  ::close(fd);
  return removed;
}

}  // namespace

DataDirectory::DataDirectory(std::string root) : root_(std::move(root)) {
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
  std::error_code ec;
  std::filesystem::create_directories(root_, ec);
  if (ec || !std::filesystem::is_directory(root_, ec)) {
    problem_ = "data directory " + root_ + " cannot be created: " + (ec ? ec.message() : "not a directory");
  }
}

std::string DataDirectory::defaultRoot() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Relative values are invalid by the XDG rules and are ignored.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/nookville";
  std::string home;
  if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  } else {
    home = "/tmp";
  }
  return home + "/.local/share/nookville";
}

std::string DataDirectory::checkName(std::string_view name) {
  if (name.empty()) return "the name is empty";
  // The system calls take C strings, which would end at the NUL and name another file than the one
  // checked.
  if (name.find('\0') != std::string_view::npos) return "the name contains a NUL character";
  if (name.front() == '/') return "the name is an absolute path";
  size_t start = 0;
  // With "<=" a trailing slash is caught too: for "a/" start reaches 2, the size, and the empty
  // last part is refused.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty()) return "the name has an empty path part";
    if (part == "..") return "the name leaves the data directory (\"..\")";
    if (part == ".") return "the name has a \".\" path part";
    start = end + 1;
  }
  return "";
}

std::string DataDirectory::pathOf(std::string_view name) const {
  if (!checkName(name).empty()) return "";
  return root_ + "/" + std::string(name);
}

bool DataDirectory::read(std::string_view name, std::string& out, std::string* error,
                         std::size_t maxBytes) const {
  if (std::string why = checkName(name); !why.empty()) {
    setError(error, "refused file name \"" + std::string(name) + "\": " + why);
    return false;
  }
  const std::string path = pathOf(name);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    setError(error, path + ": " + errnoText(errno));
    return false;
  }
  const std::string tooLarge = path + ": the file is larger than " + std::to_string(maxBytes) + " bytes";
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    ::close(fd);
    setError(error, tooLarge);
    return false;
  }
  // Collected here and moved to the caller's string only at the end of the file, so a failure
  // half-way changes nothing there.
  std::string data;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Taken before closing, which may change errno.
      int code = errno;
      ::close(fd);
      setError(error, path + ": " + errnoText(code));
      return false;
    }
    if (n == 0) break;
    // The size can grow while reading, and a device or pipe has none: count what arrives too.
    if (static_cast<size_t>(n) > maxBytes - data.size()) {
      ::close(fd);
      setError(error, tooLarge);
      return false;
    }
    // The check above keeps the size within maxBytes, so its subtraction cannot wrap: with a limit
    // of 10 and 8 held, 2 more pass and 3 are refused.
    data.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  out = std::move(data);
  return true;
}

bool DataDirectory::write(std::string_view name, std::string_view bytes, std::string* error) const {
  if (std::string why = checkName(name); !why.empty()) {
    setError(error, "refused file name \"" + std::string(name) + "\": " + why);
    return false;
  }
  const std::string path = pathOf(name);
  const std::string folder = path.substr(0, path.rfind('/'));
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    setError(error, path + ": cannot create folder " + folder + ": " + ec.message());
    return false;
  }
  // Made beside the target, since a rename replaces atomically only within one file system.
  // mkostemp fills in the X's in place.
  std::string temp = path + std::string(kTempMark) + "XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    setError(error, path + ": cannot create a temporary file: " + errnoText(errno));
    return false;
  }
  ::flock(fd, LOCK_EX);  // tells clearStaleTemporaries of another run that this one is in flight
  // Reads errno first, because the cleanup may change it. The target still has its old contents at
  // each step that ends here.
  auto fail = [&](const char* step) {
    int code = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    setError(error, path + ": " + step + ": " + errnoText(code));
    return false;
  };
  // mkostemp makes the file readable by its owner alone.
  if (::fchmod(fd, 0644) != 0) return fail("chmod failed");
  if (!writeAll(fd, bytes)) return fail("write failed");
  // Must come before the rename, or a crash could leave the final name on contents that never
  // reached the disk.
  if (::fsync(fd) != 0) return fail("fsync failed");
  if (::close(fd) != 0) {
    // A descriptor is not closed twice, even after a failed close: its number may already belong
    // to another file.
    fd = -1;
    return fail("close failed");
  }
  fd = -1;
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename failed");
  syncDirectory(folder);
  return true;
}

bool DataDirectory::remove(std::string_view name, std::string* error) const {
  if (std::string why = checkName(name); !why.empty()) {
    setError(error, "refused file name \"" + std::string(name) + "\": " + why);
    return false;
  }
  const std::string path = pathOf(name);
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    setError(error, path + ": " + errnoText(errno));
    return false;
  }
  return true;
}

bool DataDirectory::exists(std::string_view name) const {
  if (!checkName(name).empty()) return false;
  struct stat st {};
  // stat follows links, so a link to a regular file counts, while a folder does not.
  return ::stat(pathOf(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::size_t DataDirectory::clearStaleTemporaries() const {
  std::size_t removed = 0;
  std::error_code ec;
  namespace fs = std::filesystem;
  // An error while walking ends the loop without throwing, and the count so far is returned.
  for (fs::recursive_directory_iterator it(root_, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
    if (isTemporaryName(it->path().filename().string()) && removeIfStale(it->path().string())) ++removed;
  }
  return removed;
}

}  // namespace nook
