#pragma once
// The certificate authority's signing library: the certificates of the current user's store "MY"
// that carry a key-usage extension, in store order (crypt/CertStore.h), their texts, and PKCS#7
// signatures made with their private keys. Every call answers 0 or one of the kit's status codes
// (KIT_*). Buffers are filled up to the capacity passed in the length argument; a text or
// message that does not fit answers KIT_BUFFER_TOO_SMALL and writes nothing past it.
//
// A protected key is opened with the passphrase the user types into the kit's passphrase dialog
// (KitPassphraseDlg.h), on the UI thread only; the passphrase is used for the one signature and
// wiped. Nothing here writes a log.

#include "win/Types.h"

// The kit's status codes.
constexpr int KIT_GENERAL_ERROR = 3201;
constexpr int KIT_NO_CERTIFICATE = 3202;
constexpr int KIT_NULL_POINTER = 3204;
constexpr int KIT_STORE_FAILED = 3206;
constexpr int KIT_BUFFER_TOO_SMALL = 3213;
constexpr int KIT_BAD_PASSPHRASE = 3215;
constexpr int KIT_USER_CANCELLED = 3220;
constexpr int KIT_NO_KEY_ACCESS = 4018;

// The subject name of the index-th certificate (from 1) into `name`; KIT_NO_CERTIFICATE when
// there is none with that index.
int LibFGetCertDNFromCAPI(int index, int reserved1, int reserved2, char* name, int* length);
// The DER encoding of the same certificate; `*length` becomes the encoding's length.
int libFGetCertFromCAPI(int index, int reserved1, int reserved2, BYTE* cert, int* length);
// Five texts of a DER-encoded certificate, each zero-terminated with its length returned:
// issuer, subject, not-before and not-after as local "yyyy-mm-dd hh:mm:ss", and the serial
// number as lowercase hexadecimal, most significant byte first.
int LibFGetCerAttribut(const BYTE* cert, int certLength, char* issuer, int* issuerLength,
                       char* subject, int* subjectLength, char* notBefore, int* notBeforeLength,
                       char* notAfter, int* notAfterLength, char* serial, int* serialLength);
// Signs `data` with the private key of the certificate (which must be in the store "MY"): the
// DER-encoded PKCS#7 signed message, SHA-256, with the signer's certificate, content detached.
int LibFSignP7ByCAPI(const BYTE* cert, int certLength, const BYTE* data, int dataLength,
                     BYTE* signature, int* signatureLength);
