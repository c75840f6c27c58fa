/*
 * Reads files into memory under a size cap, turns text into JSON under a depth cap, and converts
 * JSON numbers with range checks. Failures come back as false, with a message from the two readers
 * that the caller can put after a path. Parsing runs the library's event parser through
 * BoundedSax, which forwards each event to the library's document builder and records the first
 * problem; parseJson then turns that record into a line and column. No state is shared between
 * calls.
 */
#include "platform/base/JsonFile.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace nook {

namespace {

std::string ioError() { return std::string("cannot be read (") + std::strerror(errno) + ")"; }

// Reads to the end, but never past the cap even if the file grows meanwhile.
bool readAllCapped(int fd, std::string& out, std::string& error, std::uintmax_t maxBytes) {
  char buf[65536];
  for (;;) {
    // A read may return fewer bytes than asked for, so only 0 means the end, and a call
    // interrupted by a signal is simply repeated.
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return error = ioError(), false;
    if (n == 0) return true;
    // Checked before appending, so out never holds more than maxBytes; a file of exactly maxBytes
    // still passes.
    if (out.size() + static_cast<size_t>(n) > maxBytes)
      return error = "is larger than " + std::to_string(maxBytes) + " bytes", false;
    out.append(buf, static_cast<size_t>(n));
  }
}

}  // namespace

bool readRegularFile(const std::string& path, std::string& out, std::string& error, std::uintmax_t maxBytes) {
  out.clear();
  // O_NONBLOCK keeps the open from hanging on a named pipe that has no writer. The kind of file is
  // checked afterwards on the open descriptor, so the file examined is the one that is read.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return error = ioError(), false;
  struct stat st {};
  bool ok = false;
  if (::fstat(fd, &st) != 0)
    error = ioError();
  else if (S_ISDIR(st.st_mode))
    error = "is a folder, not a file";
  else if (!S_ISREG(st.st_mode))
    error = "is not a regular file";
  else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
    error = "is larger than " + std::to_string(maxBytes) + " bytes";
  else
    ok = readAllCapped(fd, out, error, maxBytes);
  ::close(fd);
  // A read that fails halfway has already appended data; callers get an empty string instead of a
  // part.
  if (!ok) out.clear();
  return ok;
}

std::string lineColumn(const std::string& text, std::size_t byte) {
  size_t line = 1, col = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

namespace {

using Json = nlohmann::json;

// Where the text first opens a container deeper than `maxDepth` (strings skipped).
size_t tooDeepAt(const std::string& text, int maxDepth) {
  // The parser's container events carry no position, so parseJson scans the text again with this
  // once the limit was hit. With maxDepth 2, "[[[" gives offset 2.
  int depth = 0;
  bool inString = false, escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and brackets inside it stay uncounted.
      if (escaped)
        escaped = false;
      else if (ch == '\\')
        escaped = true;
      else if (ch == '"')
        inString = false;
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '{' || ch == '[') {
      if (++depth > maxDepth) return i;
    } else if (ch == '}' || ch == ']') {
      --depth;
    }
  }
  return text.size();
}

// Builds the document like the library's own reader, but stops at a depth limit and keeps the
// place and kind of the first problem instead of throwing.
class BoundedSax {
 public:
  BoundedSax(Json& root, int maxDepth) : dom_(root, false), maxDepth_(maxDepth) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) { return dom_.number_float(v, s); }
  bool string(Json::string_t& v) { return dom_.string(v); }
  bool binary(Json::binary_t& v) { return dom_.binary(v); }
  bool start_object(std::size_t n) { return enter() && dom_.start_object(n); }
  bool key(Json::string_t& k) { return dom_.key(k); }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t n) { return enter() && dom_.start_array(n); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) {
    failed = true;
    place = position;
    // 406 is the library's id for a number too large to be stored.
    overflow = ex.id == 406;
    lastToken = token;
    return false;
  }

  bool failed = false, tooDeep = false, overflow = false;
  std::size_t place = 0;
  std::string lastToken;

 private:
  // Runs before the builder sees the container. Returning false makes the parser stop without
  // calling parse_error, so the failure is recorded here.
  bool enter() {
    if (++depth_ <= maxDepth_) return true;
    failed = tooDeep = true;
    return false;
  }
  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  int maxDepth_;
  int depth_ = 0;
};

}  // namespace

bool parseJson(const std::string& text, Json& out, std::string& error, int maxDepth) {
  // Built in a local, so out keeps its old value when parsing fails.
  Json doc;
  BoundedSax sax(doc, maxDepth);
  bool ok = false;
  try {
    ok = Json::sax_parse(text, &sax) && !sax.failed;
  } catch (const std::exception& e) {
    error = std::string("not valid JSON (") + e.what() + ")";
    return false;
  }
  if (ok) {
    out = std::move(doc);
    return true;
  }
  if (sax.tooDeep) {
    error = "nested deeper than " + std::to_string(maxDepth) + " levels at " +
            lineColumn(text, tooDeepAt(text, maxDepth));
  } else if (sax.overflow) {
    // The position is just past the number.
    size_t at = sax.place >= sax.lastToken.size() ? sax.place - sax.lastToken.size() : 0;
    error = "number out of range at " + lineColumn(text, at) + " ('" + sax.lastToken + "')";
  } else {
    // The parser counts the characters it has read, so the offending one lies one before that
    // count; 0 is kept from wrapping round.
    error = "not valid JSON at " + lineColumn(text, sax.place ? sax.place - 1 : 0);
  }
  return false;
}

bool jsonToFloat(const Json& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  // Tested as a double first, because converting a value beyond the float range is undefined. 1e39
  // is refused, while a tiny value may round to 0.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

bool jsonToInt(const Json& j, long long min, long long max, long long& out) {
  if (j.is_number_unsigned()) {
    auto u = j.get<unsigned long long>();
    // A negative max must be caught first: cast to unsigned it would become huge and let
    // everything through.
    if (max < 0 || u > static_cast<unsigned long long>(max)) return false;
    out = static_cast<long long>(u);
    return out >= min;
  }
  if (j.is_number_integer()) {
    out = j.get<long long>();
    return out >= min && out <= max;
  }
  if (j.is_number_float()) {
    // Whole numbers written as floats (3.0, 1e3) count; the range is checked before converting.
    double d = j.get<double>();
    if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(min) || d > static_cast<double>(max))
      return false;
    // The double nearest to the largest long long is 2^63, one too many, so the test above can let
    // 2^63 pass when max is that large. Converting it would be undefined.
    if (d >= 9223372036854775807.0 || d < -9223372036854775807.0) return false;
    out = static_cast<long long>(d);
    // Compared again as integers, since min and max may have been rounded when they were cast to
    // double.
    return out >= min && out <= max;
  }
  return false;
}

bool jsonToInt(const Json& j, int& out) {
  long long v = 0;
  // Goes through a local because the range version can write its result before refusing it; here
  // out changes only on success.
  if (!jsonToInt(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v)) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace nook
