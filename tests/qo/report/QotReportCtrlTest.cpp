// The trading grid: the sort cycle back to no sort with the header-click messages, in-place
// editing that follows the typing and commits or cancels, the number filter of its edit, the
// mouse codes for cells, check-cell operations, record insertion, drawing through its paint
// manager (gradient header, centred captions, custom background, one-paint colours) and the
// header's line height.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/document/ColorScheme.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotRepPaintMgr.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/QotReportInplaceEdit.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportHeaderLevels.h"
#include "qo/report/ReportMessages.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/DrawRecorder.h"

namespace {

constexpr UINT kGridId = 6947;
constexpr DWORD kGridStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
// The shared paint manager's 16-pixel fonts: rows 26 high (20 + 6), the header 24.
constexpr int kHeader = 24;
constexpr int kRow = 26;

CXTPReportRecord* TextRecord(const std::vector<std::string>& texts) {
  auto* p = new CXTPReportRecord;
  for (const std::string& t : texts) p->AddItem(new CXTPReportRecordItemText(t));
  return p;
}

class QotReportCtrlTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    parent.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
      if (msg == QOM_GRID_HEADER_CLICK) {
        events.push_back("1688");
        clicked = reinterpret_cast<CXTPReportColumn*>(wParam);
      }
      if (msg != WM_NOTIFY) return false;
      auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
      if (nm->hdr.idFrom != kGridId) return false;
      codes.push_back(nm->hdr.code);
      if (nm->hdr.code == XTP_NM_REPORT_SORTORDERCHANGED) events.push_back("-56");
      if (nm->hdr.code == XTP_NM_REPORT_HEADER_RCLICK) rclickColumn = nm->pColumn;
      return false;
    };
    ASSERT_TRUE(parent.CreateTop(0, 0, 500, 400));
    grid = std::make_unique<CQotReportCtrl>();
    ASSERT_EQ(grid->CreateReport(&parent, kGridId, CRect(0, 0, 400, 300), 32, 16, 74, kGridStyle),
              1);
  }
  void TearDown() override {
    grid.reset();
    parent.DestroyWindow();
    resources.Unload();
  }

  // Plain columns, 100 wide, editable or not, at item indexes 0, 1, ...
  void BuildColumns(int n, BYTE editable) {
    std::vector<ReportColumnDef> defs;
    for (int i = 0; i < n; ++i)
      defs.push_back({RUNTIME_CLASS(CQotReportCol), i, 0, 100, -1, 1, 0, editable, 1, 0});
    ASSERT_TRUE(BuildReportColumns(grid.get(), defs.data(), n));
  }
  std::vector<std::string> Column(int nItem) {
    std::vector<std::string> out;
    for (int i = 0; i < grid->GetRows()->GetCount(); ++i)
      out.push_back(grid->GetRows()->GetAt(i)->GetRecord()->GetItem(nItem)->GetCaption(nullptr));
    return out;
  }
  void Click(CPoint pt) {
    grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  }
  void Key(UINT vk) {
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = static_cast<WORD>(vk);
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
  }
  int Count(UINT code) const {
    return static_cast<int>(std::count(codes.begin(), codes.end(), code));
  }
  CCustomReportHeader* Header() {
    return dynamic_cast<CCustomReportHeader*>(grid->GetReportHeader());
  }

  CResourceLibrary resources;
  CRecordingWnd parent{"parent"};
  std::unique_ptr<CQotReportCtrl> grid;
  std::vector<UINT> codes;
  std::vector<std::string> events;
  CXTPReportColumn* clicked = nullptr;
  CXTPReportColumn* rclickColumn = nullptr;
};

