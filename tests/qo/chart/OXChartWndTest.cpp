// The point-and-figure chart window over the simulated market: its grid of boxes, the scroll
// bars it sets on the pane, zoom steps, the boxes it paints and the drawing tools' anchors.

#include <gtest/gtest.h>

#include <string>

#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/ModifyTool.h"
#include "qo/document/FontSizeSetting.h"
#include "qo/ta/ToolItemAnchor.h"
#include "qo/chart/OXChartWnd.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/TrendTool.h"
#include "qo/pane/MarketTag.h"
#include "qo/pane/PaneRecord.h"
#include "feed/Fields.h"
#include "tests/qo/chart/ChartWndFixture.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

class COXTestChart : public COXChartWnd {
 public:
  CColorScheme* GetFrameColorTable() override { return colors; }
  CToolMgr* GetToolMgr() const override { return toolMgr; }
  // Outside a page: the tools' own masks decide.
  BOOL CanUseTool(int nToolId) override {
    std::shared_ptr<CTool> tool = !toolMgr      ? nullptr
                                  : nToolId < 0 ? toolMgr->GetCurrentTool()
                                                : toolMgr->GetTool(nToolId);
    return tool && ToolMaskFits(tool->GetPaneMask(), GetToolKindMask());
  }
  CColorScheme* colors = nullptr;
  CToolMgr* toolMgr = nullptr;
};

class OXChartWndTest : public ChartWndFixture<CRecordKPane, COXTestChart> {
 protected:
  // A day chart of the test symbol with a fixed box of one price unit and reversal 3.
  void MakeDayChart(int cx = 600, int cy = 400, int box = 10000) {
    ASSERT_NO_FATAL_FAILURE(StartEngine());
    ASSERT_NO_FATAL_FAILURE(MakePaneAndChart(kSymbol, 8, cx, cy, true, [&](COXTestChart&) {
      Data()->GetMainSetting(8)->SetOXParams(0, box, 3);
      Data()->GetMainSetting(8)->SetType(3);
    }));
    m_chart->InitChart();
  }
  void WithTools() {
    ASSERT_TRUE(m_tools.Init(nullptr));
    m_chart->toolMgr = &m_tools;
    m_pane->GetPaneRecord()->SetToolDataCommand(kSymbol);
  }
  void Send(UINT message, POINT pt, WPARAM flags = 0) {
    m_chart->SendMessage(message, flags,
                         MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
  }
  void Drag(POINT from, POINT to) {
    Send(WM_LBUTTONDOWN, from, MK_LBUTTON);
    Send(WM_MOUSEMOVE, to, MK_LBUTTON);
    Send(WM_LBUTTONUP, to);
  }
  // The column of a stored anchor, found again by its date and seq.
  int ColumnOf(const ToolItemAnchor& a) {
    ToolAnchor at;
    int found = 0;
    m_chart->FindAnchor(0, 8, a.nDate, a.nTime, a.dValue, &at, &found);
    return found ? at.nBar : -1;
  }
  ToolDataList& Items() { return m_pane->GetPaneRecord()->GetToolData(); }
  CToolMgr m_tools;
  void Record(win::CDrawRecorder& rec) {
    CRect client;
    m_chart->GetClientRect(&client);
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, client.Width(), client.Height()));
    m_chart->Draw(&dc);
  }
};

// The market tag before the title: a square as high as the title font, its tip the tag's short
// label over the tag only.
TEST_F(OXChartWndTest, TheMarketTagHasItsTip) {
  ASSERT_NO_FATAL_FAILURE(MakeDayChart());
  CStockKey* key = m_chart->GetStockKey();
  ASSERT_NE(key, nullptr);
  key->SetField(FIELD_STATUS, '7');
  key->SetField(FIELD_MARKET_STATE, 0);
  win::CDrawRecorder rec;
  ASSERT_NO_FATAL_FAILURE(Record(rec));
  const CRect tag = m_chart->GetTagRect();
  ASSERT_FALSE(tag.IsRectEmpty());
  EXPECT_EQ(tag.left, m_chart->GetTitleRect().left + 4);
  // Centred: the rows left over above and below split, the odd one to the square.
  const CRect title = m_chart->GetTitleRect();
  EXPECT_EQ(tag.top - title.top, title.bottom - tag.bottom);
  EXPECT_EQ(tag.Height() - tag.Width(), (title.Height() - tag.Width()) % 2);
  CTAChartWnd::ChartToolInfo info;
  EXPECT_EQ(m_chart->OnToolHitTest(tag.CenterPoint(), &info), 1);
  EXPECT_EQ(info.uId, COXChartWnd::kMarketTagToolId);
  EXPECT_EQ(info.rect, tag);
  EXPECT_EQ(m_chart->OnToolHitTest(CPoint(tag.right + 40, tag.top), &info), -1);
  char text[COXChartWnd::kToolTextSize] = {};
  ASSERT_TRUE(m_chart->OnToolTipNeedText(text));
  std::string label;
  ASSERT_TRUE(GetMarketTagTextEx('7', 0, &label));
  EXPECT_EQ(std::string(text), label);
  key->SetField(FIELD_STATUS, '0');
  win::CDrawRecorder again;
  ASSERT_NO_FATAL_FAILURE(Record(again));
  EXPECT_TRUE(m_chart->GetTagRect().IsRectEmpty());
  EXPECT_EQ(m_chart->OnToolHitTest(tag.CenterPoint(), &info), -1);
}

