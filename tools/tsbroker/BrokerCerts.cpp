/*
 * Looks up an account's certificate on disk and checks detached CMS signatures against it and
 * against one authority. Both public queries go through AccountCertificate, which turns the
 * account into a path, reads the file and takes the first unencrypted certificate in it. Verify
 * also loads the authority into an X509 store, lets OpenSSL check the message, then compares the
 * single signer with the claimed serial and the account's certificate. Files are read again on
 * each call, and the options are the only state kept between calls.
 */
#include "BrokerCerts.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "crypt/CertStore.h"

namespace tsbroker {
namespace {

template <typename T, void (*Free)(T*)>
struct COsslFree {
  void operator()(T* p) const { Free(p); }
};
using X509Ptr = std::unique_ptr<X509, COsslFree<X509, X509_free>>;
using StorePtr = std::unique_ptr<X509_STORE, COsslFree<X509_STORE, X509_STORE_free>>;
using CmsPtr = std::unique_ptr<CMS_ContentInfo, COsslFree<CMS_ContentInfo, CMS_ContentInfo_free>>;
using BioPtr = std::unique_ptr<BIO, COsslFree<BIO, BIO_free_all>>;
using P12Ptr = std::unique_ptr<PKCS12, COsslFree<PKCS12, PKCS12_free>>;
using BnPtr = std::unique_ptr<BIGNUM, COsslFree<BIGNUM, BN_free>>;

// 1 MiB; a file of exactly this size still passes.
constexpr long kFileLimit = 1 << 20;

// An account names a file of the folder: letters, digits, '.', '-' and '_' only.
bool IsPlainAccount(const std::string& account) {
  // With '/' outside the allowed set and no leading dot, ".." and "a/b" are both refused, so the
  // name cannot lead out of the folder.
  if (account.empty() || account[0] == '.') return false;
  for (unsigned char ch : account)
    if (!(std::isalnum(ch) || ch == '.' || ch == '-' || ch == '_')) return false;
  return true;
}

bool ReadSmallFile(const std::string& path, std::string* bytes) {
  struct stat st {};
  // lstat does not follow a symbolic link, so a link is refused like a directory or a pipe, before
  // anything is opened.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kFileLimit)
    return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The certificate a PKCS#12 file keeps in the clear; its key and any encrypted part are left
// unread.
X509Ptr ClearCertificateOf(const std::string& bytes) {
  // d2i_PKCS12 moves the pointer it is given, so it gets one of its own.
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  P12Ptr p12(d2i_PKCS12(nullptr, &p, static_cast<long>(bytes.size())));
  if (!p12) return nullptr;
  STACK_OF(PKCS7)* safes = PKCS12_unpack_authsafes(p12.get());
  if (!safes) return nullptr;
  X509Ptr found;
  for (int i = 0; i < sk_PKCS7_num(safes) && !found; ++i) {
    PKCS7* p7 = sk_PKCS7_value(safes, i);
    // Encrypted safes have another type and would need a password.
    if (OBJ_obj2nid(p7->type) != NID_pkcs7_data) continue;
    STACK_OF(PKCS12_SAFEBAG)* bags = PKCS12_unpack_p7data(p7);
    for (int j = 0; bags && j < sk_PKCS12_SAFEBAG_num(bags) && !found; ++j) {
      PKCS12_SAFEBAG* bag = sk_PKCS12_SAFEBAG_value(bags, j);
      // get1 hands over a certificate of its own, so found outlives the bags freed below; once
      // set, it ends both loops.
      if (PKCS12_SAFEBAG_get_nid(bag) == NID_certBag) found.reset(PKCS12_SAFEBAG_get1_cert(bag));
    }
    sk_PKCS12_SAFEBAG_pop_free(bags, PKCS12_SAFEBAG_free);
  }
  sk_PKCS7_pop_free(safes, PKCS7_free);
  return found;
}

X509Ptr AccountCertificate(const CBrokerCertOptions& options, const std::string& account) {
  if (options.folder.empty() || !IsPlainAccount(account)) return nullptr;
  std::string bytes;
  if (!ReadSmallFile(options.folder + "/" + account + ".p12", &bytes)) return nullptr;
  return ClearCertificateOf(bytes);
}

// Written in whole bytes, so serial 10 reads "0A"; empty on failure, which SameSerial never
// matches.
std::string SerialHex(const X509* cert) {
  BnPtr bn(ASN1_INTEGER_to_BN(X509_get0_serialNumber(cert), nullptr));
  if (!bn) return std::string();
  char* hex = BN_bn2hex(bn.get());
  std::string text = hex ? hex : "";
  OPENSSL_free(hex);
  return text;
}

// Serial texts compare as numbers: case and leading zeros do not count.
bool SameSerial(const std::string& a, const std::string& b) {
  BIGNUM* x = nullptr;
  BIGNUM* y = nullptr;
  // BN_hex2bn returns how many characters it read and stops at the first that is no hex digit, so
  // "12x" gives 2 of 3 and is refused. "0A" and "a" both read as 10.
  const bool read = !a.empty() && !b.empty() &&
                    BN_hex2bn(&x, a.c_str()) == static_cast<int>(a.size()) &&
                    BN_hex2bn(&y, b.c_str()) == static_cast<int>(b.size());
  const bool same = read && BN_cmp(x, y) == 0;
  BN_free(x);
  BN_free(y);
  return same;
}

StorePtr AuthorityStore(const std::string& caFile) {
  std::string pem;
  if (caFile.empty() || !ReadSmallFile(caFile, &pem)) return nullptr;
  BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  X509Ptr ca(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
  StorePtr store(X509_STORE_new());
  // The store takes its own reference, so ca may be released on return.
  if (!ca || !store || X509_STORE_add_cert(store.get(), ca.get()) != 1) return nullptr;
  return store;
}

CmsPtr DecodeSignature(const std::string& base64) {
  std::string der((base64.size() / 4 + 1) * 3, '\0');
  std::string clean;
  for (char ch : base64)
    if (!std::isspace(static_cast<unsigned char>(ch))) clean += ch;
  if (clean.empty() || clean.size() % 4 != 0) return nullptr;
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(der.data()),
                                reinterpret_cast<const unsigned char*>(clean.data()),
                                static_cast<int>(clean.size()));
  if (n <= 0) return nullptr;
  // "TQ==" decodes to 3 bytes; its two '=' bring the size down to 1.
  size_t size = static_cast<size_t>(n);
  // The decoder counts the padding as bytes.
  for (size_t i = clean.size(); i > 0 && clean[i - 1] == '=' && size > 0; --i) --size;
  const auto* p = reinterpret_cast<const unsigned char*>(der.data());
  return CmsPtr(d2i_CMS_ContentInfo(nullptr, &p, static_cast<long>(size)));
}

}  // namespace

CBrokerCertOptions DefaultBrokerCertOptions() {
  CBrokerCertOptions options;
  options.folder = CertStoreFolder();
  std::string authority;
  // A variable set to an empty text counts as unset; a folder "/a/MY" then gives "/a/testca".
  if (const char* d = std::getenv("QO_TEST_CA_DIR"); d && *d) {
    authority = d;
  } else if (!options.folder.empty()) {
    const size_t slash = options.folder.rfind('/');
    authority = slash == std::string::npos ? "testca" : options.folder.substr(0, slash) + "/testca";
  }
  if (!authority.empty()) options.caFile = authority + "/ca.crt.pem";
  return options;
}

bool CBrokerCerts::RequirementOf(const std::string& account,
                                 CBrokerCertRequirement* requirement) const {
  X509Ptr cert = AccountCertificate(m_options, account);
  if (!cert) return false;
  if (requirement) requirement->serial = SerialHex(cert.get());
  return true;
}

std::string CBrokerCerts::Verify(const std::string& account, const CBrokerSignature& sig) const {
  if (sig.text.empty() || sig.signature.empty() || sig.serial.empty()) return "signature missing";
  StorePtr store = AuthorityStore(m_options.caFile);
  if (!store) return "no certificate authority";
  // Stays null for an empty account, which skips the comparison with the account's certificate
  // below.
  X509Ptr own;
  if (!account.empty() && !(own = AccountCertificate(m_options, account)))
    return "no certificate on file";
  CmsPtr cms = DecodeSignature(sig.signature);
  if (!cms) return "signature unreadable";
  // The content is detached, so the text is supplied here; CMS_BINARY leaves its line ends as they
  // are, so the digest covers the exact bytes.
  BioPtr content(BIO_new_mem_buf(sig.text.data(), static_cast<int>(sig.text.size())));
  if (!content ||
      CMS_verify(cms.get(), nullptr, store.get(), content.get(), nullptr, CMS_BINARY) != 1)
    return "does not verify";
  // Set by the successful CMS_verify above. The stack is the caller's but its certificates belong
  // to cms, hence sk_X509_free and not a pop_free.
  STACK_OF(X509)* signers = CMS_get0_signers(cms.get());
  const X509* signer = signers && sk_X509_num(signers) == 1 ? sk_X509_value(signers, 0) : nullptr;
  std::string why;
  if (!signer)
    why = "does not verify";
  else if (!SameSerial(SerialHex(signer), sig.serial))
    why = "serial does not match";
  else if (own && X509_cmp(signer, own.get()) != 0)
    why = "not the account's certificate";
  sk_X509_free(signers);
  return why;
}

}  // namespace tsbroker
