// The option board's settings and their sheet: which series the settings accept, the three
// selectors over the hub's option series, the switches the show type allows, the column picker
// and what OK and the default buttons write.

#include "qo/optionboard/OptionModeSheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qo/base/SharedUtil.h"
#include "qo/document/UserFolders.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PaneRecord.h"
#include "qoStock/StockKey.h"
#include "qoUtil/AttrSet.h"
#include "support/AttrElement.h"
#include "support/ResourceLibrary.h"
#include "support/ScratchHub.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace fs = std::filesystem;

namespace {

// SetUp and the second half of HubListsAndAuthorisedNames install their records under this same
// kind, so the later call replaces the list of the earlier one instead of adding to it.
constexpr int kOptionInfo = 17;

// Two exchanges, the second one not authorised; its series are never offered.
StockInfoArray SeriesRecords() {
  // Each record gives exchange name, market, product, month, series id and an optional hidden
  // mark, where "1" hides the series and "0" or nothing offers it. The order matters: TXO202601 is
  // expected wherever the settings or the selectors fall back to the first series.
  return {
      {"臺指選擇權", "TXO", "TXO", "202601", "TXO202601"},
      {"臺指選擇權", "TXO", "TXO", "202602", "TXO202602"},
      {"臺指選擇權", "TXO", "TXO", "202603", "TXO202603", "1"},  // hidden
      {"臺指選擇權", "TXO", "TEO", "202601", "TEO202601", "0"},
      {"股票選擇權", "STO", "CAO", "202601", "CAO202601"},
  };
}

// The cast is unchecked, so the caller must name the control's real class. An id the page lacks
// gives null, which most callers here would dereference at once.
template <typename T = CWnd>
T* Ob(CWnd& page, int id) {
  return static_cast<T*>(page.GetDlgItem(id));
}

// Sends the button's click notice straight to the page without touching the button itself.
// SendMessage returns only after the page has handled it, so the result can be checked on the next
// line.
void Press(CWnd& page, int id) {
  page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(page.GetDlgItem(id)->m_hWnd));
}

// A row picked as the user picks it, with the notice.
void Pick(CListBox* list, int index) {
  // Selecting by code raises no notice in a Windows list box, so without NotifyParent the page
  // would not learn of the new row.
  list->SetCurSel(index);
  list->NotifyParent(LBN_SELCHANGE);
}

// The combo box counterpart of Pick. A test that wants the page to stay unaware of a selection
// calls SetCurSel alone instead.
void Choose(CComboBox* box, int index) {
  box->SetCurSel(index);
  box->NotifyParent(CBN_SELCHANGE);
}

std::vector<std::string> Items(CComboBox* box) {
  std::vector<std::string> items;
  for (int i = 0; i < box->GetCount(); ++i) {
    std::string text;
    box->GetLBText(i, text);
    items.push_back(text);
  }
  return items;
}

// Gives an empty string when nothing is selected, since the current index is then negative and
// must not reach GetLBText.
std::string Selected(CComboBox* box) {
  std::string text;
  if (box->GetCurSel() >= 0) box->GetLBText(box->GetCurSel(), text);
  return text;
}

class OptionModeSheetTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    ASSERT_TRUE(m_hub.Start("optsheet"));
    CStockKey::SetInfoRecords(kOptionInfo, SeriesRecords());
    m_savedSource = COptionBoardPage::AuthorizedExchangeNames();
    COptionBoardPage::AuthorizedExchangeNames() = [] {
      return std::vector<std::string>{"臺指選擇權"};
    };
  }
  void TearDown() override {
    // Putting the saved source back here also covers a test that installed its own, such as the
    // one without an authorised exchange.
    COptionBoardPage::AuthorizedExchangeNames() = m_savedSource;
    CStockKey::FreeInfoData();
    m_hub.Stop();
    m_resources.Unload();
  }

  // Shows the sheet modally and runs act on page nPage while it is open. The value act returns
  // closes the sheet: IDOK takes it through its OK, so edits still held by the controls reach the
  // working data only then, and IDCANCEL leaves without that. DoModal's result is handed back.
  INT_PTR Run(COptionModeSheet& sheet, int nPage, const std::function<int(CWnd& page)>& act) {
    win::CModalScript script([&](const win::ModalRequest& r) -> int {
      // Message boxes raised while act runs come through this same script. They are answered with
      // IDOK and their texts collected, so a test can count the refusals.
      if (r.kind == win::ModalKind::MessageBox) {
        m_messages.push_back(r.text);
        return IDOK;
      }
      if (r.kind != win::ModalKind::Dialog) return IDOK;
      EXPECT_TRUE(sheet.SetActivePage(nPage));
      return act(*sheet.GetPage(nPage));
    });
    return sheet.DoModal();
  }

  CResourceLibrary m_resources;
  CScratchHub m_hub;
  COptionBoardPage::ExchangeNamesFn m_savedSource;
  std::vector<std::string> m_messages;
};

