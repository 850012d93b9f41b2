// Typed text to symbol ids, symbol texts, the search dialog's road, the drop-down height and the
// recent-symbol list, over the program's hub (its symbol table from the simulated market's
// master) and the quote engine on the simulated market.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qo/services/SysParam.h"
#include "qo/session/RecentSymbolList.h"
#include "qo/session/SymbolSearch.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoSymbol/SymbolSearchDlg.h"
#include "support/ScratchHub.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"
#include "win/Controls.h"
#include "win/ModalHook.h"
#include "win/Registry.h"
#include "win/WinApp.h"

namespace {

constexpr char kRegistryKey[] = "QoSymbolSearchTest";

class SymbolSearchTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegDeleteKey(HKEY_CURRENT_USER, (std::string("Software\\") + kRegistryKey).c_str());
    m_app.SetRegistryKey(kRegistryKey);
    ASSERT_TRUE(m_hub.Start("qosymsearch"));
    GetRecentSymbols()->Clear();
    GetSysParam()->SetUserDefExch({});
  }
  void TearDown() override {
    GetRecentSymbols()->Clear();
    m_hub.Stop();
    if (m_bEngine) StopSimEngine();
  }
  void StartEngine() {
    ASSERT_TRUE(m_engineWnd.CreateTop(0, 0, 10, 10, WS_POPUP));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(PrepareSimMarket(), m_engineWnd.GetSafeHwnd()));
    m_bEngine = true;
  }
  CQOSymbolListMgr* ListMgr() { return m_hub->GetSymbolListMgr(); }

  CWinApp m_app{"SymbolSearch"};
  CScratchHub m_hub;
  CRecordingWnd m_engineWnd{"engine"};
  bool m_bEngine = false;
};

// The search dialog answered by the script: the listed ids it saw, and the row it chose (-1:
// cancel).
struct DialogAnswer {
  std::vector<std::string> listed;
  std::string text;
};

win::CModalScript::Callback ChooseRow(int row, DialogAnswer& seen) {
  return [row, &seen](const win::ModalRequest& r) {
    auto* dlg = dynamic_cast<CSymbolSearchDlg*>(CWnd::FromHandlePermanent(r.window));
    if (!dlg) return IDCANCEL;
    seen.listed = dlg->GetListed();
    dlg->GetDlgItemText(CSymbolSearchDlg::kEdit, seen.text);
    if (row < 0) return IDCANCEL;
    static_cast<CListBox*>(dlg->GetDlgItem(CSymbolSearchDlg::kList))->SetCurSel(row);
    return IDOK;
  };
}

TEST_F(SymbolSearchTest, TypedTextResolvesWithoutTheDialogWhenTheTableKnowsIt) {
  struct Case {
    const char* typed;
    const char* id;
  } cases[] = {
      {"2330", "2330.TW"},            // a code of the table
      {" 2317 ", "2317.TW"},          // trimmed
      {"0700", "0700.HK"},            // a code of another exchange
      {"2330.TW", "2330.TW"},         // code with its exchange, no blank: looked up whole
      {"2454.TW 聯發科", "2454.TW"},  // code, exchange and a name
      {"2603 whatever", "2603.TW"},   // the code decides; the name only picks among records
  };
  win::CModalScript script;  // any dialog would be an error
  for (const Case& c : cases) {
    std::string id;
    EXPECT_TRUE(SearchSymbolUI(nullptr, c.typed, id)) << c.typed;
    EXPECT_EQ(id, c.id) << c.typed;
  }
  EXPECT_TRUE(script.Requests().empty());
  EXPECT_TRUE(script.Errors().empty());
}

TEST_F(SymbolSearchTest, CodeAndNameTakeTheOneEngineRecordOfThatName) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  // The table has lost the symbol; the engine still has it.
  const char id2330[19 + 1] = "2330.TW";
  ASSERT_EQ(m_hub->GetSymbolTableMgr()->RemoveSymbols(1, id2330, 1), 1);
  DialogAnswer seen;
  win::CModalScript script(ChooseRow(-1, seen));
  std::string id;
  EXPECT_TRUE(SearchSymbolUI(nullptr, "2330 台積電", id));
  EXPECT_EQ(id, "2330.TW");
  EXPECT_TRUE(script.Requests().empty());
  // No record of that name: the dialog opens with the whole typed text, and cancel fails.
  id = "unchanged";
  EXPECT_FALSE(SearchSymbolUI(nullptr, "2330 鴻海", id));
  EXPECT_EQ(id, "unchanged");
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(seen.text, "2330 鴻海");
}

