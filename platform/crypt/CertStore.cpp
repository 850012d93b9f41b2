/*
 * Presents a folder of the user's .p12 files as the MY certificate store and signs data with their
 * keys through OpenSSL. Opening a store turns the files into records whose context fields point at
 * their own bytes; find and enumerate hand out those records, which live until the store is
 * closed. Contexts made from bare bytes are tracked separately and freed one by one. Signing goes
 * from a context to its key file, and keeps keys that opened without a passphrase for later calls.
 * One mutex guards the handle sets, another the kept keys.
 */
#include "crypt/CertStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "crypt/OpenSslCalls.h"
#include "win/Error.h"

namespace {

// A key file is a few kilobytes; anything much larger is not one.
constexpr off_t kMaxKeyFile = 1 << 20;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t kFileTimeEpoch = 11644473600LL;

// Derives from CERT_CONTEXT so that a context handed out can be cast back to its record. The
// base's pointers lead into the vectors below, so a record must not be copied or have its vectors
// changed after LinkRecord.
struct CCertRecord : CERT_CONTEXT {
  CERT_INFO info{};
  std::vector<BYTE> der, serial, issuer, subject;
  std::vector<std::string> extOids;
  std::vector<std::vector<BYTE>> extValues;
  std::vector<CERT_EXTENSION> extensions;
  std::string keyFile;  // the PKCS#12 file it came from; empty for a created context
};

// Owns its records through pointers, so a context keeps its address while the vector grows.
struct CCertStore {
  std::vector<std::unique_ptr<CCertRecord>> certs;
};

std::mutex g_lock;
// Handles are looked up here by address before they are followed, so a closed or foreign one is
// refused without being read.
std::set<const CCertStore*> g_stores;
// Contexts from CertCreateCertificateContext, the ones CertFreeCertificateContext deletes.
std::set<const CCertRecord*> g_created;

// Counts 100-nanosecond ticks from 1601. Unix second 0 gives 11644473600 * 10000000 =
// 116444736000000000 ticks, split into high 0x019DB1DE and low 0xD53E8000.
FILETIME FileTimeOf(int64_t unixSeconds) {
  const uint64_t ticks = static_cast<uint64_t>(unixSeconds + kFileTimeEpoch) * 10000000ULL;
  return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

uint64_t TicksOf(const FILETIME& t) {
  return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

// timegm reads the broken-down time as UTC, whatever the local zone is. On false, out is left as
// it was.
bool TimeOf(const OpenSslCalls* c, const ASN1_TIME* time, FILETIME* out) {
  std::tm tm{};
  if (!time || !c->ASN1_TIME_to_tm(time, &tm)) return false;
  *out = FileTimeOf(static_cast<int64_t>(::timegm(&tm)));
  return true;
}

// The first i2d call only measures and the second writes. It moves the pointer it is given past
// the end, hence the separate p. A failure gives an empty vector.
std::vector<BYTE> NameDer(const OpenSslCalls* c, const X509_NAME* name) {
  const int size = c->i2d_X509_NAME(name, nullptr);
  if (size <= 0) return {};
  std::vector<BYTE> der(static_cast<size_t>(size));
  unsigned char* p = der.data();
  c->i2d_X509_NAME(name, &p);
  return der;
}

// Points the context's blobs at the record's own bytes (once they no longer move).
void LinkRecord(CCertRecord& r) {
  r.dwCertEncodingType = X509_ASN_ENCODING;
  r.pbCertEncoded = r.der.data();
  r.cbCertEncoded = static_cast<DWORD>(r.der.size());
  r.pCertInfo = &r.info;
  r.info.SerialNumber = {static_cast<DWORD>(r.serial.size()), r.serial.data()};
  r.info.Issuer = {static_cast<DWORD>(r.issuer.size()), r.issuer.data()};
  r.info.Subject = {static_cast<DWORD>(r.subject.size()), r.subject.data()};
  // Built afresh, and rgExtension is taken only after the loop, because push_back may move the
  // array.
  r.extensions.clear();
  for (size_t i = 0; i < r.extOids.size(); ++i) {
    CERT_EXTENSION e{};
    e.pszObjId = r.extOids[i].data();
    e.Value = {static_cast<DWORD>(r.extValues[i].size()), r.extValues[i].data()};
    r.extensions.push_back(e);
  }
  r.info.cExtension = static_cast<DWORD>(r.extensions.size());
  r.info.rgExtension = r.extensions.empty() ? nullptr : r.extensions.data();
}

// Copies what the context needs out of x, which stays the caller's to free. Null when the
// certificate cannot be encoded or one of its dates cannot be read.
std::unique_ptr<CCertRecord> RecordOf(const OpenSslCalls* c, X509* x) {
  auto r = std::make_unique<CCertRecord>();
  const int size = c->i2d_X509(x, nullptr);
  if (size <= 0) return nullptr;
  r->der.resize(static_cast<size_t>(size));
  unsigned char* p = r->der.data();
  c->i2d_X509(x, &p);
  const ASN1_INTEGER* sn = c->X509_get_serialNumber(x);
  const unsigned char* bytes = c->ASN1_STRING_get0_data(sn);
  r->serial.assign(bytes, bytes + c->ASN1_STRING_length(sn));
  std::reverse(r->serial.begin(), r->serial.end());  // little-endian, as the service keeps it
  r->issuer = NameDer(c, c->X509_get_issuer_name(x));
  r->subject = NameDer(c, c->X509_get_subject_name(x));
  if (!TimeOf(c, c->X509_get0_notBefore(x), &r->info.NotBefore) ||
      !TimeOf(c, c->X509_get0_notAfter(x), &r->info.NotAfter))
    return nullptr;
  r->info.dwVersion = 2;
  for (int i = 0; i < c->X509_get_ext_count(x); ++i) {
    X509_EXTENSION* ext = c->X509_get_ext(x, i);
    char oid[128] = {};
    if (c->OBJ_obj2txt(oid, sizeof oid, c->X509_EXTENSION_get_object(ext), 1) <= 0) continue;
    const ASN1_OCTET_STRING* value = c->X509_EXTENSION_get_data(ext);
    const unsigned char* v = c->ASN1_STRING_get0_data(value);
    r->extOids.emplace_back(oid);
    r->extValues.emplace_back(v, v + c->ASN1_STRING_length(value));
  }
  // Must come last: growing a vector after this would leave the context pointing at freed bytes.
  // Moving the unique_ptr later does not move the record.
  LinkRecord(*r);
  return r;
}

bool ReadOwnFile(const std::string& path, std::vector<BYTE>& bytes) {
  // The checks below run on the opened descriptor, not on the path, so the file that is checked is
  // the one that is read. O_NOFOLLOW refuses a link as the last part of the path.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat st {};
  // Takes a regular file of the current user holding 1 to 1048576 bytes.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() &&
            st.st_size > 0 && st.st_size <= kMaxKeyFile;
  if (ok) {
    // A private key others can read protects nothing: narrow it back to the owner.
    if ((st.st_mode & 077) != 0) ::fchmod(fd, 0600);
    bytes.resize(static_cast<size_t>(st.st_size));
    // A short read counts as failure, so a file that shrank after fstat is not parsed in part.
    ok = ::read(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }
  ::close(fd);
  return ok;
}

// Null when the file is refused or does not parse; otherwise the caller frees the result with
// PKCS12_free.
PKCS12* ReadPkcs12(const OpenSslCalls* c, const std::string& path) {
  std::vector<BYTE> bytes;
  if (!ReadOwnFile(path, bytes)) return nullptr;
  const unsigned char* p = bytes.data();
  return c->d2i_PKCS12(nullptr, &p, static_cast<long>(bytes.size()));
}

// The passphrase that opens the file without asking (none, or the empty one), or null.
const char* OpenWithoutAsking(const OpenSslCalls* c, PKCS12* p12, bool* opens) {
  *opens = true;
  // A null result has two meanings that opens tells apart: true means the file needs no
  // passphrase, false that one must be asked for. A file without a MAC counts as opening.
  if (!c->PKCS12_mac_present(p12) || c->PKCS12_verify_mac(p12, nullptr, 0)) return nullptr;
  if (c->PKCS12_verify_mac(p12, "", 0)) return "";
  *opens = false;
  return nullptr;
}

// Frees each element with freeOne and then the stack itself; a null stack is allowed.
void FreeStack(const OpenSslCalls* c, void* stack, void (*freeOne)(void*)) {
  if (stack) c->OPENSSL_sk_pop_free(static_cast<OPENSSL_STACK*>(stack), freeOne);
}

// The certificate of a file whose key is protected: certificates travel in the clear in the
// files the certificate tool writes, as the system store shows them without the key.
X509* ClearCertificate(const OpenSslCalls* c, PKCS12* p12) {
  X509* found = nullptr;
  STACK_OF(PKCS7)* safes = c->PKCS12_unpack_authsafes(p12);
  const auto* safeStack = reinterpret_cast<const OPENSSL_STACK*>(safes);
  for (int i = 0; safes && !found && i < c->OPENSSL_sk_num(safeStack); ++i) {
    auto* p7 = static_cast<PKCS7*>(c->OPENSSL_sk_value(safeStack, i));
    // Safes of plain data can be unpacked without a passphrase; the other kinds are passed over.
    if (c->OBJ_obj2nid(p7->type) != NID_pkcs7_data) continue;
    STACK_OF(PKCS12_SAFEBAG)* bags = c->PKCS12_unpack_p7data(p7);
    const auto* bagStack = reinterpret_cast<const OPENSSL_STACK*>(bags);
    for (int j = 0; bags && !found && j < c->OPENSSL_sk_num(bagStack); ++j) {
      auto* bag = static_cast<PKCS12_SAFEBAG*>(c->OPENSSL_sk_value(bagStack, j));
      // get1 returns a reference of its own, so the certificate outlives the bags freed below.
      if (c->PKCS12_SAFEBAG_get_nid(bag) == NID_certBag) found = c->PKCS12_SAFEBAG_get1_cert(bag);
    }
    FreeStack(c, bags, reinterpret_cast<void (*)(void*)>(c->PKCS12_SAFEBAG_free));
  }
  FreeStack(c, safes, reinterpret_cast<void (*)(void*)>(c->PKCS7_free));
  return found;
}

// Returns a reference that the caller frees, or null. The key and the extra certificates that
// PKCS12_parse also hands out are released at once, since listing a store needs neither.
X509* CertificateOfFile(const OpenSslCalls* c, const std::string& path) {
  PKCS12* p12 = ReadPkcs12(c, path);
  if (!p12) return nullptr;
  X509* cert = nullptr;
  bool opens = false;
  const char* pass = OpenWithoutAsking(c, p12, &opens);
  if (opens) {
    EVP_PKEY* key = nullptr;
    STACK_OF(X509)* chain = nullptr;
    if (!c->PKCS12_parse(p12, pass, &key, &cert, &chain)) cert = nullptr;
    c->EVP_PKEY_free(key);
    FreeStack(c, chain, reinterpret_cast<void (*)(void*)>(c->X509_free));
  } else {
    cert = ClearCertificate(c, p12);
  }
  c->PKCS12_free(p12);
  // Empties the thread's OpenSSL error queue, so a failed try on this file is not taken for the
  // error of a later call.
  c->ERR_clear_error();
  return cert;
}

bool MakeFolder(const std::string& folder) {
  // Makes each parent in turn: "/a/b" gives "/a" at pos 2 and "/a/b" at pos 4. Starting at 1 skips
  // the leading slash, which would give an empty path.
  for (size_t pos = 1; pos <= folder.size(); ++pos) {
    if (pos != folder.size() && folder[pos] != '/') continue;
    const std::string part = folder.substr(0, pos);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  // EEXIST above also covers things that are not folders, so the last part is checked here: it
  // must be a directory of the current user. Access by group and others is then taken away.
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
    return false;
  if ((st.st_mode & 077) != 0) ::chmod(folder.c_str(), 0700);
  return true;
}

// The length test leaves out a file named just ".p12".
bool EndsWithP12(const std::string& name) {
  return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".p12") == 0;
}

// Null when the folder cannot be named, made or read. An empty folder gives an empty store, which
// is not a failure.
std::unique_ptr<CCertStore> LoadStore(const OpenSslCalls* c) {
  const std::string folder = CertStoreFolder();
  if (folder.empty() || !MakeFolder(folder)) return nullptr;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return nullptr;
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(dir))
    if (EndsWithP12(e->d_name)) names.emplace_back(e->d_name);
  ::closedir(dir);
  // readdir promises no order; sorting keeps the enumeration the same from one opening to the
  // next.
  std::sort(names.begin(), names.end());
  auto store = std::make_unique<CCertStore>();
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    X509* x = CertificateOfFile(c, path);
    // A file that yields no certificate is left out and the rest still load.
    if (!x) continue;
    if (std::unique_ptr<CCertRecord> r = RecordOf(c, x)) {
      r->keyFile = path;
      r->hCertStore = store.get();
      store->certs.push_back(std::move(r));
    }
    c->X509_free(x);
  }
  return store;
}

// The lock ends with this call, so the caller must see to it that the store is not closed while
// the result is in use.
CCertStore* LiveStore(HCERTSTORE store) {
  std::lock_guard<std::mutex> g(g_lock);
  auto* s = static_cast<CCertStore*>(store);
  return g_stores.count(s) ? s : nullptr;
}

// The name's parts as (type, value) texts in the order of the encoding.
std::vector<std::pair<std::string, std::string>> NameParts(const OpenSslCalls* c,
                                                           const CERT_NAME_BLOB* blob) {
  std::vector<std::pair<std::string, std::string>> parts;
  if (!blob || !blob->pbData || blob->cbData == 0) return parts;
  const unsigned char* p = blob->pbData;
  X509_NAME* name = c->d2i_X509_NAME(nullptr, &p, static_cast<long>(blob->cbData));
  if (!name) return parts;
  for (int i = 0; i < c->X509_NAME_entry_count(name); ++i) {
    const X509_NAME_ENTRY* entry = c->X509_NAME_get_entry(name, i);
    const ASN1_OBJECT* object = c->X509_NAME_ENTRY_get_object(entry);
    const int nid = c->OBJ_obj2nid(object);
    std::string type;
    // A type known to OpenSSL gets its short name, such as CN or O; an unknown one gets its dotted
    // digits.
    if (const char* sn = nid != NID_undef ? c->OBJ_nid2sn(nid) : nullptr) {
      type = sn;
    } else {
      char oid[128] = {};
      c->OBJ_obj2txt(oid, sizeof oid, object, 1);
      type = oid;
    }
    unsigned char* utf8 = nullptr;
    // Allocates utf8, which is freed below. A value that cannot be converted comes back negative
    // and is kept as an empty text, so its type still shows.
    const int n = c->ASN1_STRING_to_UTF8(&utf8, c->X509_NAME_ENTRY_get_data(entry));
    parts.emplace_back(type, n > 0 ? std::string(reinterpret_cast<char*>(utf8), n) : "");
    c->OPENSSL_free(utf8);
  }
  c->X509_NAME_free(name);
  return parts;
}

// The low 16 bits of strType choose the form and the higher ones are flags. Parts (CN, Test) and
// (O, Demo) give "CN=Test, O=Demo", or "Test, Demo" in the simple form; the CRLF flag puts a line
// break in place of the comma and space.
std::string NameText(const OpenSslCalls* c, const CERT_NAME_BLOB* blob, DWORD strType) {
  const bool crlf = (strType & CERT_NAME_STR_CRLF_FLAG) != 0;
  const bool simple = (strType & 0xFFFF) == CERT_SIMPLE_NAME_STR;
  std::string text;
  for (const auto& [type, value] : NameParts(c, blob)) {
    if (!text.empty()) text += crlf ? "\r\n" : ", ";
    text += simple ? value : type + "=" + value;
  }
  return text;
}

bool ContainsNoCase(const std::string& text, const std::string& part) {
  if (part.empty()) return true;
  // Folds A to Z only, so the bytes of other UTF-8 characters must match exactly.
  auto lower = [](unsigned char ch) { return ch >= 'A' && ch <= 'Z' ? ch + 32 : ch; };
  return std::search(text.begin(), text.end(), part.begin(), part.end(), [&](char a, char b) {
           return lower(static_cast<unsigned char>(a)) == lower(static_cast<unsigned char>(b));
         }) != text.end();
}

void Wipe(std::string& secret) {
  // explicit_bzero is not optimised away, as a memset just before the text is dropped could be.
  if (!secret.empty()) explicit_bzero(secret.data(), secret.size());
  secret.clear();
}

}  // namespace

// The first of QO_CERT_DIR, XDG_CONFIG_HOME, HOME and the password entry that is set and not empty
// decides. QO_CERT_DIR is used as it stands, while HOME=/home/u gives /home/u/.config/qozRuvo/MY.
// Empty when no home is found, which makes LoadStore fail.
std::string CertStoreFolder() {
  if (const char* d = std::getenv("QO_CERT_DIR"); d && *d) return d;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
    return std::string(x) + "/qozRuvo/MY";
  std::string home;
  if (const char* h = std::getenv("HOME"); h && *h) {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  }
  return home.empty() ? std::string() : home + "/.config/qozRuvo/MY";
}

HCERTSTORE CertOpenSystemStoreA(HCRYPTPROV_LEGACY prov, LPCSTR storeName) {
  if (prov != 0 || !storeName || strcasecmp(storeName, "MY") != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const OpenSslCalls* c = GetOpenSslCalls();
  if (!c) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  std::unique_ptr<CCertStore> store = LoadStore(c);
  if (!store) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  std::lock_guard<std::mutex> g(g_lock);
  // Inserted before release, so the unique_ptr still frees the store should the insert throw.
  g_stores.insert(store.get());
  return store.release();
}

BOOL CertCloseStore(HCERTSTORE store, DWORD) {
  std::unique_ptr<CCertStore> owned;
  {
    std::lock_guard<std::mutex> g(g_lock);
    auto* s = static_cast<CCertStore*>(store);
    // Taking the handle out under the lock lets one close win; a second one finds nothing and
    // fails. The store and its contexts are freed after the lock is released.
    if (!g_stores.erase(s)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    owned.reset(s);
  }
  return TRUE;
}

PCCERT_CONTEXT CertEnumCertificatesInStore(HCERTSTORE store, PCCERT_CONTEXT previous) {
  return CertFindCertificateInStore(store, X509_ASN_ENCODING, 0, CERT_FIND_ANY, nullptr, previous);
}

PCCERT_CONTEXT CertFindCertificateInStore(HCERTSTORE store, DWORD, DWORD, DWORD findType,
                                          const void* para, PCCERT_CONTEXT previous) {
  CCertStore* s = LiveStore(store);
  const OpenSslCalls* c = GetOpenSslCalls();
  if (!s || !c || (findType != CERT_FIND_ANY && findType != CERT_FIND_SUBJECT_STR_A)) {
    SetLastError(s ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return nullptr;
  }
  size_t start = 0;
  // Goes on after previous. With three certificates and previous the second, the loop stops at 1
  // and the search starts at 2. An unknown previous leaves start past the end, so nothing is
  // found. Previous is not freed here.
  if (previous) {
    while (start < s->certs.size() && s->certs[start].get() != previous) ++start;
    ++start;  // a context of another store ends the search
  }
  // A subject search without a text wants an empty part, which ContainsNoCase finds in any
  // subject, so it matches each certificate in turn.
  const std::string wanted =
      para && findType == CERT_FIND_SUBJECT_STR_A ? static_cast<const char*>(para) : std::string();
  for (size_t i = start; i < s->certs.size(); ++i) {
    const CCertRecord& r = *s->certs[i];
    if (findType == CERT_FIND_ANY ||
        ContainsNoCase(NameText(c, &r.info.Subject, CERT_X500_NAME_STR), wanted))
      return &r;
  }
  SetLastError(CRYPT_E_NOT_FOUND);
  return nullptr;
}

// The caller owns the result and ends it with CertFreeCertificateContext. Its keyFile stays empty,
// so CertSignPkcs7 has to find the key by comparing certificate bytes.
PCCERT_CONTEXT CertCreateCertificateContext(DWORD, const BYTE* encoded, DWORD size) {
  const OpenSslCalls* c = GetOpenSslCalls();
  if (!c || !encoded || size == 0) {
    SetLastError(c ? ERROR_INVALID_PARAMETER : ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  const unsigned char* p = encoded;
  X509* x = c->d2i_X509(nullptr, &p, static_cast<long>(size));
  std::unique_ptr<CCertRecord> r = x ? RecordOf(c, x) : nullptr;
  if (x) c->X509_free(x);
  c->ERR_clear_error();
  if (!r) {
    SetLastError(CRYPT_E_ASN1_BADTAG);
    return nullptr;
  }
  r->hCertStore = nullptr;
  std::lock_guard<std::mutex> g(g_lock);
  g_created.insert(r.get());
  return r.release();
}

BOOL CertFreeCertificateContext(PCCERT_CONTEXT context) {
  if (!context) return TRUE;
  std::lock_guard<std::mutex> g(g_lock);
  const auto* r = static_cast<const CCertRecord*>(context);
  if (g_created.erase(r)) delete r;
  // A context of a store lives as long as its store.
  return TRUE;
}

// Answers -1 before the period, 1 after it and 0 within, both end times included. A null time
// means now; a null info answers 0.
LONG CertVerifyTimeValidity(const FILETIME* time, const CERT_INFO* info) {
  if (!info) return 0;
  FILETIME now{};
  if (!time) {
    SYSTEMTIME st{};
    GetSystemTime(&st);
    SystemTimeToFileTime(&st, &now);
    time = &now;
  }
  if (TicksOf(*time) < TicksOf(info->NotBefore)) return -1;
  if (TicksOf(*time) > TicksOf(info->NotAfter)) return 1;
  return 0;
}

// Counts include the closing zero. "CN=Test" answers 8 for a null text; with size 4 it writes
// "CN=" and answers 4.
DWORD CertNameToStrA(DWORD, const CERT_NAME_BLOB* name, DWORD strType, LPSTR text, DWORD size) {
  const OpenSslCalls* c = GetOpenSslCalls();
  const std::string full = c ? NameText(c, name, strType) : std::string();
  if (!text) return static_cast<DWORD>(full.size() + 1);
  if (size == 0) return 0;
  const size_t n = std::min<size_t>(full.size(), size - 1);
  std::memcpy(text, full.data(), n);
  text[n] = '\0';
  return static_cast<DWORD>(n + 1);
}

// The result points into the caller's array and lives as long as that does.
PCERT_EXTENSION CertFindExtension(LPCSTR objId, DWORD count, CERT_EXTENSION* extensions) {
  if (!objId || !extensions) return nullptr;
  for (DWORD i = 0; i < count; ++i)
    if (extensions[i].pszObjId && std::strcmp(extensions[i].pszObjId, objId) == 0)
      return &extensions[i];
  return nullptr;
}

namespace {

// The keys that opened without a passphrase, kept open as the system's key container keeps them:
// a signature then costs the signature, not the file's key derivations (several thousand hash
// rounds each). An entry holds while its file is the same file, unchanged; a key that asks for
// its passphrase is never kept.
struct COpenKey {
  // These four fields are the file's state when its key was read, which SameFile compares.
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  struct timespec mtime {};
  std::vector<BYTE> der;  // the certificate the key belongs to
  // Owned references without a destructor: FreeOpenKey must run before an entry is erased or
  // overwritten.
  X509* cert = nullptr;
  EVP_PKEY* key = nullptr;
};

// Holding the mutex through a signature keeps another thread from freeing the key midway;
// signatures with kept keys therefore run one at a time.
struct COpenKeys {
  std::mutex mutex;  // also held while an entry's key signs
  // By the path of the key file.
  std::map<std::string, COpenKey> keys;
};

COpenKeys& OpenKeys() {
  static COpenKeys* keys = new COpenKeys;  // kept to the end: signing may run while statics go
  return *keys;
}

// Device and inode tell a file put in the old one's place; size and the time to the nanosecond
// tell a rewrite of the same file.
bool SameFile(const COpenKey& k, const struct stat& st) {
  return k.dev == st.st_dev && k.ino == st.st_ino && k.size == st.st_size &&
         k.mtime.tv_sec == st.st_mtim.tv_sec && k.mtime.tv_nsec == st.st_mtim.tv_nsec;
}

void FreeOpenKey(const OpenSslCalls* c, COpenKey& k) {
  if (k.cert) c->X509_free(k.cert);
  c->EVP_PKEY_free(k.key);
  k.cert = nullptr;
  k.key = nullptr;
}

// The detached PKCS#7 of `data` by `own` with `key`, DER into `signature` (see CertSignPkcs7).
CertSignStatus SignWithKey(const OpenSslCalls* c, X509* own, EVP_PKEY* key, const BYTE* data,
                           DWORD dataSize, BYTE* signature, DWORD* size) {
  CertSignStatus status = CertSignStatus::kOk;
  // The BIO reads the caller's bytes without copying them. It refuses a null pointer, which data
  // may be when dataSize is 0, so that case gets a pointer of its own.
  BIO* in = c->BIO_new_mem_buf(dataSize ? data : reinterpret_cast<const BYTE*>(""),
                               static_cast<int>(dataSize));
  // CMS_BINARY signs the bytes without line-end translation and CMS_DETACHED leaves them out of
  // the result. own and key stay the caller's.
  CMS_ContentInfo* cms =
      in ? c->CMS_sign(own, key, nullptr, in, CMS_BINARY | CMS_DETACHED | CMS_NOSMIMECAP)
         : nullptr;
  const int length = cms ? c->i2d_CMS_ContentInfo(cms, nullptr) : 0;
  if (length <= 0) {
    status = CertSignStatus::kFailed;
  } else if (!signature || static_cast<DWORD>(length) > *size) {
    // A null signature lands here too, which makes it a size query. A 256-byte buffer for a
    // 1500-byte signature gets kTooSmall and *size 1500; the next call signs anew.
    status = CertSignStatus::kTooSmall;
    *size = static_cast<DWORD>(length);
  } else {
    unsigned char* out = signature;
    c->i2d_CMS_ContentInfo(cms, &out);
    *size = static_cast<DWORD>(length);
  }
  if (cms) c->CMS_ContentInfo_free(cms);
  if (in) c->BIO_free(in);
  c->ERR_clear_error();
  return status;
}

}  // namespace

// Tries a kept key first, then reads the key file, prompting if it is protected, and checks that
// the key belongs to cert before signing. cert must come from the functions above, because it is
// cast to CCertRecord for its file path.
CertSignStatus CertSignPkcs7(PCCERT_CONTEXT cert, const BYTE* data, DWORD dataSize, BYTE* signature,
                             DWORD* size, const CertPassphrasePrompt& prompt) {
  const OpenSslCalls* c = GetOpenSslCalls();
  if (!c || !cert || !cert->pbCertEncoded || !size || (!data && dataSize))
    return CertSignStatus::kFailed;
  // A key kept open for the certificate signs while its file stays the same; a changed file is
  // read afresh.
  std::string keyFile = static_cast<const CCertRecord*>(cert)->keyFile;
  const auto sameCert = [cert](const COpenKey& k) {
    return k.der.size() == cert->cbCertEncoded &&
           std::memcmp(k.der.data(), cert->pbCertEncoded, k.der.size()) == 0;
  };
  COpenKeys& open = OpenKeys();
  {
    std::lock_guard lock(open.mutex);
    auto it = open.keys.find(keyFile);
    // A created context names no file, so the kept keys are searched for the same certificate
    // bytes.
    if (keyFile.empty())
      it = std::find_if(open.keys.begin(), open.keys.end(),
                        [&](const auto& entry) { return sameCert(entry.second); });
    if (it != open.keys.end()) {
      struct stat now {};
      if (::stat(it->first.c_str(), &now) == 0 && SameFile(it->second, now)) {
        if (!sameCert(it->second)) return CertSignStatus::kNoKey;  // another certificate's key
        return SignWithKey(c, it->second.cert, it->second.key, data, dataSize, signature, size);
      }
      // The file changed or went away: the entry is dropped and the steps below start from the
      // file again.
      FreeOpenKey(c, it->second);
      open.keys.erase(it);
    }
  }
  // The key file: the certificate's own, or that of the same certificate in the store.
  if (keyFile.empty()) {
    if (HCERTSTORE store = CertOpenSystemStoreA(0, "MY")) {
      for (PCCERT_CONTEXT p = CertEnumCertificatesInStore(store, nullptr); p;
           p = CertEnumCertificatesInStore(store, p)) {
        if (p->cbCertEncoded == cert->cbCertEncoded &&
            std::memcmp(p->pbCertEncoded, cert->pbCertEncoded, p->cbCertEncoded) == 0) {
          // Copied as a string before CertCloseStore frees the record p points to.
          keyFile = static_cast<const CCertRecord*>(p)->keyFile;
          break;
        }
      }
      CertCloseStore(store, 0);
    }
  }
  if (keyFile.empty()) return CertSignStatus::kNoKey;
  struct stat st {};
  // Taken before the file is read. If the file is replaced in between, the kept entry carries the
  // older state, fails SameFile on the next call and is read again.
  const bool statted = ::stat(keyFile.c_str(), &st) == 0;
  PKCS12* p12 = ReadPkcs12(c, keyFile);
  if (!p12) return CertSignStatus::kNoKey;
  std::string passphrase;
  bool opens = false;
  const char* pass = OpenWithoutAsking(c, p12, &opens);
  CertSignStatus status = CertSignStatus::kOk;
  if (!opens) {
    const std::string subject = NameText(c, &cert->pCertInfo->Subject, CERT_SIMPLE_NAME_STR);
    // Without a prompt a protected key cannot be opened, so it counts as no key. The MAC is
    // checked before parsing, which tells a wrong passphrase from a file that cannot be used.
    if (!prompt) {
      status = CertSignStatus::kNoKey;
    } else if (!prompt(subject, passphrase)) {
      status = CertSignStatus::kDeclined;
    } else if (!c->PKCS12_verify_mac(p12, passphrase.c_str(), -1)) {
      status = CertSignStatus::kBadPassphrase;
    }
    // Points into passphrase, so PKCS12_parse must run before Wipe.
    pass = passphrase.c_str();
  }
  EVP_PKEY* key = nullptr;
  X509* own = nullptr;
  STACK_OF(X509)* chain = nullptr;
  if (status == CertSignStatus::kOk && !c->PKCS12_parse(p12, pass, &key, &own, &chain))
    status = CertSignStatus::kNoKey;
  Wipe(passphrase);
  c->PKCS12_free(p12);
  FreeStack(c, chain, reinterpret_cast<void (*)(void*)>(c->X509_free));
  const unsigned char* p = cert->pbCertEncoded;
  X509* wanted = status == CertSignStatus::kOk
                     ? c->d2i_X509(nullptr, &p, static_cast<long>(cert->cbCertEncoded))
                     : nullptr;
  // The file may hold another certificate than the context shows, so both the certificate and its
  // match with the private key are checked before anything is signed.
  if (status == CertSignStatus::kOk && (!wanted || !own || !key || c->X509_cmp(wanted, own) != 0 ||
                                        !c->X509_check_private_key(own, key)))
    status = CertSignStatus::kNoKey;
  if (wanted) c->X509_free(wanted);
  // No lock is needed here: own and key still belong to this call alone.
  if (status == CertSignStatus::kOk) status = SignWithKey(c, own, key, data, dataSize, signature, size);
  // A key that opened without asking stays open for the next signature (see COpenKeys).
  if (status != CertSignStatus::kFailed && status != CertSignStatus::kNoKey && opens && statted &&
      own && key) {
    // kTooSmall also gets here, so a size query followed by the real call opens the file once.
    std::lock_guard lock(open.mutex);
    COpenKey& k = open.keys[keyFile];
    // Another thread may have stored the same file's key since the lookup; that one is released
    // first. A new entry holds nulls, which are harmless to free.
    FreeOpenKey(c, k);
    k.dev = st.st_dev;
    k.ino = st.st_ino;
    k.size = st.st_size;
    k.mtime = st.st_mtim;
    k.der.assign(cert->pbCertEncoded, cert->pbCertEncoded + cert->cbCertEncoded);
    k.cert = own;
    k.key = key;
    // The entry owns both now; the nulls keep the frees below from releasing them.
    own = nullptr;
    key = nullptr;
  }
  if (own) c->X509_free(own);
  c->EVP_PKEY_free(key);
  c->ERR_clear_error();
  return status;
}