TEST_F(QotReportCtrlTest, SortCycleReturnsToNoSort) {
  BuildColumns(1, 0);
  for (const char* t : {"b", "a", "c"}) grid->AddRecord(TextRecord({t}));
  grid->Populate();
  ASSERT_NE(Header(), nullptr);
  EXPECT_EQ(Header()->GetSortCycleMode(), 1);
  struct Cycle {
    int mode;
    std::vector<std::vector<std::string>> orders;  // after each click
    std::vector<int> directions;
  };
  const Cycle cycles[] = {
      {1, {{"a", "b", "c"}, {"c", "b", "a"}, {"b", "a", "c"}}, {1, -1, 0}},
      {0, {{"a", "b", "c"}, {"b", "a", "c"}, {"a", "b", "c"}}, {1, 0, 1}},
  };
  for (const Cycle& c : cycles) {
    Header()->SetSortCycleMode(c.mode);
    ClearReportSortOrder(grid->GetReportHeader());
    events.clear();
    for (size_t i = 0; i < c.orders.size(); ++i) {
      Click(CPoint(50, kHeader / 2));
      EXPECT_EQ(Column(0), c.orders[i]) << "mode " << c.mode << " click " << i + 1;
      EXPECT_EQ(GetReportSortDirection(grid->GetReportHeader()), c.directions[i])
          << "mode " << c.mode << " click " << i + 1;
    }
    // Every header click tells the parent the column, then -56.
    EXPECT_EQ(events, (std::vector<std::string>{"1688", "-56", "1688", "-56", "1688", "-56"}));
    EXPECT_EQ(clicked, grid->GetColumns()->GetAt(0));
  }
  // A click on the rows is no header click.
  events.clear();
  Click(CPoint(50, kHeader + 5));
  EXPECT_TRUE(events.empty());
}

TEST_F(QotReportCtrlTest, InplaceEditFollowsTheTypingCommitsAndCancels) {
  BuildColumns(2, 1);
  grid->AddRecord(TextRecord({"old", "x"}));
  grid->Populate();
  CXTPReportRecordItem* pItem = grid->GetRecords()->GetAt(0)->GetItem(0);
  Click(CPoint(10, kHeader + 5));
  CQotReportInplaceEdit* pEdit = grid->GetQotInplaceEdit();
  ASSERT_TRUE(pEdit && pEdit->m_hWnd && pEdit->IsWindowVisible());
  EXPECT_EQ(pEdit->OnGetDlgCode(), DLGC_WANTALLKEYS);

  Key('4');
  EXPECT_EQ(pItem->GetCaption(nullptr), "4");  // the value follows the typing
  Key('2');
  EXPECT_EQ(pItem->GetCaption(nullptr), "42");
  EXPECT_EQ(Count(XTP_NM_REPORT_VALUECHANGED), 2);
  Key(VK_RETURN);
  EXPECT_EQ(pItem->GetCaption(nullptr), "42");
  EXPECT_FALSE(pEdit->IsWindowVisible());
  EXPECT_EQ(Count(XTP_NM_REPORT_VALUECHANGED), 2);

  // Escape puts back the caption the cell had when editing began.
  Click(CPoint(10, kHeader + 5));
  Key('7');
  EXPECT_EQ(pItem->GetCaption(nullptr), "7");
  Key(VK_ESCAPE);
  EXPECT_EQ(pItem->GetCaption(nullptr), "42");
  EXPECT_EQ(Count(XTP_NM_REPORT_VALUECHANGED), 4);
  EXPECT_FALSE(pEdit->IsWindowVisible());

  // What the filter keeps out never reaches the cell (a letter; a third decimal).
  Click(CPoint(10, kHeader + 5));
  pEdit->m_nDecimals = 2;
  Key('A');
  std::string text;
  pEdit->GetWindowText(text);
  EXPECT_EQ(text, "42");
  pEdit->SetWindowText("1.25");
  pEdit->SetSel(4, 4);
  pEdit->SendMessage(WM_CHAR, '9');
  pEdit->GetWindowText(text);
  EXPECT_EQ(text, "1.25");
  EXPECT_EQ(pItem->GetCaption(nullptr), "1.25");

  // The focus going to the grid keeps the edit; message 1332 with 0 hands it back.
  grid->SetFocus();
  EXPECT_TRUE(pEdit->IsWindowVisible());
  EXPECT_EQ(grid->SendMessage(QOM_GRID_SPIN_VALUE, 0, 0), 1);
  EXPECT_EQ(CWnd::GetFocus(), pEdit);
  // The focus leaving the grid ends the editing.
  parent.SetFocus();
  EXPECT_FALSE(pEdit->IsWindowVisible());
  EXPECT_EQ(grid->GetActiveItem(), nullptr);
}

