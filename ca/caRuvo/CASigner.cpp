/*
 * Turns a signer key and a text into a base64 PKCS#7 signature, choosing the certificate on first
 * use and remembering it. SignWithCertificate splits the key into a cache key and a list of
 * accepted serials, looks in the cache, and on a miss walks the kit's certificates before it asks
 * the kit to sign. Later calls with the same cache key skip the walk, so a changed serial list has
 * no effect on them. Failures leave a code and text in the signer, which GetError reads
 * afterwards. Nothing here locks, so callers must take turns.
 */
#include "ca/caRuvo/CASigner.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "DOdaREDERU/DOdaREDERU.h"
#include "win/Module.h"

namespace {

// The kit's codes and the ids of their messages.
struct CKitMessage {
  int code;
  UINT textId;
};
constexpr CKitMessage kKitMessages[] = {
    {3201, 5700}, {3202, 5701}, {3203, 5702}, {3204, 5703}, {3205, 5704}, {3206, 5705},
    {3207, 5706}, {3209, 5708}, {3210, 5709}, {3211, 5710}, {3212, 5711}, {3213, 5712},
    {3214, 5713}, {3215, 5714}, {3216, 5715}, {3217, 5716}, {3218, 5717}, {3219, 5718},
    {3220, 5719}, {3221, 5720}, {3222, 5721}, {4018, 5722},
};

// The highest index the enumeration tries is one below this.
constexpr int kMaxCertIndex = 1024;
constexpr int kDnBuffer = 256;
// Must not exceed the size of CACertEntry::m_cert, because FindCertificate copies up to this many
// bytes into it.
constexpr int kCertBuffer = 2048;
constexpr int kAttributeBuffer = 128;
constexpr int kSignatureBuffer = 2048;

bool IsEmpty(LPCSTR text) { return !text || !*text; }

long ReadNumber(const std::string& piece) {
  // strtol would accept a sign or leading blanks; the digit test turns such pieces into 0. Digits
  // followed by other text still count, so "31abc" gives 31.
  if (piece.empty() || !std::isdigit(static_cast<unsigned char>(piece[0]))) return 0;
  return std::strtol(piece.c_str(), nullptr, 10);
}

// Empty pieces are kept: "a||b" gives three parts, and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

void CopyText(char (&field)[kAttributeBuffer], int& length, const char* text, int textLength) {
  const int n = std::clamp(textLength, 0, kAttributeBuffer - 1);
  // Clearing first removes the tail of a longer earlier text when a cached entry is replaced, and
  // supplies the terminator after at most 127 bytes.
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text, static_cast<size_t>(n));
  length = n;
}

}  // namespace

std::string CaLoadString(UINT id) {
  // Loaded once; kept while the library is loaded.
  static HINSTANCE module = LoadLibrary("caRuvo.res");
  return module ? win::LoadStringText(module, id) : std::string();
}

void CCASigner::SetError(int code, const std::string& text) {
  m_nError = code;
  m_strError = text;
}

std::string CCASigner::KitErrorText(int kitCode) {
  for (const CKitMessage& m : kKitMessages)
    if (m.code == kitCode) return CaLoadString(m.textId);
  return CaLoadString(CA_TEXT_KIT_OTHER);
}

void CCASigner::SetKitError(int kitCode) {
  // Code 3202, for example, gives the text with id 5701 followed by "(3202)".
  SetError(CA_ERROR_SIGNER, KitErrorText(kitCode) + "(" + std::to_string(kitCode) + ")");
}

int CCASigner::GetError(int& code, std::string& text) const {
  if (m_nError == 0) return 0;
  code = m_nError;
  text = m_strError;
  return 1;
}

int CCASigner::ValidateSigner(LPCSTR signerId, LPCSTR signerKey) {
  if (IsEmpty(signerId)) {
    SetError(CA_ERROR_SIGNER, CaLoadString(CA_TEXT_NO_SIGNER_ID));
    return 0;
  }
  if (IsEmpty(signerKey)) {
    SetError(CA_ERROR_SIGNER, CaLoadString(CA_TEXT_NO_SIGNER_KEY));
    return 0;
  }
  return 1;
}