TEST_F(OXChartWndTest, GridHoldsWholeBoxes) {
  ASSERT_NO_FATAL_FAILURE(MakeDayChart(613, 411));
  for (int zoom : {3, 4, 0}) {
    SCOPED_TRACE(zoom);
    while (m_chart->GetZoomIndex() < zoom) m_chart->OnZoom(8553);
    while (m_chart->GetZoomIndex() > zoom) m_chart->OnZoom(8552);
    const int p = m_chart->GetBoxPixels();
    const CRect grid = m_chart->GetGridRect();
    EXPECT_EQ(grid.Width(), m_chart->GetCols() * p);
    // The top moves down by the height left over, less one pixel.
    EXPECT_EQ(grid.Height(), m_chart->GetRows() * p + 1);
    EXPECT_EQ(m_chart->GetAxisRect().left, grid.right + 4);
    EXPECT_EQ(m_chart->GetFrameRect().top, m_chart->GetStripRect().bottom + 2);
  }
  // The ends of the zoom table change nothing.
  EXPECT_EQ(m_chart->OnZoom(8552), 0);
  EXPECT_EQ(m_chart->GetZoomIndex(), 0);
  while (m_chart->GetZoomIndex() < 4) m_chart->OnZoom(8553);
  EXPECT_EQ(m_chart->OnZoom(8553), 0);
  EXPECT_EQ(m_chart->OnZoom(8554), 1);
  EXPECT_EQ(m_chart->GetZoomIndex(), 3);
}

TEST_F(OXChartWndTest, LoadsColumnsAndSetsTheScrollBars) {
  ASSERT_NO_FATAL_FAILURE(MakeDayChart());
  COXChartData& data = m_chart->GetData();
  ASSERT_TRUE(data.IsValid());
  ASSERT_GT(data.GetVisibleCount(), 0);
  EXPECT_LE(data.GetVisibleCount(), m_chart->GetCols());
  const SCROLLINFO h = m_pane->Scroll();
  // The newest column is the last shown; older history not loaded reserves 50 positions.
  int after = -1;
  ASSERT_TRUE(data.GetColumnsAfter(&after));
  EXPECT_EQ(after, 0);
  const int before = data.IsOldestReached() ? data.GetFirst() : 50;
  EXPECT_EQ(h.nMax, data.GetVisibleCount() + before - 1);
  EXPECT_EQ(h.nPos, before + data.GetVisibleCount() - static_cast<int>(h.nPage));
  // The newest column's lowest box sits in the bottom row or above.
  const OXColumn* last = data.GetVisibleColumn(data.GetVisibleCount() - 1);
  ASSERT_TRUE(last);
  EXPECT_GT(last->nLowBox, m_chart->BottomShown());
  EXPECT_LE(last->nLowBox, m_chart->TopShown());
  // A whole-unit box labels the axis without decimals.
  EXPECT_EQ(m_chart->AxisDecimals(), 0);
}

TEST_F(OXChartWndTest, PaintsXAndOBoxesInTheGrid) {
  ASSERT_NO_FATAL_FAILURE(MakeDayChart());
  ASSERT_TRUE(m_chart->GetData().IsValid());
  win::CDrawRecorder rec;
  ASSERT_NO_FATAL_FAILURE(Record(rec));
  int xs = 0, os = 0, labels = 0;
  const CRect grid = m_chart->GetGridRect();
  for (const win::DrawRecord& r : rec.Records()) {
    if (r.op == "LineTo" && r.colour == m_colors.GetColor(28) && !r.pts.empty() &&
        grid.PtInRect(r.pts.back()))
      ++xs;
    if (r.op == "Ellipse" && r.colour == m_colors.GetColor(29)) ++os;
    if (r.op == "DrawText" && r.colour == m_colors.GetColor(21) &&
        r.rc.left == m_chart->GetAxisRect().left)
      ++labels;
  }
  EXPECT_GT(xs + os, 0);
  EXPECT_GT(labels, 0);
}

