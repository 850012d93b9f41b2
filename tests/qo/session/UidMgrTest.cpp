#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "qo/base/SharedUtil.h"
#include "qo/session/UidMgr.h"
#include "support/TestEnv.h"
#include "win/Codec.h"

namespace {

NXP_ACCOUNT_RECORD UidMgrAccount(int kind, const char* text, const char* uid, int credit = 0) {
  NXP_ACCOUNT_RECORD a{};
  a.nAccType = kind;
  std::strcpy(a.szAccount, text);
  std::strcpy(a.szUID, uid);
  std::strcpy(a.szDispUID, (std::string(uid) + "*").c_str());
  a.nCredit = credit;
  return a;
}

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class UidMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_root = QoTestScratch() / "install";
    std::filesystem::create_directories(m_root / "USER");  // the installation has it
    SetModuleFolderOverride(m_root.string());
  }
  void TearDown() override { SetModuleFolderOverride(""); }
  std::filesystem::path UidFolder() const { return m_root / "USER" / "UID"; }
  std::filesystem::path m_root;
};

TEST_F(UidMgrTest, HeadersFollowTableOrderAndNeedCurrentUidRecord) {
  CUidMgr mgr("RUVO");
  mgr.AddUid("U1", "U1");
  mgr.SetCurrentUid("U1");
  EXPECT_EQ(mgr.BuildHeaders(""), "X-ZW-UID: U1\r\n");

  mgr.SetMainUid("U0");
  mgr.SetAuthKey("U1", "k3y");
  EXPECT_EQ(mgr.BuildHeaders("9A95-1"),
            "X-ZW-UIDMAIN: U0\r\nX-ZW-UID: U1\r\nX-ZW-AID: 9A95-1\r\nX-ZW-AUTHKEY: k3y\r\n");

  mgr.SetCurrentUid("U9");  // no record: nothing, though MainUid is set
  EXPECT_EQ(mgr.BuildHeaders("9A95-1"), "");
}

TEST_F(UidMgrTest, AccountInOtherLetterCaseReplacesTheFirst) {
  CUidMgr mgr("RUVO");
  const NXP_ACCOUNT_RECORD first = UidMgrAccount(1, "9a95-123", "U1", 0);
  const NXP_ACCOUNT_RECORD second = UidMgrAccount(1, "9A95-123", "U1", 1);
  ASSERT_EQ(mgr.AddAccount(&first), 1);
  ASSERT_EQ(mgr.AddAccount(&second), 1);
  CUidRecord* rec = mgr.FindByUid("U1");
  ASSERT_NE(rec, nullptr);  // the UID came with the account
  EXPECT_EQ(rec->m_strDispUid, "U1*");
  ASSERT_EQ(rec->m_arrAccounts.size(), 1u);
  EXPECT_EQ(rec->m_arrAccounts[0]->nCredit, 1);

  const NXP_ACCOUNT_RECORD otherKind = UidMgrAccount(2, "9A95-123", "U1");
  mgr.AddAccount(&otherKind);
  EXPECT_EQ(rec->m_arrAccounts.size(), 2u);
  EXPECT_NE(mgr.FindAccount("U1", "9a95-123"), nullptr);
  EXPECT_EQ(mgr.FindByUid("u1"), nullptr);  // UIDs compare exactly

  mgr.RemoveAccount(&second);
  EXPECT_EQ(rec->m_arrAccounts.size(), 0u);
}

TEST_F(UidMgrTest, CertificateRequirementsKeepOneCopyOfEqualRecords) {
  CUidMgr mgr("RUVO");
  mgr.AddUid("U1", "U1");
  NXP_CA_RECORD ca{};
  ca.nType = 1;
  EXPECT_EQ(mgr.AddCA("U1", &ca), 1);
  EXPECT_EQ(mgr.AddCA("U1", &ca), 1);
  ca.nStatus = 31;
  EXPECT_EQ(mgr.AddCA("U1", &ca), 1);
  EXPECT_EQ(mgr.FindByUid("U1")->m_arrCA.size(), 2u);
  EXPECT_EQ(mgr.AddCA("U9", &ca), 0);
  mgr.ClearCA("U1");
  EXPECT_TRUE(mgr.FindByUid("U1")->m_arrCA.empty());
}

TEST_F(UidMgrTest, SwapNeedsBothUids) {
  CUidMgr mgr("RUVO");
  mgr.AddUid("A", "A");
  mgr.AddUid("B", "B");
  mgr.AddUid("C", "C");
  EXPECT_EQ(mgr.Swap("A", "X"), 0);
  EXPECT_EQ(mgr.GetUidAt(0)->m_strUid, "A");
  EXPECT_EQ(mgr.Swap("C", "A"), 1);
  EXPECT_EQ(mgr.GetUidAt(0)->m_strUid, "C");
  EXPECT_EQ(mgr.GetUidAt(1)->m_strUid, "B");
  EXPECT_EQ(mgr.GetUidAt(2)->m_strUid, "A");
  EXPECT_EQ(mgr.GetUidAt(3), nullptr);
}