void CCASigner::SplitSignerKey(const std::string& signerKey, std::string& cacheKey,
                               std::string& accepted) {
  // With "K1#0A1B:5|0C2D:7#x" the cache key is "K1" and the list is "0A1B:5|0C2D:7". Without a "#"
  // the whole text is the cache key, because substr takes npos as up to the end, and the list is
  // empty.
  const size_t hash = signerKey.find('#');
  cacheKey = signerKey.substr(0, hash);
  accepted.clear();
  if (hash == std::string::npos) return;
  const size_t second = signerKey.find('#', hash + 1);
  accepted = signerKey.substr(hash + 1,
                              second == std::string::npos ? std::string::npos : second - hash - 1);
}

std::set<std::string> CCASigner::ParseAcceptedList(const std::string& accepted) {
  std::set<std::string> serials;
  if (accepted.empty()) return serials;
  for (const std::string& item : Split(accepted, '|')) {
    if (item.empty()) continue;
    // "0A1B:5" is stored as "0A1B"; an item without a colon is taken whole. Case is kept as
    // written.
    serials.insert(item.substr(0, item.find(':')));
  }
  return serials;
}

void CCASigner::ParseDateTime(LPCSTR text, long& date, long& time) {
  date = time = 0;
  if (IsEmpty(text)) return;
  const std::string all = text;
  const size_t space = all.find(' ');
  const std::vector<std::string> d = Split(all.substr(0, space), '-');
  const std::vector<std::string> t =
      space == std::string::npos ? std::vector<std::string>{} : Split(all.substr(space + 1), ':');
  auto piece = [](const std::vector<std::string>& parts, size_t i) {
    return i < parts.size() ? ReadNumber(parts[i]) : 0L;
  };
  // "2025-03-31 23:59:59" gives 20250331 and 235959, so two moments can be ordered by comparing
  // numbers, the date first.
  date = piece(d, 0) * 10000 + piece(d, 1) * 100 + piece(d, 2);
  time = piece(t, 0) * 10000 + piece(t, 1) * 100 + piece(t, 2);
}

std::string CCASigner::Base64Encode(const BYTE* bytes, size_t size) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  for (size_t i = 0; i < size; i += 3) {
    const size_t left = size - i;
    // A lone byte 0x4D makes the group 0x4D0000, whose first two sextets are 19 and 16, so the
    // output is "TQ==". Bytes beyond the end count as zero bits, and "=" stands in for the sextets
    // they would fill.
    const uint32_t group = (static_cast<uint32_t>(bytes[i]) << 16) |
                           (left > 1 ? static_cast<uint32_t>(bytes[i + 1]) << 8 : 0) |
                           (left > 2 ? bytes[i + 2] : 0);
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
    out += left > 2 ? kAlphabet[group & 63] : '=';
  }
  return out;
}

const CACertEntry* CCASigner::FindEntry(const std::string& cacheKey) const {
  auto it = m_cache.find(cacheKey);
  return it == m_cache.end() ? nullptr : it->second.get();
}

