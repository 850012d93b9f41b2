// Editing a user list in the quote list pane: the stored list, the pane's rows and the focus
// stay in step, and nothing the list refuses reaches the rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuotePaneColsFixture.h"
#include "qo/base/QovCommands.h"
#include "qo/quotelist/EditSymbolDlg.h"
#include "qo/quotelist/QuoteListEditRules.h"
#include "win/Menu.h"
#include "win/ModalHook.h"

namespace qlcols_edit_test {

CQuoteRowRef Row(int listRow, int rowId) {
  CQuoteRowRef r;
  r.listRow = listRow;
  r.rowId = rowId;
  return r;
}

TEST(QuoteListEditRulesTest, MovesSwapWithTheNearestDataRowPastSubTitles) {
  const int title = CQuoteRowRef::kSubTitleBase;
  // data 0, sub-title, data 1, data 2
  const std::vector<CQuoteRowRef> rows = {Row(0, 0), Row(title, 1), Row(1, 2), Row(2, 3)};
  struct Case {
    int focus;
    bool up;
    bool ok;
    int a, d;
  };
  const Case cases[] = {
      {2, true, true, 2, 0},                              // over the sub-title row
      {3, true, true, 3, 2},    {0, true, false, 0, -1},  // the first data row does not move up
      {3, false, false, 3, -1},                           // nor the last down
      {1, false, true, 2, 3},  // from a sub-title row the data row below moves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focus * 10 + c.up);
    int a = -1, d = -1;
    EXPECT_EQ(quoteedit::FindMoveRows(rows, c.focus, c.up, 3, a, d), c.ok);
    if (c.ok) {
      EXPECT_EQ(a, c.a);
      EXPECT_EQ(d, c.d);
    }
  }
}

TEST(QuoteListEditRulesTest, TheFocusGridFollowsAnInsertedRow) {
  using quoteedit::FollowInsert;
  using quoteedit::InsertFollow;
  using quoteedit::InsertKind;
  // Two rows and two columns of grids of n = 10 rows, the focus in grid 1.
  const int n = 10;
  EXPECT_EQ(FollowInsert(InsertKind::kBelow, 2 * (n - 1), 0, n, 1, 2, 2), InsertFollow::kMoveStart);
  EXPECT_EQ(FollowInsert(InsertKind::kAbove, 2 * (n - 1), 0, n, 1, 2, 2), InsertFollow::kPassFocus);
  EXPECT_EQ(FollowInsert(InsertKind::kAdd, 2 * (n - 1), 0, n, 1, 2, 2), InsertFollow::kMoveStart);
  EXPECT_EQ(FollowInsert(InsertKind::kAbove, 4 * (n - 1), 0, n, 3, 2, 2), InsertFollow::kMoveStart);
  EXPECT_EQ(FollowInsert(InsertKind::kBelow, 2 * (n - 1) - 1, 0, n, 1, 2, 2),
            InsertFollow::kNothing);
  EXPECT_EQ(FollowInsert(InsertKind::kBelow, 5, 0, n, -1, 2, 2), InsertFollow::kSelectGrid);
}

class QuotePaneEditTest : public QuotePaneColsTest {
 protected:
  void SetUp() override {
    QuotePaneColsTest::SetUp();
    m_symbols = KnownSymbols(6);
    ASSERT_EQ(m_symbols.size(), 6u);
    MakeUserList({m_symbols[0], m_symbols[1], m_symbols[2], m_symbols[3]});
    Create(CListID(LIST_TYPE_USER, "T1"), "SYS_PRICE");
    ASSERT_EQ(Shown().size(), 4u);
  }
  std::vector<std::string> m_symbols;
  std::string m_text;
  char m_first = 0, m_last = 0;
};

TEST_F(QuotePaneEditTest, EditsRoundTripThroughTheStoredList) {
  const auto& s = m_symbols;
  m_pane->SetFocusRow(1);
  m_pane->dialog = [&](CColsTestPane& pane) {
    pane.InsertSymbolBelow(s[4], m_text, m_first, m_last);  // 0 1 4 2 3
    EXPECT_EQ(m_text, s[4]);
    pane.MoveFocusSymbolUp(m_text, m_first, m_last);  // 0 4 1 2 3
    EXPECT_EQ(m_text, s[4]);
    pane.SetFocusRow(4);
    pane.DeleteFocusSymbol(m_text, m_first, m_last);  // 0 4 1 2
    EXPECT_EQ(m_text, s[2]);
    EXPECT_TRUE(m_last);
    pane.SetFocusRow(0);
    pane.ReplaceFocusSymbol(s[5], m_text, m_first, m_last);  // 5 4 1 2
    EXPECT_TRUE(m_first);
    pane.InsertSymbolAbove(s[3], m_text, m_first, m_last);  // 3 5 4 1 2
    EXPECT_EQ(m_text, s[3]);
    pane.MoveFocusSymbolDown(m_text, m_first, m_last);  // 5 3 4 1 2
    EXPECT_EQ(m_text, s[3]);
    EXPECT_FALSE(m_first);
  };
  m_pane->SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdEditSymbol, 0);
  ASSERT_EQ(m_pane->dialogRuns, 1);
  const std::vector<std::string> expected = {s[5], s[3], s[4], s[1], s[2]};
  EXPECT_EQ(Shown(), expected);
  EXPECT_EQ(Reopened(), expected);
  // The rows' list rows still index the list in display order.
  for (size_t i = 0; i < m_pane->GetRows().size(); ++i)
    EXPECT_EQ(m_pane->GetRows()[i].listRow, static_cast<int>(i));
  EXPECT_EQ(m_pane->announced, (std::vector<int>{QOV_CMD_LISTS_IMPORTED}));
}