TEST_F(SymbolSearchTest, TheRecordsIdMustBeginWithTheCodeAsTyped) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  const char idTse[19 + 1] = "TSE.TW";
  ASSERT_EQ(m_hub->GetSymbolTableMgr()->RemoveSymbols(1, idTse, 1), 1);
  DialogAnswer seen;
  win::CModalScript script(ChooseRow(-1, seen));
  std::string id;
  EXPECT_TRUE(SearchSymbolUI(nullptr, "TSE 加權指數", id));
  EXPECT_EQ(id, "TSE.TW");
  EXPECT_TRUE(script.Requests().empty());
  // The engine finds the record for "tse" too, but its id does not begin with "tse.": the name
  // alone does not pick it, so the dialog opens.
  id = "unchanged";
  EXPECT_FALSE(SearchSymbolUI(nullptr, "tse 加權指數", id));
  EXPECT_EQ(id, "unchanged");
  EXPECT_EQ(script.Requests().size(), 1u);
}

TEST_F(SymbolSearchTest, UnknownTextOpensTheDialogInTheUsersExchangeOrder) {
  GetSysParam()->SetUserDefExch({7, 1});
  DialogAnswer seen;
  win::CModalScript script(ChooseRow(0, seen));
  std::string id;
  // "控股" is no code: the dialog lists the symbols whose name holds it, Hong Kong first.
  ASSERT_TRUE(SearchSymbolUI(nullptr, "控股", id));
  ASSERT_FALSE(seen.listed.empty());
  EXPECT_EQ(id, seen.listed[0]);
  EXPECT_EQ(id, "0700.HK");
  std::vector<int> order;
  EXPECT_TRUE(ListMgr()->GetDefExchOrder(order));
  EXPECT_EQ(order, (std::vector<int>{7, 1}));

  // An unknown exchange suffix is not a symbol either; cancelling fails.
  win::CModalScript cancel(ChooseRow(-1, seen));
  EXPECT_FALSE(SearchSymbolUI(nullptr, "2330.XX 台積電", id));
  EXPECT_EQ(cancel.Requests().size(), 1u);
}

TEST_F(SymbolSearchTest, NoHubMeansNoSearchAndNoDialog) {
  m_hub.Stop();
  win::CModalScript script;
  std::string id, a, b, c;
  EXPECT_FALSE(SearchSymbolUI(nullptr, "2330", id));
  EXPECT_FALSE(GetSymbolInfoText("2330.TW", a));
  EXPECT_FALSE(SearchFinIndicator(nullptr, "x", a, b));
  EXPECT_FALSE(SearchCommIndicator(nullptr, "x", a, b, "", "", 0));
  EXPECT_FALSE(SearchOptionIndicator(nullptr, "x", a, b, c));
  EXPECT_EQ(FormatSymbolWithExchange("2330.TW", "", TRUE, TRUE), "2330.TW");
  EXPECT_TRUE(script.Requests().empty());
}

TEST_F(SymbolSearchTest, SymbolTexts) {
  std::string text;
  EXPECT_TRUE(GetSymbolInfoText("2330.TW", text));
  EXPECT_EQ(text, "2330 台積電");  // the default exchange's suffix is left out
  EXPECT_TRUE(GetSymbolInfoText("0700.HK", text));
  EXPECT_EQ(text, "0700.HK 騰訊控股");
  text = "unchanged";
  EXPECT_FALSE(GetSymbolInfoText("9999.TW", text));
  EXPECT_EQ(text, "unchanged");

  struct Case {
    const char* id;
    const char* exchange;
    BOOL showName;
    BOOL checkExchange;
    const char* want;
  } cases[] = {
      {"2330.TW", "", FALSE, TRUE, "台積電"},
      {"2330.TW", "", TRUE, TRUE, "台積電(2330.TW)"},
      {"2330", "TW", TRUE, FALSE, "台積電(2330.TW)"},
      {"0700.HK", "", TRUE, TRUE, "騰訊控股(0700.HK)"},
      {"9999.TW", "", TRUE, TRUE, "9999.TW"},  // unknown: the id unchanged
      {"9999", "TW", FALSE, FALSE, "9999"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatSymbolWithExchange(c.id, c.exchange, c.showName, c.checkExchange), c.want)
        << c.id << " " << c.exchange;

  EXPECT_TRUE(IsKnownSymbol(m_hub.get(), "2330"));
  EXPECT_FALSE(IsKnownSymbol(m_hub.get(), "9999"));
  EXPECT_FALSE(IsKnownSymbol(m_hub.get(), ""));
  EXPECT_FALSE(IsKnownSymbol(nullptr, "2330"));
}

TEST_F(SymbolSearchTest, ResolvedTextGoesIntoTheEditWindow) {
  CRecordingWnd parent("parent");
  ASSERT_TRUE(parent.CreateTop(0, 0, 200, 100));
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 20), &parent, 1));
  edit.SetWindowText("2454");
  std::string id, info;
  // The edit's own text when none is given.
  ASSERT_TRUE(ResolveSymbolWindowText(&edit, &parent, "", id, info));
  EXPECT_EQ(id, "2454.TW");
  EXPECT_EQ(info, "2454 聯發科");
  std::string shown;
  edit.GetWindowText(shown);
  EXPECT_EQ(shown, "2454 聯發科");

  // Nothing chosen: still TRUE, as the edit was usable; the outputs and the edit stay.
  DialogAnswer seen;
  win::CModalScript cancel(ChooseRow(-1, seen));
  id = info = "kept";
  EXPECT_TRUE(ResolveSymbolWindowText(&edit, &parent, "no such symbol", id, info));
  EXPECT_EQ(cancel.Requests().size(), 1u);
  EXPECT_EQ(id, "kept");
  EXPECT_EQ(info, "kept");
  edit.GetWindowText(shown);
  EXPECT_EQ(shown, "2454 聯發科");

  CEdit noWindow;
  EXPECT_FALSE(ResolveSymbolWindowText(&noWindow, &parent, "2330", id, info));
}

