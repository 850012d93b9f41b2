/*
 * Drives CCASigner against throwaway certificate folders and checks which certificate signs, what
 * the signature covers and which error is left behind. A test fills a CaCertFolder, which points
 * QO_CERT_DIR at itself, then calls SignWithCertificate and has openssl check the signature
 * against the test authority. The signer remembers its chosen certificate under the part of the
 * key before '#', so tests that need a new search build a new signer or use another cache key.
 * Failures return 0 and are read back through GetError.
 */
#include "ca/caRuvo/CASigner.h"

#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "CaTestCerts.h"
#include "DOdaREDERU/DOdaREDERU.h"
#include "DOdaREDERU/KitPassphraseDlg.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Wnd.h"

namespace {

// The number in parentheses is the kit's error code, appended to the message; the code that
// GetError returns separately is -4.
const std::string kNoCertificate = "找不到可用憑證!\n請確定您的交易憑證有無在目前的電腦上(3202)";

// One row of the selection table. Rows that leave out the last member expect kNoCertificate, so a
// row names an error just where it differs.
struct SelectionCase {
  const char* name;
  std::vector<CTestCertRequest> certs;  // in store order
  const char* signerKey;
  const char* serial;  // the serial that signs; null: the signing fails
  std::string error = kNoCertificate;
};

class CASignerTest : public UiTest {};

// The common name of the certificate a base64 signature carries; empty when it carries none.
std::string SignerCommonName(const std::string& base64) {
  // Base64 turns four characters into at most three bytes, so a buffer as long as the text is
  // large enough.
  std::vector<unsigned char> der(base64.size());
  // EVP_DecodeBlock counts padding as zero bytes, so n can exceed the real DER length by up to
  // two. That does no harm here, because the DER structure carries its own length.
  const int n = EVP_DecodeBlock(der.data(), reinterpret_cast<const unsigned char*>(base64.data()),
                                static_cast<int>(base64.size()));
  if (n <= 0) return {};
  // d2i_CMS_ContentInfo moves the pointer it is given past what it read, so it gets a copy and not
  // the buffer's own pointer.
  const unsigned char* p = der.data();
  CMS_ContentInfo* cms = d2i_CMS_ContentInfo(nullptr, &p, n);
  // The get1 call returns a stack the caller owns, with a reference on its certificates; that is
  // why it is released with sk_X509_pop_free below.
  STACK_OF(X509)* certs = cms ? CMS_get1_certs(cms) : nullptr;
  char name[128] = {};
  if (certs && sk_X509_num(certs) > 0)
    X509_NAME_get_text_by_NID(X509_get_subject_name(sk_X509_value(certs, 0)), NID_commonName, name,
                              sizeof name);
  // Both calls accept null, so a failed parse takes the same way out and returns the zero-filled
  // name as an empty string.
  sk_X509_pop_free(certs, X509_free);
  CMS_ContentInfo_free(cms);
  return name;
}

TEST_F(CASignerTest, ChoosesTheAcceptedCertificateWithTheLatestExpiry) {
  // Read once for the equal-expiry row: two CaCertFor calls read the clock separately and could
  // land a second apart, which would turn the tie into a win.
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  auto expiringAt = [&](const char* serial, int64_t at) {
    CTestCertRequest r = CaCertFor(serial, 1);
    r.notAfter = at;
    return r;
  };
  CTestCertRequest noKeyUsage = CaCertFor("0A01", 100);
  noKeyUsage.keyUsage = false;
  CTestCertRequest huge = CaCertFor("0A02", 100);
  huge.commentBytes = 2100;
  // In the equal-expiry row the key lists 0A02 before 0A01 while the store holds 0A01 first. The
  // expected 0a01 therefore shows that store order, not list order, settles a tie.
  const SelectionCase cases[] = {
      {"later expiry wins",
       {CaCertFor("0A01", 100), CaCertFor("0A02", 400)},
       "K#0A01:1|0A02:1",
       "0a02"},
      {"later expiry wins in either order",
       {CaCertFor("0A02", 400), CaCertFor("0A01", 100)},
       "K#0A01:1|0A02:1",
       "0a02"},
      {"equal expiry: the first found stays",
       {expiringAt("0A01", now + 200 * kCaDay), expiringAt("0A02", now + 200 * kCaDay)},
       "K#0A02:1|0A01:1",
       "0a01"},
      {"a serial not accepted never counts",
       {CaCertFor("0A01", 100), CaCertFor("0A03", 900)},
       "K#0A01:x",
       "0a01"},
      {"an item without a value", {CaCertFor("0A01", 100)}, "K#0A01", "0a01"},
      {"empty items are skipped", {CaCertFor("0A01", 100)}, "K#||0A01:1||", "0a01"},
      {"lowercase serials in the list never match", {CaCertFor("0ABC", 100)}, "K#0abc:1", nullptr},
      {"uppercase serials match", {CaCertFor("0abc", 100)}, "K#0ABC:1", "0abc"},
      {"a key without '#' accepts nothing", {CaCertFor("0A01", 100)}, "K", nullptr},
      {"the list ends at a second '#'", {CaCertFor("0A01", 100)}, "K#0A02:1#0A01:1", nullptr},
      {"no certificate at all", {}, "K#0A01:1", nullptr},
      {"a certificate without key usage is not the kit's", {noKeyUsage}, "K#0A01:1", nullptr},
      {"a certificate too large for the kit's buffer stops the search",
       {CaCertFor("0A01", 100), huge, CaCertFor("0A03", 900)},
       "K#0A01:1|0A03:1",
       nullptr,
       "緩衝區太小!\n(3213)"},
  };
  for (const SelectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder and a signer per row keep certificates and the cache entry "K" from leaking into
    // the next row.
    CaCertFolder folder;
    for (const CTestCertRequest& r : c.certs) folder.Add(r);
    CCASigner signer;
    // Marker values: a failed signing must leave both outputs as they were, which empty strings
    // could not show.
    std::string signature = "untouched", serial = "untouched";
    const int ok = signer.SignWithCertificate("A123456789", c.signerKey, "text", signature, serial);
    int code = 0;
    std::string text;
    if (c.serial) {
      ASSERT_EQ(ok, 1);
      EXPECT_EQ(serial, c.serial);
      EXPECT_TRUE(CaOpenSslVerifies(signature, "text"));
      EXPECT_EQ(signer.GetError(code, text), 0);
    } else {
      EXPECT_EQ(ok, 0);
      EXPECT_EQ(signature, "untouched");
      EXPECT_EQ(serial, "untouched");
      ASSERT_EQ(signer.GetError(code, text), 1);
      EXPECT_EQ(code, -4);
      EXPECT_EQ(text, c.error);
    }
  }
}

TEST_F(CASignerTest, SignatureVerifiesWithOpenSslAndNotForOtherData) {
  CaCertFolder folder;
  folder.Add(CaCertFor("7F00A1", 30));
  CCASigner signer;
  std::string signature, serial;
  const std::string data = "u0=1234567&p0=2330&p1=B&p2=1000&委託";
  ASSERT_EQ(signer.SignWithCertificate("A123456789", "K#7F00A1:1", data.c_str(), signature, serial),
            1);
  EXPECT_EQ(serial, "7f00a1");
  // The signature must be one unbroken base64 line, since CaOpenSslVerifies decodes it with -A,
  // which expects no line breaks.
  EXPECT_EQ(signature.find_first_not_of(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
  EXPECT_TRUE(CaOpenSslVerifies(signature, data));
  // One added character must break the check; otherwise the signature would not be bound to the
  // data.
  EXPECT_FALSE(CaOpenSslVerifies(signature, data + "0"));
}

TEST_F(CASignerTest, CachedCertificateKeepsSigningWhateverTheListSays) {
  CaCertFolder folder;
  folder.Add(CaCertFor("0A01", 100));
  folder.Add(CaCertFor("0A02", 400));
  CCASigner signer;
  std::string signature, serial;
  // 0A02 expires later but is not in the list, so 0A01 is chosen and remembered under "K".
  ASSERT_EQ(signer.SignWithCertificate("A1", "K#0A01:1", "one", signature, serial), 1);
  EXPECT_EQ(serial, "0a01");
  // The same cache key with another list, and with none: still the cached certificate.
  for (const char* key : {"K#0A02:1", "K"}) {
    ASSERT_EQ(signer.SignWithCertificate("A1", key, "two", signature, serial), 1) << key;
    EXPECT_EQ(serial, "0a01");
    EXPECT_TRUE(CaOpenSslVerifies(signature, "two"));
  }
  // Another cache key searches afresh.
  ASSERT_EQ(signer.SignWithCertificate("A1", "L#0A01:1|0A02:1", "three", signature, serial), 1);
  // Under "L" both serials are accepted and nothing is cached yet, so the 400 days of 0A02 beat
  // the 100 of 0A01.
  EXPECT_EQ(serial, "0a02");
  const CACertEntry* entry = signer.FindEntry("L");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(std::string(entry->m_szSerial), "0a02");
  EXPECT_EQ(entry->m_nExpireLen, 19);
}

// A key that opens without asking stays open between signatures; a certificate file replaced in
// place (re-issued with a new key) signs with its new key, never the one kept open.
TEST_F(CASignerTest, AReplacedCertificateFileSignsWithItsNewKey) {
  CaCertFolder folder;
  folder.Add(CaCertFor("0C01", 100));
  std::string signature, serial;
  for (const char* data : {"first", "second"}) {
    // A new signer per round has no cached certificate, so the second signature goes through the
    // search and key opening again.
    CCASigner signer;
    ASSERT_EQ(signer.SignWithCertificate("A1", "K#0C01:1", data, signature, serial), 1) << data;
    EXPECT_TRUE(CaOpenSslVerifies(signature, data));
  }
  EXPECT_EQ(SignerCommonName(signature), "Test Customer");
  CTestCertRequest renewed = CaCertFor("0C01", 200);
  // CaCertFor puts the common name last in the subject, so back() is the CN entry.
  renewed.subject.back().second = "Renewed Customer";
  std::string error;
  // Written straight to 001.p12, the name Add gave the first certificate. Calling Add again would
  // create 002.p12 beside it and replace nothing.
  ASSERT_TRUE(IssueTestCertificate(CaTestAuthority(), renewed, (folder.Dir() / "001.p12").string(),
                                   error))
      << error;
  CCASigner signer;
  ASSERT_EQ(signer.SignWithCertificate("A1", "K#0C01:1", "third", signature, serial), 1);
  EXPECT_TRUE(CaOpenSslVerifies(signature, "third"));
  // A signature made with the old key and old certificate would verify as well, as both come from
  // the same authority. The common name tells them apart.
  EXPECT_EQ(SignerCommonName(signature), "Renewed Customer");
}

TEST_F(CASignerTest, InputsAreCheckedInOrderBeforeAnySearch) {
  struct Case {
    const char* id;
    const char* key;
    const char* data;
    const char* text;
  };
  // Rows with several bad inputs fix the order: id, then key, then data. With all three empty the
  // id is reported; with a null key and null data, the key.
  const Case cases[] = {
      {nullptr, "K#1:1", "d", "系統內部錯誤: SignerID　格式錯誤"},
      {"", "", "", "系統內部錯誤: SignerID　格式錯誤"},
      {"A1", "", "d", "系統內部錯誤: SignerKey Null"},
      {"A1", nullptr, nullptr, "系統內部錯誤: SignerKey Null"},
      {"A1", "K#1:1", "", "系統內部錯誤: Null data to sign"},
  };
  // The folder stays empty, so a search started too early would show up as the no-certificate
  // error.
  CaCertFolder folder;
  for (const Case& c : cases) {
    CCASigner signer;
    std::string signature, serial;
    EXPECT_EQ(signer.SignWithCertificate(c.id, c.key, c.data, signature, serial), 0);
    int code = 0;
    std::string text;
    ASSERT_EQ(signer.GetError(code, text), 1);
    EXPECT_EQ(code, -4);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(signer.FindEntry("K"), nullptr);
  }
}

TEST_F(CASignerTest, ValidateSignerAndTheErrorState) {
  CCASigner signer;
  // Marker values that show GetError leaves its arguments alone while no error is recorded.
  int code = 7;
  std::string text = "kept";
  EXPECT_EQ(signer.GetError(code, text), 0);
  EXPECT_EQ(code, 7);
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(signer.ValidateSigner("id", "key"), 1);
  EXPECT_EQ(signer.GetError(code, text), 0);
  EXPECT_EQ(signer.ValidateSigner("", ""), 0);
  EXPECT_EQ(signer.GetError(code, text), 1);
  // This text differs from the one SignWithCertificate gives for an empty id, so the two checks
  // are not interchangeable.
  EXPECT_EQ(text, "系統內部錯誤: SignerID Null");
  EXPECT_EQ(signer.ValidateSigner("id", nullptr), 0);
  signer.GetError(code, text);
  EXPECT_EQ(code, -4);
  EXPECT_EQ(text, "系統內部錯誤: SignerKey Null");
  // A valid pair leaves the earlier error as it was.
  EXPECT_EQ(signer.ValidateSigner("id", "key"), 1);
  EXPECT_EQ(signer.GetError(code, text), 1);
  EXPECT_EQ(text, "系統內部錯誤: SignerKey Null");
  // Signing clears it first.
  CaCertFolder folder;
  std::string signature, serial;
  EXPECT_EQ(signer.SignWithCertificate("id", "K#1:1", "d", signature, serial), 0);
  signer.GetError(code, text);
  EXPECT_EQ(text, kNoCertificate);
}

TEST_F(CASignerTest, RulePieces) {
  struct DateCase {
    const char* text;
    long date, time;
  };
  // A date is year*10000 + month*100 + day and a time is packed the same way: "3:4:5" gives 30405.
  // Parts that are not numbers count as 0, so "x-01-01 aa:10" gives 101 and 1000.
  const DateCase dates[] = {
      {"2026-01-01 00:00:00", 20260101, 0},
      {"2025-12-31 23:59:58", 20251231, 235958},
      {"2025-1-2 3:4:5", 20250102, 30405},
      {"2025-01-01", 20250101, 0},
      {"x-01-01 aa:10", 101, 1000},
      {"", 0, 0},
      {nullptr, 0, 0},
  };
  for (const DateCase& d : dates) {
    // Starting from -1 shows that empty and null texts really write 0.
    long date = -1, time = -1;
    CCASigner::ParseDateTime(d.text, date, time);
    EXPECT_EQ(date, d.date) << (d.text ? d.text : "(null)");
    EXPECT_EQ(time, d.time) << (d.text ? d.text : "(null)");
  }
  const BYTE bytes[] = {'M', 'a', 'n', 0xFF, 0x00};
  EXPECT_EQ(CCASigner::Base64Encode(bytes, 1), "TQ==");
  EXPECT_EQ(CCASigner::Base64Encode(bytes, 2), "TWE=");
  EXPECT_EQ(CCASigner::Base64Encode(bytes, 3), "TWFu");
  // Five bytes make one full group and a rest of two: FF 00 splits into 111111 110000 000000,
  // which is "/wA" and one '='.
  EXPECT_EQ(CCASigner::Base64Encode(bytes, 5), "TWFu/wA=");
  EXPECT_EQ(CCASigner::Base64Encode(bytes, 0), "");
  std::string cache, list;
  // The first '#' ends the cache key and the second ends the list, so "rest" is dropped.
  CCASigner::SplitSignerKey("C1#A:1|B#rest", cache, list);
  EXPECT_EQ(cache, "C1");
  EXPECT_EQ(list, "A:1|B");
  EXPECT_EQ(CCASigner::ParseAcceptedList(list), (std::set<std::string>{"A", "B"}));
  EXPECT_EQ(CCASigner::KitErrorText(4018),
            "無法存取金鑰進行簽章!\n請確定用戶之金鑰與憑證存在電腦，且用戶有權限存取.");
  // A code without a message of its own yields the bare prefix; SetKitError then appends the
  // number, as 9999 shows below.
  EXPECT_EQ(CCASigner::KitErrorText(3208), "錯誤代碼: ");
  CCASigner signer;
  signer.SetKitError(9999);
  int code = 0;
  std::string text;
  signer.GetError(code, text);
  EXPECT_EQ(text, "錯誤代碼: (9999)");
}

// The passphrase of a protected key is asked in the kit's dialog; a wrong one, a declined
// dialog and a signing off the UI thread fail with the kit's codes.
TEST_F(CASignerTest, ProtectedKeyAsksForItsPassphrase) {
  CaCertFolder folder;
  CTestCertRequest r = CaCertFor("0B01", 100);
  r.passphrase = "correct horse";
  folder.Add(r);
  struct Case {
    const char* typed;  // null: the dialog is cancelled
    int ok;
    const char* error;
  };
  const Case cases[] = {
      {"correct horse", 1, nullptr},
      {"wrong", 0, "憑證保護密碼錯誤!\n請再確認您輸入的密碼是否正確.(3215)"},
      {nullptr, 0, "使用者取消簽章動作!\n(3220)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "(cancelled)");
    std::string subjectShown;
    win::CModalScript script([&](const win::ModalRequest& request) {
      CWnd* dlg = CWnd::FromHandlePermanent(request.window);
      EXPECT_NE(dlg, nullptr);
      if (!dlg) return IDCANCEL;
      // Read before the cancel check, so the subject is recorded for the cancelled row too.
      dlg->GetDlgItem(CKitPassphraseDlg::kSubjectLabel)->GetWindowText(subjectShown);
      if (!c.typed) return IDCANCEL;
      dlg->GetDlgItem(CKitPassphraseDlg::kPassphraseEdit)->SetWindowText(c.typed);
      static_cast<CDialog*>(dlg)->OnOK();
      return IDOK;
    });
    // The first row opens the key successfully, yet the next signer must ask again: an opened
    // protected key is not carried over.
    CCASigner signer;
    std::string signature, serial;
    EXPECT_EQ(signer.SignWithCertificate("A1", "K#0B01:1", "data", signature, serial), c.ok);
    // Exactly one dialog per signing: a wrong passphrase fails at once and is not asked for a
    // second time.
    EXPECT_EQ(script.Requests().size(), 1u);
    EXPECT_NE(subjectShown.find("Test Customer"), std::string::npos);
    if (c.ok) {
      EXPECT_TRUE(CaOpenSslVerifies(signature, "data"));
    } else {
      int code = 0;
      std::string text;
      signer.GetError(code, text);
      EXPECT_EQ(text, c.error);
    }
  }
  // Off the UI thread nobody can be asked: the key is out of reach, and no dialog opens.
  win::CModalScript script;
  int ok = -1;
  std::string text;
  std::thread worker([&] {
    CCASigner signer;
    std::string signature, serial;
    ok = signer.SignWithCertificate("A1", "K#0B01:1", "data", signature, serial);
    int code = 0;
    // The error belongs to the worker's local signer, so it has to be copied out before the thread
    // ends.
    signer.GetError(code, text);
  });
  // The join must come before ok and text are read, since the worker writes both without a lock.
  worker.join();
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(text, "無法存取金鑰進行簽章!\n請確定用戶之金鑰與憑證存在電腦，且用戶有權限存取.(4018)");
  EXPECT_TRUE(script.Requests().empty());
}

}  // namespace
