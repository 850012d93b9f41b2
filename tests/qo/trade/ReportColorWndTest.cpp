// A report window's colour table follows its main frame's report style: at creation and on the
// frame's notice 1547, handed on to the rows of its report control; outside a main frame the
// table keeps its own.

#include <gtest/gtest.h>

#include <memory>

#include "qo/base/Messages.h"
#include "qo/trade/AuthMatchReportRec.h"
#include "qo/trade/ReportColorWnd.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "toolkit/ReportControl.h"

namespace {

// A row that only has a table; its colours do not matter here.
class CPlainRow : public CAuthMatchReportRec {
 public:
  CPlainRow() = default;
  explicit CPlainRow(ReportColorTablePtr table) : CAuthMatchReportRec(COrder(), nullptr, table) {}
  COLORREF GetItemBackColor(CXTPReportRecordItem*, COLORREF clr) override { return clr; }
  COLORREF GetItemTextColor(CXTPReportRecordItem*, CXTPReportRow*, COLORREF clr) override {
    return clr;
  }
  COLORREF GetRowBackColor(bool) override { return 0; }
};

class CTestReportWnd : public CReportColorWnd {
 public:
  CXTPReportControl grid;
  int changes = 0;

 protected:
  CXTPReportControl* GetReportControl() override { return &grid; }
  void OnReportStyleChanged() override {
    ++changes;
    CReportColorWnd::OnReportStyleChanged();
  }
};

class ReportColorWndTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    frame = new CTestMainFrameHost;  // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW));
    // The report window stands in a view of the frame, not directly in it.
    ASSERT_TRUE(
        view.CreateEx(0, nullptr, "view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), frame, 1));
  }
  void TearDown() override {
    wnd.DestroyWindow();
    view.DestroyWindow();
    frame->DestroyWindow();
  }
  bool CreateIn(CWnd* parent) {
    return wnd.CreateEx(0, nullptr, "report", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), parent,
                        9705) != FALSE;
  }

  CTestMainFrameHost* frame = nullptr;
  CRecordingWnd view{"view"};
  CTestReportWnd wnd;
};

TEST_F(ReportColorWndTest, TheTableTakesTheFramesStyleAtCreationAndOnEveryNotice) {
  frame->m_nMatchColorSet = 0;
  ASSERT_TRUE(CreateIn(&view));
  EXPECT_EQ(wnd.GetColorTable()->GetStyle(), CReportColorTable::kStyleDark) << "at creation";
  EXPECT_EQ(wnd.changes, 0);

  // A row sharing the window's table, one with a table of its own and a child of that one with
  // yet another: all of them take the style.
  auto* shared = new CPlainRow(wnd.GetColorTable());
  auto* own = new CPlainRow;
  auto* child = new CPlainRow;
  own->GetChilds()->Add(child);
  wnd.grid.AddRecord(shared);
  wnd.grid.AddRecord(own);
  own->GetColorTable()->SetStyle(CReportColorTable::kStyleDark);
  child->GetColorTable()->SetStyle(CReportColorTable::kStyleDark);

  for (int style : {1, 0, 2}) {
    frame->m_nMatchColorSet = style;
    frame->SendMessageToDescendants(QOM_MATCH_COLORS, 0, 0);
    EXPECT_EQ(wnd.GetColorTable()->GetStyle(), style);
    EXPECT_EQ(shared->GetColorTable()->GetStyle(), style);
    EXPECT_EQ(own->GetColorTable()->GetStyle(), style);
    EXPECT_EQ(child->GetColorTable()->GetStyle(), style);
  }
  EXPECT_EQ(wnd.changes, 3);
  EXPECT_EQ(wnd.SendMessage(QOM_MATCH_COLORS, 0, 0), 1);
  // The palette the style picks: 2 is light like 1.
  EXPECT_EQ(wnd.GetColorTable()->GetColor(CReportColorTable::kBackground), 0xF2F2F1u);
}

TEST_F(ReportColorWndTest, OutsideAMainFrameTheTableKeepsItsStyle) {
  CRecordingWnd top("top");
  ASSERT_TRUE(top.CreateTop(0, 0, 200, 100));
  ASSERT_TRUE(CreateIn(&top));
  EXPECT_EQ(wnd.GetColorTable()->GetStyle(), CReportColorTable::kStyleLight) << "a new table's";
  wnd.GetColorTable()->SetStyle(CReportColorTable::kStyleDark);
  EXPECT_EQ(wnd.SendMessage(QOM_MATCH_COLORS, 0, 0), 1);
  EXPECT_EQ(wnd.GetColorTable()->GetStyle(), CReportColorTable::kStyleDark);
  EXPECT_EQ(wnd.changes, 0);
  wnd.DestroyWindow();

  int style = 7;
  EXPECT_FALSE(GetFrameReportStyle(nullptr, style));
  EXPECT_FALSE(GetFrameReportStyle(&top, style));
  EXPECT_EQ(style, 7);
  frame->m_nMatchColorSet = 1;
  EXPECT_TRUE(GetFrameReportStyle(&view, style));
  EXPECT_EQ(style, 1);
}

}  // namespace