TEST_F(OptionModeSheetTest, SettingsAcceptOnlyTheHubsSeries) {
  COptionModeData data;
  std::string symbol;
  // GetSymbolID falls back to the first series when none is set, while GetSymbolIDText, used
  // below, gives the stored text and so stays empty.
  EXPECT_TRUE(data.GetSymbolID(symbol));
  EXPECT_EQ(symbol, "TXO202601") << "the first series stands in for none";
  struct Case {
    const char* symbol;
    bool ok;
  };
  // CAO202601 is accepted although its exchange is not authorised: authorisation narrows the
  // sheet's selectors, not what the settings take. The empty text is contained in every id, so
  // containment alone would let it through.
  const Case cases[] = {
      {"TXO202602", true}, {"CAO202601", true},
      {"TEO202601", true}, {"TXO202603", false},  // hidden
      {"XO202602", true},                         // plain containment
      {"", false},
  };
  for (const Case& c : cases) {
    // Fresh settings for each case, so a refused symbol must leave the text empty and cannot hide
    // behind one stored before. An accepted symbol is kept as given: "XO202602" does not turn into
    // the TXO202602 it matched.
    COptionModeData d;
    EXPECT_EQ(d.SetSymbolID(c.symbol, 1, 0) != FALSE, c.ok) << c.symbol;
    EXPECT_EQ(d.GetSymbolIDText(), c.ok ? std::string(c.symbol) : std::string()) << c.symbol;
  }
  COptionModeData test;
  // The last argument asks for a trial: the answer is the same as for a real call, but the symbol
  // is not stored.
  EXPECT_TRUE(test.SetSymbolID("TXO202602", 1, 1));
  EXPECT_EQ(test.GetSymbolIDText(), "") << "a test stores nothing";

  // 500 lies above the 180 seconds the sheet allows. ApplyDefaults turns it into 3, the lower
  // limit, not into 180 or the 5 that untouched settings hold.
  test.SetCycleSec(500);
  test.ApplyDefaults();
  EXPECT_EQ(test.GetCycleSec(), 3);
}

TEST_F(OptionModeSheetTest, SettingsRoundTripAndKeepWhatTheyDoNotKnow) {
  // CycleMode is left out on purpose to show its default, and Strike is a key the settings have no
  // field for.
  CElement in(
      "<Mode Type=\"2\" ShowType=\"3\" CycleSec=\"40\" TitleID=\"48,7\" "
      "SpreadQuoteGridColWidth=\"30,40\" Strike=\"keep me\"/>");
  COptionModeData data;
  ASSERT_TRUE(data.LoadAttrs(in.set.get(), 0));
  EXPECT_EQ(data.GetType(), 2);
  EXPECT_EQ(data.m_nShowType, 3);
  EXPECT_EQ(data.GetCycleSec(), 40);
  EXPECT_EQ(data.GetCycleMode(), 1) << "absent keys take their defaults";
  EXPECT_EQ(data.GetTitleIDs(), (std::vector<int>{48, 7}));
  EXPECT_EQ(data.GetSpreadQuoteGridColWidth(), (std::vector<int>{30, 40}));
  // Saving from a copy proves that the unknown key survives all three steps: loading, CopyFrom and
  // SaveAttrs.
  COptionModeData copy;
  copy.CopyFrom(data);
  CElement out("<Mode/>", TRUE);
  ASSERT_TRUE(copy.SaveAttrs(out.set.get(), 0));
  const std::string xml = out.Xml();
  EXPECT_NE(xml.find("Strike=\"keep me\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("TitleID=\"48,7\""), std::string::npos) << xml;
  EXPECT_EQ(COptionModeData().GetTitleIDs(), (std::vector<int>{49, 50, 48, 78, 51, 52}));
}

