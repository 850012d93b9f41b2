#pragma once
// The part of the Windows cryptographic service the program uses, on OpenSSL: a verify-only
// provider context, MD5 and SHA-1 hashes, RC4 keys derived from a hash, stream encryption and
// Base64 text. Handles come from a table, so a stale or foreign handle is refused
// (ERROR_INVALID_HANDLE) instead of followed.
//
// Key derivation follows the base provider: the key is the first key-length bytes of the hash
// value (40 bits unless the flags' high word names another length), padded with zero bytes (the
// default salt) to 16 bytes unless CRYPT_NO_SALT is given. RC4 is our own (OpenSSL 3 keeps it
// only in its legacy provider); the tests hold it to OpenSSL's.
//
// Keys, hash values and plain bytes are never logged.

#include <cstddef>
#include <cstdint>

#include "win/Types.h"

using HCRYPTPROV = ULONG_PTR;
using HCRYPTHASH = ULONG_PTR;
using HCRYPTKEY = ULONG_PTR;
using ALG_ID = UINT;

constexpr DWORD PROV_RSA_FULL = 1;
constexpr DWORD CRYPT_VERIFYCONTEXT = 0xF0000000;
constexpr DWORD CRYPT_MACHINE_KEYSET = 0x00000020;

constexpr ALG_ID CALG_MD5 = 0x00008003;
constexpr ALG_ID CALG_SHA1 = 0x00008004;
constexpr ALG_ID CALG_RC4 = 0x00006801;

constexpr DWORD CRYPT_NO_SALT = 0x00000010;
constexpr DWORD HP_HASHVAL = 0x0002;
constexpr DWORD HP_HASHSIZE = 0x0004;

constexpr DWORD CRYPT_STRING_BASE64 = 0x00000001;
constexpr DWORD CRYPT_STRING_NOCRLF = 0x40000000;

// Failure codes of the service (GetLastError).
constexpr DWORD NTE_BAD_HASH = 0x80090002;
constexpr DWORD NTE_BAD_KEY = 0x80090003;
constexpr DWORD NTE_BAD_LEN = 0x80090004;
constexpr DWORD NTE_BAD_DATA = 0x80090005;
constexpr DWORD NTE_BAD_ALGID = 0x80090008;
constexpr DWORD NTE_BAD_FLAGS = 0x80090009;
constexpr DWORD NTE_BAD_TYPE = 0x8009000A;
constexpr DWORD NTE_BAD_KEYSET = 0x80090016;
// OpenSSL's library (crypt/OpenSslCalls.h) could not be loaded.
constexpr DWORD NTE_PROVIDER_DLL_FAIL = 0x8009001D;

// Only PROV_RSA_FULL with CRYPT_VERIFYCONTEXT (no key container) is offered.
BOOL CryptAcquireContext(HCRYPTPROV* prov, LPCSTR container, LPCSTR provider, DWORD provType,
                         DWORD flags);
BOOL CryptReleaseContext(HCRYPTPROV prov, DWORD flags);

// CALG_MD5 or CALG_SHA1; key must be 0 (no keyed hashes).
BOOL CryptCreateHash(HCRYPTPROV prov, ALG_ID alg, HCRYPTKEY key, DWORD flags, HCRYPTHASH* hash);
BOOL CryptHashData(HCRYPTHASH hash, const BYTE* data, DWORD length, DWORD flags);
// HP_HASHVAL (the value; the hash is finished, further data is refused) or HP_HASHSIZE (a DWORD).
// data null: *length gets the size needed. A buffer too small: ERROR_MORE_DATA.
BOOL CryptGetHashParam(HCRYPTHASH hash, DWORD param, BYTE* data, DWORD* length, DWORD flags);
BOOL CryptDestroyHash(HCRYPTHASH hash);

// CALG_RC4 from the hash's value (see above).
BOOL CryptDeriveKey(HCRYPTPROV prov, ALG_ID alg, HCRYPTHASH base, DWORD flags, HCRYPTKEY* key);
// RC4 in place over *length bytes; the stream goes on across calls and starts afresh after a
// call with final TRUE. hash must be 0.
BOOL CryptEncrypt(HCRYPTKEY key, HCRYPTHASH hash, BOOL final, DWORD flags, BYTE* data,
                  DWORD* length, DWORD bufferLength);
BOOL CryptDecrypt(HCRYPTKEY key, HCRYPTHASH hash, BOOL final, DWORD flags, BYTE* data,
                  DWORD* length);
BOOL CryptDestroyKey(HCRYPTKEY key);

// CRYPT_STRING_BASE64 (RFC 4648 alphabet with "=" padding), with CRYPT_STRING_NOCRLF no line
// breaks (without it a CR LF ends every 64 characters and the text). out null: *length gets the
// size needed including the terminating zero; otherwise the text and its length without it.
BOOL CryptBinaryToStringA(const BYTE* data, DWORD length, DWORD flags, LPSTR out, DWORD* outLength);

namespace win {
// The RC4 cipher itself, keyed with the given bytes (1 to 256), over data in place.
void Rc4Transform(const BYTE* key, size_t keyLength, BYTE* data, size_t length);
}  // namespace win
