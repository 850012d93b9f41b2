// The trading-server re-login dialog: the market kinds and the branches of each, the account's
// padding, the input checks, the refusal of an account the user already holds, the login record
// it writes, a failed re-login and a cancel after one started.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "NXProxy2/TSObject.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"
#include "qo/session/UidMgr.h"
#include "qo/trade/ZAVReLoginDlg.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// Drives ZAVReLoginDlg with no server behind it: CTestBranches supplies the branch list from
// memory, and CTestReLoginDlg overrides the login request and the abort with counters and a preset
// answer. The fixture resets the shared trade login record and registers the service RUVO with one
// held account. A test then calls Prepare, opens the dialog directly or through DoModal, types
// into the edits and sends IDOK or IDCANCEL. What happened is read from the scripted message
// boxes, the counters and the login record. That record and the uid array outlive a test, so both
// are put in order around it.
struct ReloginBranch {
  const char* code;
  const char* name;
  const char* market;
};

// The branch list of a service's configuration.
class CTestBranches : public ITSConfig {
 public:
  // The rows keep bare char pointers, so the strings must outlive this object; the fixture passes
  // literals.
  explicit CTestBranches(std::vector<ReloginBranch> branches) : m_branches(std::move(branches)) {}
  ULONG AddRef() override { return static_cast<ULONG>(++refs); }
  // Counts without deleting, because the list is a plain member of the fixture. A count back at 0
  // shows that AddRef and Release were paired.
  ULONG Release() override { return static_cast<ULONG>(--refs); }
  HRESULT GetConfigItem(void*, int) override { return E_FAIL; }
  HRESULT GetConfigValue(LPCSTR, LPSTR, int) override { return E_FAIL; }
  HRESULT GetBrokerInfo(NXP_BRANCH_INFO*) override { return E_FAIL; }
  int GetBranchCount() override { return static_cast<int>(m_branches.size()); }
  HRESULT GetBranchInfo(int index, NXP_BRANCH_INFO* record) override {
    // Cleared before the check, so a failed read leaves empty strings instead of what was on the
    // caller's stack.
    std::memset(record, 0, sizeof *record);
    // failReads leaves GetBranchCount alone: the list still has its five rows, but none can be
    // read.
    if (failReads || index < 0 || index >= GetBranchCount()) return E_FAIL;
    const ReloginBranch& b = m_branches[static_cast<size_t>(index)];
    std::strcpy(record->szCode, b.code);
    std::strcpy(record->szName, b.name);
    std::strcpy(record->szMarket, b.market);
    return S_OK;
  }
  int GetLoginMethods() override { return 6; }

  int refs = 0;
  bool failReads = false;

 private:
  std::vector<ReloginBranch> m_branches;
};

class CTestReLoginDlg : public ZAVReLoginDlg {
 public:
  // Result of the simulated request: 1 lets the dialog end with IDOK, 0 is a failed login that
  // leaves it open.
  int answer = 1;
  std::string error;
  int relogins = 0, aborts = 0;
  std::string passwordAtLogin;
  std::function<void()> whileLoggingIn;  // the user's actions while the server is asked

 protected:
  // Counts and copies the password before the hook runs, so a cancel sent from the hook meets a
  // login that has already begun. The error text and the answer are handed back after it, as a
  // late server reply would be.
  int ReLogin(std::string& errorText) override {
    ++relogins;
    passwordAtLogin = GetLoginInfo()->m_tradeLoginSetting.m_strTradePWD;
    // Calling an empty std::function throws, and most tests set no hook.
    if (whileLoggingIn) whileLoggingIn();
    errorText = error;
    return answer;
  }
  void AbortLogin() override { ++aborts; }
};

std::string ReloginText(UINT id) { return win::LoadStringText(id); }

class ReLoginDlgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    CTradeLoginSetting& s = GetLoginInfo()->m_tradeLoginSetting;
    s = CTradeLoginSetting();
    // Makes futures the preselected kind, so typed accounts are checked against F1 unless a test
    // picks another kind.
    s.m_nTradeMethod = ZAVReLoginDlg::kKindFutures;
    CUidMgr* uids = GetUidMgrArray().AddTradeService("RUVO");
    uids->AddUid("MAIN", "");
    uids->SetCurrentUid("MAIN");
    NXP_ACCOUNT_RECORD held;
    std::memset(&held, 0, sizeof held);
    std::strcpy(held.szUID, "MAIN");
    // Branch code, dash, padded account: the form that typing 12345 on branch F1 has to match.
    std::strcpy(held.szAccount, "F1-0012345");
    held.nAccType = 2;
    uids->AddAccount(&held);
  }
  void TearDown() override {
    // The uid array is reached through a global getter, so the held account would otherwise remain
    // for the next test.
    GetUidMgrArray().ClearTradeService("RUVO", TRUE);
    resources.Unload();
  }
  std::vector<std::string> BranchItems(ZAVReLoginDlg& dlg) {
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(ZAVReLoginDlg::kBranchCombo));
    std::vector<std::string> items;
    for (int i = 0; i < combo->GetCount(); ++i) {
      std::string text;
      combo->GetLBText(i, text);
      // Joins caption and item data. The data is the row's index in the full branch list, not its
      // place in the combo: North is the second futures item but reads "North-F2@4".
      items.push_back(text + "@" + std::to_string(combo->GetItemData(i)));
    }
    return items;
  }
  void Type(ZAVReLoginDlg& dlg, const char* account, const char* password) {
    dlg.GetDlgItem(ZAVReLoginDlg::kAccountEdit)->SetWindowText(account);
    dlg.GetDlgItem(ZAVReLoginDlg::kPasswordEdit)->SetWindowText(password);
  }
  static std::vector<std::string> Boxes(const win::CModalScript& script) {
    std::vector<std::string> texts;
    // The script also records the modal dialog itself when DoModal is used, so other kinds of
    // request are passed over.
    for (const win::ModalRequest& r : script.Requests())
      if (r.kind == win::ModalKind::MessageBox) texts.push_back(r.text);
    return texts;
  }

  CResourceLibrary resources;
  // The markets alternate so that a filtered list has gaps in its indexes: 1 and 4 for futures, 0
  // and 3 for stock. Row 2 is a futures branch without a code and must not be listed.
  CTestBranches branches{{{"S1", "Main", "S"},
                          {"F1", "Futures", "F"},
                          {"", "No code", "F"},
                          {"S2", "East", "S"},
                          {"F2", "North", "F"}}};
};

// Zeros go in on the left up to seven characters; a longer account is neither cut nor refused.
TEST(ReLoginAccountTest, AccountsArePaddedToSevenCharacters) {
  EXPECT_EQ(ZAVReLoginDlg::PadAccount("12345"), "0012345");
  EXPECT_EQ(ZAVReLoginDlg::PadAccount("1234567"), "1234567");
  EXPECT_EQ(ZAVReLoginDlg::PadAccount("12345678"), "12345678");
  EXPECT_EQ(ZAVReLoginDlg::PadAccount("1"), "0000001");
}

TEST_F(ReLoginDlgTest, TheKindOfTheLoginRecordListsItsMarketsBranches) {
  {
    CTestReLoginDlg dlg;
    dlg.Prepare(&branches, "RUVO");
    // Prepare takes one reference, before a window exists.
    EXPECT_EQ(branches.refs, 1);
    ASSERT_TRUE(dlg.Create(ZAVReLoginDlg::IDD, nullptr));
    auto* kinds = static_cast<CComboBox*>(dlg.GetDlgItem(ZAVReLoginDlg::kKindCombo));
    ASSERT_EQ(kinds->GetCount(), 2);
    EXPECT_EQ(kinds->GetItemData(0), 2u);
    EXPECT_EQ(kinds->GetItemData(1), 4u);
    EXPECT_EQ(kinds->GetCurSel(), 1);  // the record's futures login
    EXPECT_EQ(BranchItems(dlg), (std::vector<std::string>{"Futures-F1@1", "North-F2@4"}));

    kinds->SetCurSel(0);
    // SetCurSel sends no CBN_SELCHANGE, so the notice a user's choice would cause is sent by hand.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(ZAVReLoginDlg::kKindCombo, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(kinds->GetSafeHwnd()));
    EXPECT_EQ(BranchItems(dlg), (std::vector<std::string>{"Main-S1@0", "East-S2@3"}));
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(ZAVReLoginDlg::kBranchCombo));
    EXPECT_EQ(combo->GetCurSel(), 0);
    dlg.DestroyWindow();
  }
  // Read after the inner scope, so both the window's end and the dialog's destructor have run.
  EXPECT_EQ(branches.refs, 0) << "the branch list is released with the dialog";
}