TEST_F(SymbolSearchTest, IndicatorSearchesAnswerTrueWithAListManager) {
  std::string a = "a", b = "b", c = "c";
  EXPECT_TRUE(SearchFinIndicator(nullptr, "x", a, b));
  EXPECT_TRUE(SearchCommIndicator(nullptr, "x", a, b, "", "", 1));
  EXPECT_TRUE(SearchOptionIndicator(nullptr, "x", a, b, c));
  // Their dialogs have nothing to choose from here: the outs stay.
  EXPECT_EQ(a + b + c, "abc");
}

TEST_F(SymbolSearchTest, DropDownHeightIsKeptInTheProgramsKey) {
  EXPECT_EQ(LoadSymbolWindowHeight(), -1);
  SaveSymbolWindowHeight(173);
  EXPECT_EQ(LoadSymbolWindowHeight(), 173);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER,
                         (std::string("Software\\") + kRegistryKey + "\\SymbolSearch").c_str(), 0,
                         KEY_READ, &key),
            ERROR_SUCCESS);
  DWORD value = 0, size = sizeof value, type = 0;
  EXPECT_EQ(RegQueryValueEx(key, "SymbolWindowHeight", nullptr, &type,
                            reinterpret_cast<BYTE*>(&value), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(value, 173u);
  RegCloseKey(key);
}

TEST_F(SymbolSearchTest, RecentSymbolsMoveUpDropTheOldestAndSurviveARestart) {
  CRecentSymbols& recent = *GetRecentSymbols();
  EXPECT_FALSE(recent.Add(nullptr));
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(recent.Add(("S" + std::to_string(i) + ".TW").c_str()));
  ASSERT_EQ(recent.GetEntries().size(), 50u);
  EXPECT_EQ(recent.GetEntries().front(), "S49.TW");
  // An id already listed (any case) moves to the top, without a second entry.
  recent.Add("s10.tw");
  const std::vector<std::string> entries = recent.GetEntries();
  EXPECT_EQ(entries.size(), 50u);
  EXPECT_EQ(entries.front(), "s10.tw");
  EXPECT_EQ(std::count(entries.begin(), entries.end(), "S10.TW"), 0);
  // A 51st drops the oldest.
  recent.Add("2330.TW");
  EXPECT_EQ(recent.GetEntries().size(), 50u);
  EXPECT_EQ(recent.GetEntries().back(), "S1.TW");

  // Stored and read back: only ids with a dot after their first character that the table
  // knows come back, in order.
  recent.Clear();
  EXPECT_TRUE(recent.GetEntries().empty());
  for (const char* id : {"2330.TW", "9999.TW", "2317", ".TW", "0700.HK"}) recent.Add(id);
  recent.Save();
  HKEY key = nullptr;
  ASSERT_EQ(
      RegOpenKeyEx(
          HKEY_CURRENT_USER,
          (std::string("Software\\") + kRegistryKey + "\\SymbolSearch\\QozSymbolEntry").c_str(), 0,
          KEY_READ, &key),
      ERROR_SUCCESS);
  char value[32] = {};
  DWORD size = sizeof value, type = 0;
  EXPECT_EQ(
      RegQueryValueEx(key, "QozSymbol #1", nullptr, &type, reinterpret_cast<BYTE*>(value), &size),
      ERROR_SUCCESS);
  EXPECT_STREQ(value, "0700.HK");
  RegCloseKey(key);
  recent.Clear();
  EXPECT_TRUE(recent.Load());
  EXPECT_EQ(recent.GetEntries(), (std::vector<std::string>{"0700.HK", "2330.TW"}));
}

}  // namespace
