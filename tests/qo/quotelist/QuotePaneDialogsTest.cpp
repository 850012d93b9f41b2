// The library dialogs the quote list pane opens, answered as a person would, and what the panes
// show afterwards: adding the focus symbol to a watch list from the row menu, the column editor
// of the title link and the groups editor of the group link.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QuotePaneColsFixture.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/TitleRef.h"
#include "qoSymbol/GroupListDlg.h"
#include "qoSymbol/SymbolAddDlg.h"
#include "qoTitle/TitleEditDlg.h"
#include "support/DialogDriver.h"
#include "win/DrawRecorder.h"

namespace qlcols_dialogs_test {

using dlgdrive::CDialogScript;
using dlgdrive::Pick;
using dlgdrive::Press;
using dlgdrive::Rows;
using dlgdrive::Type;

std::vector<std::string> ShownBy(CQuotePaneWnd& pane) {
  std::vector<std::string> out;
  CStockList* list = pane.GetStockList();
  for (const CQuoteRowRef& r : pane.GetRows())
    if (list && r.IsListRow(list->GetCount())) out.push_back(list->GetSymbolID(r.listRow));
  return out;
}

// A left click at the middle of a caption link.
void ClickLink(CQuotePaneWnd& pane, const CRect& link) {
  const CPoint at = link.CenterPoint();
  pane.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  pane.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

TEST_F(QuotePaneColsTest, TheRowMenusAddToWatchListShowsInThePaneOfThatList) {
  const std::vector<std::string> symbols = KnownSymbols(6);
  MakeUserList({symbols[0], symbols[1]});
  CServiceRelay relay;
  Create(CListID(LIST_TYPE_USER, CQOSymbolListMgr::kSystemListID), "SYS_PRICE");
  m_pane->libraryDialogs = true;
  CColsTestPane* watch = CreateOther(CListID(LIST_TYPE_USER, "T1"), "SYS_PRICE");
  ASSERT_EQ(ShownBy(*watch), (std::vector<std::string>{symbols[0], symbols[1]}));
  m_pane->SetFocusRow(4);
  m_pane->keys[symbols[4]]->SetQuoteValid(true);
  CDialogScript<CSymbolAddDlg> script([&](CSymbolAddDlg& d) {
    EXPECT_EQ(d.GetSymbols(), (std::vector<std::string>{symbols[4]}));
    Pick(d, CSymbolAddDlg::kListsId, 1);  // the list "test"
    return IDOK;
  });
  m_pane->SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdAddSymbol, 0);
  EXPECT_EQ(script.Dialogs(), 1);
  ASSERT_TRUE(PumpUntil([&] { return ShownBy(*watch).size() == 3; }));
  EXPECT_EQ(ShownBy(*watch), (std::vector<std::string>{symbols[0], symbols[1], symbols[4]}));
  EXPECT_EQ(Reopened(), (std::vector<std::string>{symbols[0], symbols[1], symbols[4]}));
}

TEST_F(QuotePaneColsTest, TheTitleLinksEditorChangesThePanesColumnsAtOnce) {
  MakeTitle("T_LINK", "1,2,48");
  CServiceRelay relay;
  Create(CListID(LIST_TYPE_USER, CQOSymbolListMgr::kSystemListID), "T_LINK");
  ASSERT_FALSE(m_pane->GetLink2Rect().IsRectEmpty());
  CDialogScript<CTitleEditDlg> script([&](CTitleEditDlg& d) {
    // The bid behind the last price.
    Pick(d, CTitleEditDlg::kColumnsId, 2);
    Pick(d, CTitleEditDlg::kGroupId, 1);
    const auto fields = Rows(d, CTitleEditDlg::kFieldsId);
    Pick(d, CTitleEditDlg::kFieldsId,
         static_cast<int>(std::find(fields.begin(), fields.end(), "買進") - fields.begin()));
    Press(d, CTitleEditDlg::kAddId);
    return IDOK;
  });
  ClickLink(*m_pane, m_pane->GetLink2Rect());
  EXPECT_EQ(script.Dialogs(), 1);
  ASSERT_TRUE(PumpUntil([&] { return m_pane->GetTitle()->GetColumnCount() == 4; }));
  EXPECT_EQ(m_pane->GetTitle()->GetTitle()->GetFieldList(), "1,2,48,49");
  EXPECT_EQ(m_pane->GetGrid(0)->GetColumnCount(), 4);
  EXPECT_EQ(m_pane->Settings()->GetColumnWidths().size(), 4u);
}

TEST_F(QuotePaneColsTest, TheGroupLinksEditorAddsASubTitleRowToTheList) {
  const std::vector<std::string> symbols = KnownSymbols(3);
  MakeUserList(symbols);
  CServiceRelay relay;
  Create(CListID(LIST_TYPE_USER, "T1"), "SYS_PRICE");
  m_pane->announceToService = true;
  ASSERT_FALSE(m_pane->GetLink1Rect().IsRectEmpty());
  ASSERT_EQ(m_pane->GetSubTitleRows(), 0);
  CDialogScript<CGroupListDlg> script([&](CGroupListDlg& d) {
    Pick(d, CGroupListDlg::kEntriesId, 1);
    Type(d, CGroupListDlg::kNameId, "成長股");
    Press(d, CGroupListDlg::kInsertId);
    return IDOK;
  });
  ClickLink(*m_pane, m_pane->GetLink1Rect());
  EXPECT_EQ(script.Dialogs(), 1);
  ASSERT_TRUE(PumpUntil([&] { return m_pane->GetSubTitleRows() == 1; }));
  EXPECT_EQ(ShownBy(*m_pane), symbols);
  // The grid shows the group's caption on its row.
  win::CDrawRecorder rec;
  CQuoteListGridWnd* grid = m_pane->GetGrid(0);
  rec.Listen(&grid->GetSurface());
  grid->Invalidate(FALSE);
  grid->UpdateWindow();
  rec.StopListening();
  const auto texts = rec.Find("DrawText");
  EXPECT_TRUE(
      std::any_of(texts.begin(), texts.end(), [](const auto& r) { return r.text == "成長股"; }));
  EXPECT_EQ(Reopened(), (std::vector<std::string>{symbols[0], "成長股:", symbols[1], symbols[2]}));
}

}  // namespace qlcols_dialogs_test
