/*
 * Seals and opens byte strings with AES-256-GCM under a 32-byte key that is read from, or first
 * written to, a file in the user's configuration folder. CryptProtectData and CryptUnprotectData
 * both fetch the key through UserKey, which caches it for the process under a mutex and hands out
 * a copy; that copy is wiped after the cipher steps. The caller's output string is assigned only
 * once the last cipher step has succeeded.
 */
#include "crypt/DataProtect.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "crypt/OpenSslCalls.h"

namespace {

// Layout of a seal: mark (4), version (1), nonce (12), body, tag (16). The body is as long as the
// plain text, so 10 bytes seal to 43, with the nonce at offset 5, the body at 17 and the tag at
// 27.
constexpr char kMark[4] = {'Q', 'O', 'D', 'P'};
constexpr unsigned char kVersion = 1;
constexpr size_t kHeader = sizeof(kMark) + 1;
constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

// Guards the three variables below. While g_keyLoaded is true, g_key holds the key of the file
// g_keyPath.
std::mutex g_keyMutex;
std::string g_keyPath;
unsigned char g_key[kKeySize];
bool g_keyLoaded = false;

std::string ConfigFolder() {
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/qozRuvo";
  std::string home;
  if (const char* h = std::getenv("HOME"); h && *h) {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  }
  if (home.empty()) return std::string();
  return home + "/.config/qozRuvo";
}

// mkdir makes one level at a time, so "/a/b" is made as "/a", then "/a/b". Starting at 1 skips the
// leading slash, which would give an empty name.
bool MakeFolders(const std::string& folder) {
  for (size_t pos = 1; pos <= folder.size(); ++pos) {
    if (pos != folder.size() && folder[pos] != '/') continue;
    const std::string part = folder.substr(0, pos);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

bool ReadKeyFile(const std::string& path, unsigned char* key) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat st {};
  // Checked on the open descriptor, so the answers describe the very file that is read next.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() &&
            st.st_size == static_cast<off_t>(kKeySize);
  if (ok) {
    // A key others can read protects nothing: narrow it back to the owner.
    if ((st.st_mode & 077) != 0) ::fchmod(fd, 0600);
    ok = ::read(fd, key, kKeySize) == static_cast<ssize_t>(kKeySize);
  }
  ::close(fd);
  return ok;
}

// A new key is written to a private temporary file and linked into place, so two processes
// starting at once end up sharing whichever key was linked first.
bool MakeKeyFile(const std::string& path, unsigned char* key) {
  const OpenSslCalls* ossl = GetOpenSslCalls();
  if (!ossl) return false;
  unsigned char fresh[kKeySize];
  if (ossl->RAND_bytes(fresh, sizeof fresh) != 1) return false;
  const std::string temp = path + "." + std::to_string(::getpid()) + ".tmp";
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written =
      ::write(fd, fresh, sizeof fresh) == static_cast<ssize_t>(sizeof fresh) && ::fsync(fd) == 0;
  ::close(fd);
  // link() fails when the path exists instead of replacing it. A key file that is present but
  // refused by ReadKeyFile therefore stays as it is, and UserKey answers false.
  const bool linked = written && ::link(temp.c_str(), path.c_str()) == 0;
  ::unlink(temp.c_str());
  explicit_bzero(fresh, sizeof fresh);
  if (!linked && errno != EEXIST) return false;
  return ReadKeyFile(path, key);
}

// Copies the user's key out; false when it can be neither read nor made.
bool UserKey(unsigned char* key) {
  const std::string folder = ConfigFolder();
  if (folder.empty()) return false;
  const std::string path = folder + "/protect.key";
  std::lock_guard lock(g_keyMutex);
  // A changed XDG_CONFIG_HOME or HOME gives another path and so a reload. The flag is cleared
  // first because ReadKeyFile writes straight into g_key, and a failed load must not pass for a
  // loaded key.
  if (!g_keyLoaded || g_keyPath != path) {
    g_keyLoaded = false;
    if (!ReadKeyFile(path, g_key) && !(MakeFolders(folder) && MakeKeyFile(path, g_key)))
      return false;
    g_keyPath = path;
    g_keyLoaded = true;
  }
  std::memcpy(key, g_key, kKeySize);
  return true;
}

class CCipherCtx {
 public:
  explicit CCipherCtx(const OpenSslCalls* ossl) : m_ossl(ossl), m_ctx(ossl->EVP_CIPHER_CTX_new()) {}
  ~CCipherCtx() { m_ossl->EVP_CIPHER_CTX_free(m_ctx); }
  CCipherCtx(const CCipherCtx&) = delete;
  CCipherCtx& operator=(const CCipherCtx&) = delete;
  EVP_CIPHER_CTX* get() const { return m_ctx; }

 private:
  const OpenSslCalls* m_ossl;
  EVP_CIPHER_CTX* m_ctx;  // owned: freed in the destructor
};

}  // namespace

BOOL CryptProtectData(const std::string& plain, std::string& sealed) {
  const OpenSslCalls* ossl = GetOpenSslCalls();
  if (!ossl) return FALSE;
  unsigned char key[kKeySize];
  if (!UserKey(key)) return FALSE;
  std::string out(kHeader + kNonceSize + plain.size() + kTagSize, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(out.data());
  std::memcpy(bytes, kMark, sizeof kMark);
  bytes[sizeof kMark] = kVersion;
  unsigned char* nonce = bytes + kHeader;
  unsigned char* body = nonce + kNonceSize;
  // GCM must not see the same nonce twice under one key, so each call draws a new one.
  bool ok = ossl->RAND_bytes(nonce, kNonceSize) == 1;
  CCipherCtx ctx(ossl);
  int len = 0;
  // The update with a null output feeds the five header bytes in as authenticated data: they stay
  // readable, yet changing them makes the opening fail. The tag can be fetched only after the
  // final call.
  ok = ok && ctx.get() &&
       ossl->EVP_EncryptInit_ex(ctx.get(), ossl->EVP_aes_256_gcm(), nullptr, key, nonce) == 1 &&
       ossl->EVP_EncryptUpdate(ctx.get(), nullptr, &len, bytes, static_cast<int>(kHeader)) == 1 &&
       ossl->EVP_EncryptUpdate(ctx.get(), body, &len,
                               reinterpret_cast<const unsigned char*>(plain.data()),
                               static_cast<int>(plain.size())) == 1 &&
       ossl->EVP_EncryptFinal_ex(ctx.get(), body + len, &len) == 1 &&
       ossl->EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                                 body + plain.size()) == 1;
  explicit_bzero(key, sizeof key);
  if (!ok) return FALSE;
  sealed = std::move(out);
  return TRUE;
}

BOOL CryptUnprotectData(const std::string& sealed, std::string& plain) {
  if (!win::IsProtectedData(sealed) || sealed.size() < kHeader + kNonceSize + kTagSize)
    return FALSE;
  const auto* bytes = reinterpret_cast<const unsigned char*>(sealed.data());
  if (bytes[sizeof kMark] != kVersion) return FALSE;
  const OpenSslCalls* ossl = GetOpenSslCalls();
  if (!ossl) return FALSE;
  unsigned char key[kKeySize];
  if (!UserKey(key)) return FALSE;
  const unsigned char* nonce = bytes + kHeader;
  const unsigned char* body = nonce + kNonceSize;
  // Cannot wrap below zero: the size check above requires at least 33 bytes, which gives an empty
  // body.
  const size_t bodySize = sealed.size() - kHeader - kNonceSize - kTagSize;
  unsigned char tag[kTagSize];
  std::memcpy(tag, body + bodySize, kTagSize);
  std::string out(bodySize, '\0');
  auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
  CCipherCtx ctx(ossl);
  int len = 0;
  // DecryptUpdate writes plain bytes before anything is verified; only DecryptFinal compares the
  // tag, which must be set before it. That is why the bytes go to a local string, wiped on
  // failure.
  const bool ok =
      ctx.get() &&
      ossl->EVP_DecryptInit_ex(ctx.get(), ossl->EVP_aes_256_gcm(), nullptr, key, nonce) == 1 &&
      ossl->EVP_DecryptUpdate(ctx.get(), nullptr, &len, bytes, static_cast<int>(kHeader)) == 1 &&
      ossl->EVP_DecryptUpdate(ctx.get(), outBytes, &len, body, static_cast<int>(bodySize)) == 1 &&
      ossl->EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag) ==
          1 &&
      ossl->EVP_DecryptFinal_ex(ctx.get(), outBytes + len, &len) == 1;
  explicit_bzero(key, sizeof key);
  if (!ok) {
    explicit_bzero(out.data(), out.size());
    return FALSE;
  }
  plain = std::move(out);
  return TRUE;
}

namespace win {
bool IsProtectedData(const std::string& bytes) {
  return bytes.size() >= kHeader && std::memcmp(bytes.data(), kMark, sizeof kMark) == 0;
}
}  // namespace win