TEST_F(QuotePaneEditTest, AMovedSymbolsNoticesRepaintItsNewRow) {
  const auto& s = m_symbols;
  m_pane->SetFocusRow(1);
  m_pane->MoveFocusSymbolUp(m_text, m_first, m_last);  // 1 0 2 3
  ASSERT_EQ(Shown(), (std::vector<std::string>{s[1], s[0], s[2], s[3]}));
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    std::vector<UINT> rows;
    ASSERT_TRUE(m_pane->GetVisibleKeys().LookupAll(Shown()[row].c_str(), &rows));
    EXPECT_EQ(rows, std::vector<UINT>{static_cast<UINT>(row)});
  }
}

TEST_F(QuotePaneEditTest, RefusedSymbolsLeaveListAndRowsAlone) {
  const std::vector<std::string> before = Shown();
  m_pane->SetFocusRow(2);
  // Unknown to the symbol table.
  m_pane->InsertSymbolAbove("NOSUCH.TW", m_text, m_first, m_last);
  m_pane->ReplaceFocusSymbol("NOSUCH.TW", m_text, m_first, m_last);
  EXPECT_EQ(Shown(), before);
  EXPECT_TRUE(m_pane->asked.empty());
  // Already in the list: the focus goes to its row with message 35074.
  m_pane->InsertSymbolBelow(m_symbols[0], m_text, m_first, m_last);
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(m_pane->GetFocusRow(), 0);
  EXPECT_EQ(m_pane->asked, (std::vector<UINT>{35074}));
  // Replacing with a symbol the list holds moves the focus there and publishes it.
  m_pane->SetFocusRow(2);
  m_pane->asked.clear();
  m_pane->ReplaceFocusSymbol(m_symbols[3], m_text, m_first, m_last);
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(m_text, m_symbols[3]);
  EXPECT_EQ(m_pane->GetFocusRow(), 3);
  EXPECT_EQ(m_pane->asked, (std::vector<UINT>{35074}));
  EXPECT_EQ(m_pane->Settings()->GetActiveSymbolID(), m_symbols[3]);
  // A sub-title row is never edited.
  std::vector<CQuoteRowRef> rows = m_pane->GetRows();
  rows.insert(rows.begin(), Row(CQuoteRowRef::kSubTitleBase, 0));
  for (size_t i = 1; i < rows.size(); ++i) ++rows[i].rowId;
  m_pane->SetRowsForTest(rows, 1);
  m_pane->SetFocusRow(0);
  m_pane->DeleteFocusSymbol(m_text, m_first, m_last);
  m_pane->ReplaceFocusSymbol(m_symbols[5], m_text, m_first, m_last);
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(Reopened(), before);
}

TEST_F(QuotePaneEditTest, TheSymbolBoxAddsAtTheFocusOnce) {
  m_pane->SetFocusRow(1);
  m_pane->symbolBox = "  " + m_symbols[5] + " ";
  m_pane->SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdAddTypedSymbol, 0);
  const std::vector<std::string> expected = {m_symbols[0], m_symbols[5], m_symbols[1], m_symbols[2],
                                             m_symbols[3]};
  EXPECT_EQ(Shown(), expected);
  EXPECT_EQ(Reopened(), expected);
  EXPECT_EQ(m_pane->announced, (std::vector<int>{QOV_CMD_LISTS_IMPORTED}));
  // Again: already there, so the focus moves to it and nothing is added.
  m_pane->SetFocusRow(3);
  m_pane->SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdAddTypedSymbol, 0);
  EXPECT_EQ(Shown(), expected);
  EXPECT_EQ(m_pane->GetFocusRow(), 1);
  EXPECT_EQ(m_pane->asked, (std::vector<UINT>{35074}));
  EXPECT_EQ(m_pane->announced.size(), 1u);
}

