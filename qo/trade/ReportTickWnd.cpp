#include "qo/trade/ReportTickWnd.h"

#include <memory>
#include <vector>

#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontSizeSetting.h"
#include "qo/quote/BenchmarkList.h"
#include "qo/tick/TickChartAxis.h"
#include "qo/tick/TickChartPaint.h"
#include "win/Dc.h"

namespace {

constexpr int kTickSlotBackground = 20;
constexpr int kTickSlotChartArea = 41;
constexpr UINT kTickFontDefaultCommand = 6107;

// A click or move in a child goes to its pane, which tells the view.
void ForwardToReportPane(CTickChildWnd* pChild, UINT message) {
  CWnd* pane = pChild->GetParentPane();
  if (pane && pane->GetSafeHwnd()) pane->SendMessage(message, 0, 0);
}

BOOL SetReportArrowCursor() {
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  return TRUE;
}

}  // namespace

// ---- CReportTickChartWnd ----

IMPLEMENT_DYNCREATE(CReportTickChartWnd, CTickChartWnd)

void CReportTickChartWnd::OnDraw(CDC* pDC) {
  if (!pDC || !pDC->IsKindOf(RUNTIME_CLASS(CPaintDC))) return;
  CRect client;
  GetClientRect(&client);
  tickpaint::PaintBuffer paint;
  tickpaint::OpenPaintBuffer(
      pDC, client, [this](int cx, int cy) { return GetPaneBufferDC(cx, cy, FALSE); }, &paint);
  CDC* dc = paint.dc;
  dc->FillSolidRect(&client, GetSchemeColor(GetFrameColorTable(), kTickSlotBackground));
  TickLayout layout;
  CStockKey* key = GetStockKey();
  if (key && CalcLayout(dc, client, &layout)) {
    dc->FillSolidRect(&layout.chart, GetSchemeColor(GetFrameColorTable(), kTickSlotChartArea));
    DrawFrames(dc, layout.chart, layout.price, layout.volume, layout.indicator);
    DrawTimeLabels(dc, layout.time, layout.chart);
    int position = 3;
    int scaleKind = 0;
    GetRefPosition(key, &position, &scaleKind);
    if (position == 3)
      DrawPriceGridLinear(dc, key, layout.priceLabels, layout.price, scaleKind);
    else
      DrawPriceGrid(dc, key, layout.priceLabels, layout.price, scaleKind);
    DrawPriceArea(dc, layout.price);
    if (!layout.volume.IsRectEmpty()) DrawMinVol(dc, layout.volume);
  }
  if (dc != pDC) pDC->BitBlt(0, 0, client.Width(), client.Height(), dc, 0, 0, SRCCOPY);
  if (paint.buffer) paint.buffer->SelectClipRgn(nullptr);
}

BOOL CReportTickChartWnd::OnSetCursor(CWnd*, UINT, UINT) { return SetReportArrowCursor(); }
void CReportTickChartWnd::OnMouseMove(UINT, CPoint) { ForwardToReportPane(this, WM_MOUSEMOVE); }
void CReportTickChartWnd::OnLButtonDown(UINT, CPoint) { ForwardToReportPane(this, WM_LBUTTONDOWN); }
void CReportTickChartWnd::OnLButtonDblClk(UINT, CPoint) { ForwardToReportPane(this, WM_LBUTTONDBLCLK); }
void CReportTickChartWnd::OnRButtonDown(UINT, CPoint) { ForwardToReportPane(this, WM_RBUTTONDOWN); }

// ---- CReportTickQuoteWnd ----

IMPLEMENT_DYNCREATE(CReportTickQuoteWnd, CTickQuoteWnd)

BOOL CReportTickQuoteWnd::OnSetCursor(CWnd*, UINT, UINT) { return SetReportArrowCursor(); }
void CReportTickQuoteWnd::OnMouseMove(UINT, CPoint) { ForwardToReportPane(this, WM_MOUSEMOVE); }
void CReportTickQuoteWnd::OnLButtonDown(UINT, CPoint) { ForwardToReportPane(this, WM_LBUTTONDOWN); }
void CReportTickQuoteWnd::OnLButtonDblClk(UINT, CPoint) { ForwardToReportPane(this, WM_LBUTTONDBLCLK); }
void CReportTickQuoteWnd::OnRButtonDown(UINT, CPoint) { ForwardToReportPane(this, WM_RBUTTONDOWN); }

// ---- CReportTickWnd ----

CReportTickWnd::CReportTickWnd() = default;
CReportTickWnd::~CReportTickWnd() = default;

void CReportTickWnd::ApplyReportDefaults() {
  CTickModeData* settings = GetTickModeData();
  settings->ApplyDefaults();
  settings->SetSymbolID(GetDefaultSymbol(), TRUE, TRUE);
  settings->SetLayout(3);
  settings->SetSubchart(2);
  settings->SetShowTab(0);
  settings->SetFontSize(kPaneFontSize);
  settings->SetInd(0);
  settings->SetShowInd(0);
  settings->SetShowBenchmark(false);
  settings->SetDefaultFaces(TRUE);
}

int CReportTickWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  ApplyReportDefaults();
  return CTickPaneWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

CRuntimeClass* CReportTickWnd::GetChildClass(int nClassIndex) {
  if (nClassIndex == kChartClass) return RUNTIME_CLASS(CReportTickChartWnd);
  if (nClassIndex == kQuoteClass) return RUNTIME_CLASS(CReportTickQuoteWnd);
  return nullptr;
}

BOOL CReportTickWnd::CreateChildren() {
  // The child table keeps its slots: an index without a class stays an empty slot.
  std::vector<std::unique_ptr<CTickChildWnd>> made;
  for (int i = 1; i <= kClassCount; ++i) {
    std::unique_ptr<CTickChildWnd> child;
    if (i <= 47)
      if (CRuntimeClass* cls = GetChildClass(i)) {
        std::unique_ptr<CObject> object(cls->CreateObject());
        auto* tick = DYNAMIC_DOWNCAST(CTickChildWnd, object.get());
        if (!tick) return FALSE;
        object.release();
        child.reset(tick);
        child->SetParentPane(this);
      }
    made.push_back(std::move(child));
  }
  made.emplace_back();
  ReplaceChildTable(made);
  return TRUE;
}

BOOL CReportTickWnd::UpdateBenchmarkLists(CTickModeData* pSettings, CStockKey*, BOOL) {
  if (!pSettings) return FALSE;
  if (auto list = pSettings->GetBenchmarkList(pSettings->GetBenchmarkIndex())) list->RemoveAll();
  return TRUE;
}

BOOL CReportTickWnd::OnSetCursor(CWnd*, UINT, UINT) { return SetReportArrowCursor(); }

BOOL CReportTickWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (nCode == CN_COMMAND && nID >= ID_FONT_SIZE_LARGER && nID <= kTickFontDefaultCommand)
    return TRUE;
  return CTickPaneWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CReportTickWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_MATCH_COLORS) {
    *pResult = OnSchemeChange();
    return TRUE;
  }
  return CTickPaneWnd::OnMessage(message, wParam, lParam, pResult);
}

void CReportTickWnd::TellViewClicked() {
  CWnd* view = GetParent();
  if (view && view->GetSafeHwnd())
    view->SendMessage(QOM_REPORT_TICK_CLICK, static_cast<WPARAM>(GetSide()),
                      static_cast<LPARAM>(QOM_REPORT_TICK_CLICK));
}

// ---- CReportTickWndR ----

CReportTickWndR::CReportTickWndR() = default;
CReportTickWndR::~CReportTickWndR() = default;