TEST(QotReportInplaceEditFilter, CharactersByDecimalsAndSelection) {
  struct Case {
    UINT ch;
    const char* text;
    int selStart, selEnd, decimals;
    bool passes;
  };
  const Case cases[] = {
      {'5', "1.25", 4, 4, 2, false},    // a further digit after two decimals
      {'5', "1.2", 3, 3, 2, true},      //
      {'5', ".25", 3, 3, 2, true},      // the point first lets it pass
      {'5', "1.2345", 6, 6, -1, true},  // no limit
      {'5', "1.25", 0, 4, 2, true},     // typed over the selection
      {'.', "12", 2, 2, 0, false},      // no decimals: no point
      {'.', "12", 2, 2, 2, true},       //
      {'-', "", 0, 0, 2, true},         //
      {'a', "", 0, 0, -1, false},       // not a number's character
      {' ', "1", 1, 1, -1, false},      //
      {8, "1.25", 4, 4, 2, true},       // Backspace, Enter and Escape are never held back
      {13, "1.25", 4, 4, 2, true},      //
      {27, "1.25", 4, 4, 2, true},      //
  };
  for (const Case& c : cases)
    EXPECT_EQ(CQotReportInplaceEdit::AcceptsChar(c.ch, c.text, c.selStart, c.selEnd, c.decimals),
              c.passes)
        << "'" << static_cast<char>(c.ch) << "' into \"" << c.text << "\" with " << c.decimals;
}

// A cell that notes the codes its mouse-move slot gets.
class CCodeItem : public CXTPReportRecordItemText {
 public:
  explicit CCodeItem(const char* text) : CXTPReportRecordItemText(text) {}
  void OnMouseMove(UINT nFlags, CPoint, CXTPReportControl*) override { codes.push_back(nFlags); }
  std::vector<UINT> codes;
};

TEST_F(QotReportCtrlTest, ButtonCodesReachTheCellsOfTheFocusedRow) {
  BuildColumns(2, 0);
  auto* pRecord = new CXTPReportRecord;
  auto* pLeft = new CCodeItem("l");
  auto* pRight = new CCodeItem("r");
  pRecord->AddItem(pLeft);
  pRecord->AddItem(pRight);
  grid->AddRecord(pRecord);
  grid->Populate();
  Click(CPoint(10, kHeader + 5));
  EXPECT_EQ(pLeft->codes, (std::vector<UINT>{QOT_MOUSE_BUTTON_DOWN, QOT_MOUSE_BUTTON_UP}));
  EXPECT_EQ(pRight->codes, (std::vector<UINT>{QOT_MOUSE_BUTTON_UP}));
}

