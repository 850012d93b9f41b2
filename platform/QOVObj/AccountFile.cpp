/*
 * Keeps login accounts as tab-separated text lines with salted PBKDF2 hashes and checks passwords
 * against them. Load parses the file into m_entries, with m_index mapping a user to a position
 * there, and notes lines it cannot accept in m_refused. Changes are made in memory and reach the
 * disk through Save or Update, which both hold the lock file while writing. Update also reloads
 * under the lock, so it builds on the latest saved list. The new content goes to a temporary file
 * that is synced and then renamed over the old one, so a reader opens either the old list or the
 * new one.
 */
#include "QOVObj/AccountFile.h"

#include <fcntl.h>
#include <dirent.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "crypt/OpenSslCalls.h"
#include "win/Path.h"
#include "win/TextUtil.h"

namespace {

// Written as the second field of each account line; Load refuses a line that names another scheme.
constexpr const char* kScheme = "pbkdf2-sha256";
// The exact salt length of new hashes and the shortest one Load accepts.
constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;

// An empty variable counts as unset. HOME comes before the password database, so a changed HOME
// moves the folder too.
std::string ConfigHome() {
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return x;
  std::string home;
  if (const char* h = std::getenv("HOME"); h && *h) {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  }
  return home + "/.config";
}

std::string ToHex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // The bytes are taken as unsigned: a negative char would index before the digits. 0xAB gives
  // "ab".
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Accepts lower-case digits only, the form ToHex writes. "3f" gives 3 * 16 + 15 = 63. After a
// failure out may hold the bytes decoded so far, so callers must drop it.
bool FromHex(const std::string& hex, std::string& out) {
  if (hex.size() % 2) return false;
  out.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    int v = 0;
    for (size_t j = i; j < i + 2; ++j) {
      const char c = hex[j];
      v <<= 4;
      if (c >= '0' && c <= '9')
        v |= c - '0';
      else if (c >= 'a' && c <= 'f')
        v |= c - 'a' + 10;
      else
        return false;
    }
    out += static_cast<char>(v);
  }
  return true;
}

// PBKDF2-HMAC-SHA256. OpenSSL's own copies a digest context, an allocation and a free, twice
// in every one of the 600,000 rounds; here the key's two padded states are hashed once and each
// round starts from plain copies of them. The result is OpenSSL's, byte for byte.
bool Derive(const std::string& password, const std::string& salt, int iterations,
            std::string& out) {
  out.assign(kHashBytes, '\0');
  const OpenSslCalls* ossl = GetOpenSslCalls();
  if (!ossl || iterations < 1) return false;
  constexpr size_t kBlock = SHA256_CBLOCK;
  constexpr size_t kDigest = SHA256_DIGEST_LENGTH;
  // HMAC's key rule: a password of up to 64 bytes is filled up with zeros, a longer one is
  // replaced by its 32-byte digest, also followed by zeros.
  unsigned char key[kBlock] = {};
  if (password.size() > kBlock)
    ossl->SHA256(reinterpret_cast<const unsigned char*>(password.data()), password.size(), key);
  else
    std::memcpy(key, password.data(), password.size());
  SHA256_CTX inner{}, outer{}, ctx{};
  unsigned char pad[kBlock];
  bool ok = ossl->SHA256_Init(&inner) == 1 && ossl->SHA256_Init(&outer) == 1;
  // 0x36 and 0x5c are the inner and outer pad bytes that HMAC prescribes; another value would make
  // all stored hashes fail.
  for (size_t i = 0; i < kBlock; ++i) pad[i] = key[i] ^ 0x36;
  ok = ok && ossl->SHA256_Update(&inner, pad, kBlock) == 1;
  for (size_t i = 0; i < kBlock; ++i) pad[i] = key[i] ^ 0x5c;
  ok = ok && ossl->SHA256_Update(&outer, pad, kBlock) == 1;
  unsigned char u[kDigest], t[kDigest];
  // u = HMAC(key, message) from the two padded states.
  auto hmac = [&](const unsigned char* a, size_t aLength, const unsigned char* b,
                  size_t bLength) {
    // Working on a copy leaves the padded state ready for the next call. The message may be u
    // itself, as in the rounds below: it is read completely before the digest overwrites it.
    ctx = inner;
    ok = ok && ossl->SHA256_Update(&ctx, a, aLength) == 1 &&
         (bLength == 0 || ossl->SHA256_Update(&ctx, b, bLength) == 1) &&
         ossl->SHA256_Final(u, &ctx) == 1;
    ctx = outer;
    ok = ok && ossl->SHA256_Update(&ctx, u, kDigest) == 1 && ossl->SHA256_Final(u, &ctx) == 1;
  };
  // PBKDF2 numbers its blocks from 1 and appends the number to the salt as four bytes, highest
  // first. With 32 bytes wanted and 32 per digest, the loop runs once.
  for (size_t at = 0, block = 1; ok && at < out.size(); at += kDigest, ++block) {
    const unsigned char index[4] = {
        static_cast<unsigned char>(block >> 24), static_cast<unsigned char>(block >> 16),
        static_cast<unsigned char>(block >> 8), static_cast<unsigned char>(block)};
    hmac(reinterpret_cast<const unsigned char*>(salt.data()), salt.size(), index, 4);
    std::memcpy(t, u, kDigest);
    // The HMAC over the salt was the first iteration, so this starts at 1; a count of 1 would skip
    // the loop.
    for (int round = 1; ok && round < iterations; ++round) {
      hmac(u, kDigest, nullptr, 0);
      for (size_t i = 0; i < kDigest; ++i) t[i] ^= u[i];
    }
    std::memcpy(out.data() + at, t, std::min(kDigest, out.size() - at));
  }
  // explicit_bzero is used because a plain memset of memory that is not read again may be
  // optimized away. It runs after a failure as well.
  explicit_bzero(key, sizeof key);
  explicit_bzero(pad, sizeof pad);
  explicit_bzero(u, sizeof u);
  explicit_bzero(t, sizeof t);
  explicit_bzero(&inner, sizeof inner);
  explicit_bzero(&outer, sizeof outer);
  explicit_bzero(&ctx, sizeof ctx);
  if (!ok) explicit_bzero(out.data(), out.size());
  return ok;
}

