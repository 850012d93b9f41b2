/*
 * Carries out a small part of the Windows CryptoAPI: MD5 and SHA-1 hashes through OpenSSL, RC4
 * keys derived from them, and Base64 text. Providers, hashes and keys live in one table under one
 * mutex, and callers hold only numeric handles. The usual path is to acquire a provider, create a
 * hash, feed it data, then read its value or derive a key and run data through that key. Failures
 * set the last error and return FALSE.
 */
#include "crypt/WinCrypt.h"

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "crypt/OpenSslCalls.h"
#include "win/Error.h"

namespace {

enum class CryptKind { Provider, Hash, Key };

// Once finished is set, the digest is in value and the context takes no more data. The context is
// freed with the state, so erasing the table entry or failing halfway through creation releases
// it.
struct CryptHashState {
  ALG_ID alg = 0;
  const OpenSslCalls* ossl = nullptr;  // set with ctx
  EVP_MD_CTX* ctx = nullptr;
  bool finished = false;
  std::vector<BYTE> value;
  ~CryptHashState() {
    if (ctx) ossl->EVP_MD_CTX_free(ctx);
  }
};

// RC4 as the cipher defines it: the key schedule, then the output bytes XORed over the data.
struct CryptRc4State {
  std::vector<BYTE> key;
  std::array<BYTE, 256> s{};
  BYTE i = 0;
  BYTE j = 0;

  // Needs a non-empty key, since the key length is the divisor below. BYTE arithmetic gives the
  // modulo 256 that RC4 calls for, and a short key repeats: with 5 bytes, n = 7 uses key[2].
  void Reset() {
    for (int n = 0; n < 256; ++n) s[n] = static_cast<BYTE>(n);
    BYTE k = 0;
    for (int n = 0; n < 256; ++n) {
      k = static_cast<BYTE>(k + s[n] + key[n % key.size()]);
      std::swap(s[n], s[k]);
    }
    i = j = 0;
  }
  // Carries i, j and s over between calls, so data passed in pieces comes out the same as in one
  // go. XOR makes the same call both encrypt and decrypt.
  void Apply(BYTE* data, size_t length) {
    for (size_t n = 0; n < length; ++n) {
      i = static_cast<BYTE>(i + 1);
      j = static_cast<BYTE>(j + s[i]);
      std::swap(s[i], s[j]);
      data[n] ^= s[static_cast<BYTE>(s[i] + s[j])];
    }
  }
};

struct CryptObject {
  CryptKind kind;
  std::unique_ptr<CryptHashState> hash;
  std::unique_ptr<CryptRc4State> rc4;
};

// Plain objects, not leaked ones: a library that links this layer may be unloaded.
std::mutex g_cryptMutex;
std::map<ULONG_PTR, CryptObject> g_cryptObjects;
// Raised before use, so the first handle is 0x4010 and the next 0x4020. Zero stays free to mean no
// handle.
ULONG_PTR g_cryptNext = 0x4000;

ULONG_PTR AddCryptObjectLocked(CryptObject object) {
  g_cryptNext += 0x10;
  g_cryptObjects.emplace(g_cryptNext, std::move(object));
  return g_cryptNext;
}

// The caller must hold g_cryptMutex for as long as it uses the pointer, as another thread could
// erase the object. A handle of the wrong kind counts as unknown, so a hash cannot be destroyed as
// a key.
CryptObject* FindCryptLocked(ULONG_PTR handle, CryptKind kind) {
  auto it = g_cryptObjects.find(handle);
  if (it == g_cryptObjects.end() || it->second.kind != kind) return nullptr;
  return &it->second;
}

BOOL CryptFail(DWORD code) {
  SetLastError(code);
  return FALSE;
}

BOOL DestroyCryptObject(ULONG_PTR handle, CryptKind kind) {
  std::lock_guard lk(g_cryptMutex);
  if (!FindCryptLocked(handle, kind)) return CryptFail(ERROR_INVALID_HANDLE);
  g_cryptObjects.erase(handle);
  return TRUE;
}

// Finishes the hash once; its value stays for later reads.
void FinishHash(CryptHashState& h) {
  if (h.finished) return;
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  h.ossl->EVP_DigestFinal_ex(h.ctx, md, &len);
  h.value.assign(md, md + len);
  h.finished = true;
}

BOOL RunRc4(HCRYPTKEY key, HCRYPTHASH hash, BOOL final, DWORD flags, BYTE* data, DWORD length) {
  if (hash != 0 || flags != 0) return CryptFail(NTE_BAD_FLAGS);
  if (!data && length) return CryptFail(ERROR_INVALID_PARAMETER);
  std::lock_guard lk(g_cryptMutex);
  CryptObject* k = FindCryptLocked(key, CryptKind::Key);
  if (!k) return CryptFail(ERROR_INVALID_HANDLE);
  k->rc4->Apply(data, length);
  // The last piece of a message rewinds the key stream to its start, so the same key handle can
  // then decrypt what it has just encrypted. Without final, the next call goes on where this one
  // stopped.
  if (final) k->rc4->Reset();
  return TRUE;
}

}  // namespace

