/*
 * Answers the kit's calls from the certificate store "MY": it finds a certificate by number, hands
 * out its encoding or its texts, and signs with it. The index-based calls open the store and count
 * again each time, so an index holds only while the store stays unchanged. The other two take the
 * encoded certificate instead and build a temporary context that they free before returning.
 * Lengths are capacities on entry and real sizes on success, and a failure comes back as a status
 * code.
 */
#include "DOdaREDERU/DOdaREDERU.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "DOdaREDERU/KitPassphraseDlg.h"
#include "crypt/CertStore.h"
#include "win/UiThread.h"

namespace {

constexpr int64_t kFileTimeEpoch = 11644473600LL;

// Copies a text with its terminator when it fits the capacity in *length; *length becomes the
// text's length.
int PutText(const std::string& text, char* buffer, int* length) {
  if (!buffer || !length) return KIT_NULL_POINTER;
  // The sign is tested first, because a negative capacity cast to size_t would look huge. The
  // terminator counts too: a capacity of 128 takes at most 127 characters.
  if (*length <= 0 || text.size() + 1 > static_cast<size_t>(*length)) return KIT_BUFFER_TOO_SMALL;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  *length = static_cast<int>(text.size());
  return 0;
}

// The certificates the kit counts: those with a key-usage extension, from 1.
struct CKitCert {
  HCERTSTORE store = nullptr;
  PCCERT_CONTEXT cert = nullptr;
  int status = 0;
  explicit CKitCert(int index) {
    store = CertOpenSystemStoreA(0, "MY");
    if (!store) {
      status = KIT_STORE_FAILED;
      return;
    }
    int seen = 0;
    for (PCCERT_CONTEXT c = CertEnumCertificatesInStore(store, nullptr); c;
         c = CertEnumCertificatesInStore(store, c)) {
      // Certificates without the extension take no number: if the second of three lacks it, index
      // 2 is the third.
      if (!CertFindExtension(szOID_KEY_USAGE, c->pCertInfo->cExtension, c->pCertInfo->rgExtension))
        continue;
      if (++seen == index) {
        cert = c;
        return;
      }
    }
    // Also reached for an index of 0 or less, because seen is at least 1 when it is compared.
    status = KIT_NO_CERTIFICATE;
  }
  ~CKitCert() {
    if (store) CertCloseStore(store, 0);
  }
  // A copy would close the same store a second time.
  CKitCert(const CKitCert&) = delete;
  CKitCert& operator=(const CKitCert&) = delete;
};

std::string NameOf(const CERT_NAME_BLOB& name) {
  char text[1024] = {};
  CertNameToStrA(X509_ASN_ENCODING, &name, CERT_X500_NAME_STR, text, sizeof text);
  return text;
}

std::string LocalTimeText(const FILETIME& t) {
  // Ticks of 100 nanoseconds since 1601 become seconds since 1970 here.
  const uint64_t ticks = (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  const std::time_t seconds = static_cast<std::time_t>(ticks / 10000000ULL) - kFileTimeEpoch;
  std::tm tm{};
  localtime_r(&seconds, &tm);
  char text[32];
  // CCASigner::ParseDateTime reads this text back, so the order of the fields and the separators
  // have to stay.
  std::snprintf(text, sizeof text, "%4d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return text;
}

std::string SerialText(const CRYPT_INTEGER_BLOB& serial) {
  std::string text;
  char pair[3];
  // Bytes 34 12 (hexadecimal) in memory give "1234". Counting down to 1 and reading at i - 1 keeps
  // the unsigned counter from wrapping below 0.
  for (DWORD i = serial.cbData; i > 0; --i) {  // little-endian in the context
    std::snprintf(pair, sizeof pair, "%02x", serial.pbData[i - 1]);
    text += pair;
  }
  return text;
}

}  // namespace

int LibFGetCertDNFromCAPI(int index, int, int, char* name, int* length) {
  if (!name || !length) return KIT_NULL_POINTER;
  CKitCert kit(index);
  if (!kit.cert) return kit.status;
  return PutText(NameOf(kit.cert->pCertInfo->Subject), name, length);
}

int libFGetCertFromCAPI(int index, int, int, BYTE* cert, int* length) {
  if (!cert || !length) return KIT_NULL_POINTER;
  CKitCert kit(index);
  if (!kit.cert) return kit.status;
  // A refused call leaves the caller's buffer and capacity as they were.
  if (*length < 0 || kit.cert->cbCertEncoded > static_cast<DWORD>(*length))
    return KIT_BUFFER_TOO_SMALL;
  std::memcpy(cert, kit.cert->pbCertEncoded, kit.cert->cbCertEncoded);
  *length = static_cast<int>(kit.cert->cbCertEncoded);
  return 0;
}

int LibFGetCerAttribut(const BYTE* cert, int certLength, char* issuer, int* issuerLength,
                       char* subject, int* subjectLength, char* notBefore, int* notBeforeLength,
                       char* notAfter, int* notAfterLength, char* serial, int* serialLength) {
  if (!cert || certLength <= 0) return KIT_NULL_POINTER;
  PCCERT_CONTEXT c =
      CertCreateCertificateContext(X509_ASN_ENCODING, cert, static_cast<DWORD>(certLength));
  if (!c) return KIT_GENERAL_ERROR;
  const CERT_INFO& info = *c->pCertInfo;
  // The first failure skips the remaining texts, while those already written stay in the caller's
  // buffers. Null output pointers are caught by PutText.
  int status = PutText(NameOf(info.Issuer), issuer, issuerLength);
  if (!status) status = PutText(NameOf(info.Subject), subject, subjectLength);
  if (!status) status = PutText(LocalTimeText(info.NotBefore), notBefore, notBeforeLength);
  if (!status) status = PutText(LocalTimeText(info.NotAfter), notAfter, notAfterLength);
  if (!status) status = PutText(SerialText(info.SerialNumber), serial, serialLength);
  CertFreeCertificateContext(c);
  return status;
}

int LibFSignP7ByCAPI(const BYTE* cert, int certLength, const BYTE* data, int dataLength,
                     BYTE* signature, int* signatureLength) {
  if (!cert || certLength <= 0 || !signature || !signatureLength || dataLength < 0 ||
      (!data && dataLength > 0))
    return KIT_NULL_POINTER;
  PCCERT_CONTEXT c =
      CertCreateCertificateContext(X509_ASN_ENCODING, cert, static_cast<DWORD>(certLength));
  if (!c) return KIT_GENERAL_ERROR;
  // A negative capacity becomes 0 rather than a huge unsigned value.
  DWORD size = *signatureLength > 0 ? static_cast<DWORD>(*signatureLength) : 0;
  // No window can be shown off the UI thread: a protected key is out of reach there.
  const CertPassphrasePrompt prompt =
      win::IsUiThread() ? CertPassphrasePrompt(AskKitPassphrase) : CertPassphrasePrompt();
  const CertSignStatus status =
      CertSignPkcs7(c, data, static_cast<DWORD>(dataLength), signature, &size, prompt);
  // Freed before the switch, so that none of its returns has to do it.
  CertFreeCertificateContext(c);
  switch (status) {
    case CertSignStatus::kOk:
      *signatureLength = static_cast<int>(size);
      return 0;
    case CertSignStatus::kNoKey:
      return KIT_NO_KEY_ACCESS;
    case CertSignStatus::kBadPassphrase:
      return KIT_BAD_PASSPHRASE;
    case CertSignStatus::kDeclined:
      return KIT_USER_CANCELLED;
    case CertSignStatus::kTooSmall:
      return KIT_BUFFER_TOO_SMALL;
    // Leaves the switch for the general error, as would a status not listed here.
    case CertSignStatus::kFailed:
      break;
  }
  return KIT_GENERAL_ERROR;
}