TEST_F(ReLoginDlgTest, MissingInputAndAHeldAccountAreRefusedWithoutALogin) {
  struct Case {
    const char* name;
    const char* account;
    const char* password;
    UINT box;
  };
  // Blanks count as no input. In the last row " 12345 " is trimmed, padded to 0012345 and joined
  // to the selected branch F1, which gives the account that SetUp registered for MAIN.
  const Case cases[] = {
      {"no account", "  ", "pw", 59394},
      {"no password", "12345", " ", 59388},
      {"held by the user", " 12345 ", "pw", 37050},  // F1-0012345
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTestReLoginDlg dlg;
    dlg.Prepare(&branches, "RUVO");
    ASSERT_TRUE(dlg.Create(ZAVReLoginDlg::IDD, nullptr));
    Type(dlg, c.account, c.password);
    win::CModalScript script;
    script.Push(IDOK);
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(Boxes(script), std::vector<std::string>{ReloginText(c.box)});
    EXPECT_EQ(dlg.relogins, 0);
    EXPECT_FALSE(dlg.IsEnded());
    dlg.DestroyWindow();
  }
  // SetUp emptied this field, so it also shows that a refused input is not written to the record.
  EXPECT_TRUE(GetLoginInfo()->m_tradeLoginSetting.m_strTradeFOID.empty());
}

TEST_F(ReLoginDlgTest, AnUnreadableBranchIsReportedAndNothingIsLoggedIn) {
  CTestReLoginDlg dlg;
  dlg.Prepare(&branches, "RUVO");
  ASSERT_TRUE(dlg.Create(ZAVReLoginDlg::IDD, nullptr));
  Type(dlg, "777", "pw");
  // Set after Create: the combos are filled from good reads, and the failure first meets the OK
  // button.
  branches.failReads = true;
  win::CModalScript script;
  script.Push(IDOK);
  script.Push(IDOK);
  dlg.SendMessage(WM_COMMAND, IDOK, 0);
  // Once by the duplicate check, once by the login step.
  EXPECT_EQ(Boxes(script), (std::vector<std::string>{ReloginText(37092), ReloginText(37092)}));
  EXPECT_EQ(dlg.relogins, 0);
  dlg.DestroyWindow();
}

TEST_F(ReLoginDlgTest, ALoginWritesTheRecordAndEndsWithOkOrShowsTheError) {
  // Both kinds are run because the account lands in a different field for each: m_strTradeIVACNO
  // for stock, m_strTradeFOID for futures.
  for (int kind : {ZAVReLoginDlg::kKindStock, ZAVReLoginDlg::kKindFutures}) {
    SCOPED_TRACE(kind);
    GetLoginInfo()->m_tradeLoginSetting = CTradeLoginSetting();
    CTestReLoginDlg dlg;
    dlg.Prepare(&branches, "RUVO");
    dlg.error = "account locked";
    dlg.answer = 0;
    std::vector<std::string> boxes;
    // One callback serves two levels: the dialog's own modal run, and the message box that opens
    // inside it while the first IDOK is being handled.
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::MessageBox) {
        boxes.push_back(r.text);
        return IDOK;
      }
      auto* kinds = static_cast<CComboBox*>(dlg.GetDlgItem(ZAVReLoginDlg::kKindCombo));
      kinds->SetCurSel(kind == ZAVReLoginDlg::kKindStock ? 0 : 1);
      // Called directly because SetCurSel alone would leave the branches of the former kind in the
      // combo.
      dlg.FillBranches();
      Type(dlg, "4321", " secret ");
      ::SendMessage(r.window, WM_COMMAND, IDOK, 0);
      EXPECT_FALSE(dlg.IsEnded());  // a failed login stays open
      std::string shown;
      dlg.GetDlgItem(ZAVReLoginDlg::kAccountEdit)->GetWindowText(shown);
      // The padded account is written back to the edit, so the second IDOK starts from seven
      // characters and must leave them as they are.
      EXPECT_EQ(shown, "0004321");
      dlg.answer = 1;
      ::SendMessage(r.window, WM_COMMAND, IDOK, 0);
      return IDCANCEL;
    });
    // IDOK although the callback returned IDCANCEL: the dialog had already ended itself with its
    // own result.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(boxes, std::vector<std::string>{"account locked"});
    EXPECT_EQ(dlg.relogins, 2);
    EXPECT_EQ(dlg.passwordAtLogin, "secret");
    EXPECT_EQ(dlg.aborts, 0);
    const CTradeLoginSetting& s = GetLoginInfo()->m_tradeLoginSetting;
    EXPECT_EQ(s.m_nTradeMethod, kind);
    // No branch was picked, so the first row of the chosen market is used.
    EXPECT_EQ(s.m_strTradeBID, kind == ZAVReLoginDlg::kKindStock ? "S1" : "F1");
    EXPECT_EQ(kind == ZAVReLoginDlg::kKindStock ? s.m_strTradeIVACNO : s.m_strTradeFOID, "0004321");
  }
}