// Indexes start at 1, and the walk ends at the first one the kit has no certificate for. It does
// not stop at the first accepted serial, since a later certificate may have a later expiry. Other
// kit errors end the walk and fail the call.
int CCASigner::FindCertificate(const std::string& cacheKey, const std::set<std::string>& accepted) {
  for (int index = 1; index < kMaxCertIndex; ++index) {
    char name[kDnBuffer] = {};
    int nameLength = kDnBuffer;
    int code = LibFGetCertDNFromCAPI(index, 0, 0, name, &nameLength);
    if (code == KIT_NO_CERTIFICATE) break;
    if (code != 0) return SetKitError(code), 0;
    BYTE cert[kCertBuffer] = {};
    int certLength = kCertBuffer;
    if ((code = libFGetCertFromCAPI(index, 0, 0, cert, &certLength)) != 0)
      return SetKitError(code), 0;
    char issuer[kAttributeBuffer] = {}, subject[kAttributeBuffer] = {},
         notBefore[kAttributeBuffer] = {}, notAfter[kAttributeBuffer] = {},
         serial[kAttributeBuffer] = {};
    int issuerLength = kAttributeBuffer, subjectLength = kAttributeBuffer,
        notBeforeLength = kAttributeBuffer, notAfterLength = kAttributeBuffer,
        serialLength = kAttributeBuffer;
    if ((code = LibFGetCerAttribut(cert, certLength, issuer, &issuerLength, subject, &subjectLength,
                                   notBefore, &notBeforeLength, notAfter, &notAfterLength, serial,
                                   &serialLength)) != 0)
      return SetKitError(code), 0;
    std::string upper(serial,
                      static_cast<size_t>(std::clamp(serialLength, 0, kAttributeBuffer - 1)));
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    // The kit gives lowercase hexadecimal and the test uses the uppercase form, so the list has to
    // hold uppercase serials. An empty list matches nothing.
    if (!accepted.count(upper)) continue;
    // The latest expiry wins; on a tie the certificate found first stays.
    long newDate = 0, newTime = 0, oldDate = 0, oldTime = 0;
    ParseDateTime(notAfter, newDate, newTime);
    auto it = m_cache.find(cacheKey);
    if (it != m_cache.end()) ParseDateTime(it->second->m_szExpire, oldDate, oldTime);
    // Without a cached entry the old values are 0, so a certificate whose expiry reads as 0 is
    // skipped as well. A date of 20260101 beats 20250331 whatever the times are.
    if (!(newDate > oldDate || (newDate == oldDate && newTime > oldTime))) continue;
    if (it == m_cache.end()) {
      auto entry = std::unique_ptr<CACertEntry>(new (std::nothrow) CACertEntry);
      if (!entry) return SetError(CA_ERROR_SIGNER, CaLoadString(CA_TEXT_MEMORY)), 0;
      it = m_cache.emplace(cacheKey, std::move(entry)).first;
    }
    CACertEntry& e = *it->second;
    std::memcpy(e.m_cert, cert, static_cast<size_t>(certLength));
    e.m_nCertLen = certLength;
    CopyText(e.m_szSubject, e.m_nSubjectLen, subject, subjectLength);
    CopyText(e.m_szExpire, e.m_nExpireLen, notAfter, notAfterLength);
    CopyText(e.m_szSerial, e.m_nSerialLen, serial, serialLength);
  }
  if (!FindEntry(cacheKey)) return SetKitError(KIT_NO_CERTIFICATE), 0;
  return 1;
}

int CCASigner::SignWithCertificate(LPCSTR signerId, LPCSTR signerKey, LPCSTR data,
                                   std::string& signature, std::string& serial) {
  if (IsEmpty(signerId)) {
    SetError(CA_ERROR_SIGNER, CaLoadString(CA_TEXT_SIGNER_ID_FORMAT));
    return 0;
  }
  // Cleared before the work, so that after a success GetError does not report an older failure.
  SetError(0, std::string());
  if (IsEmpty(signerKey)) return SetError(CA_ERROR_SIGNER, CaLoadString(CA_TEXT_NO_SIGNER_KEY)), 0;
  if (IsEmpty(data)) return SetError(CA_ERROR_SIGNER, CaLoadString(CA_TEXT_NO_DATA)), 0;
  std::string cacheKey, accepted;
  SplitSignerKey(signerKey, cacheKey, accepted);
  if (!FindEntry(cacheKey) && !FindCertificate(cacheKey, ParseAcceptedList(accepted))) return 0;
  // Not null here: either the first lookup hit, or FindCertificate returned 1, which it does only
  // with an entry cached.
  const CACertEntry& entry = *FindEntry(cacheKey);
  BYTE message[kSignatureBuffer] = {};
  int messageLength = kSignatureBuffer;
  // strlen sets the signed length, so the text is signed up to its first zero byte, without the
  // terminator.
  const int code =
      LibFSignP7ByCAPI(entry.m_cert, entry.m_nCertLen, reinterpret_cast<const BYTE*>(data),
                       static_cast<int>(std::strlen(data)), message, &messageLength);
  if (code != 0) return SetKitError(code), 0;
  signature = Base64Encode(message, static_cast<size_t>(messageLength));
  serial.assign(entry.m_szSerial, static_cast<size_t>(entry.m_nSerialLen));
  return 1;
}