TEST_F(OXChartWndTest, ScrollsBackAndForwardByColumns) {
  ASSERT_NO_FATAL_FAILURE(MakeDayChart(600, 400, 1000));
  COXChartData& data = m_chart->GetData();
  ASSERT_TRUE(data.IsValid());
  const OXColumn newest = *data.GetVisibleColumn(data.GetVisibleCount() - 1);
  m_chart->OnHScroll(SB_PAGELEFT, 0, nullptr);
  ASSERT_TRUE(data.IsValid());
  const OXColumn* moved = data.GetVisibleColumn(data.GetVisibleCount() - 1);
  ASSERT_TRUE(moved);
  if (data.GetColumnCount() > data.GetVisibleCount()) {
    EXPECT_FALSE(moved->nDate == newest.nDate && moved->nSeq == newest.nSeq);
    m_chart->OnHScroll(SB_PAGERIGHT, 0, nullptr);
    moved = data.GetVisibleColumn(data.GetVisibleCount() - 1);
    EXPECT_EQ(moved->nDate, newest.nDate);
    EXPECT_EQ(moved->nSeq, newest.nSeq);
  }
  // The vertical bar steps a row at a time within the range.
  const int pos = m_chart->GetVScrollPos();
  m_chart->OnVScroll(SB_TOP, 0, nullptr);
  EXPECT_EQ(m_chart->GetVScrollPos(), 0);
  m_chart->OnVScroll(SB_LINEUP, 0, nullptr);
  EXPECT_EQ(m_chart->GetVScrollPos(), 0);
  m_chart->OnVScroll(SB_BOTTOM, 0, nullptr);
  EXPECT_GE(m_chart->GetVScrollPos(), pos);
}

TEST_F(OXChartWndTest, ToolAnchorsNameColumnsByDateAndSeq) {
  ASSERT_NO_FATAL_FAILURE(MakeDayChart());
  COXChartData& data = m_chart->GetData();
  ASSERT_TRUE(data.IsValid());
  const CRect grid = m_chart->GetGridRect();
  const int p = m_chart->GetBoxPixels();
  // Right of the last shown column and below the grid: the last column and the last row.
  ToolAnchor a;
  const POINT far{grid.right + 50, grid.bottom + 50};
  ASSERT_TRUE(m_chart->PointToAnchor(0, &far, &a));
  EXPECT_EQ(a.nBar, data.GetVisibleCount() - 1);
  EXPECT_EQ(a.dValue, m_chart->TopShown() - data.GetBoxSize() * (m_chart->GetRows() - 1));
  const OXColumn* c = data.GetVisibleColumn(a.nBar);
  EXPECT_EQ(a.nDate, c->nDate);
  EXPECT_EQ(a.nTime, c->nSeq);
  // Back to a point: the centre of the column.
  POINT pt{};
  ASSERT_TRUE(m_chart->AnchorToPoint(0, &pt, &a, true, nullptr));
  EXPECT_EQ(pt.x, grid.left + p / 2 + p * a.nBar);
  // Found again by date and seq, and by a price inside the column's boxes.
  ToolAnchor found;
  int hit = 0;
  ASSERT_TRUE(m_chart->FindAnchor(0, 8, c->nDate, c->nSeq, c->nLowBox, &found, &hit));
  EXPECT_EQ(hit, 1);
  EXPECT_EQ(found.nBar, a.nBar);
  ASSERT_TRUE(m_chart->FindAnchor(0, 8, -10, 0, c->nHighBox, &found, &hit));
  EXPECT_LE(found.nLow, c->nHighBox);
  EXPECT_GE(found.nHigh, c->nHighBox);
  EXPECT_FALSE(m_chart->FindAnchor(0, 9, c->nDate, c->nSeq, 0, &found, &hit));
  // The inspector's rows of that column: time, name, open, high, low, close, value.
  std::string rows[172][4];
  EXPECT_EQ(m_chart->GetCursorValueTexts(0, &a, rows), 7);
  EXPECT_EQ(rows[0][0], "時間");
  // A step right from the last column keeps the anchor on it.
  ToolAnchor moved;
  ASSERT_TRUE(m_chart->MoveAnchor(0, &a, &moved, 1, 0, nullptr, nullptr, nullptr));
  EXPECT_EQ(moved.nBar, data.GetVisibleCount() - 1);
  EXPECT_EQ(m_chart->GetToolKindMask(), 4102);
  // A stored point keeps the column index; the tools' font runs smaller than the chart's; the
  // crosshair keeps its own value box and follows the page's.
  ToolItemAnchor stored;
  ASSERT_TRUE(m_chart->StoreAnchorBar(0, &a, &stored, 0, false));
  EXPECT_EQ(stored.nBarPos, a.nBar);
  EXPECT_FALSE(m_chart->StoreAnchorBar(1, &a, &stored, 0, false));
  CFontSizeSetting font;
  m_chart->GetToolFont(&font);
  EXPECT_LT(*font.GetSize(), Data()->GetFontSize());
  EXPECT_TRUE(m_chart->IsInspectAllowed());
  EXPECT_TRUE(m_chart->IsCursorSyncPane());
}