BOOL CryptAcquireContext(HCRYPTPROV* prov, LPCSTR container, LPCSTR provider, DWORD provType,
                         DWORD flags) {
  if (!prov) return CryptFail(ERROR_INVALID_PARAMETER);
  *prov = 0;
  if (provType != PROV_RSA_FULL) return CryptFail(NTE_BAD_TYPE);
  // Only the verify-only context: there is no key container to open.
  if (!(flags & CRYPT_VERIFYCONTEXT) || (container && *container)) return CryptFail(NTE_BAD_KEYSET);
  if (flags & ~(CRYPT_VERIFYCONTEXT | CRYPT_MACHINE_KEYSET)) return CryptFail(NTE_BAD_FLAGS);
  std::lock_guard lk(g_cryptMutex);
  *prov = AddCryptObjectLocked(CryptObject{CryptKind::Provider, nullptr, nullptr});
  return TRUE;
}

// Hashes and keys keep no link to their provider, so they stay usable until they are destroyed
// themselves.
BOOL CryptReleaseContext(HCRYPTPROV prov, DWORD flags) {
  return DestroyCryptObject(prov, CryptKind::Provider);
}

BOOL CryptCreateHash(HCRYPTPROV prov, ALG_ID alg, HCRYPTKEY key, DWORD flags, HCRYPTHASH* hash) {
  if (!hash) return CryptFail(ERROR_INVALID_PARAMETER);
  *hash = 0;
  if (key != 0 || flags != 0) return CryptFail(NTE_BAD_FLAGS);
  const OpenSslCalls* ossl = GetOpenSslCalls();
  if (!ossl) return CryptFail(NTE_PROVIDER_DLL_FAIL);
  const EVP_MD* md = alg == CALG_MD5    ? ossl->EVP_md5()
                     : alg == CALG_SHA1 ? ossl->EVP_sha1()
                                        : nullptr;
  if (!md) return CryptFail(NTE_BAD_ALGID);
  auto state = std::make_unique<CryptHashState>();
  state->alg = alg;
  state->ossl = ossl;
  state->ctx = ossl->EVP_MD_CTX_new();
  if (!state->ctx || ossl->EVP_DigestInit_ex(state->ctx, md, nullptr) != 1)
    return CryptFail(NTE_BAD_ALGID);
  // Only the provider check and the insertion need the lock. If the provider is unknown, the state
  // goes out of scope and frees its context.
  std::lock_guard lk(g_cryptMutex);
  if (!FindCryptLocked(prov, CryptKind::Provider)) return CryptFail(ERROR_INVALID_HANDLE);
  *hash = AddCryptObjectLocked(CryptObject{CryptKind::Hash, std::move(state), nullptr});
  return TRUE;
}

