#pragma once
// The accounts' certificates as the broker keeps them: one "<account>.p12" per account in a
// certificate folder (the certificate in the clear, as tools/qocert writes it; its key is never
// read) and the authority that issued them (a PEM file). An account with a certificate there
// must sign its order pages; the broker names that requirement at login and checks each
// signature (PKCS#7 / CMS, content detached) against the authority and the account's
// certificate.

#include <string>

namespace tsbroker {

struct CBrokerCertOptions {
  std::string folder;  // the certificate folder; empty: no account has a certificate
  std::string caFile;  // the authority's certificate (PEM)
};

// Where tools/qocert puts them: the client's certificate folder (QO_CERT_DIR, else the user's
// qozRuvo/MY) and the test authority's ca.crt.pem (QO_TEST_CA_DIR, else testca beside the
// folder).
CBrokerCertOptions DefaultBrokerCertOptions();

// The certificate requirement of an account, as the login answers it.
struct CBrokerCertRequirement {
  std::string serial;  // the account certificate's serial, upper-case hexadecimal
};

// A signature as the pages carry it: the signed text, the base64 PKCS#7 message, the signing
// certificate's serial (hexadecimal, either case) and the signer.
struct CBrokerSignature {
  std::string text;
  std::string signature;
  std::string serial;
  std::string signer;
};

class CBrokerCerts {
 public:
  explicit CBrokerCerts(CBrokerCertOptions options) : m_options(std::move(options)) {}

  // The requirement of an account whose certificate is on file; false when it has none. Read
  // afresh at each call, so a certificate issued while the broker runs counts at the next login.
  bool RequirementOf(const std::string& account, CBrokerCertRequirement* requirement) const;
  // Empty when the signature verifies under the authority, is over `sig.text`, names the serial
  // of its certificate, and that certificate is the account's own (or, with an empty account,
  // any certificate of the authority); else why not.
  std::string Verify(const std::string& account, const CBrokerSignature& sig) const;

 private:
  CBrokerCertOptions m_options;
};

}  // namespace tsbroker