TEST_F(OXChartWndTest, NewBoxSettingsReloadAndOtherSymbolsNoticesDoNot) {
  ASSERT_NO_FATAL_FAILURE(MakeDayChart());
  ASSERT_EQ(m_chart->GetData().GetBoxSize(), 10000);
  CKChartModeData before(*Data());
  CKChartModeData changed(*Data());
  changed.GetMainSetting(8)->SetOXParams(0, 20000, 2);
  m_chart->ApplyModeData(&before, &changed, 0);
  EXPECT_EQ(m_chart->GetData().GetBoxSize(), 20000);
  EXPECT_EQ(m_chart->GetData().GetReversal(), 2);
  EXPECT_EQ(Data()->GetMainSetting(8)->GetOXParam(1), 20000);
  // A history notice of another symbol leaves the columns as they are.
  const int count = m_chart->GetData().GetColumnCount();
  Data()->GetMainSetting(8)->SetOXParams(0, 10000, 3);
  m_chart->OnDataNotify(3, "2317.TW", 1);
  EXPECT_EQ(m_chart->GetData().GetBoxSize(), 20000);
  EXPECT_EQ(m_chart->GetData().GetColumnCount(), count);
}

}  // namespace

// A trend line placed on the boxes is drawn with them; the selection tool moves it by whole
// columns and boxes and stops it at the last column without changing its length.
TEST_F(OXChartWndTest, PlacedTrendLinesAreDrawnAndMovedByColumns) {
  ASSERT_NO_FATAL_FAILURE(MakeDayChart());
  ASSERT_NO_FATAL_FAILURE(WithTools());
  COXChartData& data = m_chart->GetData();
  ASSERT_GE(data.GetVisibleCount(), 8);
  const CRect grid = m_chart->GetGridRect();
  const int p = m_chart->GetBoxPixels();
  const int box = data.GetBoxSize();
  auto trendLines = [&] {
    win::CDrawRecorder rec;
    Record(rec);
    int n = 0;
    for (const win::DrawRecord& r : rec.Records())
      n += r.op == "LineTo" && r.colour == m_colors.GetColor(260);
    return n;
  };
  const int before = trendLines();
  const int last = data.GetVisibleCount() - 1;
  const POINT from{grid.left + p / 2 + p * (last - 6), grid.top + p * 4};
  const POINT to{grid.left + p / 2 + p * (last - 3), grid.top + p * 8};
  ASSERT_TRUE(m_chart->CanUseTool(CTrendTool::kId));
  m_tools.SelectTool(CTrendTool::kId);
  Drag(from, to);
  ASSERT_EQ(Items().size(), 1u);
  const ToolItem placed = Items()[0];
  EXPECT_EQ(ColumnOf(placed.anchors[0]), last - 6);
  EXPECT_EQ(ColumnOf(placed.anchors[1]), last - 3);
  EXPECT_GT(trendLines(), before);

  // Two columns right and one box up.
  m_tools.SelectTool(0);
  auto* tool = dynamic_cast<CModifyTool*>(m_tools.GetTool(0).get());
  const POINT mid{(from.x + to.x) / 2, (from.y + to.y) / 2};
  ASSERT_EQ(tool->FindItemAt(m_chart, mid.x, mid.y), modify::kDragMove);
  Drag(mid, {mid.x + 2 * p, mid.y - p});
  const ToolItem moved = Items()[0];
  EXPECT_EQ(ColumnOf(moved.anchors[0]), last - 4);
  EXPECT_EQ(ColumnOf(moved.anchors[1]), last - 1);
  EXPECT_EQ(moved.anchors[0].dValue, placed.anchors[0].dValue + box);
  EXPECT_EQ(moved.anchors[1].dValue, placed.anchors[1].dValue + box);

  // Two more columns: only one is left before the last column.
  POINT to2{mid.x + 4 * p, mid.y - p};
  ToolItem cut;
  m_chart->MoveToolAnchors(0, moved, &cut, {mid.x + 2 * p, mid.y - p}, &to2);
  EXPECT_EQ(ColumnOf(cut.anchors[0]), last - 3);
  EXPECT_EQ(ColumnOf(cut.anchors[1]), last);
  EXPECT_EQ(to2.x, mid.x + 3 * p) << "the point goes back by the columns cut";
  // A set flag changes nothing.
  POINT to3 = to2;
  m_chart->MoveToolAnchors(1, moved, &cut, mid, &to3);
  EXPECT_EQ(cut, moved);
  EXPECT_EQ(to3.x, to2.x);
}