TEST_F(QotReportCtrlTest, CheckCellsAndRecordInsertion) {
  BuildColumns(2, 1);
  EXPECT_EQ(grid->SetCheckAll(TRUE, 0), 0);  // no records
  CXTPReportRecord* r[3];
  for (int i = 0; i < 3; ++i) {
    r[i] = TextRecord({"", "r" + std::to_string(i)});
    r[i]->GetItem(0)->HasCheckbox(TRUE);
    grid->AddRecord(r[i]);
  }
  r[1]->GetItem(0)->SetEditable(FALSE);
  r[2]->SetVisible(FALSE);
  grid->Populate();
  EXPECT_EQ(grid->FindCheckedRecord(0), nullptr);
  EXPECT_EQ(grid->SetCheckAll(TRUE, 0), 1);
  EXPECT_TRUE(r[0]->GetItem(0)->IsChecked());
  EXPECT_FALSE(r[1]->GetItem(0)->IsChecked());  // not editable
  EXPECT_FALSE(r[2]->GetItem(0)->IsChecked());  // not visible
  EXPECT_EQ(grid->FindCheckedRecord(0), r[0]);
  EXPECT_EQ(grid->ToggleRecordCheck(r[1], 0), 1);  // the cell exists, but does not flip
  EXPECT_FALSE(r[1]->GetItem(0)->IsChecked());
  EXPECT_EQ(grid->ToggleRecordCheck(r[0], 5), 0);
  EXPECT_EQ(grid->ToggleRecordCheck(r[0], 0), 1);
  EXPECT_FALSE(r[0]->GetItem(0)->IsChecked());
  grid->SetRecordCheck(r[0], 0, TRUE);
  EXPECT_TRUE(r[0]->GetItem(0)->IsChecked());
  grid->SetRecordCheck(r[1], 0, TRUE);
  EXPECT_FALSE(r[1]->GetItem(0)->IsChecked());

  // Insertion at a place, or at the end for -1; nothing to replace at -1.
  auto* pFirst = TextRecord({"", "first"});
  auto* pLast = TextRecord({"", "last"});
  EXPECT_EQ(grid->ReplaceRecord(pFirst, TRUE, 0), 1);
  EXPECT_EQ(grid->ReplaceRecord(pLast, TRUE, -1), 1);
  EXPECT_EQ(grid->GetRecords()->GetAt(0), pFirst);
  EXPECT_EQ(grid->GetRecords()->GetAt(4), pLast);
  auto* pSpare = TextRecord({"", "spare"});
  EXPECT_EQ(grid->ReplaceRecord(pSpare, FALSE, -1), 0);
  delete pSpare;
  EXPECT_EQ(grid->GetRecords()->GetCount(), 5);

  grid->Populate();
  grid->FocusRecord(pLast);
  ASSERT_NE(grid->GetFocusedRow(), nullptr);
  EXPECT_EQ(grid->GetFocusedRow()->GetRecord(), pLast);
  grid->ResetContent();
  EXPECT_EQ(grid->GetRecords()->GetCount(), 0);
  EXPECT_EQ(grid->GetColumns()->GetCount(), 0);
}