BOOL CryptHashData(HCRYPTHASH hash, const BYTE* data, DWORD length, DWORD flags) {
  if (!data && length) return CryptFail(ERROR_INVALID_PARAMETER);
  std::lock_guard lk(g_cryptMutex);
  CryptObject* h = FindCryptLocked(hash, CryptKind::Hash);
  if (!h) return CryptFail(ERROR_INVALID_HANDLE);
  if (h->hash->finished) return CryptFail(NTE_BAD_HASH);
  if (length && h->hash->ossl->EVP_DigestUpdate(h->hash->ctx, data, length) != 1)
    return CryptFail(NTE_BAD_HASH);
  return TRUE;
}

BOOL CryptGetHashParam(HCRYPTHASH hash, DWORD param, BYTE* data, DWORD* length, DWORD flags) {
  if (!length) return CryptFail(ERROR_INVALID_PARAMETER);
  std::lock_guard lk(g_cryptMutex);
  CryptObject* h = FindCryptLocked(hash, CryptKind::Hash);
  if (!h) return CryptFail(ERROR_INVALID_HANDLE);
  std::vector<BYTE> out;
  if (param == HP_HASHVAL) {
    // Reading the value closes the hash, even when only its length is asked for: a later
    // CryptHashData fails with NTE_BAD_HASH. Asking for HP_HASHSIZE leaves it open.
    FinishHash(*h->hash);
    out = h->hash->value;
  } else if (param == HP_HASHSIZE) {
    const OpenSslCalls* ossl = h->hash->ossl;
    DWORD size = static_cast<DWORD>(ossl->EVP_MD_get_size(ossl->EVP_MD_CTX_get0_md(h->hash->ctx)));
    out.resize(sizeof size);
    std::memcpy(out.data(), &size, sizeof size);
  } else {
    return CryptFail(NTE_BAD_TYPE);
  }
  // The capacity is saved before the length is overwritten, so the caller learns the size needed
  // from a null buffer or ERROR_MORE_DATA alike.
  const DWORD have = *length;
  *length = static_cast<DWORD>(out.size());
  if (!data) return TRUE;
  if (have < out.size()) return CryptFail(ERROR_MORE_DATA);
  std::memcpy(data, out.data(), out.size());
  return TRUE;
}

BOOL CryptDestroyHash(HCRYPTHASH hash) { return DestroyCryptObject(hash, CryptKind::Hash); }

BOOL CryptDeriveKey(HCRYPTPROV prov, ALG_ID alg, HCRYPTHASH base, DWORD flags, HCRYPTKEY* key) {
  if (!key) return CryptFail(ERROR_INVALID_PARAMETER);
  *key = 0;
  if (alg != CALG_RC4) return CryptFail(NTE_BAD_ALGID);
  if (flags & 0xFFFF & ~CRYPT_NO_SALT) return CryptFail(NTE_BAD_FLAGS);
  // The upper 16 bits of flags hold the key length in bits: 0x00800000 asks for 128, and 0 there
  // means 40.
  DWORD bits = flags >> 16;
  if (bits == 0) bits = 40;
  if (bits % 8 || bits < 40 || bits > 128) return CryptFail(NTE_BAD_FLAGS);
  std::lock_guard lk(g_cryptMutex);
  if (!FindCryptLocked(prov, CryptKind::Provider)) return CryptFail(ERROR_INVALID_HANDLE);
  CryptObject* h = FindCryptLocked(base, CryptKind::Hash);
  if (!h) return CryptFail(ERROR_INVALID_HANDLE);
  // Deriving a key closes the base hash too. The key bytes are copied from the front of the
  // digest, so the hash may be destroyed afterwards.
  FinishHash(*h->hash);
  const size_t bytes = bits / 8;
  if (h->hash->value.size() < bytes) return CryptFail(NTE_BAD_LEN);
  auto rc4 = std::make_unique<CryptRc4State>();
  rc4->key.assign(h->hash->value.begin(), h->hash->value.begin() + static_cast<long>(bytes));
  // The default salt: zero bytes after a short key, up to 16 bytes in all.
  if (!(flags & CRYPT_NO_SALT) && bytes < 16) rc4->key.resize(16, 0);
  // Must follow the salt, because the key schedule depends on the full key length: 40 bits give 5
  // digest bytes and 11 zeros, which is a different stream from the 5 bytes alone.
  rc4->Reset();
  *key = AddCryptObjectLocked(CryptObject{CryptKind::Key, nullptr, std::move(rc4)});
  return TRUE;
}