TEST_F(OptionModeSheetTest, HubListsAndAuthorisedNames) {
  // The hub's lists ignore authorisation, so the second exchange appears here though the sheet
  // will not offer it. Hidden series are dropped already at this level, as the missing 202603
  // below shows.
  EXPECT_EQ(CStockMgr::ListOptionMarkets(), (std::vector<std::pair<std::string, std::string>>{
                                                {"臺指選擇權", "TXO"}, {"股票選擇權", "STO"}}));
  EXPECT_EQ(CStockMgr::ListOptionProducts("TXO"), (std::vector<std::string>{"TXO", "TEO"}));
  EXPECT_EQ(CStockMgr::ListOptionSeries("TXO", "TXO"),
            (std::vector<std::pair<std::string, std::string>>{{"202601", "TXO202601"},
                                                              {"202602", "TXO202602"}}));
  // The ids are read as numbers up to the first other character: "7" finds B, "8x" counts as 8 and
  // finds C, and the empty text finds nothing.
  EXPECT_EQ(COptionBoardPage::MatchAuthorizedNames({{1, "A"}, {7, "B"}, {8, "C"}}, {"7", "8x", ""}),
            (std::vector<std::string>{"B", "C"}));
  // Records without a series id offer neither a market nor a product.
  CStockKey::SetInfoRecords(kOptionInfo, {{"短", "SH", "SHO", "202601"},
                                          {"臺指選擇權", "TXO", "ZZZ"},
                                          {"臺指選擇權", "TXO", "TXO", "202601", "TXO202601"}});
  EXPECT_EQ(CStockMgr::ListOptionMarkets(),
            (std::vector<std::pair<std::string, std::string>>{{"臺指選擇權", "TXO"}}));
  EXPECT_EQ(CStockMgr::ListOptionProducts("TXO"), std::vector<std::string>{"TXO"});
}

