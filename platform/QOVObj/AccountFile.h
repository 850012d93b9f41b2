#pragma once
// The login service's account file: one line per user with a salted PBKDF2-HMAC-SHA256 hash of
// the password and a lock flag; never the password itself. It lives in the user's configuration
// folder ($XDG_CONFIG_HOME/qozRuvo/qov/accounts, else ~/.config/...), mode 0600 in a 0700
// folder, and is replaced atomically on every save. Writers take an exclusive lock on
// "accounts.lock" beside it, so a read-modify-write (Update) loses no other process's change.
//
// Line format (fields separated by tabs; '#' starts a comment line):
//   user  pbkdf2-sha256  iterations  salt (hex)  hash (hex)  flags ("locked" or "-")

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

enum class QovCheck {
  Ok,
  UnknownUser,
  WrongPassword,
  Locked,
};

class CQovAccountFile {
 public:
  static constexpr int kDefaultIterations = 600000;
  // Fewer rounds than this make a hash too cheap to guess against; such lines are refused.
  static constexpr int kMinIterations = 100000;
  // More rounds than this make one check take seconds: a line asking for them is refused too.
  static constexpr int kMaxIterations = 10000000;

  static std::string DefaultPath();
  // A user name the file can hold: 1 to 64 bytes, no control characters, no blanks at the ends.
  static bool IsValidUser(const std::string& user);

  explicit CQovAccountFile(std::string path = DefaultPath());

  // Reads the file; a missing file is an empty one. False when it exists and cannot be read.
  // Lines that do not parse are skipped (and dropped at the next save); Refused() says why.
  bool Load();
  // Writes the file (mode 0600, folder created 0700) under the lock. False when it cannot be
  // written.
  bool Save() const;
  // Loads the file, applies change and saves, all under the lock. False when the file cannot be
  // read or written, or change returns false (then nothing is written).
  bool Update(const std::function<bool(CQovAccountFile&)>& change);
  // One text per line the last Load skipped: its line number, user and the reason; no secret.
  const std::vector<std::string>& Refused() const { return m_refused; }

  // Adds a user; false when the name is invalid, taken, or the password is empty.
  bool Add(const std::string& user, const std::string& password,
           int iterations = kDefaultIterations);
  // New salt and hash for an existing user; false when unknown or the password is empty.
  bool SetPassword(const std::string& user, const std::string& password,
                   int iterations = kDefaultIterations);
  bool SetLocked(const std::string& user, bool locked);
  bool Remove(const std::string& user);

  bool Exists(const std::string& user) const;
  bool IsLocked(const std::string& user) const;
  std::vector<std::string> Users() const;
  // A locked account answers Locked without its password being tried.
  QovCheck Check(const std::string& user, const std::string& password) const;

  const std::string& GetPath() const { return m_strPath; }

 private:
  struct Entry {
    std::string user;
    int iterations = 0;
    std::string salt;  // raw bytes
    std::string hash;  // raw bytes
    bool locked = false;
  };
  Entry* Find(const std::string& user);
  const Entry* Find(const std::string& user) const;
  void AddEntry(Entry e);
  static bool MakeHash(const std::string& password, int iterations, Entry& e);
  // Save's work; the caller holds the lock.
  bool SaveLocked() const;

  std::string m_strPath;
  std::vector<Entry> m_entries;  // file order
  // User -> position in m_entries, so a file of many users loads without a search per line.
  std::map<std::string, std::size_t> m_index;
  std::vector<std::string> m_refused;
};
