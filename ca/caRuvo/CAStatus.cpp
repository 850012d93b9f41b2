// The state of the customer's certificates in the store "MY", read from the store itself (not
// through the kit).
#include <cstring>
#include <ctime>
#include <string>

#include "NXProxy2/CAPlugin.h"
#include "ca/caRuvo/CASigner.h"
#include "crypt/CertStore.h"
#include "win/Time.h"

namespace {

constexpr char kBrokerGroup[] = "The Halden Group";
// Seconds from 1601, where FILETIME starts, to 1970.
constexpr int64_t kFileTimeEpoch = 11644473600LL;
constexpr size_t kFilterBuffer = 512;
constexpr DWORD kNameBuffer = 512;

std::time_t UnixSecondsOf(const FILETIME& t) {
  // FILETIME counts ticks of 100 nanoseconds, so dividing by 10,000,000 gives seconds before the
  // base is moved to 1970.
  const uint64_t ticks = (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  return static_cast<std::time_t>(ticks / 10000000ULL) - kFileTimeEpoch;
}

// Now, as the local clock reads it (the test clock included), in seconds since 1970.
std::time_t LocalNow() {
  SYSTEMTIME st{};
  GetSystemTime(&st);
  FILETIME ft{};
  SystemTimeToFileTime(&st, &ft);
  return UnixSecondsOf(ft);
}

}  // namespace

int CCASigner::CheckCAStatus(LPCSTR subjectFilter, int warningDays) {
  if (!subjectFilter || !*subjectFilter) {
    SetError(CA_ERROR_SIGNER, CaLoadString(CA_TEXT_SIGNER_ID_FORMAT));
    return CA_STATUS_NONE;
  }
  // The earliest expiry that counts.
  std::tm first{};
  // tm_year counts from 1900 and tm_mon from 0, so the start value is 20 April 2001, 16:50 local
  // time.
  first.tm_year = 2001 - 1900;
  first.tm_mon = 3;
  first.tm_mday = 20;
  first.tm_hour = 16;
  first.tm_min = 50;
  first.tm_isdst = -1;
  std::time_t latest = std::mktime(&first);
  int status = CA_STATUS_NONE;
  HCERTSTORE store = CertOpenSystemStoreA(0, "MY");
  if (!store) return CA_STATUS_NO_STORE;
  char filter[kFilterBuffer] = {};
  std::strncpy(filter, subjectFilter, sizeof filter - 1);
  // Handing the previous context back releases it, so continue needs no clean-up and no context is
  // held when the loop ends.
  for (PCCERT_CONTEXT cert =
           CertFindCertificateInStore(store, X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, 0,
                                      CERT_FIND_SUBJECT_STR_A, filter, nullptr);
       cert; cert = CertFindCertificateInStore(store, X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, 0,
                                               CERT_FIND_SUBJECT_STR_A, filter, cert)) {
    // The result is 0 within the validity period, 1 after it and -1 before it; a certificate not
    // yet valid leaves the status alone.
    const LONG validity = CertVerifyTimeValidity(nullptr, cert->pCertInfo);
    char name[kNameBuffer] = {};
    CertNameToStrA(X509_ASN_ENCODING, &cert->pCertInfo->Subject, CERT_NAME_STR_CRLF_FLAG, name,
                   sizeof name);
    if (!std::strstr(name, kBrokerGroup)) continue;
    if (validity == 0) {
      // One valid certificate outweighs expired ones, in whatever order the store lists them.
      status = CA_STATUS_VALID;
      const std::time_t expiry = UnixSecondsOf(cert->pCertInfo->NotAfter);
      if (expiry > latest) latest = expiry;
    } else if (validity == 1 && status != CA_STATUS_VALID) {
      status = CA_STATUS_EXPIRED;
    }
  }
  CertCloseStore(store, 0);
  if (status == CA_STATUS_VALID) {
    // Whole days back from the latest expiry, on the local calendar.
    std::tm warn{};
    localtime_r(&latest, &warn);
    // mktime normalises a day below 1: with an expiry on 10 June and 30 warning days, day -20 of
    // June becomes 11 May, and the answer is expiring once that moment has passed.
    warn.tm_mday -= warningDays;
    warn.tm_isdst = -1;
    if (std::mktime(&warn) < LocalNow()) return CA_STATUS_EXPIRING;
  }
  return status;
}
