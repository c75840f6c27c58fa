/*
 * Keeps integers and strings by key in one SQLite table and goes on working when the file cannot
 * be used. Construction runs open, which prepares the schema and the lookup statement select_ that
 * the getters share; setters and deletes go through write. Damage found at open, in getInt or
 * getString, or during a write leads to recoverFromDamage, which moves the file aside and starts a
 * new one. If that fails too, openInMemory takes over and persistent_ turns false. Recovery
 * replaces both db_ and select_, so neither pointer may be held across a call that can trigger it.
 */
#include "platform/store/KeyValueStore.h"

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/store/DataDirectory.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <ctime>
#include <limits>

namespace nook {
namespace {

// lstat looks at the link itself, so a dangling link counts as present, both when moving files and
// when choosing a free name.
bool fileExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Codes that mean the file itself is bad, as opposed to busy, full or a transient I/O fault.
bool isDamage(int code) { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }

// At open, a file we may not read or write counts as unusable too.
bool isUnusableAtOpen(int code) {
  // SQLite puts extra detail in the higher bits of a result code, and the low byte is the primary
  // code: 267 (SQLITE_CORRUPT_VTAB) & 0xff is 11, SQLITE_CORRUPT.
  int primary = code & 0xff;
  return isDamage(code) || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
         primary == SQLITE_READONLY || primary == SQLITE_AUTH;
}

std::string stamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
  return text;
}

// Finalizes its statement on every way out of a scope. Finalizing a null pointer does nothing, so
// a failed prepare needs no special case.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

}  // namespace

KeyValueStore::KeyValueStore(std::string filePath) : path_(std::move(filePath)) { open(); }

KeyValueStore::KeyValueStore(const DataDirectory& dir, const Settings& settings) {
  std::string name = settings.getString("store.file", kDefaultFileName);
  path_ = dir.pathOf(name);
  if (path_.empty()) {
    // pathOf returned nothing, so the setting holds a name that checkName refuses; checkName is
    // asked again only for the reason to log.
    log::warn("store: refused \"store.file\" value \"" + name + "\" (" + DataDirectory::checkName(name) +
              "); using " + kDefaultFileName);
    path_ = dir.pathOf(kDefaultFileName);
  }
  std::error_code ec;
  // SQLite creates a missing file but not its folder. An error here is not handled on its own, as
  // the open that follows then fails and reports it.
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  open();
}

KeyValueStore::~KeyValueStore() { closeDb(); }

// Can be called repeatedly, since both pointers are cleared. select_ goes first because it belongs
// to db_.
void KeyValueStore::closeDb() {
  sqlite3_finalize(select_);
  select_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Brings a freshly opened db_ to a usable state: timeout, journal mode, sync level, table,
// integrity check and finally select_. On failure it fills error and code but leaves db_ open;
// callers use code to decide whether the file is to be moved aside.
bool KeyValueStore::prepareSchema(std::string& error, int& code) {
  code = SQLITE_OK;
  auto fail = [&](int rc) {
    code = rc;
    error = std::string(sqlite3_errmsg(db_)) + " (code " + std::to_string(rc) + ")";
    return false;
  };
  // Waits up to 2000 ms for another connection's lock before giving up with SQLITE_BUSY.
  sqlite3_busy_timeout(db_, 2000);
  // WAL with synchronous=FULL syncs the log on every commit, so a write that returned survives a
  // crash or power loss. Where WAL is unavailable the rollback journal needs EXTRA for the same promise.
  std::string mode;
  {
    Statement s;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(s.stmt);
    if (rc != SQLITE_ROW) return fail(rc);
    if (const unsigned char* t = sqlite3_column_text(s.stmt, 0)) mode = reinterpret_cast<const char*>(t);
  }
  const char* sync = mode == "wal" ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=EXTRA";
  if (int rc = sqlite3_exec(db_, sync, nullptr, nullptr, nullptr); rc != SQLITE_OK) return fail(rc);
  // No declared type on "value": SQLite keeps each value's own type, integer or text.
  if (int rc = sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value)",
                            nullptr, nullptr, nullptr);
      rc != SQLITE_OK)
    return fail(rc);
  {
    Statement s;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(s.stmt);
    if (rc != SQLITE_ROW) return fail(rc);
    const unsigned char* t = sqlite3_column_text(s.stmt, 0);
    std::string verdict = t ? reinterpret_cast<const char*>(t) : "";
    // quick_check gives the single row "ok" for a sound file. Otherwise its first row describes a
    // problem, and the code is set to SQLITE_CORRUPT by hand because the step itself succeeded.
    if (verdict != "ok") {
      code = SQLITE_CORRUPT;
      error = "integrity check: " + verdict;
      return false;
    }
  }
  // Prepared last, so a non-null select_ means that the whole preparation succeeded. The getters
  // rely on this.
  if (int rc = sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key=?1", -1, &select_, nullptr);
      rc != SQLITE_OK)
    return fail(rc);
  return true;
}

void KeyValueStore::openInMemory() {
  closeDb();
  persistent_ = false;
  std::string ignored;
  int code = 0;
  if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK)
    prepareSchema(ignored, code);
}

