// The symbol list library's look-ups for typed codes and its symbol search: codes with and
// without their exchange, the default exchange, the user's exchange order and the search dialog.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "qoSymbol/SymbolListMgr.h"
#include "qoSymbol/SymbolSearchDlg.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"

namespace fs = std::filesystem;

namespace {

using SearchIds = std::vector<std::string>;

TEST(SymbolTableCodes, TypedCodesWithAndWithoutTheirExchange) {
  CSymbolTableMgr table;
  // Stops the test when the table is empty; the cases that expect "not found" would otherwise pass
  // without proving anything.
  ASSERT_GT(table.RebuildSymbolTable("", -1), 0);
  struct Case {
    int query;
    const char* id;
    const char* exchange;
    const char* want;  // null: not found
  } cases[] = {
      {SYMQ_ID, "2330", "", "2330.TW"},  // a plain code by its code
      {SYMQ_ID, "0700", "", "0700.HK"},
      {SYMQ_ID, "2330", "TW", "2330.TW"},  // code and exchange
      {SYMQ_ID, "2330", "HK", nullptr},    // not on that exchange
      {SYMQ_ID, "2330.tw", "", "2330.TW"},
      {SYMQ_NAME, "2317", "TW", "鴻海"},
      {SYMQ_NAME, "2317", "", "鴻海"},
      {SYMQ_NAME, "9999", "", nullptr},
      {SYMQ_ID, "", "", nullptr},
      // Other queries take a plain code only with its exchange.
      {SYMQ_EXCHANGE, "2330", "", nullptr},
      {SYMQ_EXCHANGE, "2330", "TW", "TW"},
  };
  for (const Case& c : cases) {
    // Set anew for each case, so a result left over from the case before cannot satisfy the check.
    std::string out = "unchanged";
    // A match returns the table's own spelling and not the typed one: "2330.tw" gives "2330.TW".
    const BOOL found = table.LookUpSymbolGetString(c.query, c.id, c.exchange, out);
    EXPECT_EQ(found != FALSE, c.want != nullptr) << c.id << "," << c.exchange;
    if (c.want) {
      EXPECT_EQ(out, c.want) << c.id << "," << c.exchange;
    }
  }
  // The full id is split into code and exchange, so "0700.HK" gives 0700 and HK. Without an
  // exchange part there is nothing to split and the call fails.
  std::pair<std::string, std::string> pair;
  EXPECT_TRUE(table.GetSymbolAndExchID("0700.HK", pair));
  EXPECT_EQ(pair, (std::pair<std::string, std::string>{"0700", "HK"}));
  EXPECT_FALSE(table.GetSymbolAndExchID("0700", pair));
  // The number is turned into its code; a number without a known exchange, such as 5, gives an
  // empty text.
  EXPECT_EQ(table.GetExchCode(1), "TW");
  EXPECT_EQ(table.GetExchCode(7), "HK");
  EXPECT_EQ(table.GetExchCode(5), "");
}

// Adds a manager with its own empty folder to the UI test base, so the searches and the dialog
// start from the default lists and exchange.
class SymbolSearchDlgTest : public UiTest {
 protected:
  void SetUp() override {
    // This override replaces the base class's SetUp, so it has to be called here, before anything
    // opens a window.
    UiTest::SetUp();
    m_folder = fs::temp_directory_path() /
               ("qoSymbolSearch_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    // A failed ASSERT in SetUp makes the test body be skipped, so no test runs on a manager that
    // did not start.
    ASSERT_TRUE(m_mgr.Init(m_folder.string()));
  }
  void TearDown() override { fs::remove_all(m_folder); }

  fs::path m_folder;
  CQOSymbolListMgr m_mgr;
};

TEST_F(SymbolSearchDlgTest, DefaultExchangeAndRecords) {
  EXPECT_TRUE(m_mgr.IsDefaultExchange(1));
  EXPECT_FALSE(m_mgr.IsDefaultExchange(7));
  EXPECT_FALSE(m_mgr.IsDefaultExchange(5));
  // The hub hands the default exchanges over by number.
  EXPECT_TRUE(m_mgr.UpdateDefaultExch("7,1"));
  EXPECT_TRUE(m_mgr.IsDefaultExchange(7));
  EXPECT_EQ(m_mgr.HandleDefaultExchangeSymbol("0700"), "0700.HK");
  // The number 5 names no known exchange, so the update is refused.
  EXPECT_FALSE(m_mgr.UpdateDefaultExch("5"));
  EXPECT_TRUE(m_mgr.UpdateDefaultExch("TW"));
  EXPECT_EQ(m_mgr.HandleDefaultExchangeSymbol("2330"), "2330.TW");

  SymbolInfo info{};
  ASSERT_TRUE(m_mgr.GetSymbolInfo("2454.TW", &info));
  EXPECT_STREQ(info.szID, "2454.TW");
  EXPECT_STREQ(info.szName, "聯發科");
  EXPECT_EQ(info.nExch, 1);
  // The record look-up wants the full id. A plain code is not completed here, even though TW is a
  // default exchange at this point.
  EXPECT_FALSE(m_mgr.GetSymbolInfo("2454", &info));
  EXPECT_FALSE(m_mgr.GetSymbolInfo("2454.TW", nullptr));
}

TEST_F(SymbolSearchDlgTest, SearchFollowsTheUsersExchangeOrder) {
  // Starts with a value in it to show that the call empties the vector even when it returns FALSE.
  std::vector<int> order = {9};
  EXPECT_FALSE(m_mgr.GetDefExchOrder(order));
  EXPECT_TRUE(order.empty());
  CSymbolTableMgr* table = m_mgr.GetSymbolTableMgr();
  // Codes by their beginning, names and English names anywhere; the table's order.
  EXPECT_EQ(m_mgr.FindSymbols(table, "0", {}, 3), (SearchIds{"0050.TW", "0056.TW", "030001.TW"}));
  EXPECT_EQ(m_mgr.FindSymbols(table, "控股", {}, 10), (SearchIds{"0700.HK", "0005.HK"}));
  EXPECT_EQ(m_mgr.FindSymbols(table, "tencent", {}, 10), SearchIds{"0700.HK"});
  // The order decides which matches fit under the limit: with 7 first, the three rows for "0" are
  // all from Hong Kong, where they were all from Taiwan before.
  m_mgr.LoadDefExchOrder({7, 1});
  EXPECT_TRUE(m_mgr.GetDefExchOrder(order));
  EXPECT_EQ(order, (std::vector<int>{7, 1}));
  EXPECT_EQ(m_mgr.FindSymbols(table, "0", {}, 3), (SearchIds{"0700.HK", "0005.HK", "0941.HK"}));
  // A text of blanks counts as empty and finds nothing, instead of matching every symbol.
  EXPECT_TRUE(m_mgr.FindSymbols(table, "  ", {}, 3).empty());
  // A given list is what the dialog offers.
  EXPECT_EQ(m_mgr.FindSymbols(table, "0", {"2330.TW", "2317.TW"}, 5),
            (SearchIds{"2330.TW", "2317.TW"}));
}

TEST_F(SymbolSearchDlgTest, TheDialogTakesTheChosenRowOrTheOnlyOne) {
  SearchIds listed;
  auto choose = [&](int row) {
    // The row is captured by value because this lambda outlives the call to choose; a reference to
    // the parameter would dangle. The list is a variable of the test and may be referenced.
    return [&listed, row](const win::ModalRequest& r) {
      auto* dlg = dynamic_cast<CSymbolSearchDlg*>(CWnd::FromHandlePermanent(r.window));
      // Any other dialog is cancelled, so the test fails in its checks instead of working on the
      // wrong window.
      if (!dlg) return IDCANCEL;
      listed = dlg->GetListed();
      if (row >= 0)
        static_cast<CListBox*>(dlg->GetDlgItem(CSymbolSearchDlg::kList))->SetCurSel(row);
      return IDOK;
    };
  };
  std::string chosen;
  // "鴻海" lists one symbol: OK takes it without a choice.
  {
    win::CModalScript script(choose(-1));
    ASSERT_TRUE(m_mgr.DoSearchUI(nullptr, nullptr, "鴻海", {}, chosen));
    EXPECT_EQ(listed, SearchIds{"2317.TW"});
    EXPECT_EQ(chosen, "2317.TW");
  }
  {
    // Row 1 is the second match for the text, after 0700.HK, so 0005.HK is expected.
    win::CModalScript script(choose(1));
    ASSERT_TRUE(m_mgr.DoSearchUI(nullptr, nullptr, "控股", {}, chosen));
    EXPECT_EQ(chosen, "0005.HK");
  }
  // Several and none chosen, or cancelled: nothing.
  chosen = "unchanged";
  {
    win::CModalScript script(choose(-1));
    EXPECT_FALSE(m_mgr.DoSearchUI(nullptr, nullptr, "控股", {}, chosen));
  }
  {
    win::CModalScript script;
    script.Push(IDCANCEL);
    EXPECT_FALSE(m_mgr.DoSearchUI(nullptr, nullptr, "2330", {}, chosen));
  }
  EXPECT_EQ(chosen, "unchanged");
}

TEST_F(SymbolSearchDlgTest, TheListFollowsTheTypedText) {
  SearchIds before, after;
  std::string typed;
  win::CModalScript script([&](const win::ModalRequest& r) {
    auto* dlg = dynamic_cast<CSymbolSearchDlg*>(CWnd::FromHandlePermanent(r.window));
    if (!dlg) return IDCANCEL;
    before = dlg->GetListed();
    // The user types a new text over the one the dialog opened with.
    auto* edit = static_cast<CEdit*>(dlg->GetDlgItem(CSymbolSearchDlg::kEdit));
    edit->SetFocus();
    // Selects the whole text, so the first typed character replaces the "2" that the dialog opened
    // with. Without it the text would not be exactly "2454".
    edit->SetSel(0, -1);
    for (char c : std::string("2454")) {
      INPUT in[2] = {};
      in[0].type = in[1].type = INPUT_KEYBOARD;
      // With the Unicode flag the scan code field carries the character itself, and the virtual
      // key stays 0. Each character needs a key down and a key up.
      in[0].ki.wScan = in[1].ki.wScan = static_cast<WORD>(c);
      in[0].ki.dwFlags = KEYEVENTF_UNICODE;
      in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
      SendInput(2, in, sizeof in[0]);
    }
    after = dlg->GetListed();
    dlg->GetDlgItemText(CSymbolSearchDlg::kEdit, typed);
    return IDCANCEL;
  });
  std::string chosen;
  EXPECT_FALSE(m_mgr.DoSearchUI(nullptr, nullptr, "2", {}, chosen));
  CSymbolTableMgr* table = m_mgr.GetSymbolTableMgr();
  // The expected rows come from the search itself with the dialog's own row limit, which shows
  // that both agree. The fixed result for "2454" below guards against both being wrong in the same
  // way.
  EXPECT_EQ(before, m_mgr.FindSymbols(table, "2", {}, CSymbolSearchDlg::kMaxRows));
  EXPECT_EQ(after, m_mgr.FindSymbols(table, "2454", {}, CSymbolSearchDlg::kMaxRows));
  EXPECT_EQ(after, SearchIds{"2454.TW"});
  EXPECT_GT(before.size(), after.size());
  EXPECT_EQ(typed, "2454");
}

}  // namespace
