#pragma once
// The OpenSSL calls of the platform's code that hashes, ciphers and speaks TLS (the data
// protection and hashing here, the account file and the login object, the log's cipher, the
// trading channel's TLS). OpenSSL is heavy to load and bind and a start uses none of it before
// its login, so its calls live in a library of our own (libqoCrypto.so, openssl/), opened by the
// first call that needs one. The table holds OpenSSL's own functions, one for one; OpenSSL's
// macros over them (SSL_set_mode ...) work through it as written: `calls->SSL_set_mode(...)`.

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "win/SideLibrary.h"

// Every OpenSSL function called.
#define QO_OPENSSL_CALLS(X)             \
  X(CRYPTO_memcmp)                      \
  X(ERR_clear_error)                    \
  X(ERR_error_string_n)                 \
  X(ERR_get_error)                      \
  X(EVP_CIPHER_CTX_ctrl)                \
  X(EVP_CIPHER_CTX_free)                \
  X(EVP_CIPHER_CTX_new)                 \
  X(EVP_CipherFinal_ex)                 \
  X(EVP_CipherInit_ex)                  \
  X(EVP_CipherUpdate)                   \
  X(EVP_DecryptFinal_ex)                \
  X(EVP_DecryptInit_ex)                 \
  X(EVP_DecryptUpdate)                  \
  X(EVP_DigestFinal_ex)                 \
  X(EVP_DigestInit_ex)                  \
  X(EVP_DigestUpdate)                   \
  X(EVP_EncodeBlock)                    \
  X(EVP_EncryptFinal_ex)                \
  X(EVP_EncryptInit_ex)                 \
  X(EVP_EncryptUpdate)                  \
  X(EVP_MD_CTX_free)                    \
  X(EVP_MD_CTX_get0_md)                 \
  X(EVP_MD_CTX_new)                     \
  X(EVP_MD_get_size)                    \
  X(EVP_aes_256_cbc)                    \
  X(EVP_aes_256_gcm)                    \
  X(EVP_md5)                            \
  X(EVP_sha1)                           \
  X(EVP_sha256)                         \
  X(PKCS5_PBKDF2_HMAC)                  \
  X(RAND_bytes)                         \
  X(SHA256)                             \
  X(SSL_CTX_check_private_key)          \
  X(SSL_CTX_ctrl)                       \
  X(SSL_CTX_free)                       \
  X(SSL_CTX_new)                        \
  X(SSL_CTX_set_default_verify_paths)   \
  X(SSL_CTX_set_verify)                 \
  X(SSL_CTX_use_PrivateKey_file)        \
  X(SSL_CTX_use_certificate_chain_file) \
  X(SSL_accept)                         \
  X(SSL_connect)                        \
  X(SSL_ctrl)                           \
  X(SSL_free)                           \
  X(SSL_get0_param)                     \
  X(SSL_get_error)                      \
  X(SSL_get_verify_result)              \
  X(SSL_new)                            \
  X(SSL_read)                           \
  X(SSL_set_fd)                         \
  X(SSL_shutdown)                       \
  X(SSL_write)                          \
  X(TLS_client_method)                  \
  X(TLS_server_method)                  \
  X(X509_VERIFY_PARAM_set1_host)        \
  X(X509_VERIFY_PARAM_set1_ip_asc)      \
  X(X509_VERIFY_PARAM_set_hostflags)    \
  X(X509_verify_cert_error_string)

struct OpenSslCalls {
  int version;  // kOpenSslCallsVersion: a library of another build is refused
#define QO_OPENSSL_MEMBER(name) decltype(&::name) name;
  QO_OPENSSL_CALLS(QO_OPENSSL_MEMBER)
#undef QO_OPENSSL_MEMBER
};

// Namespace-scope constants and a function of each source file's own: a static member, inline
// variable or inline function's static would be one unique symbol for the process, and the
// loader never unloads a library that defines one (the broker connector is unloaded).
constexpr int kOpenSslCallsVersion = 1;
constexpr char kOpenSslCallsLibrary[] = "libqoCrypto.so";
constexpr char kOpenSslCallsEntryName[] = "QoCryptoEntry";

// The calls, opened once; null when the library cannot be loaded (a line went to stderr), and
// then the caller fails as OpenSSL itself failing would.
[[maybe_unused]] static const OpenSslCalls* GetOpenSslCalls() {
  static const auto* calls = static_cast<const OpenSslCalls*>(win::OpenSideLibrary(
      kOpenSslCallsLibrary, kOpenSslCallsEntryName, kOpenSslCallsVersion, "OpenSSL's calls"));
  return calls;
}