// Returns true only if the store is backed by a file, be it the existing one or a fresh one made
// after moving a bad one aside.
bool KeyValueStore::open() {
  std::string error;
  int code = 0;
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK && prepareSchema(error, code)) return true;
  if (rc != SQLITE_OK) code = rc;
  // The message belongs to the connection, so it has to be copied before closeDb.
  if (error.empty()) error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  closeDb();
  // A busy or full disk does not count as unusable: the file then stays where it is and this run
  // uses memory, so good data is not pushed aside for a passing fault.
  if (fileExists(path_) && isUnusableAtOpen(code)) {
    recoverFromDamage(error);
    return persistent_;
  }
  log::error("store: cannot open " + path_ + ": " + error + "; values last only for this run");
  openInMemory();
  return false;
}

// The connection is closed before the files are renamed, so SQLite no longer has them open.
// Afterwards db_ is either a new file at the same path or an in-memory database.
void KeyValueStore::recoverFromDamage(const std::string& why) {
  closeDb();
  std::string aside = path_ + ".damaged-" + stamp();
  // A second damaged file within the same second gets "-2" after the time stamp, the next "-3".
  for (int n = 2; fileExists(aside); ++n) aside = path_ + ".damaged-" + stamp() + "-" + std::to_string(n);
  bool moved = true;
  // The side files move with the main file. A leftover log or journal next to a new database could
  // otherwise be applied to it.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::string from = path_ + suffix;
    if (!fileExists(from)) continue;
    if (std::rename(from.c_str(), (aside + suffix).c_str()) != 0) moved = false;
  }
  if (!moved) {
    log::error("store: " + path_ + " is damaged or unreadable (" + why +
               ") and cannot be moved aside; values last only for this run");
    openInMemory();
    return;
  }
  movedAside_ = aside;
  log::warn("store: " + path_ + " is damaged or unreadable (" + why + "); moved it to " + aside +
            " and started with an empty store");
  std::string error;
  int code = 0;
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK && prepareSchema(error, code)) return;
  if (error.empty()) error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  log::error("store: cannot create " + path_ + ": " + error + "; values last only for this run");
  openInMemory();
}

int KeyValueStore::getInt(const std::string& key, int fallback) const {
  // Without a prepared lookup each key reads as missing.
  if (!select_) return fallback;
  sqlite3_reset(select_);
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(select_);
  int result = fallback;
  if (rc == SQLITE_ROW && sqlite3_column_type(select_, 0) == SQLITE_INTEGER) {
    // SQLite integers have 64 bits. A stored 3000000000 does not fit a 32-bit int and reads as the
    // fallback instead of being cut down.
    sqlite3_int64 v = sqlite3_column_int64(select_, 0);
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
      result = static_cast<int>(v);
  }
  // Resetting ends the read, which would otherwise stay open until the next lookup. It also comes
  // before recovery, which finalizes select_.
  sqlite3_reset(select_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE && isDamage(rc))
    const_cast<KeyValueStore*>(this)->recoverFromDamage(sqlite3_errstr(rc));
  return result;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& fallback) const {
  if (!select_) return fallback;
  sqlite3_reset(select_);
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(select_);
  std::string result = fallback;
  if (rc == SQLITE_ROW && sqlite3_column_type(select_, 0) == SQLITE_TEXT) {
    // The text is fetched before its byte count, the order SQLite asks for. Using the count
    // instead of a terminator keeps NUL characters inside the value.
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
    result.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select_, 0)));
  }
  sqlite3_reset(select_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE && isDamage(rc))
    const_cast<KeyValueStore*>(this)->recoverFromDamage(sqlite3_errstr(rc));
  return result;
}

// True for a value of either type, so it does not promise that getInt or getString will return the
// stored one.
bool KeyValueStore::hasKey(const std::string& key) const {
  if (!select_) return false;
  sqlite3_reset(select_);
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  bool found = sqlite3_step(select_) == SQLITE_ROW;
  sqlite3_reset(select_);
  return found;
}

// Runs one statement with the key as ?1 and, if given, text or number as ?2; callers pass at most
// one of the two. If the first attempt meets damage, the store is recovered and the same write is
// repeated on whatever database that left open.
bool KeyValueStore::write(const char* sql, const std::string& key, const std::string* text,
                          const int* number) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!db_) return false;
    Statement s;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &s.stmt, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_bind_text(s.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (text) sqlite3_bind_text(s.stmt, 2, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
      if (number) sqlite3_bind_int64(s.stmt, 2, *number);
      rc = sqlite3_step(s.stmt);
      if (rc == SQLITE_DONE) return true;
    }
    std::string why = sqlite3_errmsg(db_);
    if (attempt == 0 && isDamage(rc)) {
      // The statement belongs to the connection that recovery is about to close. Clearing the
      // pointer keeps the destructor from finalizing it again.
      sqlite3_finalize(s.stmt);
      s.stmt = nullptr;
      recoverFromDamage(why);
      continue;
    }
    log::warn("store: cannot write \"" + key + "\" to " + path_ + ": " + why);
    return false;
  }
  return false;
}

bool KeyValueStore::setInt(const std::string& key, int value) {
  return write("INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", key, nullptr, &value);
}

bool KeyValueStore::setString(const std::string& key, const std::string& value) {
  return write("INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", key, &value, nullptr);
}

bool KeyValueStore::deleteKey(const std::string& key) {
  return write("DELETE FROM kv WHERE key=?1", key, nullptr, nullptr);
}

// write binds its key to ?1 every time, so the statement must contain one. Bound text is never
// NULL, hence the condition holds for each row.
bool KeyValueStore::deleteAll() { return write("DELETE FROM kv WHERE ?1 IS NOT NULL", "", nullptr, nullptr); }

}  // namespace nook
