#pragma once
// The current user's certificate store "MY" of the Windows cryptographic service, on a per-user
// certificate folder of PKCS#12 files (one certificate with its private key per file), read with
// OpenSSL (crypt/OpenSslCalls.h). The folder is $QO_CERT_DIR, else $XDG_CONFIG_HOME/qozRuvo/MY,
// else ~/.config/qozRuvo/MY; it is made on first use with mode 0700, and a folder or file that
// others could read is narrowed back (0700, 0600). Certificates come in file-name order.
//
// A certificate context lives as long as its store: CertFreeCertificateContext releases only
// the contexts of CertCreateCertificateContext. Private keys are never read by the store; only
// CertSignPkcs7 opens a key. A key that opens without a passphrase stays open while its file
// stays the same (as the system's key container holds it); a protected key is opened for the
// one signature and forgotten with its passphrase.

#include <functional>
#include <string>

#include "win/Time.h"
#include "win/Types.h"

using HCERTSTORE = void*;
using HCRYPTPROV_LEGACY = ULONG_PTR;

struct CRYPT_INTEGER_BLOB {
  DWORD cbData;
  BYTE* pbData;
};
using CERT_NAME_BLOB = CRYPT_INTEGER_BLOB;
using CRYPT_OBJID_BLOB = CRYPT_INTEGER_BLOB;

struct CERT_EXTENSION {
  LPSTR pszObjId;  // dotted text
  BOOL fCritical;
  CRYPT_OBJID_BLOB Value;
};
using PCERT_EXTENSION = CERT_EXTENSION*;

// The parts of a certificate the callers read. The serial number is little-endian, as on
// Windows; names are their DER encoding (CertNameToStrA reads them).
struct CERT_INFO {
  DWORD dwVersion;
  CRYPT_INTEGER_BLOB SerialNumber;
  CERT_NAME_BLOB Issuer;
  FILETIME NotBefore;
  FILETIME NotAfter;
  CERT_NAME_BLOB Subject;
  DWORD cExtension;
  PCERT_EXTENSION rgExtension;
};
using PCERT_INFO = CERT_INFO*;

struct CERT_CONTEXT {
  DWORD dwCertEncodingType;
  BYTE* pbCertEncoded;
  DWORD cbCertEncoded;
  PCERT_INFO pCertInfo;
  HCERTSTORE hCertStore;  // null for a context of CertCreateCertificateContext
};
using PCCERT_CONTEXT = const CERT_CONTEXT*;

constexpr DWORD X509_ASN_ENCODING = 0x00000001;
constexpr DWORD PKCS_7_ASN_ENCODING = 0x00010000;

constexpr DWORD CERT_FIND_ANY = 0;
// The certificates whose subject name text contains the given text, without regard to case.
constexpr DWORD CERT_FIND_SUBJECT_STR_A = 0x00070007;

// Name texts: the parts of the name as type=value in the order of the encoding, separated by
// ", " (CERT_SIMPLE_NAME_STR: values only) or, with CERT_NAME_STR_CRLF_FLAG, by line breaks.
constexpr DWORD CERT_SIMPLE_NAME_STR = 1;
constexpr DWORD CERT_X500_NAME_STR = 3;
constexpr DWORD CERT_NAME_STR_CRLF_FLAG = 0x08000000;

constexpr char szOID_KEY_USAGE[] = "2.5.29.15";

// Failure codes (GetLastError).
constexpr DWORD CRYPT_E_NOT_FOUND = 0x80092004;
constexpr DWORD CRYPT_E_ASN1_BADTAG = 0x8009310B;

// Only "MY" (any case) is stood in; the provider must be 0. Null when the folder cannot be made
// or read, or OpenSSL's library cannot be loaded.
HCERTSTORE CertOpenSystemStoreA(HCRYPTPROV_LEGACY prov, LPCSTR storeName);
BOOL CertCloseStore(HCERTSTORE store, DWORD flags);
PCCERT_CONTEXT CertEnumCertificatesInStore(HCERTSTORE store, PCCERT_CONTEXT previous);
// CERT_FIND_ANY or CERT_FIND_SUBJECT_STR_A (para: the text); the next match after `previous`.
PCCERT_CONTEXT CertFindCertificateInStore(HCERTSTORE store, DWORD encoding, DWORD findFlags,
                                          DWORD findType, const void* para,
                                          PCCERT_CONTEXT previous);
// A context of its own for a DER-encoded certificate; null when it does not decode.
PCCERT_CONTEXT CertCreateCertificateContext(DWORD encoding, const BYTE* encoded, DWORD size);
BOOL CertFreeCertificateContext(PCCERT_CONTEXT context);
// -1 before the not-before time, 1 after the not-after time, 0 within; `time` null: now (UTC).
LONG CertVerifyTimeValidity(const FILETIME* time, const CERT_INFO* info);
// The name as text (see above, UTF-8), zero-terminated and cut to `size`; the characters
// written with the terminator, or the size needed when `text` is null.
DWORD CertNameToStrA(DWORD encoding, const CERT_NAME_BLOB* name, DWORD strType, LPSTR text,
                     DWORD size);
PCERT_EXTENSION CertFindExtension(LPCSTR objId, DWORD count, CERT_EXTENSION* extensions);

// ---- Signing with a certificate's private key (our own, in place of the provider's key) ----

// Asks for the passphrase of a protected key (the subject names the certificate): fills
// `passphrase` and answers true, or false when the user declined.
using CertPassphrasePrompt =
    std::function<bool(const std::string& subject, std::string& passphrase)>;

enum class CertSignStatus {
  kOk,
  kNoKey,          // no key belongs to the certificate, it cannot be read, or it is protected
                   // and there is no prompt
  kBadPassphrase,  // the passphrase given does not open the key
  kDeclined,       // the prompt was declined
  kTooSmall,       // the signed message does not fit the buffer
  kFailed,         // the signature could not be made
};

// Signs `data` with the key that belongs to the certificate (a context of the store "MY", or
// any context whose certificate is in it) and writes the DER-encoded PKCS#7 signed message:
// SHA-256, the signer's certificate included, the content detached. `*size` is the buffer's
// capacity in and the message's length out. A key without passphrase opens without the prompt.
CertSignStatus CertSignPkcs7(PCCERT_CONTEXT cert, const BYTE* data, DWORD dataSize, BYTE* signature,
                             DWORD* size, const CertPassphrasePrompt& prompt);

// The certificate folder the store reads (see above).
std::string CertStoreFolder();
