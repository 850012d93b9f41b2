/*
 * Checks how CCASigner::CheckCAStatus sums up a customer's certificates in one status, and how it
 * treats the certificate folder itself. The table test fills a new CaCertFolder per row and
 * compares the status for a filter and a number of warning days. The other tests cover an empty
 * filter, a store that cannot be opened, and the folder and file permissions a check leaves
 * behind.
 */
#include <gtest/gtest.h>

#include "CaTestCerts.h"
#include "NXProxy2/CAPlugin.h"
#include "ca/caRuvo/CASigner.h"

namespace {

// The filter comes last with a default, so a row names one just where its spelling matters.
struct StatusCase {
  const char* name;
  std::vector<CTestCertRequest> certs;
  int warningDays;
  int status;
  const char* filter = "A123456789";
};

TEST(CAStatusTest, StatusOfTheCustomersCertificates) {
  // With 10 days left, 30 warning days give expiring, while 5 or 0 give valid. Of several
  // certificates the latest expiry decides: 10 and 400 days together are valid, and an expired one
  // counts just when no valid one is there.
  const StatusCase cases[] = {
      {"no certificate", {}, 30, CA_STATUS_NONE},
      {"another customer's only", {CaCertFor("01", 100, "B999")}, 30, CA_STATUS_NONE},
      {"valid, expiring within the warning", {CaCertFor("01", 10)}, 30, CA_STATUS_EXPIRING},
      {"valid, expiring after the warning", {CaCertFor("01", 10)}, 5, CA_STATUS_VALID},
      {"valid, no warning days", {CaCertFor("01", 10)}, 0, CA_STATUS_VALID},
      {"expired then valid", {CaCertFor("01", -5), CaCertFor("02", 100)}, 30, CA_STATUS_VALID},
      {"valid then expired", {CaCertFor("02", 100), CaCertFor("01", -5)}, 30, CA_STATUS_VALID},
      {"expired and valid within the warning",
       {CaCertFor("01", -5), CaCertFor("02", 10)},
       30,
       CA_STATUS_EXPIRING},
      {"only expired", {CaCertFor("01", -5), CaCertFor("02", -50)}, 30, CA_STATUS_EXPIRED},
      {"only not yet valid",
       {CaCertFor("01", 100, "A123456789", "The Halden Group", 5)},
       30,
       CA_STATUS_NONE},
      {"the latest expiry counts",
       {CaCertFor("01", 10), CaCertFor("02", 400)},
       30,
       CA_STATUS_VALID},
      {"another organisation",
       {CaCertFor("01", 100, "A123456789", "Other Group")},
       30,
       CA_STATUS_NONE},
      {"the organisation's case matters",
       {CaCertFor("01", 100, "A123456789", "the halden group")},
       30,
       CA_STATUS_NONE},
      {"the filter's case does not",
       {CaCertFor("01", 100, "A123456789")},
       30,
       CA_STATUS_VALID,
       "a123456789"},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.name);
    CaCertFolder folder;
    for (const CTestCertRequest& r : c.certs) folder.Add(r);
    CCASigner signer;
    EXPECT_EQ(signer.CheckCAStatus(c.filter, c.warningDays), c.status);
    int code = 0;
    std::string text;
    // None of these results is an error, not even a missing or expired certificate.
    EXPECT_EQ(signer.GetError(code, text), 0);
  }
}

TEST(CAStatusTest, EmptyFilterAndMissingStore) {
  CaCertFolder folder;
  folder.Add(CaCertFor("01", 100));
  CCASigner signer;
  EXPECT_EQ(signer.CheckCAStatus("", 30), CA_STATUS_NONE);
  int code = 0;
  std::string text;
  // The status is the same as for a customer without certificates, so the recorded error is what
  // tells an empty filter apart.
  ASSERT_EQ(signer.GetError(code, text), 1);
  EXPECT_EQ(code, -4);
  EXPECT_EQ(text, "系統內部錯誤: SignerID　格式錯誤");
  EXPECT_EQ(signer.CheckCAStatus(nullptr, 30), CA_STATUS_NONE);
  // A store that cannot be opened: its folder is a file.
  const std::filesystem::path blocked = QoTestScratch() / "not-a-folder";
  CaWriteFile(blocked, "x");
  ::setenv("QO_CERT_DIR", blocked.c_str(), 1);
  // A new signer is needed because the first still holds the filter error, which would hide that a
  // missing store records none.
  CCASigner other;
  EXPECT_EQ(other.CheckCAStatus("A123456789", 30), CA_STATUS_NO_STORE);
  EXPECT_EQ(other.GetError(code, text), 0);
  std::filesystem::remove(blocked);
}

// The folder is the user's alone: a folder or key file others could read is narrowed back.
TEST(CAStatusTest, CertificateFolderIsNarrowedToTheOwner) {
  CaCertFolder folder;
  folder.Add(CaCertFor("01", 100));
  ::chmod(folder.Dir().c_str(), 0755);
  ::chmod((folder.Dir() / "001.p12").c_str(), 0644);
  CCASigner signer;
  // The check itself does the narrowing: it must still find the certificate, then leave the folder
  // at 0700 instead of 0755 and the file at 0600 instead of 0644.
  EXPECT_EQ(signer.CheckCAStatus("A123456789", 30), CA_STATUS_VALID);
  struct stat st {};
  ASSERT_EQ(::stat(folder.Dir().c_str(), &st), 0);
  // The mask drops the file type bits that stat keeps in the same field.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat((folder.Dir() / "001.p12").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A fresh folder is made for the owner only.
  std::filesystem::remove_all(folder.Dir());
  // The folder is gone now. The check creates it again and reports no certificate, not a missing
  // store.
  EXPECT_EQ(signer.CheckCAStatus("A123456789", 30), CA_STATUS_NONE);
  ASSERT_EQ(::stat(folder.Dir().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

}  // namespace
