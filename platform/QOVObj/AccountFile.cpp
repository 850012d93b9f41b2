#include "QOVObj/AccountFile.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "win/TextUtil.h"

namespace {

constexpr const char* kScheme = "pbkdf2-sha256";
constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;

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
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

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

bool Derive(const std::string& password, const std::string& salt, int iterations,
            std::string& out) {
  out.assign(kHashBytes, '\0');
  return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                           reinterpret_cast<const unsigned char*>(salt.data()),
                           static_cast<int>(salt.size()), iterations, EVP_sha256(),
                           static_cast<int>(out.size()),
                           reinterpret_cast<unsigned char*>(out.data())) == 1;
}

}  // namespace

std::string CQovAccountFile::DefaultPath() { return ConfigHome() + "/qozRuvo/qov/accounts"; }

bool CQovAccountFile::IsValidUser(const std::string& user) {
  if (user.empty() || user.size() > 64) return false;
  for (unsigned char c : user)
    if (c < 0x20 || c == 0x7f) return false;
  return user.front() != ' ' && user.back() != ' ';
}

CQovAccountFile::CQovAccountFile(std::string path) : m_strPath(std::move(path)) {}

bool CQovAccountFile::Load() {
  m_entries.clear();
  std::ifstream in(m_strPath, std::ios::binary);
  if (!in) return errno == ENOENT;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = win::Split(line, '\t');
    if (f.size() != 6 || f[1] != kScheme || !IsValidUser(f[0]) || Find(f[0])) continue;
    Entry e;
    e.user = f[0];
    e.iterations = std::atoi(f[2].c_str());
    if (e.iterations < kMinIterations || !FromHex(f[3], e.salt) || !FromHex(f[4], e.hash) ||
        e.salt.size() < kSaltBytes || e.hash.size() != kHashBytes)
      continue;
    e.locked = f[5] == "locked";
    m_entries.push_back(std::move(e));
  }
  return !in.bad();
}

bool CQovAccountFile::Save() const {
  namespace fs = std::filesystem;
  const fs::path target(m_strPath);
  const fs::path folder = target.parent_path();
  std::error_code ec;
  if (!folder.empty() && !fs::exists(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec) return false;
    ::chmod(folder.c_str(), 0700);
  }
  std::ostringstream out;
  out << "# Login accounts of the local login service. Edit with qoaccount.\n";
  for (const Entry& e : m_entries)
    out << e.user << '\t' << kScheme << '\t' << e.iterations << '\t' << ToHex(e.salt) << '\t'
        << ToHex(e.hash) << '\t' << (e.locked ? "locked" : "-") << '\n';
  const std::string bytes = out.str();

  std::string tmp = m_strPath + ".XXXXXX";
  const int fd = ::mkstemp(tmp.data());  // created 0600
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, 0600) == 0;
  for (size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(tmp.c_str(), m_strPath.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

bool CQovAccountFile::MakeHash(const std::string& password, int iterations, Entry& e) {
  if (password.empty() || iterations < kMinIterations) return false;
  std::string salt(kSaltBytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), static_cast<int>(salt.size())) != 1)
    return false;
  std::string hash;
  if (!Derive(password, salt, iterations, hash)) return false;
  e.iterations = iterations;
  e.salt = std::move(salt);
  e.hash = std::move(hash);
  return true;
}

bool CQovAccountFile::Add(const std::string& user, const std::string& password, int iterations) {
  if (!IsValidUser(user) || Find(user)) return false;
  Entry e;
  e.user = user;
  if (!MakeHash(password, iterations, e)) return false;
  m_entries.push_back(std::move(e));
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
  return std::erase_if(m_entries, [&](const Entry& e) { return e.user == user; }) > 0;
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

QovCheck CQovAccountFile::Check(const std::string& user, const std::string& password) const {
  const Entry* e = Find(user);
  if (!e) return QovCheck::UnknownUser;
  if (e->locked) return QovCheck::Locked;
  std::string hash;
  if (password.empty() || !Derive(password, e->salt, e->iterations, hash))
    return QovCheck::WrongPassword;
  const bool same = CRYPTO_memcmp(hash.data(), e->hash.data(), kHashBytes) == 0;
  OPENSSL_cleanse(hash.data(), hash.size());
  return same ? QovCheck::Ok : QovCheck::WrongPassword;
}

CQovAccountFile::Entry* CQovAccountFile::Find(const std::string& user) {
  for (Entry& e : m_entries)
    if (e.user == user) return &e;
  return nullptr;
}

const CQovAccountFile::Entry* CQovAccountFile::Find(const std::string& user) const {
  for (const Entry& e : m_entries)
    if (e.user == user) return &e;
  return nullptr;
}
