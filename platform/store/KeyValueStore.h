#pragma once
// The per-device store of integers and strings under string keys, kept in an SQLite file.
// Every write is on disk when the call returns. A missing key, or a key holding the other type,
// reads as the default the caller gives. A damaged file never stops the game: it is moved aside,
// a warning is logged and the store starts empty.
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace nook {

class DataDirectory;
class Settings;

class KeyValueStore {
 public:
  // Opens (or creates) the store at `filePath`.
  explicit KeyValueStore(std::string filePath);
  // The file named by the setting "store.file" (default "store.sqlite") inside `dir`.
  KeyValueStore(const DataDirectory& dir, const Settings& settings);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  static constexpr const char* kDefaultFileName = "store.sqlite";

  int getInt(const std::string& key, int fallback) const;
  std::string getString(const std::string& key, const std::string& fallback) const;
  bool hasKey(const std::string& key) const;

  // Each returns false (and logs a warning) when the value could not be written.
  bool setInt(const std::string& key, int value);
  bool setString(const std::string& key, const std::string& value);
  bool deleteKey(const std::string& key);
  bool deleteAll();

  const std::string& path() const { return path_; }
  // Where a damaged file was moved at open (or "" when it was not).
  const std::string& movedAsidePath() const { return movedAside_; }
  // False when not even a fresh file could be made; values then last only for this run.
  bool persistent() const { return persistent_; }

 private:
  bool open();
  bool prepareSchema(std::string& error, int& code);
  void openInMemory();
  void recoverFromDamage(const std::string& why);
  bool write(const char* sql, const std::string& key, const std::string* text, const int* number);
  void closeDb();

  std::string path_;
  std::string movedAside_;
  bool persistent_ = true;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
};

}  // namespace nook
