/*
 * Checks the Windows-style crypto calls for hashing, RC4 and Base64 against published values,
 * against the bare RC4 routine and, where available, against OpenSSL. The fixture holds one
 * provider context per test, and its helpers run the full chain on it: create a hash, feed it,
 * read the digest or derive a key, encrypt, then release the handles. The later tests cover the
 * contract around the results, such as stream state between calls, stale handles, refused contexts
 * and buffer sizes.
 */
#include "crypt/WinCrypt.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <string>
#include <vector>

#include "win/Error.h"

namespace {

// Writes the high four bits first: 0x3f gives 3 and then 15, so "3f".
std::string Hex(const std::vector<BYTE>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (BYTE b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::vector<BYTE> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class CryptContext : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CryptAcquireContext(&prov, nullptr, nullptr, PROV_RSA_FULL,
                                    CRYPT_VERIFYCONTEXT | CRYPT_MACHINE_KEYSET));
  }
  void TearDown() override { EXPECT_TRUE(CryptReleaseContext(prov, 0)); }

  std::vector<BYTE> Digest(ALG_ID alg, const std::string& text) {
    HCRYPTHASH hash = 0;
    EXPECT_TRUE(CryptCreateHash(prov, alg, 0, 0, &hash));
    EXPECT_TRUE(CryptHashData(hash, reinterpret_cast<const BYTE*>(text.data()),
                              static_cast<DWORD>(text.size()), 0));
    DWORD size = 0;
    // The first call has no buffer and only asks for the size, 16 bytes for MD5 and 20 for SHA-1;
    // the second fills a buffer of that size.
    EXPECT_TRUE(CryptGetHashParam(hash, HP_HASHVAL, nullptr, &size, 0));
    std::vector<BYTE> value(size);
    EXPECT_TRUE(CryptGetHashParam(hash, HP_HASHVAL, value.data(), &size, 0));
    EXPECT_TRUE(CryptDestroyHash(hash));
    return value;
  }

  // RC4 with the key derived from the MD5 of keyText, as the provider derives it.
  std::vector<BYTE> Rc4ByKeyText(const std::string& keyText, std::vector<BYTE> data,
                                 DWORD flags = 0) {
    HCRYPTHASH hash = 0;
    HCRYPTKEY key = 0;
    EXPECT_TRUE(CryptCreateHash(prov, CALG_MD5, 0, 0, &hash));
    EXPECT_TRUE(CryptHashData(hash, reinterpret_cast<const BYTE*>(keyText.data()),
                              static_cast<DWORD>(keyText.size()), 0));
    EXPECT_TRUE(CryptDeriveKey(prov, CALG_RC4, hash, flags, &key));
    DWORD length = static_cast<DWORD>(data.size());
    // Encrypts in place. RC4 is a stream cipher, so the output is as long as the input and the
    // buffer needs no spare room.
    EXPECT_TRUE(CryptEncrypt(key, 0, TRUE, 0, data.data(), &length, length));
    EXPECT_TRUE(CryptDestroyKey(key));
    EXPECT_TRUE(CryptDestroyHash(hash));
    return data;
  }

  HCRYPTPROV prov = 0;
};