TEST_F(UidMgrTest, LoginStateKeyAndMainUid) {
  CUidMgr mgr("RUVO");
  mgr.AddUid("U1", "U1");
  mgr.SetLoginState("U1", 1);
  mgr.SetLoginState("U9", 1);
  EXPECT_EQ(mgr.GetLoginState("U1"), 1);
  EXPECT_EQ(mgr.GetLoginState("U9"), 0);
  EXPECT_EQ(mgr.GetAuthKey("U9"), "");
  EXPECT_EQ(mgr.SetMainUid("U1"), "U1");
  EXPECT_EQ(mgr.SetMainUid(""), "U1");

  const NXP_ACCOUNT_RECORD a = UidMgrAccount(1, "X1", "U1");
  mgr.AddAccount(&a);
  mgr.RemoveUid("U1", FALSE);
  ASSERT_NE(mgr.FindByUid("U1"), nullptr);
  EXPECT_TRUE(mgr.FindByUid("U1")->m_arrAccounts.empty());
  mgr.RemoveUid("U1", TRUE);
  EXPECT_EQ(mgr.GetUidCount(), 0);
}

TEST_F(UidMgrTest, SaveWritesAssociationsOnlyWithTwoUidsAndLoadsThemBack) {
  CUidMgr mgr("RUVO");
  mgr.SetMainUid("U0");
  mgr.AddUid("U0", "U0disp");
  EXPECT_EQ(mgr.Serialize(FALSE), 1);
  EXPECT_FALSE(std::filesystem::exists(UidFolder() / "U0.uid"));

  mgr.AddUid("U1", "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E");  // a Chinese display name
  ASSERT_EQ(mgr.Serialize(FALSE), 1);
  const std::string bytes = ReadAll(UidFolder() / "U0.uid");
  EXPECT_NE(bytes.find("encoding=\"big5\""), std::string::npos);
  EXPECT_NE(bytes.find("<TSUID UID=\"U0\" DispUID=\"U0disp\""), std::string::npos);
  EXPECT_EQ(win::Big5ToUtf8(bytes).find(
                "<Assoc UID=\"U1\" DispUID=\"\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E\""),
            win::Big5ToUtf8(bytes).rfind("<Assoc"));
  EXPECT_EQ(bytes.find("Assoc UID=\"U0\""), std::string::npos);

  CUidMgr loaded("RUVO");
  loaded.SetMainUid("U0");
  ASSERT_EQ(loaded.Serialize(TRUE), 1);
  ASSERT_EQ(loaded.GetUidCount(), 1);  // the root pair makes no record
  EXPECT_EQ(loaded.GetUidAt(0)->m_strUid, "U1");
  EXPECT_EQ(loaded.GetUidAt(0)->m_strDispUid, "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E");
}

TEST_F(UidMgrTest, LoadSkipsAssocWithoutDisplayUidAndKeepsExistingUids) {
  std::filesystem::create_directories(UidFolder());
  std::ofstream(UidFolder() / "M.uid")
      << "<?xml version=\"1.0\" encoding=\"big5\"?>\n<TSUID UID=\"M\" DispUID=\"M\">"
         "<Assoc UID=\"A\" DispUID=\"\"/><Assoc UID=\"B\" DispUID=\"new\"/>"
         "<Assoc UID=\"C\" DispUID=\"C\"/></TSUID>";
  CUidMgr mgr("RUVO");
  mgr.SetMainUid("M");
  mgr.AddUid("B", "old");
  ASSERT_EQ(mgr.Serialize(TRUE), 1);
  ASSERT_EQ(mgr.GetUidCount(), 2);
  EXPECT_EQ(mgr.FindByUid("A"), nullptr);
  EXPECT_EQ(mgr.FindByUid("B")->m_strDispUid, "old");
  EXPECT_NE(mgr.FindByUid("C"), nullptr);

  CUidMgr missing("RUVO");
  missing.SetMainUid("Nobody");
  EXPECT_EQ(missing.Serialize(TRUE), 0);
  std::ofstream(UidFolder() / "Bad.uid") << "<Other/>";
  missing.SetMainUid("Bad");
  EXPECT_EQ(missing.Serialize(TRUE), 0);
  EXPECT_EQ(missing.GetUidCount(), 0);
}

