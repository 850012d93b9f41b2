/*
 * MakeTestCert builds a P-256 key and a certificate in memory, signs the certificate with that
 * same key, writes both as PEM files and returns their paths. AddExtension is its helper for the
 * X.509v3 extensions. The folder must exist beforehand, because opening the files does not create
 * it.
 */
#pragma once
// A certificate made at test time (never a committed key): a self-signed EC key for 127.0.0.1
// and localhost, which a test trusts by pointing SSL_CERT_FILE at it.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace msgtest {

struct CTestCert {
  std::string certFile, keyFile;
};

inline bool AddExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // Issuer and subject are the same certificate, as fits a self-signed one.
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) return false;
  // X509_add_ext stores a copy, so the extension made here is still ours to free.
  const bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}

// Writes cert.pem and key.pem (mode 0600) into the folder; empty names when it failed.
inline CTestCert MakeTestCert(const std::filesystem::path& folder) {
  CTestCert out;
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  bool ok = key && cert;
  if (ok) {
    // The version field counts from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from one hour ago (-3600 s) until one day ahead (86400 s).
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("qozRuvo test"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    // Signing comes last because the signature covers the names and extensions set before it.
    ok = AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE") &&
         AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
         X509_sign(cert, key, EVP_sha256()) > 0;
  }
  const std::string certFile = (folder / "cert.pem").string();
  const std::string keyFile = (folder / "key.pem").string();
  if (ok) {
    FILE* c = std::fopen(certFile.c_str(), "w");
    FILE* k = std::fopen(keyFile.c_str(), "w");
    ok = c && k && PEM_write_X509(c, cert) == 1 &&
         PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    if (c) std::fclose(c);
    if (k) std::fclose(k);
    std::filesystem::permissions(
        keyFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
  // Both free functions accept null, so this also serves the path where creation failed.
  X509_free(cert);
  EVP_PKEY_free(key);
  if (ok) out = {certFile, keyFile};
  return out;
}

}  // namespace msgtest
