#pragma once
// A certificate folder of the test's own (QO_CERT_DIR) with test certificates issued at test
// time by a test authority made once per process; and openssl's own check of a signature.

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/TestEnv.h"
#include "tools/qocert/CertIssue.h"

inline const std::string& CaTestAuthority() {
  static const std::string folder = [] {
    const std::string f = (QoTestScratch() / "testca").string();
    std::string error;
    EXPECT_TRUE(EnsureTestAuthority(f, error)) << error;
    return f;
  }();
  return folder;
}

constexpr int64_t kCaDay = 86400;

// A certificate of the broker group for the customer `ou`, valid from a day ago (or
// `notBeforeDays` from now) until `notAfterDays` from now.
inline CTestCertRequest CaCertFor(const std::string& serial, int64_t notAfterDays,
                                  const std::string& ou = "A123456789",
                                  const std::string& org = "The Halden Group",
                                  int64_t notBeforeDays = -1) {
  CTestCertRequest r;
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  r.subject = {{"C", "TW"}, {"O", org}, {"OU", ou}, {"CN", "Test Customer"}};
  r.serialHex = serial;
  r.notBefore = now + notBeforeDays * kCaDay;
  r.notAfter = now + notAfterDays * kCaDay;
  return r;
}

class CaCertFolder {
 public:
  CaCertFolder() {
    static int next = 0;
    m_dir = QoTestScratch() / ("MY" + std::to_string(++next));
    std::filesystem::remove_all(m_dir);
    ::setenv("QO_CERT_DIR", m_dir.c_str(), 1);
  }
  ~CaCertFolder() {
    ::unsetenv("QO_CERT_DIR");
    std::filesystem::remove_all(m_dir);
  }
  CaCertFolder(const CaCertFolder&) = delete;
  CaCertFolder& operator=(const CaCertFolder&) = delete;

  // Files are read in name order: the first added is found first.
  void Add(const CTestCertRequest& request) {
    char name[32];
    std::snprintf(name, sizeof name, "%03d.p12", ++m_count);
    std::string error;
    ASSERT_TRUE(IssueTestCertificate(CaTestAuthority(), request, (m_dir / name).string(), error))
        << error;
  }
  const std::filesystem::path& Dir() const { return m_dir; }

 private:
  std::filesystem::path m_dir;
  int m_count = 0;
};

inline void CaWriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// openssl's verdict on a base64 PKCS#7 signature of `data` (content detached) against the test
// authority: true when it verifies.
inline bool CaOpenSslVerifies(const std::string& base64, const std::string& data) {
  static int next = 0;
  const std::filesystem::path dir = QoTestScratch() / ("verify" + std::to_string(++next));
  std::filesystem::create_directories(dir);
  CaWriteFile(dir / "sig.b64", base64);
  CaWriteFile(dir / "data", data);
  const std::string d = dir.string();
  const std::string command = "openssl base64 -d -A -in " + d + "/sig.b64 -out " + d +
                              "/sig.der && openssl cms -verify -binary -inform DER -in " + d +
                              "/sig.der -content " + d + "/data -CAfile " +
                              TestAuthorityCertFile(CaTestAuthority()) + " -out " + d + "/out >" +
                              d + "/log 2>&1";
  const int status = std::system(command.c_str());
  std::filesystem::remove_all(dir);
  return status == 0;
}