TEST_F(QuotePaneEditTest, AnUnchangedDialogTellsNoOne) {
  m_pane->dialog = [&](CColsTestPane& pane) { pane.FocusNextSymbol(m_text, m_first, m_last); };
  m_pane->SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdEditSymbol, 0);
  EXPECT_EQ(m_pane->dialogRuns, 1);
  EXPECT_EQ(m_pane->GetFocusRow(), 1);
  EXPECT_EQ(m_text, m_symbols[1]);
  EXPECT_TRUE(m_pane->announced.empty());
}

TEST_F(QuotePaneEditTest, EditingWhilePagingAsksFirst) {
  m_pane->Settings()->SetCycleMode(1);
  m_pane->answers = {IDNO};
  m_pane->SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdEditSymbol, 0);
  EXPECT_EQ(m_pane->asked, (std::vector<UINT>{40042}));
  EXPECT_EQ(m_pane->dialogRuns, 0);
  EXPECT_EQ(m_pane->Settings()->GetCycleMode(), 1);
  m_pane->answers = {IDYES};
  m_pane->SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdEditSymbol, 0);
  EXPECT_EQ(m_pane->dialogRuns, 1);
  EXPECT_EQ(m_pane->Settings()->GetCycleMode(), 0);
}

// A main frame whose symbol menu holds one item.
class CSymbolMenuFrame : public CTestMainFrameHost {
 public:
  CMenu* TrackSymbolMenu(CStockKey* pKey) override {
    if (pKey) pKey->GetID(menuKey);
    auto* menu = new CMenu;
    menu->CreatePopupMenu();
    menu->AppendMenu(MF_STRING, 6500, "symbol");
    return menu;
  }
  std::string menuKey;
};

TEST_F(QuotePaneEditTest, TheRowMenuOffersTheListCommandsOfAUserList) {
  auto* frame = new CSymbolMenuFrame;
  ASSERT_TRUE(frame->Create(nullptr, "main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600)));
  m_pane->SetParent(frame);
  win::CModalScript script;
  script.Push(0);
  CQuotePaneWnd::RowMenuRecord record;
  record.nRow = 2;
  record.nField = 1;
  m_pane->OnRowContextMenu(record);
  EXPECT_EQ(frame->menuKey, m_symbols[2]);
  EXPECT_EQ(m_pane->GetMenuListRow(), 2);
  ASSERT_EQ(script.Requests().size(), 1u);
  std::vector<UINT> ids;
  for (const auto& item : script.Requests()[0].items) ids.push_back(item.id);
  EXPECT_EQ(ids,
            (std::vector<UINT>{6500, CQuotePaneWnd::kCmdAddSymbol, CQuotePaneWnd::kCmdEditSymbol}));
  m_pane->SetParent(m_frame);
  frame->DestroyWindow();
}

// The dialog itself: a typed symbol is resolved before the pane inserts it.
TEST_F(QuotePaneEditTest, TheDialogInsertsATypedKnownSymbolAndRefusesAnUnknownOne) {
  m_pane->SetFocusRow(3);
  CEditSymbolDlg dialog(m_symbols[3], 0, 1, m_pane);
  win::CModalScript script([&](const win::ModalRequest& request) {
    // The search dialog an unknown text opens is cancelled.
    if (request.resourceId != CEditSymbolDlg::kTemplateId) return IDCANCEL;
    dialog.GetSymbolEdit().SetWindowText("NOSUCH.TW");
    dialog.RunButton(CEditSymbolDlg::kInsertBelowId);
    dialog.GetSymbolEdit().SetWindowText(m_symbols[4].c_str());
    dialog.RunButton(CEditSymbolDlg::kInsertBelowId);
    return IDCANCEL;
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(Shown().back(), m_symbols[4]);
  EXPECT_EQ(Shown().size(), 5u);
  EXPECT_EQ(dialog.GetShownSymbol(), m_symbols[4]);
  EXPECT_TRUE(dialog.IsLast());
}

}  // namespace qlcols_edit_test
