#pragma once
// The OpenSSL calls of the platform's code that hashes, ciphers, signs and speaks TLS (the data
// protection, hashing, certificate folder and PKCS#7 signing here, the account file and the login
// object, the log's cipher, the trading channel's TLS). OpenSSL is heavy to load and bind and a
// start uses none of it before its login, so its calls live in a library of our own
// (libqoCrypto.so, openssl/), opened by the first call that needs one. The table holds OpenSSL's
// own functions, one for one; OpenSSL's macros over them (SSL_set_mode ...) work through it as
// written: `calls->SSL_set_mode(...)`. The stack macros (sk_X509_num ...) call OpenSSL directly,
// so stacks go through the table's OPENSSL_sk_ functions.

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "win/SideLibrary.h"

// Every OpenSSL function called.
#define QO_OPENSSL_CALLS(X)             \
  X(ASN1_STRING_get0_data)              \
  X(ASN1_STRING_length)                 \
  X(ASN1_STRING_to_UTF8)                \
  X(ASN1_TIME_to_tm)                    \
  X(BIO_free)                           \
  X(BIO_new_mem_buf)                    \
  X(CMS_ContentInfo_free)               \
  X(CMS_sign)                           \
  X(CRYPTO_free)                        \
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
  X(EVP_PKEY_free)                      \
  X(EVP_aes_256_cbc)                    \
  X(EVP_aes_256_gcm)                    \
  X(EVP_md5)                            \
  X(EVP_sha1)                           \
  X(EVP_sha256)                         \
  X(OBJ_nid2sn)                         \
  X(OBJ_obj2nid)                        \
  X(OBJ_obj2txt)                        \
  X(OPENSSL_cleanse)                    \
  X(OPENSSL_sk_num)                     \
  X(OPENSSL_sk_pop_free)                \
  X(OPENSSL_sk_value)                   \
  X(PKCS12_SAFEBAG_free)                \
  X(PKCS12_SAFEBAG_get1_cert)           \
  X(PKCS12_SAFEBAG_get_nid)             \
  X(PKCS12_free)                        \
  X(PKCS12_mac_present)                 \
  X(PKCS12_parse)                       \
  X(PKCS12_unpack_authsafes)            \
  X(PKCS12_unpack_p7data)               \
  X(PKCS12_verify_mac)                  \
  X(PKCS5_PBKDF2_HMAC)                  \
  X(PKCS7_free)                         \
  X(RAND_bytes)                         \
  X(SHA256)                             \
  X(SHA256_Final)                       \
  X(SHA256_Init)                        \
  X(SHA256_Update)                      \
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
  X(X509_EXTENSION_get_critical)        \
  X(X509_EXTENSION_get_data)            \
  X(X509_EXTENSION_get_object)          \
  X(X509_NAME_ENTRY_get_data)           \
  X(X509_NAME_ENTRY_get_object)         \
  X(X509_NAME_entry_count)              \
  X(X509_NAME_free)                     \
  X(X509_NAME_get_entry)                \
  X(X509_VERIFY_PARAM_set1_host)        \
  X(X509_VERIFY_PARAM_set1_ip_asc)      \
  X(X509_VERIFY_PARAM_set_hostflags)    \
  X(X509_check_private_key)             \
  X(X509_cmp)                           \
  X(X509_free)                          \
  X(X509_get0_notAfter)                 \
  X(X509_get0_notBefore)                \
  X(X509_get_ext)                       \
  X(X509_get_ext_count)                 \
  X(X509_get_issuer_name)               \
  X(X509_get_serialNumber)              \
  X(X509_get_subject_name)              \
  X(X509_verify_cert_error_string)      \
  X(d2i_PKCS12)                         \
  X(d2i_X509)                           \
  X(d2i_X509_NAME)                      \
  X(i2d_CMS_ContentInfo)                \
  X(i2d_X509)                           \
  X(i2d_X509_NAME)

// SHA256_Init and its kin are deprecated in OpenSSL 3, yet they are its only hash whose state is
// copied without an allocation: a password hash's rounds restart from a copied state each time.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
struct OpenSslCalls {
  int version;  // kOpenSslCallsVersion: a library of another build is refused
#define QO_OPENSSL_MEMBER(name) decltype(&::name) name;
  QO_OPENSSL_CALLS(QO_OPENSSL_MEMBER)
#undef QO_OPENSSL_MEMBER
};
#pragma GCC diagnostic pop

// Namespace-scope constants and a function of each source file's own: a static member, inline
// variable or inline function's static would be one unique symbol for the process, and the
// loader never unloads a library that defines one (the broker connector is unloaded).
constexpr int kOpenSslCallsVersion = 3;
constexpr char kOpenSslCallsLibrary[] = "libqoCrypto.so";
constexpr char kOpenSslCallsEntryName[] = "QoCryptoEntry";

// The calls, opened once; null when the library cannot be loaded (a line went to stderr), and
// then the caller fails as OpenSSL itself failing would.
[[maybe_unused]] static const OpenSslCalls* GetOpenSslCalls() {
  static const auto* calls = static_cast<const OpenSslCalls*>(win::OpenSideLibrary(
      kOpenSslCallsLibrary, kOpenSslCallsEntryName, kOpenSslCallsVersion, "OpenSSL's calls"));
  return calls;
}