TEST_F(CryptContext, HashesMatchPublishedDigests) {
  EXPECT_EQ(Hex(Digest(CALG_MD5, "abc")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Hex(Digest(CALG_MD5, "")), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Hex(Digest(CALG_SHA1, "abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(Rc4Cipher, MatchesPublishedVectors) {
  struct Case {
    std::string key;
    std::string plain;
    std::string cipher;
  };
  // Key and text are std::string because they may hold zero bytes, which would cut a C string
  // short. Zero plain bytes make the output the key stream itself, since RC4 combines the two by
  // XOR.
  const Case cases[] = {
      {"Key", "Plaintext", "bbf316e8d940af0ad3"},
      {"Wiki", "pedia", "1021bf0420"},
      {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"},
      // RFC 6229, 40-bit key 0x0102030405, key stream bytes 0 to 15 (plain zero bytes).
      {std::string("\x01\x02\x03\x04\x05", 5), std::string(16, '\0'),
       "b2396305f03dc027ccc3524a0a1118a8"},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> data = Bytes(c.plain);
    win::Rc4Transform(reinterpret_cast<const BYTE*>(c.key.data()), c.key.size(), data.data(),
                      data.size());
    EXPECT_EQ(Hex(data), c.cipher) << c.plain;
  }
}

TEST_F(CryptContext, DerivedKeyIsFiveDigestBytesAndElevenZeroBytes) {
  const std::string keyText = "20261215-7-some phrase";
  const std::vector<BYTE> md5 = Digest(CALG_MD5, keyText);
  std::vector<BYTE> key(md5.begin(), md5.begin() + 5);
  // A 40-bit key is five bytes of the 16-byte digest; eleven zero bytes bring it back to 16.
  key.resize(16, 0);
  const std::vector<BYTE> plain = Bytes("p0=1&p1=2330&Enc=M1");
  std::vector<BYTE> expected = plain;
  win::Rc4Transform(key.data(), key.size(), expected.data(), expected.size());
  EXPECT_EQ(Rc4ByKeyText(keyText, plain), expected);

  // Without the salt only the five bytes key the stream.
  std::vector<BYTE> unsalted = plain;
  // RC4's key setup repeats the key over its whole length, so five bytes alone and the same five
  // followed by zeros give different streams.
  win::Rc4Transform(md5.data(), 5, unsalted.data(), unsalted.size());
  EXPECT_EQ(Rc4ByKeyText(keyText, plain, CRYPT_NO_SALT), unsalted);
  EXPECT_NE(unsalted, expected);

  // The same derivation decrypts.
  EXPECT_EQ(Rc4ByKeyText(keyText, expected), plain);
}

TEST_F(CryptContext, EncryptionAgreesWithOpenSslLegacyRc4) {
  OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
  // Loading a provider explicitly stops OpenSSL from loading the default one by itself, so both
  // are asked for.
  OSSL_PROVIDER* deflt = OSSL_PROVIDER_load(nullptr, "default");
  EVP_CIPHER* rc4 = legacy ? EVP_CIPHER_fetch(nullptr, "RC4", nullptr) : nullptr;
  if (!rc4) {
    if (deflt) OSSL_PROVIDER_unload(deflt);
    if (legacy) OSSL_PROVIDER_unload(legacy);
    GTEST_SKIP() << "OpenSSL's legacy provider is not installed; the published vectors hold";
  }
  const std::string keyText = "20270101-118-another phrase";
  const std::vector<BYTE> md5 = Digest(CALG_MD5, keyText);
  std::vector<BYTE> key(md5.begin(), md5.begin() + 5);
  key.resize(16, 0);
  std::vector<BYTE> plain(3000);
  // The pattern wraps at 256: index 36 gives 255 and index 37 gives 6. At 3000 bytes the text runs
  // through RC4's 256-entry state more than eleven times.
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<BYTE>(i * 7 + 3);
  std::vector<BYTE> expected(plain.size());
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int outLength = 0;
  ASSERT_EQ(EVP_EncryptInit_ex2(ctx, rc4, key.data(), nullptr, nullptr), 1);
  // A stream cipher holds nothing back for padding, so this one call yields all 3000 bytes and no
  // final call is needed.
  ASSERT_EQ(EVP_EncryptUpdate(ctx, expected.data(), &outLength, plain.data(),
                              static_cast<int>(plain.size())),
            1);
  // The context and the cipher are freed before the providers that implement them are unloaded.
  EVP_CIPHER_CTX_free(ctx);
  EVP_CIPHER_free(rc4);
  OSSL_PROVIDER_unload(deflt);
  OSSL_PROVIDER_unload(legacy);
  EXPECT_EQ(Rc4ByKeyText(keyText, plain), expected);
}

TEST_F(CryptContext, StreamStartsAfreshAfterFinalCall) {
  HCRYPTHASH hash = 0;
  HCRYPTKEY key = 0;
  ASSERT_TRUE(CryptCreateHash(prov, CALG_MD5, 0, 0, &hash));
  ASSERT_TRUE(CryptHashData(hash, reinterpret_cast<const BYTE*>("k"), 1, 0));
  ASSERT_TRUE(CryptDeriveKey(prov, CALG_RC4, hash, 0, &key));
  BYTE a[4] = {1, 2, 3, 4};
  BYTE b[4] = {1, 2, 3, 4};
  BYTE c[4] = {1, 2, 3, 4};
  DWORD n = 4;
  // Equal plain bytes make any difference come from the stream: a uses stream bytes 0 to 3, b uses
  // 4 to 7, and the final flag on b's call rewinds it, so c uses 0 to 3 again.
  ASSERT_TRUE(CryptEncrypt(key, 0, FALSE, 0, a, &n, 4));
  ASSERT_TRUE(CryptEncrypt(key, 0, TRUE, 0, b, &n, 4));  // goes on with the stream
  ASSERT_TRUE(CryptEncrypt(key, 0, TRUE, 0, c, &n, 4));  // afresh
  EXPECT_NE(std::vector<BYTE>(a, a + 4), std::vector<BYTE>(b, b + 4));
  EXPECT_EQ(std::vector<BYTE>(a, a + 4), std::vector<BYTE>(c, c + 4));
  // A finished hash takes no more data.
  EXPECT_FALSE(CryptHashData(hash, reinterpret_cast<const BYTE*>("x"), 1, 0));
  EXPECT_EQ(GetLastError(), NTE_BAD_HASH);
  EXPECT_TRUE(CryptDestroyKey(key));
  EXPECT_TRUE(CryptDestroyHash(hash));
  // Stale and foreign handles are refused.
  EXPECT_FALSE(CryptDestroyKey(key));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // A live handle of another kind, here the provider's, is not accepted as a hash.
  EXPECT_FALSE(CryptDestroyHash(prov));
  HCRYPTKEY none = 0;
  EXPECT_FALSE(CryptDeriveKey(prov, CALG_RC4, hash, 0, &none));
}

// Refused are a named container, a context without CRYPT_VERIFYCONTEXT and provider type 24. The
// handle must stay 0 after each failure.
TEST(CryptService, RefusesContextsItCannotOffer) {
  HCRYPTPROV prov = 0;
  EXPECT_FALSE(CryptAcquireContext(&prov, "container", nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT));
  EXPECT_FALSE(CryptAcquireContext(&prov, nullptr, nullptr, PROV_RSA_FULL, 0));
  EXPECT_FALSE(CryptAcquireContext(&prov, nullptr, nullptr, 24, CRYPT_VERIFYCONTEXT));
  EXPECT_EQ(prov, 0u);
}

TEST(CryptService, Base64MatchesRfc4648) {
  struct Case {
    std::string plain;
    std::string text;
  };
  const Case cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
                        {"foobar", "Zm9vYmFy"}};
  for (const Case& c : cases) {
    DWORD size = 0;
    const BYTE* data = reinterpret_cast<const BYTE*>(c.plain.data());
    const DWORD length = static_cast<DWORD>(c.plain.size());
    // The size query counts the terminating zero, while the converting call reports the length
    // without it: "f" gives 5 first and then 4.
    ASSERT_TRUE(CryptBinaryToStringA(data, length, CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF,
                                     nullptr, &size));
    EXPECT_EQ(size, c.text.size() + 1);
    // Filled with x so that a missing terminator would show in the comparison through c_str().
    std::string out(size, 'x');
    ASSERT_TRUE(CryptBinaryToStringA(data, length, CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF,
                                     out.data(), &size));
    EXPECT_EQ(size, c.text.size());
    EXPECT_EQ(std::string(out.c_str()), c.text);
  }
  // Line breaks every 64 characters unless asked not to; a short buffer is refused.
  const std::string plain(60, 'a');
  DWORD size = 0;
  ASSERT_TRUE(CryptBinaryToStringA(reinterpret_cast<const BYTE*>(plain.data()), 60,
                                   CRYPT_STRING_BASE64, nullptr, &size));
  // 60 bytes are 20 groups of three, so 80 characters. They fill one line of 64 and one of 16,
  // each ended by two characters, and the terminator makes 85.
  EXPECT_EQ(size, 80u + 4 + 1);
  char small[8];
  DWORD smallSize = sizeof small;
  // Without line breaks the text still needs 81 characters, far more than the 8 on offer.
  EXPECT_FALSE(CryptBinaryToStringA(reinterpret_cast<const BYTE*>(plain.data()), 60,
                                    CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF, small, &smallSize));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MORE_DATA));
}

}  // namespace
