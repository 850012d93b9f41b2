#include "tsRuvo/TradeSrvCrypto.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tsRuvo/TradeSrvText.h"
#include "win/Codec.h"
#include "win/Error.h"
#include "win/TextCase.h"

namespace {

// Destroys a hash or key handle when the scope ends.
struct CryptHandles {
  HCRYPTHASH hash = 0;
  HCRYPTKEY key = 0;
  ~CryptHandles() {
    if (key) CryptDestroyKey(key);
    if (hash) CryptDestroyHash(hash);
  }
};

BOOL Base64Text(const std::string& bytes, std::string& out) {
  const BYTE* data = reinterpret_cast<const BYTE*>(bytes.data());
  const DWORD length = static_cast<DWORD>(bytes.size());
  const DWORD flags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;
  DWORD size = 0;
  if (!CryptBinaryToStringA(data, length, flags, nullptr, &size)) return FALSE;
  std::string text(size, '\0');
  if (!CryptBinaryToStringA(data, length, flags, text.data(), &size)) return FALSE;
  text.resize(size);
  out = std::move(text);
  return TRUE;
}

bool PhraseTableComplete(const std::vector<std::string>& phrases) {
  return phrases.size() == kTradeSrvPhraseCount &&
         std::none_of(phrases.begin(), phrases.end(), [](const std::string& p) { return p.empty(); });
}

// A decimal number of digits alone (no sign); false otherwise.
bool ParseKeyPart(const std::string& text, long long& value) {
  if (text.empty() || text.size() > 12) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

CTradeSrvCrypto::~CTradeSrvCrypto() {
  if (HCRYPTPROV prov = m_prov.exchange(0)) CryptReleaseContext(prov, 0);
}

DWORD CTradeSrvCrypto::AcquireContext() {
  std::lock_guard lk(m_lock);
  if (m_prov.load()) return 0;
  HCRYPTPROV prov = 0;
  if (!CryptAcquireContext(&prov, nullptr, nullptr, PROV_RSA_FULL,
                           CRYPT_VERIFYCONTEXT | CRYPT_MACHINE_KEYSET)) {
    const DWORD error = GetLastError();
    return error ? error : static_cast<DWORD>(ERROR_INVALID_PARAMETER);
  }
  m_prov = prov;
  return 0;
}

BOOL CTradeSrvCrypto::DeriveRc4Key(const std::string& keyText, HCRYPTKEY* key) {
  if (!key) return FALSE;
  *key = 0;
  const HCRYPTPROV prov = m_prov.load();
  if (!prov || keyText.empty()) return FALSE;
  CryptHandles h;
  if (!CryptCreateHash(prov, CALG_MD5, 0, 0, &h.hash)) return FALSE;
  if (!CryptHashData(h.hash, reinterpret_cast<const BYTE*>(keyText.data()),
                     static_cast<DWORD>(keyText.size()), 0))
    return FALSE;
  return CryptDeriveKey(prov, CALG_RC4, h.hash, 0, key);
}

BOOL CTradeSrvCrypto::EncryptBytes(const std::string& keyText, const std::string& text,
                                   std::string& cipher) {
  if (text.empty()) return FALSE;
  CryptHandles h;
  if (!DeriveRc4Key(keyText, &h.key)) return FALSE;
  std::string bytes(text.c_str(), text.size() + 1);  // with the terminating zero
  DWORD length = static_cast<DWORD>(bytes.size());
  if (!CryptEncrypt(h.key, 0, TRUE, 0, reinterpret_cast<BYTE*>(bytes.data()), &length, length))
    return FALSE;
  cipher = std::move(bytes);
  return TRUE;
}

BOOL CTradeSrvCrypto::DecryptBytes(const std::string& keyText, std::string bytes,
                                   std::string& text) {
  if (bytes.empty()) return FALSE;
  CryptHandles h;
  if (!DeriveRc4Key(keyText, &h.key)) return FALSE;
  DWORD length = static_cast<DWORD>(bytes.size());
  if (!CryptDecrypt(h.key, 0, TRUE, 0, reinterpret_cast<BYTE*>(bytes.data()), &length))
    return FALSE;
  text.assign(bytes.c_str());  // up to the first zero byte
  return TRUE;
}

BOOL CTradeSrvCrypto::EncryptToBase64(const std::string& keyText, const std::string& text,
                                      std::string& out) {
  if (text.empty()) return FALSE;
  std::string cipher;
  if (!EncryptBytes(keyText, text, cipher)) return FALSE;
  return Base64Text(cipher, out);
}

BOOL CTradeSrvCrypto::DeriveKeyText(const std::string& text, std::string& keyText) {
  std::string a;
  if (!EncryptToBase64(text, text, a)) return FALSE;
  std::reverse(a.begin(), a.end());
  std::string b;
  if (!EncryptToBase64(text, a, b)) return FALSE;
  std::reverse(b.begin(), b.end());
  const long start = std::max(0L, (static_cast<long>(b.size()) - 16) / 2);
  keyText = b.substr(static_cast<size_t>(start), 16);
  return TRUE;
}

BOOL CTradeSrvCrypto::HashSha1Base64(const std::string& text, std::string& out) {
  const HCRYPTPROV prov = m_prov.load();
  if (!prov || text.empty()) return FALSE;
  CryptHandles h;
  if (!CryptCreateHash(prov, CALG_SHA1, 0, 0, &h.hash)) return FALSE;
  if (!CryptHashData(h.hash, reinterpret_cast<const BYTE*>(text.data()),
                     static_cast<DWORD>(text.size()), 0))
    return FALSE;
  BYTE digest[20];
  DWORD size = sizeof digest;
  if (!CryptGetHashParam(h.hash, HP_HASHVAL, digest, &size, 0)) return FALSE;
  return Base64Text(std::string(reinterpret_cast<const char*>(digest), size), out);
}

CTradeSrvCrypto& GetTradeSrvCrypto() {
  // Released when the library unloads, as the library's application object held it.
  static CTradeSrvCrypto holder;
  return holder;
}

BOOL BuildEncryptionKey(const std::vector<std::string>& phrases, int date, int keyNumber,
                        std::string& keyText) {
  if (!PhraseTableComplete(phrases) || date < 0 || keyNumber < 0) return FALSE;
  char head[40];
  std::snprintf(head, sizeof head, "%08d-%d-", date, keyNumber);
  // The broker keys the body with the line's Big5 bytes, not the UTF-8 it is read in.
  const std::string text =
      head + win::Utf8ToBig5(phrases[static_cast<size_t>(keyNumber) % kTradeSrvPhraseCount]);
  return GetTradeSrvCrypto().DeriveKeyText(text, keyText);
}

void GetEncryptionKeyNumbers(std::time_t moment, int& date, int& keyNumber) {
  std::tm local{};
  localtime_r(&moment, &local);
  date = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
  keyNumber = local.tm_min + local.tm_sec;
}

BOOL EncryptRequestBodyAt(const std::vector<std::string>& phrases, std::time_t moment,
                          const std::string& plain, std::vector<std::string>& headers,
                          std::string& body) {
  int date = 0;
  int keyNumber = 0;
  GetEncryptionKeyNumbers(moment, date, keyNumber);
  std::string keyText;
  if (!BuildEncryptionKey(phrases, date, keyNumber, keyText)) return FALSE;
  if (!GetTradeSrvCrypto().EncryptBytes(keyText, plain, body)) return FALSE;
  headers.push_back("X-ZW-EncMethod");
  headers.push_back("M1");
  headers.push_back("X-ZW-EncKey");
  headers.push_back(std::to_string(date) + "-" + std::to_string(keyNumber));
  return TRUE;
}

BOOL EncryptRequestBody(const std::vector<std::string>& phrases, const std::string& plain,
                        std::vector<std::string>& headers, std::string& body) {
  return EncryptRequestBodyAt(phrases, ServerNow(), plain, headers, body);
}

BOOL DecryptAnswerBody(const std::vector<std::string>& phrases,
                       const std::vector<std::string>& answerHeaders, const std::string& bytes,
                       std::string& text) {
  std::string value;
  bool found = false;
  for (size_t i = 0; i + 1 < answerHeaders.size() && !found; i += 2) {
    if (win::EqualNoCase(answerHeaders[i], "X-ZW-EncKey")) {
      value = answerHeaders[i + 1];
      found = true;
    }
  }
  const size_t dash = value.find('-');
  if (!found || dash == std::string::npos) return FALSE;
  long long date = 0;
  long long keyNumber = 0;
  // A sign makes a part not a number: a negative date or key is refused with it.
  if (!ParseKeyPart(value.substr(0, dash), date) || !ParseKeyPart(value.substr(dash + 1), keyNumber))
    return FALSE;
  if (date > 99999999 || keyNumber > 0x7FFFFFFF) return FALSE;
  std::string keyText;
  if (!BuildEncryptionKey(phrases, static_cast<int>(date), static_cast<int>(keyNumber), keyText))
    return FALSE;
  return GetTradeSrvCrypto().DecryptBytes(keyText, bytes, text);
}
