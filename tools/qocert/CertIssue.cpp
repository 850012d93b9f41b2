/*
 * Makes a self-signed test authority and issues end certificates under it through OpenSSL, each
 * stored with its private key as one PKCS#12 file. EnsureTestAuthority has to succeed for a folder
 * before IssueTestCertificate can load the authority from it; the PEM files there are all the two
 * share. Both fill an X509 field by field, add the extensions and sign last, as the signature
 * covers everything set before it. Failures come back as false with a text in the error argument.
 */
#include "tools/qocert/CertIssue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// Turns an OpenSSL free function into a stateless deleter, so a PKey or Cert is released on every
// early return.
template <class T, void (*Free)(T*)>
struct CFreeWith {
  void operator()(T* p) const { Free(p); }
};
using PKey = std::unique_ptr<EVP_PKEY, CFreeWith<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, CFreeWith<X509, X509_free>>;

// Takes the oldest entry off this thread's OpenSSL error queue, so it belongs right after the
// failed call.
std::string OpenSslError(const char* what) {
  char text[256] = {};
  ERR_error_string_n(ERR_get_error(), text, sizeof text);
  return std::string(what) + ": " + text;
}

// Makes each missing parent in turn: for "/a/b" it calls mkdir on "/a", then "/a/b". Starting at
// position 1 skips the leading slash. An empty path makes nothing and fails at the chmod.
bool MakeFolder(const std::string& folder) {
  for (size_t pos = 1; pos <= folder.size(); ++pos) {
    if (pos != folder.size() && folder[pos] != '/') continue;
    if (::mkdir(folder.substr(0, pos).c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  // mkdir leaves the mode of an existing folder alone, so it is set here; only the last folder is
  // changed, not its parents.
  return ::chmod(folder.c_str(), 0700) == 0;
}

// Replaces the file whole, readable by the owner only.
bool WriteOwnFile(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".tmp";
  // A leftover temporary file is truncated and keeps its old mode, hence the fchmod below; a
  // symbolic link in its place makes the open fail.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  const bool ok = ::fchmod(fd, 0600) == 0 &&
                  ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ::close(fd);
  // The rename swaps the file in one step, so a reader sees the old content or the new, never a
  // part.
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

std::string BioText(BIO* bio) {
  char* data = nullptr;
  const long n = BIO_get_mem_data(bio, &data);
  return n > 0 ? std::string(data, static_cast<size_t>(n)) : std::string();
}

// The value is in OpenSSL's configuration syntax, where a leading "critical," marks the extension
// critical. For a self-signed certificate, cert and issuer are the same object.
bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) return false;
  // X509_add_ext appends a copy (-1 is the end), so ext is still ours to free.
  const bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}

PKey NewKey(int rsaBits = 0) {
  return PKey(rsaBits > 0 ? EVP_RSA_gen(static_cast<unsigned>(rsaBits)) : EVP_EC_gen("P-256"));
}

// Each part is appended as a component of its own, so the subject keeps the order of the list. It
// stops at the first part OpenSSL refuses.
bool SetName(X509_NAME* name, const std::vector<std::pair<std::string, std::string>>& parts) {
  for (const auto& [type, value] : parts)
    if (!X509_NAME_add_entry_by_txt(name, type.c_str(), MBSTRING_UTF8,
                                    reinterpret_cast<const unsigned char*>(value.c_str()), -1, -1,
                                    0))
      return false;
  return true;
}

bool SetSerial(X509* cert, const std::string& hex) {
  BIGNUM* bn = nullptr;
  if (!BN_hex2bn(&bn, hex.c_str())) return false;
  // Writes into the serial number the certificate already owns, so there is nothing to set back or
  // free.
  const bool ok = BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert)) != nullptr;
  BN_free(bn);
  return ok;
}

std::string CaCertPath(const std::string& folder) { return folder + "/ca.crt.pem"; }
std::string CaKeyPath(const std::string& folder) { return folder + "/ca.key.pem"; }

bool LoadAuthority(const std::string& folder, Cert& cert, PKey& key, std::string& error) {
  FILE* c = std::fopen(CaCertPath(folder).c_str(), "rb");
  FILE* k = std::fopen(CaKeyPath(folder).c_str(), "rb");
  if (c) cert.reset(PEM_read_X509(c, nullptr, nullptr, nullptr));
  if (k) key.reset(PEM_read_PrivateKey(k, nullptr, nullptr, nullptr));
  if (c) std::fclose(c);
  if (k) std::fclose(k);
  if (!cert || !key) error = "the test authority in " + folder + " cannot be read";
  return cert && key;
}

}  // namespace

std::string TestAuthorityCertFile(const std::string& folder) { return CaCertPath(folder); }