TEST_F(UidMgrTest, MainUidCannotNameAFileOutsideTheUidFolder) {
  for (const char* uid : {"../escape", "..\\escape", "a/b"}) {
    SCOPED_TRACE(uid);
    CUidMgr mgr("RUVO");
    mgr.SetMainUid(uid);
    mgr.AddUid(uid, "x");
    mgr.AddUid("other", "y");
    EXPECT_EQ(mgr.GetAssocFilePath(), "");
    EXPECT_EQ(mgr.Serialize(FALSE), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(m_root / "USER" / "escape.uid"));
}

TEST_F(UidMgrTest, SaveFailsWhenUidFolderCannotBeCreated) {
  std::filesystem::remove_all(m_root / "USER");  // "USER" missing: only one level is created
  CUidMgr mgr("RUVO");
  mgr.SetMainUid("U0");
  mgr.AddUid("U0", "U0");
  mgr.AddUid("U1", "U1");
  EXPECT_EQ(mgr.Serialize(FALSE), 0);
  std::filesystem::create_directories(m_root / "USER");
  EXPECT_EQ(mgr.Serialize(FALSE), 1);
  EXPECT_TRUE(std::filesystem::exists(UidFolder() / "U0.uid"));
}

TEST_F(UidMgrTest, CollectionForwardsAndIgnoresMissingServices) {
  CUidMgrArray arr;
  EXPECT_EQ(arr.SetTradeServiceName("RUVO", "Ruvo"), 0);
  EXPECT_EQ(arr.AddTradeService("RUVO"), arr.AddTradeService("RUVO"));
  EXPECT_EQ(arr.GetCount(), 1);
  EXPECT_EQ(arr.SetTradeServiceName("RUVO", "Ruvo"), 1);
  EXPECT_EQ(arr.SetTradeServiceName("RUVO", ""), 1);
  EXPECT_EQ(arr.FindTradeService("RUVO")->m_strTSName, "Ruvo");
  EXPECT_EQ(arr.FindTradeService("ruvo"), nullptr);

  const NXP_ACCOUNT_RECORD acc = UidMgrAccount(1, "9A95-777", "U1");
  EXPECT_EQ(arr.AddAccount("NONE", &acc), 0);
  EXPECT_EQ(arr.RemoveAccount("NONE", &acc), 1);
  EXPECT_EQ(arr.RemoveUid("NONE", "U1", TRUE), 1);
  EXPECT_EQ(arr.ClearTradeService("NONE", TRUE), 1);
  EXPECT_EQ(arr.GetUidCount("NONE"), 0);
  EXPECT_EQ(arr.GetUidAt("NONE", 0), nullptr);
  EXPECT_EQ(arr.GetAccountCount("NONE", "U1"), 0);
  EXPECT_EQ(arr.FindAccount("NONE", "U1", "9A95-777"), nullptr);
  EXPECT_EQ(arr.GetCount(), 1);

  EXPECT_EQ(arr.AddUid("OTHER", "U2", "U2"), 1);  // adds the service
  EXPECT_EQ(arr.GetCount(), 2);
  ASSERT_EQ(arr.AddAccount("RUVO", &acc), 1);
  EXPECT_EQ(arr.GetAccountCount("RUVO", "U1"), 1);
  EXPECT_EQ(arr.GetAccountAt("RUVO", "U1", 0)->nAccType, 1);
  EXPECT_EQ(arr.GetAccountAt("RUVO", "U1", 1), nullptr);
  EXPECT_EQ(arr.ClearTradeService("RUVO", FALSE), 1);
  EXPECT_EQ(arr.GetUidCount("RUVO"), 1);
  EXPECT_EQ(arr.GetAccountCount("RUVO", "U1"), 0);
}

TEST_F(UidMgrTest, HasAccountMatchesKindAndTextOrPrefix) {
  CUidMgrArray arr;
  arr.AddTradeService("RUVO");
  const NXP_ACCOUNT_RECORD acc = UidMgrAccount(2, "F021000-1234567", "U1");
  arr.AddAccount("RUVO", &acc);
  struct Case {
    int kind;
    const char* text;
    BOOL prefix;
    bool expected;
  };
  const Case cases[] = {
      {2, "F021000-1234567", FALSE, true},  {2, "f021000-1234567", FALSE, true},
      {1, "F021000-1234567", FALSE, false}, {2, "F021000", FALSE, false},
      {2, "F021000", TRUE, true},           {2, "f021000", TRUE, false},
      {2, "F021000-12345678", TRUE, false}, {2, "f021000-1234567", TRUE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.prefix ? " prefix" : ""));
    EXPECT_EQ(arr.HasAccount(c.kind, c.text, c.prefix), c.expected);
  }
}

}  // namespace