TEST_F(QotReportCtrlTest, DrawsGradientHeaderCentredCaptionsAndOnePaintColours) {
  BuildColumns(2, 0);
  grid->GetColumns()->GetAt(0)->SetCaption("Qty");
  grid->GetColumns()->SetSortColumn(grid->GetColumns()->GetAt(0), TRUE);
  grid->AddRecord(TextRecord({"a", "b"}));
  grid->Populate();
  auto* pm = dynamic_cast<CQotRepPaintMgr*>(grid->GetPaintManager());
  ASSERT_NE(pm, nullptr);
  pm->SetHeaderColors(RGB(1, 1, 1), RGB(2, 2, 2));
  pm->SetHeaderSeparatorColor(RGB(3, 3, 3));
  pm->SetHeaderLineColor(RGB(4, 4, 4));
  grid->m_nCustomBack = 1;
  grid->m_clrCustomBack = RGB(5, 5, 5);
  pm->m_clrWindowText.SetCustomValue(RGB(6, 6, 6));  // as a record sets it for one paint
  // The focused row, not selected (its cells keep their colours), in the focused grid.
  grid->SetFocusedRow(grid->GetRows()->GetAt(0));
  grid->GetSelectedRows()->Clear();
  grid->SetFocus();

  win::CDrawRecorder rec;
  rec.Listen(&grid->GetSurface());
  grid->Invalidate(FALSE);
  grid->UpdateWindow();
  rec.StopListening();

  EXPECT_EQ(grid->GetRows()->GetAt(0)->GetRect(), CRect(0, kHeader, 400, kHeader + kRow));
  const auto fills = rec.Find("FillSolidRect");
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills.front().rc, CRect(0, 0, 400, 300));
  EXPECT_EQ(fills.front().colour, RGB(5, 5, 5));
  std::vector<CRect> gradients;
  for (const win::DrawRecord& r : rec.Find("GradientFill")) gradients.push_back(r.rc);
  // The header strip as wide as its columns, then each column less its bottom row.
  EXPECT_EQ(gradients, (std::vector<CRect>{CRect(0, 0, 200, kHeader), CRect(0, 0, 100, kHeader - 1),
                                           CRect(100, 0, 200, kHeader - 1)}))
      << rec.Dump();
  bool line = false, separator = false;
  for (const win::DrawRecord& r : fills) {
    line |= r.rc == CRect(0, kHeader - 1, 200, kHeader) && r.colour == RGB(4, 4, 4);
    separator |= r.rc == CRect(99, 1, 100, kHeader - 3) && r.colour == RGB(3, 3, 3);
  }
  EXPECT_TRUE(line);
  EXPECT_TRUE(separator);
  // "Qty" (24 wide) with the sort triangle's 27 and 6 more is centred in the 100: from 21 on,
  // 3 pixels in, the caption's rectangle ending 8 pixels after it.
  bool caption = false, cell = false;
  for (const win::DrawRecord& r : rec.Find("DrawText")) {
    caption |= r.text == "Qty" && r.rc == CRect(24, 0, 24 + 24 + 8, kHeader);
    // Cells 2 pixels inside each side, in the one-paint colour.
    cell |= r.text == "a" && r.rc == CRect(2, kHeader + 2, 97, kHeader + kRow - 3) &&
            r.colour == RGB(6, 6, 6);
  }
  EXPECT_TRUE(caption) << rec.Dump();
  EXPECT_TRUE(cell) << rec.Dump();
  EXPECT_TRUE(rec.Find("DrawFocusRect").empty());  // no focus frame
  EXPECT_FALSE(pm->m_clrWindowText.IsCustomValue());

  // The background colour from a colour scheme.
  EXPECT_FALSE(grid->SetBackColorFromScheme(nullptr));
  CColorScheme scheme;
  ASSERT_TRUE(scheme.LoadColorSets(COLORSET_RESOURCE_ID));
  scheme.SelectStyle(1);
  EXPECT_TRUE(grid->SetBackColorFromScheme(&scheme));
  EXPECT_EQ(grid->m_clrCustomBack, scheme.GetColor(20));
}

// A header with a column tree of three levels.
class CThreeLevelHeader : public CCustomReportHeader, public IReportHeaderLevels {
 public:
  using CCustomReportHeader::CCustomReportHeader;
  int GetColumnTreeDepth() const override { return 3; }
};

TEST_F(QotReportCtrlTest, HeaderHeightAndRightClicksOutsideTheColumns) {
  BuildColumns(2, 0);
  grid->Populate();
  EXPECT_EQ(grid->GetHeaderRectangle().Height(), kHeader);
  // Outside the columns: no column, and the point on the screen.
  grid->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(300, 10));
  EXPECT_EQ(Count(XTP_NM_REPORT_HEADER_RCLICK), 1);
  EXPECT_EQ(rclickColumn, nullptr);
  grid->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(150, 10));
  EXPECT_EQ(Count(XTP_NM_REPORT_HEADER_RCLICK), 2);
  EXPECT_EQ(rclickColumn, grid->GetColumns()->GetAt(1));

  grid->SetReportHeader(new CThreeLevelHeader(grid.get(), grid->GetColumns()));
  EXPECT_EQ(grid->GetHeaderRectangle().Height(), 3 * kHeader);

  struct Case {
    int height;
    int line;
  };
  for (const Case& c : {Case{10, 22}, Case{14, 22}, Case{20, 28}}) {
    LOGFONT lf{};
    lf.lfHeight = -c.height;
    EXPECT_EQ(CCustomReportHeader::CalcLineHeight(lf), c.line) << c.height;
  }
  EXPECT_EQ(CCustomReportHeader::CalcLineHeight(), 16 + 8);  // the shared 16-pixel caption font
}

}  // namespace