BOOL CryptEncrypt(HCRYPTKEY key, HCRYPTHASH hash, BOOL final, DWORD flags, BYTE* data,
                  DWORD* length, DWORD bufferLength) {
  if (!length) return CryptFail(ERROR_INVALID_PARAMETER);
  // A stream cipher: the output is as long as the input.
  if (!data) return TRUE;
  if (bufferLength < *length) return CryptFail(ERROR_MORE_DATA);
  return RunRc4(key, hash, final, flags, data, *length);
}

BOOL CryptDecrypt(HCRYPTKEY key, HCRYPTHASH hash, BOOL final, DWORD flags, BYTE* data,
                  DWORD* length) {
  if (!length) return CryptFail(ERROR_INVALID_PARAMETER);
  return RunRc4(key, hash, final, flags, data, *length);
}

BOOL CryptDestroyKey(HCRYPTKEY key) { return DestroyCryptObject(key, CryptKind::Key); }

namespace win {

void Rc4Transform(const BYTE* key, size_t keyLength, BYTE* data, size_t length) {
  // An unusable key length leaves the data unchanged, with no error reported. The schedule reads
  // at most 256 key bytes, so longer keys are refused.
  if (!key || keyLength == 0 || keyLength > 256) return;
  CryptRc4State rc4;
  rc4.key.assign(key, key + keyLength);
  rc4.Reset();
  rc4.Apply(data, length);
}

}  // namespace win

BOOL CryptBinaryToStringA(const BYTE* data, DWORD length, DWORD flags, LPSTR out,
                          DWORD* outLength) {
  if (!outLength || (!data && length)) return CryptFail(ERROR_INVALID_PARAMETER);
  if ((flags & 0xFFFF) != CRYPT_STRING_BASE64 || (flags & ~(0xFFFFu | CRYPT_STRING_NOCRLF)))
    return CryptFail(ERROR_INVALID_PARAMETER);
  const OpenSslCalls* ossl = GetOpenSslCalls();
  if (!ossl) return CryptFail(NTE_PROVIDER_DLL_FAIL);
  // Four characters for every started group of 3 bytes, plus the terminator that EVP_EncodeBlock
  // writes: 5 bytes need 9. The resize below drops the terminator again.
  std::string plain(4 * ((static_cast<size_t>(length) + 2) / 3) + 1, '\0');
  const int n = length ? ossl->EVP_EncodeBlock(reinterpret_cast<unsigned char*>(plain.data()), data,
                                               static_cast<int>(length))
                       : 0;
  plain.resize(static_cast<size_t>(n));
  std::string text;
  if (flags & CRYPT_STRING_NOCRLF) {
    text = std::move(plain);
  } else {
    // The last line gets a break as well: 75 bytes make 100 characters, split into 64 and 36, so
    // 104 with both breaks.
    for (size_t at = 0; at < plain.size(); at += 64) text += plain.substr(at, 64) + "\r\n";
  }
  // Counts the terminator, as do the sizes reported for a null or short buffer. On success the
  // length returned leaves it out: 105 needed, 104 returned.
  const DWORD needed = static_cast<DWORD>(text.size() + 1);
  if (!out) {
    *outLength = needed;
    return TRUE;
  }
  if (*outLength < needed) {
    *outLength = needed;
    return CryptFail(ERROR_MORE_DATA);
  }
  std::memcpy(out, text.c_str(), needed);
  *outLength = needed - 1;
  return TRUE;
}