bool EnsureTestAuthority(const std::string& folder, std::string& error) {
  // An authority that is already there is kept, since a new key would break the verification of
  // certificates issued earlier.
  if (::access(CaCertPath(folder).c_str(), R_OK) == 0 &&
      ::access(CaKeyPath(folder).c_str(), R_OK) == 0)
    return true;
  if (!MakeFolder(folder)) {
    error = "cannot make " + folder;
    return false;
  }
  PKey key = NewKey();
  Cert cert(X509_new());
  if (!key || !cert) return error = OpenSslError("key"), false;
  // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert.get(), 2);
  std::time_t now = std::time(nullptr);
  bool ok = SetSerial(cert.get(), "01") &&
            X509_time_adj_ex(X509_getm_notBefore(cert.get()), -1, 0, &now) &&
            X509_time_adj_ex(X509_getm_notAfter(cert.get()), 3650, 0, &now) &&
            SetName(X509_get_subject_name(cert.get()),
                    {{"C", "TW"}, {"O", "qozRuvo test authority"}, {"CN", "qozRuvo Test CA"}}) &&
            X509_set_issuer_name(cert.get(), X509_get_subject_name(cert.get())) &&
            X509_set_pubkey(cert.get(), key.get()) &&
            AddExtension(cert.get(), cert.get(), NID_basic_constraints, "critical,CA:TRUE") &&
            AddExtension(cert.get(), cert.get(), NID_key_usage, "critical,keyCertSign,cRLSign") &&
            X509_sign(cert.get(), key.get(), EVP_sha256()) > 0;
  if (!ok) return error = OpenSslError("test authority"), false;
  BIO* certBio = BIO_new(BIO_s_mem());
  BIO* keyBio = BIO_new(BIO_s_mem());
  // The key is written before the certificate. If the second write fails on a first run, the check
  // at the top finds no certificate and the next call makes a new pair.
  ok = certBio && keyBio && PEM_write_bio_X509(certBio, cert.get()) &&
       PEM_write_bio_PrivateKey(keyBio, key.get(), nullptr, nullptr, 0, nullptr, nullptr) &&
       WriteOwnFile(CaKeyPath(folder), BioText(keyBio)) &&
       WriteOwnFile(CaCertPath(folder), BioText(certBio));
  BIO_free(certBio);
  BIO_free(keyBio);
  if (!ok) error = "cannot write the test authority in " + folder;
  return ok;
}

bool IssueTestCertificate(const std::string& caFolder, const CTestCertRequest& request,
                          const std::string& p12Path, std::string& error) {
  Cert caCert;
  PKey caKey;
  if (!LoadAuthority(caFolder, caCert, caKey, error)) return false;
  PKey key = NewKey(request.rsaBits);
  Cert cert(X509_new());
  if (!key || !cert) return error = OpenSslError("key"), false;
  X509_set_version(cert.get(), 2);
  // The issuer name is copied from the authority's subject, which is how a verifier finds the
  // authority. The public key is the new one, while the signature below is made with the
  // authority's key.
  bool ok =
      SetSerial(cert.get(), request.serialHex) &&
      ASN1_TIME_set(X509_getm_notBefore(cert.get()), static_cast<time_t>(request.notBefore)) &&
      ASN1_TIME_set(X509_getm_notAfter(cert.get()), static_cast<time_t>(request.notAfter)) &&
      SetName(X509_get_subject_name(cert.get()), request.subject) &&
      X509_set_issuer_name(cert.get(), X509_get_subject_name(caCert.get())) &&
      X509_set_pubkey(cert.get(), key.get()) &&
      AddExtension(cert.get(), caCert.get(), NID_basic_constraints, "CA:FALSE");
  if (ok && request.keyUsage)
    ok = AddExtension(cert.get(), caCert.get(), NID_key_usage,
                      "critical,digitalSignature,nonRepudiation");
  if (ok && request.commentBytes)
    ok = AddExtension(cert.get(), caCert.get(), NID_netscape_comment,
                      std::string(request.commentBytes, 'x').c_str());
  if (ok) ok = X509_sign(cert.get(), caKey.get(), EVP_sha256()) > 0;
  if (!ok) return error = OpenSslError("certificate"), false;
  // The certificate goes in the clear (nid -1), as the store shows it without the key; the key
  // under the passphrase (the empty one when none is given).
  PKCS12* p12 = PKCS12_create(request.passphrase.c_str(), "qozRuvo test certificate", key.get(),
                              cert.get(), nullptr, 0, -1, 0, 0, 0);
  if (!p12) return error = OpenSslError("PKCS#12"), false;
  // With a null pointer i2d_PKCS12 allocates the buffer itself, so it is released with
  // OPENSSL_free once copied.
  unsigned char* der = nullptr;
  const int n = i2d_PKCS12(p12, &der);
  PKCS12_free(p12);
  if (n <= 0) return error = OpenSslError("PKCS#12"), false;
  const std::string bytes(reinterpret_cast<char*>(der), static_cast<size_t>(n));
  OPENSSL_free(der);
  // "certs/a.p12" makes "certs"; "a.p12" and "/a.p12" have no folder to make.
  const size_t slash = p12Path.rfind('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolder(p12Path.substr(0, slash)))
    return error = "cannot make the folder of " + p12Path, false;
  if (!WriteOwnFile(p12Path, bytes)) return error = "cannot write " + p12Path, false;
  return true;
}
