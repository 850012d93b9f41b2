#pragma once
// Test certificates for local accounts: a test certificate authority (its certificate and key in
// a folder of its own) and certificates it issues, each written with its key as a PKCS#12 file
// of the certificate folder (crypt/CertStore.h). Made only by this tool and by tests; nothing
// made here is ever committed.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct CTestCertRequest {
  // The subject's parts in order, e.g. {{"C", "TW"}, {"O", "The Halden Group"}, {"CN", "..."}}.
  std::vector<std::pair<std::string, std::string>> subject;
  std::string serialHex;  // the serial number in hexadecimal (either case)
  int64_t notBefore = 0;  // seconds since 1970 (UTC)
  int64_t notAfter = 0;
  bool keyUsage = true;     // a key-usage extension (signatures) as the kit needs
  std::string passphrase;   // empty: the key opens without asking
  size_t commentBytes = 0;  // a comment extension of that many bytes (a large certificate)
  int rsaBits = 0;          // an RSA key of that many bits; 0: an EC P-256 key
};

// The test authority's files in `folder`: made when missing (folder 0700, key 0600).
bool EnsureTestAuthority(const std::string& folder, std::string& error);
// The authority's certificate (PEM), for verifying what its certificates signed.
std::string TestAuthorityCertFile(const std::string& folder);
// Issues a certificate under the authority of `caFolder` and writes it with its key to `p12Path`
// (replaced whole, mode 0600, its folder made 0700).
bool IssueTestCertificate(const std::string& caFolder, const CTestCertRequest& request,
                          const std::string& p12Path, std::string& error);