TEST_F(ReLoginDlgTest, AFailedLoginWithoutAnErrorTextStillSaysItFailed) {
  CTestReLoginDlg dlg;
  dlg.Prepare(&branches, "RUVO");
  dlg.answer = 0;
  ASSERT_TRUE(dlg.Create(ZAVReLoginDlg::IDD, nullptr));
  Type(dlg, "4321", "pw");
  win::CModalScript script;
  script.Push(IDOK);
  dlg.SendMessage(WM_COMMAND, IDOK, 0);
  EXPECT_EQ(dlg.relogins, 1);
  // dlg.error stayed empty, so the dialog falls back to its own string 37047 and does not show an
  // empty box.
  EXPECT_EQ(Boxes(script), std::vector<std::string>{ReloginText(37047)});
  EXPECT_FALSE(dlg.IsEnded());
  dlg.DestroyWindow();
}

TEST_F(ReLoginDlgTest, CancelAbortsOnlyALoginThatStarted) {
  {
    CTestReLoginDlg dlg;
    dlg.Prepare(&branches, "RUVO");
    win::CModalScript script;
    script.Push(IDCANCEL);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.aborts, 0);
  }
  CTestReLoginDlg dlg;
  dlg.Prepare(&branches, "RUVO");
  // The request fails and is over before the cancel comes, yet the cancel still calls AbortLogin
  // once: having started a login is what counts, not whether it is still running.
  dlg.answer = 0;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) return IDOK;
    Type(dlg, "4321", "pw");
    ::SendMessage(r.window, WM_COMMAND, IDOK, 0);
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.aborts, 1);
}

TEST_F(ReLoginDlgTest, CancelWhileTheLoginRunsAbortsItAndTheAnswerIsNotShown) {
  // Either answer could spoil the cancel: 0 by showing "late answer", 1 by ending the dialog with
  // IDOK.
  for (int answer : {0, 1}) {
    SCOPED_TRACE(answer);
    CTestReLoginDlg dlg;
    dlg.Prepare(&branches, "RUVO");
    dlg.answer = answer;
    dlg.error = "late answer";
    HWND window = nullptr;
    // Starts at -1 so that a hook that never ran differs from a cancel without an abort.
    int abortsAtCancel = -1;
    // The cancel arrives while the IDOK handler is still on the stack inside ReLogin, so the
    // dialog has to note its end before the request returns.
    dlg.whileLoggingIn = [&] {
      ::SendMessage(window, WM_COMMAND, IDCANCEL, 0);
      abortsAtCancel = dlg.aborts;
      EXPECT_TRUE(dlg.IsEnded());
    };
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::MessageBox) return IDOK;
      window = r.window;
      Type(dlg, "4321", "pw");
      ::SendMessage(r.window, WM_COMMAND, IDOK, 0);
      return IDOK;
    });
    // The cancel stands, whatever the aborted request answers afterwards.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(abortsAtCancel, 1);
    EXPECT_TRUE(Boxes(script).empty());
  }
}

}  // namespace