// Temporary files are "<file>.tmp.XXXXXX" (mkstemp's six letters or digits): a name no hand-made
// copy of the file is likely to have, as a killed writer's leftovers are removed by name.
constexpr const char* kTempInfix = ".tmp.";
// mkostemp needs exactly six X at the end of its template, and IsAccountTemp relies on the same
// length.
constexpr size_t kTempRandom = 6;

// For the base "accounts", "accounts.tmp.a1B2c3" matches, while "accounts.tmp.old" and
// "accounts.lock" do not.
bool IsAccountTemp(const std::string& name, const std::string& base) {
  const std::string prefix = base + kTempInfix;
  if (name.size() != prefix.size() + kTempRandom || name.compare(0, prefix.size(), prefix) != 0)
    return false;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
      return false;
  }
  return true;
}

// Removes what killed writers left in the folder. Only called under the lock: every live writer
// holds it while its temporary file exists, so each one found now is a leftover.
void RemoveStaleTemps(const std::filesystem::path& target) {
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  const std::string base = target.filename().string();
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const int dfd = ::dirfd(dir);
  while (const dirent* d = ::readdir(dir)) {
    if (!IsAccountTemp(d->d_name, base)) continue;
    struct stat st {};
    // The entry itself is examined, not what a link points to, and only regular files of the
    // effective user are removed.
    if (::fstatat(dfd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        st.st_uid == ::geteuid())
      ::unlinkat(dfd, d->d_name, 0);
  }
  ::closedir(dir);
}

// A rename is durable only once its folder is synced.
bool SyncFolder(const std::filesystem::path& target) {
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
  ::close(fd);
  return ok;
}

// Only a missing folder is created with mode 0700; an existing one keeps its mode. A bare file
// name has no parent and needs no folder.
bool MakeAccountFolder(const std::filesystem::path& target) {
  namespace fs = std::filesystem;
  const fs::path folder = target.parent_path();
  std::error_code ec;
  if (folder.empty() || fs::exists(folder, ec)) return true;
  // Private from the start, and so are the parents made for it (the program's configuration
  // folder on a fresh profile).
  return win::CreateDirectories(folder.string(), 0700);
}

// The writers' exclusive lock on "<file>.lock"; released when it goes (closing the descriptor).
class CAccountLock {
 public:
  CAccountLock() = default;
  CAccountLock(const CAccountLock&) = delete;
  CAccountLock& operator=(const CAccountLock&) = delete;
  ~CAccountLock() {
    if (m_fd >= 0) ::close(m_fd);
  }
  // The lock sits on a file of its own because SaveLocked replaces the account file by rename: a
  // lock on the old file would not hold back a writer that opens the new one. The lock file stays
  // after use.
  bool Take(const std::string& path) {
    if (!MakeAccountFolder(path)) return false;
    m_fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0) return false;
    // Waits without a time limit for the current holder; a signal only restarts the wait.
    while (::flock(m_fd, LOCK_EX) != 0)
      if (errno != EINTR) return false;
    return true;
  }

 private:
  int m_fd = -1;
};

}  // namespace

std::string CQovAccountFile::DefaultPath() { return ConfigHome() + "/qozRuvo/qov/accounts"; }