TEST_F(OptionModeSheetTest, SelectorsFollowTheSeriesAndOkStoresTheThirdOne) {
  COptionModeSheet sheet;
  // This is a reference to the sheet's own working copy, so what is set before Run is what the
  // pages show, and it can still be read after the sheet has closed.
  COptionModeData& data = sheet.GetWorkingData();
  ASSERT_TRUE(data.SetSymbolID("TEO202601", 1, 0));
  const INT_PTR result = Run(sheet, 0, [&](CWnd& page) {
    auto* market = Ob<CComboBox>(page, 1294);
    auto* product = Ob<CComboBox>(page, 1295);
    auto* series = Ob<CComboBox>(page, 1290);
    EXPECT_EQ(Items(market), std::vector<std::string>{"臺指選擇權"}) << "authorised only";
    EXPECT_EQ(Selected(product), "TEO");
    EXPECT_EQ(Items(series), std::vector<std::string>{"202601"});
    EXPECT_EQ(data.GetSymbolGroupInfo(), "TXO,TEO,TEO202601");
    // Entry 0 is TXO. The notice refills the series selector, selects its first entry and rewrites
    // the group path at once, from "TXO,TEO,TEO202601" to "TXO,TXO,TXO202601".
    Choose(product, 0);
    EXPECT_EQ(Items(series), (std::vector<std::string>{"202601", "202602"})) << "hidden left out";
    EXPECT_EQ(data.GetSymbolGroupInfo(), "TXO,TXO,TXO202601");
    // No notice is sent, so the group path stays behind until OK, which reads the selector itself
    // and stores TXO202602.
    series->SetCurSel(1);
    EXPECT_EQ(data.GetSymbolGroupInfo(), "TXO,TXO,TXO202601") << "the third selector alone";
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(data.GetSymbolIDText(), "TXO202602");
  EXPECT_EQ(data.GetSymbolGroupInfo(), "TXO,TXO,TXO202602") << "applying follows the series";
}

TEST_F(OptionModeSheetTest, AnUnknownSymbolSelectsTheFirstEntries) {
  COptionModeSheet sheet;
  COptionModeData& data = sheet.GetWorkingData();
  // SetSymbolID would refuse this symbol, so it is brought in through the loaded attributes, as a
  // stored page could do.
  CElement in("<Mode SymbolID=\"NOPE\"/>");
  ASSERT_TRUE(data.LoadAttrs(in.set.get(), 0));
  const INT_PTR result = Run(sheet, 0, [&](CWnd& page) {
    EXPECT_EQ(Selected(Ob<CComboBox>(page, 1295)), "TXO");
    EXPECT_EQ(Selected(Ob<CComboBox>(page, 1290)), "202601");
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(data.GetSymbolIDText(), "TXO202601");
}

TEST_F(OptionModeSheetTest, WithoutAnAuthorisedExchangeTheBoardCannotApply) {
  COptionBoardPage::AuthorizedExchangeNames() = [] { return std::vector<std::string>(); };
  COptionModeSheet sheet;
  const INT_PTR result = Run(sheet, 0, [&](CWnd& page) {
    for (int id : {1294, 1295, 1290}) EXPECT_EQ(Ob<CComboBox>(page, id)->GetCount(), 0) << id;
    // With the selectors empty there is no series to store, so OK is refused. The sheet then has
    // to be closed by the IDCANCEL that act returns.
    sheet.PressButton(IDOK);
    EXPECT_TRUE(::IsWindow(sheet.m_hWnd)) << "the sheet stays open";
    return IDCANCEL;
  });
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(OptionModeSheetTest, ShowTypeDecidesWhichSwitchesAreOffered) {
  COptionModeSheet sheet;
  COptionModeData& data = sheet.GetWorkingData();
  // The switches whose availability depends on the show type. Type 4 disables all eight; type 2
  // enables all but 1209.
  const int governed[] = {1178, 1179, 1183, 1184, 1185, 1186, 1208, 1209};
  Run(sheet, 0, [&](CWnd& page) {
    EXPECT_TRUE(Ob(page, 1209)->IsWindowEnabled()) << "show type 1 offers the arbitrage";
    Ob<CButton>(page, 1187)->Click();
    EXPECT_EQ(data.m_nShowType, 4);
    for (int id : governed) EXPECT_FALSE(Ob(page, id)->IsWindowEnabled()) << id;
    Ob<CButton>(page, 1181)->Click();
    EXPECT_EQ(data.m_nShowType, 2);
    for (int id : governed) EXPECT_EQ(Ob(page, id)->IsWindowEnabled() != FALSE, id != 1209) << id;
    // These four switches belong to the governed ones, so they are clicked while show type 2 keeps
    // them enabled. Each click reaches the working data at once, unlike the period below, which is
    // taken over on OK.
    Ob<CButton>(page, 1179)->Click();
    EXPECT_EQ(data.GetType(), 2);
    Ob<CButton>(page, 1184)->Click();
    EXPECT_EQ(data.m_nPriceSortType, 2);
    Ob<CButton>(page, 1186)->Click();
    EXPECT_EQ(data.m_nFieldType, 2);
    Ob<CButton>(page, 1208)->Click();
    EXPECT_EQ(data.m_nShowQuote, 1);
    // Rotating: the period must lie in 3 to 180.
    Ob<CQOSpinBox>(page, 1121)->SetValue(200);
    // 200 is past the limit, so OK raises one message, keeps the sheet open and leaves the stored
    // period at 5. The 30 set afterwards passes when act returns IDOK, hence a single message in
    // all.
    sheet.PressButton(IDOK);
    EXPECT_TRUE(::IsWindow(sheet.m_hWnd));
    EXPECT_EQ(data.GetCycleSec(), 5);
    Ob<CQOSpinBox>(page, 1121)->SetValue(30);
    return IDOK;
  });
  EXPECT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(data.GetCycleSec(), 30);
}

TEST_F(OptionModeSheetTest, ColumnPickerKeepsTheEndRowAndRefusesNoColumns) {
  COptionModeSheet sheet;
  COptionModeData& data = sheet.GetWorkingData();
  data.SetTitleIDs({48, 49});
  // One width per grid, to tell apart what OK clears: the call and put widths belong to the old
  // column list and go, while the spread grid's 12 stays.
  data.SetCallGridColWidth({10});
  data.SetPutGridColWidth({11});
  data.SetSpreadQuoteGridColWidth({12});
  const INT_PTR result = Run(sheet, 1, [&](CWnd& page) {
    auto* avail = Ob<CListBox>(page, 1240);
    auto* chosen = Ob<CListBox>(page, 1241);
    // Two columns and the end row, which stands for no column and carries -1 as its item data.
    EXPECT_EQ(chosen->GetCount(), 3);
    EXPECT_EQ(chosen->GetItemData(2), static_cast<DWORD_PTR>(-1)) << "the end row";
    const int offered = avail->GetCount();
    // Remove both columns.
    for (int i = 0; i < 2; ++i) {
      // Always row 0: once the first column has left, the second moves up into its place.
      Pick(chosen, 0);
      Ob<CButton>(page, 1102)->Click();
    }
    EXPECT_EQ(chosen->GetCount(), 1);
    EXPECT_EQ(avail->GetCount(), offered + 2);
    // Only the end row is left, so OK is refused with string 43524, the one message this test
    // expects.
    sheet.PressButton(IDOK);
    EXPECT_TRUE(::IsWindow(sheet.m_hWnd));
    // Two columns go in before the end row; the second then moves up.
    Pick(chosen, 0);
    Pick(avail, 0);
    // Read before the click, because adding the column takes its row out of the available list.
    const DWORD_PTR first = avail->GetItemData(0);
    Ob<CButton>(page, 1101)->Click();
    const DWORD_PTR second = avail->GetItemData(avail->GetCurSel());
    Ob<CButton>(page, 1101)->Click();
    EXPECT_EQ(chosen->GetCount(), 3);
    EXPECT_EQ(chosen->GetItemData(2), static_cast<DWORD_PTR>(-1));
    // The list is now first, second, end row. Moving row 1 up gives second, first, end row, and
    // the selection follows the moved column to row 0.
    Pick(chosen, 1);
    Press(page, 1103);
    EXPECT_EQ(chosen->GetItemData(0), second);
    EXPECT_EQ(chosen->GetItemData(1), first);
    EXPECT_EQ(chosen->GetCurSel(), 0);
    Press(page, 1103);  // nothing above the top
    EXPECT_EQ(chosen->GetItemData(0), second);
    // Row 1 is the last real column; moving it down would swap it with the end row, which must
    // remain last.
    Pick(chosen, 1);
    Press(page, 1104);  // the end row does not move
    EXPECT_EQ(chosen->GetItemData(2), static_cast<DWORD_PTR>(-1));
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0], win::LoadStringText(43524));
  EXPECT_EQ(data.GetTitleIDs().size(), 2u);
  EXPECT_TRUE(data.GetCallGridColWidth().empty());
  EXPECT_TRUE(data.GetPutGridColWidth().empty());
  EXPECT_EQ(data.GetSpreadQuoteGridColWidth(), std::vector<int>{12});
}

TEST_F(OptionModeSheetTest, MnemonicButtonsSwitchPagesAndTheSheetIsMadeByName) {
  COptionModeSheet sheet;
  Run(sheet, 0, [&](CWnd&) {
    // The jump buttons are children of the sheet, not of a page, so they are looked up and
    // notified there.
    CWnd* toColumns = sheet.GetDlgItem(1116);
    CWnd* toBoard = sheet.GetDlgItem(1115);
    if (!toColumns || !toBoard) {
      // An ASSERT macro returns without a value and cannot be used in a lambda that returns int,
      // so the failure is recorded and the sheet closed by hand.
      ADD_FAILURE() << "no jump buttons";
      return IDCANCEL;
    }
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(1116, BN_CLICKED),
                      reinterpret_cast<LPARAM>(toColumns->m_hWnd));
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(1115, BN_CLICKED),
                      reinterpret_cast<LPARAM>(toBoard->m_hWnd));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    return IDCANCEL;
  });
  // The pointer owns the sheet made from its class name; byName below only borrows it.
  std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("COptionModeSheet"));
  auto* byName = DYNAMIC_DOWNCAST(CModePropertySheet, made.get());
  ASSERT_NE(byName, nullptr);
  EXPECT_NE(DYNAMIC_DOWNCAST(COptionModeData, byName->GetModeData()), nullptr);
  EXPECT_EQ(byName->GetPageCount(), 2);
}

TEST_F(OptionModeSheetTest, SaveAsDefaultsStoresTheScrollPositionAndNoWidths) {
  const fs::path root = QoTestScratch() / "optsheet";
  // Emptied first, so that a def.xml of an earlier run cannot satisfy the check for the written
  // file.
  fs::remove_all(root);
  fs::create_directories(root / "User" / "Data");
  // The override has to be in place before the user folders take their root from the module's
  // folder.
  SetModuleFolderOverride(root.string());
  ASSERT_TRUE(GetUserFolders()->SetRootFromModule(nullptr));
  g_DefaultPaneRecord.Reset();
  {
    COptionModeSheet sheet;
    COptionModeData& data = sheet.GetWorkingData();
    ASSERT_TRUE(data.SetSymbolID("TXO202602", 1, 0));
    data.SetCallGridColWidth({1, 2});
    data.SetSpreadQuoteGridColWidth({3});
    data.SetFirstCol(4);
    data.SetTextFontFace("DefaultFace");
    Run(sheet, 0, [&](CWnd&) {
      // While it lives, this inner script answers IDYES to whatever the sheet asks; the one in Run
      // would answer a message box with IDOK.
      win::CModalScript yes([](const win::ModalRequest&) { return IDYES; });
      EXPECT_TRUE(sheet.SaveAsDefaults());
      return IDCANCEL;
    });
    auto* defaults = DYNAMIC_DOWNCAST(COptionModeData, g_DefaultPaneRecord.GetModeData(6));
    ASSERT_NE(defaults, nullptr);
    // The defaults keep the chosen symbol with position 0. The widths and the first column 4 set
    // above are left out of them.
    EXPECT_EQ(defaults->GetScrollPosInfo(), "TXO202602,0");
    EXPECT_TRUE(defaults->GetCallGridColWidth().empty());
    EXPECT_TRUE(defaults->GetSpreadQuoteGridColWidth().empty());
    EXPECT_EQ(defaults->GetFirstCol(), 0);
    EXPECT_TRUE(defaults->HasPaneSettings());
    EXPECT_TRUE(fs::exists(root / "User" / "Data" / "def.xml"));
  }
  {
    // Restoring brings back the board's own fields; the font and flags stay the working copy's.
    COptionModeSheet sheet;
    // This sheet never sets a symbol, so the TXO202602 expected below can only come from the
    // defaults saved by the block before. Likewise the period goes from 60 back to the saved 5,
    // while the font keeps the working copy's name.
    COptionModeData& data = sheet.GetWorkingData();
    data.SetTextFontFace("WorkingFace");
    data.SetCycleSec(60);
    Run(sheet, 0, [&](CWnd&) {
      win::CModalScript yes([](const win::ModalRequest&) { return IDYES; });
      EXPECT_TRUE(sheet.RestoreDefaults());
      return IDCANCEL;
    });
    EXPECT_EQ(data.GetSymbolIDText(), "TXO202602");
    EXPECT_EQ(data.GetCycleSec(), 5);
    EXPECT_EQ(data.GetTextFontFace(), "WorkingFace");
    EXPECT_FALSE(data.HasPaneSettings());
  }
  // The default record, the folder override and the user folders outlive the test, so they are put
  // back for those that follow. The override is cleared before the root is read again.
  g_DefaultPaneRecord.DeleteAllModeData();
  SetModuleFolderOverride("");
  GetUserFolders()->SetRootFromModule(nullptr);
}

}  // namespace
