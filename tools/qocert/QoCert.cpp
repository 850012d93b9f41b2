// qocert: test certificates for local accounts (see README.md).
//   qocert ca                      makes the test authority when missing; prints its certificate
//   qocert issue <account> [--name <name>] [--serial <hex>] [--days <n>] [--passphrase-stdin]
//                          [--force]
// Folders: the certificate folder of the client (QO_CERT_DIR, else the user's configuration
// folder's qozRuvo/MY) and the authority's (QO_TEST_CA_DIR, else qozRuvo/testca beside it).
#include <openssl/rand.h>
#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <string>

#include "crypt/CertStore.h"
#include "tools/qocert/CertIssue.h"

namespace {

std::string AuthorityFolder() {
  if (const char* d = std::getenv("QO_TEST_CA_DIR"); d && *d) return d;
  const std::string certs = CertStoreFolder();
  const size_t slash = certs.rfind('/');
  return slash == std::string::npos ? std::string("testca") : certs.substr(0, slash) + "/testca";
}

// An account names a file of the folder: letters, digits, '.', '-' and '_' only.
bool IsPlainAccount(const std::string& account) {
  if (account.empty() || account[0] == '.') return false;
  for (unsigned char ch : account)
    if (!(std::isalnum(ch) || ch == '.' || ch == '-' || ch == '_')) return false;
  return true;
}

std::string RandomSerial() {
  unsigned char bytes[8] = {};
  RAND_bytes(bytes, sizeof bytes);
  bytes[0] &= 0x7F;  // a positive number
  bytes[0] |= 0x10;  // of eight full bytes
  std::string hex;
  char pair[3];
  for (unsigned char b : bytes) {
    std::snprintf(pair, sizeof pair, "%02X", b);
    hex += pair;
  }
  return hex;
}

int Usage() {
  std::fprintf(stderr,
               "usage: qocert ca\n"
               "       qocert issue <account> [--name <name>] [--serial <hex>] [--days <n>]\n"
               "                    [--passphrase-stdin] [--force]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  const std::string caFolder = AuthorityFolder();
  std::string error;
  if (command == "ca") {
    if (!EnsureTestAuthority(caFolder, error)) {
      std::fprintf(stderr, "qocert: %s\n", error.c_str());
      return 1;
    }
    std::printf("%s\n", TestAuthorityCertFile(caFolder).c_str());
    return 0;
  }
  if (command != "issue" || argc < 3) return Usage();
  const std::string account = argv[2];
  if (!IsPlainAccount(account)) {
    std::fprintf(stderr, "qocert: an account is letters, digits, '.', '-' and '_'\n");
    return 2;
  }
  CTestCertRequest request;
  std::string name = account;
  request.serialHex = RandomSerial();
  long days = 365;
  bool askPassphrase = false, force = false;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--name" && i + 1 < argc) {
      name = argv[++i];
    } else if (arg == "--serial" && i + 1 < argc) {
      request.serialHex = argv[++i];
    } else if (arg == "--days" && i + 1 < argc) {
      days = std::strtol(argv[++i], nullptr, 10);
    } else if (arg == "--passphrase-stdin") {
      askPassphrase = true;
    } else if (arg == "--force") {
      force = true;
    } else {
      return Usage();
    }
  }
  if (request.serialHex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos ||
      request.serialHex.empty() || days <= 0)
    return Usage();
  const std::string file = CertStoreFolder() + "/" + account + ".p12";
  if (!force && ::access(file.c_str(), F_OK) == 0) {
    std::fprintf(stderr, "qocert: %s exists (--force replaces it)\n", file.c_str());
    return 3;
  }
  if (askPassphrase) {
    // Read as a line, never taken from the command line (others could read it there).
    std::getline(std::cin, request.passphrase);
  }
  const std::time_t now = std::time(nullptr);
  request.notBefore = now - 60;
  request.notAfter = now + days * 86400;
  request.subject = {{"C", "TW"}, {"O", "The Halden Group"}, {"OU", account}, {"CN", name}};
  const bool ok =
      EnsureTestAuthority(caFolder, error) && IssueTestCertificate(caFolder, request, file, error);
  explicit_bzero(request.passphrase.data(), request.passphrase.size());
  if (!ok) {
    std::fprintf(stderr, "qocert: %s\n", error.c_str());
    return 1;
  }
  std::string serial = request.serialHex;
  for (char& ch : serial) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  std::printf("certificate: %s\nauthority: %s\nsubject filter: %s\naccepted serial: %s\n",
              file.c_str(), TestAuthorityCertFile(caFolder).c_str(), account.c_str(),
              serial.c_str());
  return 0;
}