// Control characters are refused, tab and line feed among them, because those separate the fields
// and lines of the file. The limit of 64 counts bytes, so a name in multi-byte characters reaches
// it sooner.
bool CQovAccountFile::IsValidUser(const std::string& user) {
  if (user.empty() || user.size() > 64) return false;
  for (unsigned char c : user)
    if (c < 0x20 || c == 0x7f) return false;
  return user.front() != ' ' && user.back() != ' ';
}

CQovAccountFile::CQovAccountFile(std::string path) : m_strPath(std::move(path)) {}

bool CQovAccountFile::Load() {
  // The old list goes first, so after a failed load the object no longer holds the previous
  // accounts.
  m_entries.clear();
  m_index.clear();
  m_refused.clear();
  std::ifstream in(m_strPath, std::ios::binary);
  // A file that does not exist is an empty list and a success, which lets the first Update create
  // it. Other open errors fail.
  if (!in) return errno == ENOENT;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // A file saved with Windows line ends reads as the same file.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = win::Split(line, '\t');
    // Only a valid name is repeated in a message, which keeps control characters out of it.
    const bool named = !f.empty() && IsValidUser(f[0]);
    const std::string where =
        "line " + std::to_string(number) + (named ? " (" + f[0] + ")" : std::string());
    Entry e;
    long long iterations = -1;  // -1: not a number that fits
    if (f.size() == 6 && named) {
      const char* end = f[2].data() + f[2].size();
      const auto [ptr, ec] = std::from_chars(f[2].data(), end, iterations);
      // The whole field must be a number: "600000x" stops before the x and counts as unreadable.
      if (ec != std::errc() || ptr != end || iterations < 0) iterations = -1;
    }
    // The field count is tested first, as the later fields are read only when all six exist. Among
    // lines for the same user, the first accepted one counts.
    if (f.size() != 6 || f[1] != kScheme || !named) {
      m_refused.push_back(where + ": not an account line");
    } else if (Find(f[0])) {
      m_refused.push_back(where + ": the user has an earlier line");
    } else if (iterations < kMinIterations || iterations > kMaxIterations) {
      // A huge count would hold one login check for minutes; a small one is too cheap to guess.
      m_refused.push_back(where + ": iteration count " +
                          (iterations < 0 ? std::string("unreadable") : std::to_string(iterations)) +
                          ", not in " + std::to_string(kMinIterations) + ".." +
                          std::to_string(kMaxIterations));
    } else if (f[5] != "locked" && f[5] != "-") {
      // Read as unlocked, an edited lock mark would open the account: refused instead.
      m_refused.push_back(where + ": unknown account flags");
    } else if (!FromHex(f[3], e.salt) || !FromHex(f[4], e.hash) || e.salt.size() < kSaltBytes ||
               e.hash.size() != kHashBytes) {
      m_refused.push_back(where + ": broken salt or hash");
    } else {
      e.user = f[0];
      e.iterations = static_cast<int>(iterations);
      e.locked = f[5] == "locked";
      AddEntry(std::move(e));
    }
  }
  // Reaching the end of the file also ends the loop, so only a real read error is a failure.
  return !in.bad();
}

// Writes the list as it stands in memory in place of what the file holds. The lock only keeps the
// write apart from other writers; for a read-change-write use Update.
bool CQovAccountFile::Save() const {
  CAccountLock lock;
  return lock.Take(m_strPath) && SaveLocked();
}

// The steps stop at the first failure: when change returns false nothing is written, but what it
// did in memory remains. It runs with the lock held, so it must not call Save or Update for the
// same path: each opens its own descriptor, and flock would wait for this one forever.
bool CQovAccountFile::Update(const std::function<bool(CQovAccountFile&)>& change) {
  CAccountLock lock;
  return lock.Take(m_strPath) && Load() && change(*this) && SaveLocked();
}

// The caller must hold the lock, or RemoveStaleTemps could delete the temporary file of another
// live writer.
bool CQovAccountFile::SaveLocked() const {
  const std::filesystem::path target(m_strPath);
  RemoveStaleTemps(target);
  std::ostringstream out;
  // The file is rebuilt from m_entries alone, so a comment line added by hand lasts only until the
  // next save.
  out << "# Login accounts of the local login service. Edit with qoaccount.\n";
  for (const Entry& e : m_entries)
    out << e.user << '\t' << kScheme << '\t' << e.iterations << '\t' << ToHex(e.salt) << '\t'
        << ToHex(e.hash) << '\t' << (e.locked ? "locked" : "-") << '\n';
  const std::string bytes = out.str();

  // The temporary file is placed beside the target because rename replaces a file in one step only
  // within one file system.
  std::string tmp = m_strPath + kTempInfix + std::string(kTempRandom, 'X');
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);  // created 0600
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, 0600) == 0;
  for (size_t done = 0; ok && done < bytes.size();) {
    // A write may take only part of the bytes, so done advances by what was accepted and the rest
    // is tried again.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  // The data must be on disk before the rename; otherwise a crash could leave the final name on an
  // incomplete file.
  ok = ok && ::fsync(fd) == 0;
  // close stands on the left so that the descriptor is closed even after an earlier step failed.
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(tmp.c_str(), m_strPath.c_str()) == 0;
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  // A false from here comes after the rename: the new list is already in place, but may not
  // survive a power loss.
  return SyncFolder(target);
}

// The entry is changed only after every step has succeeded, so a failed SetPassword leaves the old
// password working. User and lock mark are not touched, so a new password does not unlock an
// account.
bool CQovAccountFile::MakeHash(const std::string& password, int iterations, Entry& e) {
  if (password.empty() || iterations < kMinIterations || iterations > kMaxIterations) return false;
  std::string salt(kSaltBytes, '\0');
  const OpenSslCalls* ossl = GetOpenSslCalls();
  // Each call draws a new random salt, so two accounts with the same password get different
  // hashes.
  if (!ossl || ossl->RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()),
                                static_cast<int>(salt.size())) != 1)
    return false;
  std::string hash;
  if (!Derive(password, salt, iterations, hash)) return false;
  e.iterations = iterations;
  e.salt = std::move(salt);
  e.hash = std::move(hash);
  return true;
}

// Refuses an existing user rather than replacing the password. Like the other changes, it stays in
// memory until Save or Update writes it.
bool CQovAccountFile::Add(const std::string& user, const std::string& password, int iterations) {
  if (!IsValidUser(user) || Find(user)) return false;
  Entry e;
  e.user = user;
  if (!MakeHash(password, iterations, e)) return false;
  AddEntry(std::move(e));
  return true;
}

bool CQovAccountFile::SetPassword(const std::string& user, const std::string& password,
                                  int iterations) {
  Entry* e = Find(user);
  return e && MakeHash(password, iterations, *e);
}

bool CQovAccountFile::SetLocked(const std::string& user, bool locked) {
  Entry* e = Find(user);
  if (!e) return false;
  e->locked = locked;
  return true;
}

bool CQovAccountFile::Remove(const std::string& user) {
  const auto it = m_index.find(user);
  if (it == m_index.end()) return false;
  m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(it->second));
  // Erasing moves the later entries down by one, so their stored positions are wrong: with the
  // entry at 1 of three removed, the one at 2 is now at 1. The index is therefore built anew.
  m_index.clear();
  for (std::size_t i = 0; i < m_entries.size(); ++i) m_index.emplace(m_entries[i].user, i);
  return true;
}

bool CQovAccountFile::Exists(const std::string& user) const { return Find(user) != nullptr; }

bool CQovAccountFile::IsLocked(const std::string& user) const {
  const Entry* e = Find(user);
  return e && e->locked;
}

std::vector<std::string> CQovAccountFile::Users() const {
  std::vector<std::string> users;
  for (const Entry& e : m_entries) users.push_back(e.user);
  return users;
}

// A locked account is answered before the password is looked at. A hash that cannot be computed
// counts as a wrong password, so a failure in the crypto library never lets a user in.
QovCheck CQovAccountFile::Check(const std::string& user, const std::string& password) const {
  const Entry* e = Find(user);
  if (!e) return QovCheck::UnknownUser;
  if (e->locked) return QovCheck::Locked;
  std::string hash;
  if (password.empty() || !Derive(password, e->salt, e->iterations, hash))
    return QovCheck::WrongPassword;
  // Derive succeeded: OpenSSL's calls are there.
  const bool same =
      GetOpenSslCalls()->CRYPTO_memcmp(hash.data(), e->hash.data(), kHashBytes) == 0;
  // The comparison above takes the same time wherever the bytes differ. Both hashes have
  // kHashBytes bytes: Derive sets that size, and Load refuses other lengths.
  explicit_bzero(hash.data(), hash.size());
  return same ? QovCheck::Ok : QovCheck::WrongPassword;
}

// The pointer leads into m_entries and is good only until an entry is added or removed.
CQovAccountFile::Entry* CQovAccountFile::Find(const std::string& user) {
  const auto it = m_index.find(user);
  return it == m_index.end() ? nullptr : &m_entries[it->second];
}

const CQovAccountFile::Entry* CQovAccountFile::Find(const std::string& user) const {
  const auto it = m_index.find(user);
  return it == m_index.end() ? nullptr : &m_entries[it->second];
}

void CQovAccountFile::AddEntry(Entry e) {
  // The size before the push is the new entry's position, and the name must be read before e is
  // moved. emplace keeps an existing key, so callers first make sure with Find that the user is
  // new.
  m_index.emplace(e.user, m_entries.size());
  m_entries.push_back(std::move(e));
}
