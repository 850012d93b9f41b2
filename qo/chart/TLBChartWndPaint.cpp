// The three-line-break window's painting, its data notices and its side of the drawing tools:
// the areas, points and anchors the tools ask for come from the chart object's box geometry.

#include <algorithm>
#include <cstring>
#include <string>

#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/FontRef.h"
#include "qo/chart/ChartTagTip.h"
#include "qo/chart/InspectWnd.h"
#include "qo/chart/KChartCommand.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/TATLBObj.h"
#include "qo/chart/TLBChartWnd.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontSizeSetting.h"
#include "qo/document/qoDoc.h"
#include "qo/pane/PaneFrame.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/pane/MarketTag.h"
#include "qo/pane/PageViewWnd.h"
#include "qoGraphic/DrawFunc.h"
#include "qo/ta/InspectRow.h"
#include "qo/ta/ToolAnchor.h"
#include "qo/ta/ToolItem.h"
#include "qo/ta/ToolItemAnchor.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Messages.h"

namespace {

using TlbPaintFU = CFrequencyUtility;

// Slots passed to CColorScheme::GetColor while drawing, so the colours follow the frame's current
// colour table at each paint.
constexpr int kTlbSlotWindowBack = 20;
constexpr int kTlbSlotText = 21;
constexpr int kTlbSlotPlotFrame = 70;
constexpr int kTlbSlotTimeText = 74;
constexpr int kTlbSlotPlotBack = 41;
constexpr int kTlbSlotSelection = 349;
// Interval of the poll that ends the title's hover state. Each mouse move over the name sets the
// timer again, so the check in OnTimer comes 600 ms after the last move.
constexpr UINT kTlbHoverMs = 600;
// The value box of a box: at most fifteen rows (minute charts).
constexpr int kTlbValueBoxRows = 16;
// Data kinds a notice can carry. OnDataNotify picks 51 when the chart's frequency is a minute one
// and 1 otherwise, and compares it with the kinds in the record.
constexpr int kTlbDataKindMinutes = 51;
constexpr int kTlbDataKindTrades = 1;
// Byte offsets into the notice record. A tick notice holds a 32-bit count at 20 and 16-bit kinds
// from 24 on, while a list-change notice holds a single 16-bit kind at 20. The two layouts share
// offset 20 but not its meaning.
constexpr int kTlbNoticeKindsCount = 20;
constexpr int kTlbNoticeKinds = 24;
constexpr int kTlbNoticeKind = 20;

// A key has an ID and a read ID, and the notice may name either one, so both are tried before it
// is taken to concern another symbol.
bool TlbNamesKey(CStockKey* pKey, const CDataNotice& notice) {
  std::string own, read;
  pKey->GetID(own);
  pKey->GetReadID(read);
  return notice.NamesSymbol(own, true) || notice.NamesSymbol(read, true);
}

}  // namespace

// ---- Painting ----

void CTLBChartWnd::OnPaint() {
  // CPaintDC validates the update region even when DrawChart returns early, which keeps WM_PAINT
  // from being sent again without end.
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CDC mem;
  CBitmap bitmap;
  if (!mem.CreateCompatibleDC(&paint) ||
      !bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height())) {
    // Without a memory bitmap the chart is drawn straight to the screen: it may flicker, but it
    // still appears.
    DrawChart(&paint, client);
    return;
  }
  CBitmap* old = mem.SelectObject(&bitmap);
  DrawChart(&mem, client);
  paint.BitBlt(client.left, client.top, client.Width(), client.Height(), &mem, client.left,
               client.top, SRCCOPY);
  // The bitmap must be out of the memory DC before both are destroyed, since GDI does not delete a
  // bitmap that is still selected.
  mem.SelectObject(old);
}

// Prints through the same DrawChart as the screen. m_bPrinting is set just for that call and
// leaves out the placed tools, the alert mark and the inspector update.
void CTLBChartWnd::PrintChart(CDC* pDC, int nScale) {
  if (!pDC) return;
  CRect client;
  GetClientRect(&client);
  m_bPrinting = true;
  DrawChart(pDC, client);
  m_bPrinting = false;
  if (!GetModeData()) return;
  // The buttons are not in the chart's drawing: each prints itself at its place.
  for (CQOTwoStateBtn& button : m_btnFreq) {
    if (!button.GetSafeHwnd()) continue;
    CRect rc;
    button.GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The viewport origin is in device units, so the button's client position is multiplied by the
    // print scale: at scale 4 a button at (30, 10) moves the origin by (120, 40). The opposite
    // offset afterwards lets the next button start from the same origin.
    pDC->OffsetViewportOrg(nScale * rc.left, nScale * rc.top);
    button.Printing(pDC);
    pDC->OffsetViewportOrg(-nScale * rc.left, -nScale * rc.top);
  }
}

void CTLBChartWnd::DrawMarketTag(CDC* pDC, CRect* pTitle) {
  // Emptied first, so that each early return below leaves no tag. The tip's hit test and
  // GetSymbolHitRect both read this rectangle and would otherwise act on a tag that is no longer
  // drawn.
  m_rcMarketTag.SetRectEmpty();
  CStockKey* key = GetStockKey();
  CColorScheme* colors = GetFrameColorTable();
  if (!pDC || !pTitle || !key || !colors) return;
  std::string label;
  COLORREF text = 0, back = 0;
  if (!GetMarketTagStyle(key->GetField(FIELD_STATUS), key->GetField(FIELD_MARKET_STATE), &label,
                         &text, &back, colors))
    return;
  // A square as high as the title font, 4 pixels in and centred in the row; its label in a
  // font 2 pixels smaller.
  CFont* current = pDC->GetCurrentFont();
  // The title font must already be selected into the DC, because the tag's size is taken from it.
  // DrawChart selects it before the call.
  LOGFONT lf{};
  if (!current || !current->GetLogFont(&lf)) return;
  // LOGFONT heights are negative for character height and positive for cell height. The absolute
  // value gives the square's side, and the sign is kept for the smaller font: -14 gives a side of
  // 14 and a font height of -12.
  const int side = std::abs(static_cast<int>(lf.lfHeight));
  if (side <= 0 || pTitle->right < pTitle->left + 4 + side) return;
  lf.lfHeight = lf.lfHeight < 0 ? -(side - 2) : side - 2;
  CFont smaller;
  if (!smaller.CreateFontIndirect(&lf)) return;
  // With a row 20 pixels high and a side of 14 the square starts (20 - 14) / 2 = 3 pixels below
  // the top of the row.
  const int top = pTitle->top + (pTitle->Height() - side) / 2;
  m_rcMarketTag.SetRect(pTitle->left + 4, top, pTitle->left + 4 + side, top + side);
  CFont* old = pDC->SelectObject(&smaller);
  CDrawFunc::DrawTextICON(pDC, m_rcMarketTag, label, text, back);
  pDC->SelectObject(old);
  // Takes the tag's space off the title: 4 pixels before it, the side and 4 after it, so 22 for a
  // side of 14. GetSymbolHitRect shifts by the same sum, and the two must change together.
  pTitle->left += side + 8;
}

// Draws in layers from back to front: window background, title, plot background, back tools,
// boxes, time axis, selection frame, front tools and the manager's tools. Moving a step changes
// what covers what. The caller supplies the DC, which is the memory bitmap, the screen or a
// printer.
void CTLBChartWnd::DrawChart(CDC* pDC, const CRect& rcClient) {
  CKChartModeData* data = GetModeData();
  CColorScheme* colors = GetFrameColorTable();
  if (!pDC || !data || !colors || !m_pTLBObj) return;
  pDC->FillSolidRect(&rcClient, colors->GetColor(kTlbSlotWindowBack));
  m_pTLBObj->SetColorScheme(colors);
  CStockKey* key = GetStockKey();
  // A copy, because DrawMarketTag moves the left edge and m_rcTitle must keep its full width for
  // the next paint.
  CRect title = m_rcTitle;
  CRect meet;
  if (meet.IntersectRect(&title, &rcClient)) {
    CFontRef* larger = data->GetLargerFont(0);
    // The larger font is selected just for the tag, which measures it. oldFont stays null when
    // there is no such font, and then nothing is put back.
    CFont* oldFont = larger && larger->GetFont() ? pDC->SelectObject(larger->GetFont()) : nullptr;
    DrawMarketTag(pDC, &title);
    if (oldFont) pDC->SelectObject(oldFont);
    CKChartPaneWnd* pane = GetKChartPane();
    if (key && !title.IsRectEmpty())
      m_pTLBObj->DrawTitleLine(pDC, key, pane ? pane->GetQuoteBars() : nullptr, title, m_bHover,
                               colors->GetColor(kTlbSlotText));
    if (!m_bPrinting) SyncSymbolAlert(pDC);
  }
  // Comes before the frequency check, so the buttons are placed even when the chart itself cannot
  // be drawn and the user can still choose another frequency.
  PlaceButtons();
  // Ends the paint at an unsupported frequency, so neither boxes nor tools are drawn over what
  // this call has put there.
  if (DrawFreqNotSupported(pDC, m_rcChart)) return;
  if (!key || m_rcAreas[0].IsRectEmpty()) return;
  CFontRef* small = data->GetSmallerFont(1);
  CFont* font = small ? small->GetFont() : nullptr;
  pDC->FillSolidRect(&m_rcChart, colors->GetColor(kTlbSlotPlotBack));
  // Placed rectangles and ellipses lie under the boxes, the other tools over them.
  if (!m_bPrinting) DrawSingleAreaBackItems(pDC, m_rcAreas[0]);
  m_pTLBObj->DrawMainChart(pDC, key, data, m_rcAreas[0], m_rcPriceAxis, rcClient,
                           data->GetShowGrid(), m_nFirstVisible, m_nLastVisible, 0,
                           m_pTLBObj->GetLogScale(), false, false, false,
                           colors->GetColor(kTlbSlotPlotFrame), font);
  m_pTLBObj->DrawTimeAxis(pDC, m_rcTimeAxis.left, m_rcTimeAxis.top, m_rcTimeAxis.right,
                          m_rcTimeAxis.bottom, 0, m_nFirstVisible, m_nLastVisible,
                          colors->GetColor(kTlbSlotTimeText), font);
  // The selection frame around the one area.
  const int selected = m_nSelectedArea >= 0 && m_nSelectedArea < m_nAreaCount ? m_nSelectedArea : 0;
  if (!m_rcAreas[selected].IsRectEmpty()) {
    CPen pen(PS_SOLID, 1, colors->GetColor(kTlbSlotSelection));
    CPen* oldPen = pDC->SelectObject(&pen);
    // Rectangle fills with the current brush. The null brush leaves the inside alone, otherwise
    // the frame would paint over the boxes just drawn.
    CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(&m_rcAreas[selected]);
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
  }
  if (!m_bPrinting) DrawSingleAreaFrontItems(pDC, m_rcAreas[0]);
  CToolMgr* mgr = GetToolMgr();
  if (mgr && !IsToolDrawSuppressed() && !m_bPrinting) mgr->DrawTools(this, pDC, 0);
  if (m_bPrinting) return;
  // Comes after the boxes are drawn, and the UpdateWindow below repaints the column at once, so
  // chart and column show the same data together.
  UpdateInspector();
  if (CKChartPaneWnd* pane = GetKChartPane())
    if (CInspectWnd* inspect = pane->GetInspectWnd(); inspect && inspect->GetSafeHwnd())
      inspect->UpdateWindow();
}

// Fills the pane's inspect column when no crosshair on this chart does so. A hidden inspector ends
// the call only at a supported frequency.
void CTLBChartWnd::UpdateInspector() {
  CKChartPaneWnd* pane = GetKChartPane();
  CKChartModeData* data = GetModeData();
  CToolMgr* mgr = GetToolMgr();
  if (!pane || !data || !m_pTLBObj || (!pane->IsInspectorShown() && IsFreqSupported())) return;
  // The crosshair on this chart feeds the column itself.
  if (!mgr || (mgr->GetCurrentToolId() == TOOL_ID_INSPECTOR && mgr->IsToolActiveOn(this))) return;
  CInspectWnd* inspect = pane->GetInspectWnd();
  if (!inspect) return;
  CStockKey* key = GetStockKey();
  std::vector<std::vector<InspectRow>> groups;
  int32_t close = 0, date = 0, time = 0;
  // Without a box the groups stay empty, and handing the empty list to SetGroups below clears the
  // rows of the box shown before.
  if (key && m_pTLBObj->GetCursorBoxInfo(key, &close, &date, &time)) {
    ToolAnchor anchor;
    // An anchor's bar counts from the first visible box, not from the start of the series. With
    // boxes 80 to 119 in view the last one is 39. StoreAnchorBar adds the first visible index
    // back.
    anchor.nBar = std::max(0, m_nLastVisible - m_nFirstVisible);
    anchor.nDate = date;
    anchor.nTime = time;
    anchor.nClose = close;
    anchor.dValue = close;
    m_pTLBObj->FillInspectorRows(key, SelectToolArea(), &anchor, &groups, true,
                                 data->GetChartType(data->GetFreq()));
  }
  inspect->SetGroups(groups);
  if (inspect->GetSafeHwnd()) inspect->Invalidate(FALSE);
}

// ---- Market tag tip and alert mark ----

int CTLBChartWnd::OnToolHitTest(CPoint point, CTAChartWnd::ChartToolInfo* pTI) const {
  return chart_tag::HitTest(*this, m_rcMarketTag, point, pTI);
}

std::string CTLBChartWnd::GetMarketTagTipText() const {
  return chart_tag::ShortLabelTipText(GetStockKey());
}

bool CTLBChartWnd::OnToolTipNeedText(char (&text)[kToolTextSize]) {
  return chart_tag::FillTipText(m_pToolTip.get(), GetMarketTagTipText(), text);
}

bool CTLBChartWnd::OnToolTipNeedText(char16_t (&text)[kToolTextSize]) {
  return chart_tag::FillTipText(m_pToolTip.get(), GetMarketTagTipText(), text);
}

void CTLBChartWnd::UpdateMarketTagTip(CPoint point) {
  CTAChartWnd::ChartToolInfo info;
  // A result of 1 from the hit test means the point lies on the tag. Elsewhere the text stays
  // empty and UpdateTip gets false, with m_bTagTipShown carrying the tip's state from one move to
  // the next.
  const bool inTag = OnToolHitTest(point, &info) == 1;
  char text[kToolTextSize] = {};
  if (inTag) OnToolTipNeedText(text);
  chart_tag::UpdateTip(*this, m_pToolTip.get(), inTag, text, &m_bTagTipShown);
}

BOOL CTLBChartWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && pMsg->message == WM_MOUSEMOVE && pMsg->hwnd == GetSafeHwnd()) {
    // The tooltip control sees mouse moves only when they are relayed to it. The message still
    // goes on to the base class afterwards.
    if (m_pToolTip) m_pToolTip->RelayEvent(pMsg);
    UpdateMarketTagTip(CPoint(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)));
  }
  return CTABaseWnd::PreTranslateMessage(pMsg);
}

void CTLBChartWnd::SyncSymbolAlert(CDC* pDC) {
  IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr();
  if (!mgr || !m_pTLBObj) return;
  // The mark's symbol and rectangle come from the chart object, so DrawChart calls this after
  // DrawTitleLine and not while printing, where screen positions do not apply.
  chart_tag::SyncAlertMark(*this, m_alert, m_pTLBObj->GetAlertSymbol(), m_pTLBObj->GetAlertRect(),
                           chart_tag::FrameAlertBar(*this), m_pToolTip.get(), pDC);
}

void CTLBChartWnd::UnregisterSymbolAlert() {
  IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr();
  // An empty symbol means nothing is registered. Clearing it after Unregister makes a second call
  // do nothing, and the emptied mark stops OnLButtonDown from passing clicks to the manager.
  if (!mgr || m_alert.strSymbol.empty()) return;
  mgr->Unregister(this, m_alert.strSymbol.c_str());
  m_alert.strSymbol.clear();
  m_alert.rcMark.SetRectEmpty();
}

// ---- Input ----

void CTLBChartWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  // A click gives the pane the keys, as its buttons do, so that the chart keys reach it after
  // the symbol box was used.
  CKChartPaneWnd* pane = GetKChartPane();
  CWnd* focus = CWnd::GetFocus();
  // Focus already inside the pane, in one of its children, is left where it is.
  if (pane && focus != pane && !(focus && pane->IsChild(focus))) pane->SetFocus();
  CKChartModeData* data = GetModeData();
  if (!GetToolMgr() || !data) return;
  if (GetStockKey() && GetSymbolHitRect().PtInRect(point)) {
    std::string symbol;
    if (data->GetSymbolID(symbol) && pane)
      pane->BroadcastSymbol(symbol, FALSE, TRUE, std::string(), -1);
    // A click on the symbol name is used up here: it neither selects an area nor reaches the base
    // class, so it cannot start or place a tool.
    return;
  }
  SelectAreaAt(point);
  if (IVexaSymbolAlertMgr* alerts = GetIVexaSymbolAlertMgr())
    if (m_alert.rcMark.PtInRect(point)) alerts->OnMouse(this, 1, point);
  CTABaseWnd::OnLButtonDown(nFlags, point);
}

// Makes the area under the point the selected one and stores it in the mode data. A point outside
// the areas, or in the area already selected, changes nothing and repaints nothing.
void CTLBChartWnd::SelectAreaAt(CPoint point) {
  CKChartModeData* data = GetModeData();
  int area = -1;
  for (int i = 0; i < m_nAreaCount && i < kAreaCount && area < 0; ++i)
    if (m_rcAreas[i].PtInRect(point)) area = i;
  if (!data || area < 0 || area == m_nSelectedArea) return;
  // Both the old and the new area are repainted, since the frame leaves one and appears on the
  // other. The old index is clamped because it may lie outside the array before the first
  // selection.
  InvalidateRect(&m_rcAreas[std::clamp(m_nSelectedArea, 0, kAreaCount - 1)], FALSE);
  InvalidateRect(&m_rcAreas[area], FALSE);
  m_nSelectedArea = area;
  data->SetSelectedArea(area);
}

void CTLBChartWnd::OnRButtonDown(UINT nFlags, CPoint point) {
  SelectAreaAt(point);
  CTABaseWnd::OnRButtonDown(nFlags, point);
}

void CTLBChartWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (!GetToolMgr()) return;
  // A placed or moved tool changes the page.
  CKChartPaneWnd* pane = GetKChartPane();
  if (CPaneFrame* frame = pane ? pane->GetPaneFrame() : nullptr)
    if (CqoDoc* doc = frame->GetDocument()) doc->SetPageModified(1, TRUE, FALSE);
  CTABaseWnd::OnLButtonUp(nFlags, point);
}

BOOL CTLBChartWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CKChartPaneWnd* pane = GetKChartPane();
  CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
  HCURSOR cursor = nullptr;
  if (view && view->GetStyleCursor(&cursor) && cursor) {
    ::SetCursor(cursor);
    // TRUE ends the cursor handling, so the base class cannot replace the page view's cursor.
    return TRUE;
  }
  return CTABaseWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CTLBChartWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (!IsFreqSupported()) return;
  CKChartModeData* data = GetModeData();
  CKChartPaneWnd* pane = GetKChartPane();
  if (data && pane && GetStockKey() && GetSymbolHitRect().PtInRect(point)) {
    std::string symbol;
    if (data->GetSymbolID(symbol)) {
      pane->BroadcastSymbol(symbol, TRUE, TRUE, std::string(), -1);
      // On a page of several panes the link goes out as well.
      CPageViewWnd* view = pane->GetPageViewWnd();
      if (view && view->GetPaneCount() > 1)
        pane->PostSymbolLink(GetStockKey(), pane->GetStockList());
    }
    // Like the single click, a double click on the name stops here and does not toggle the
    // inspector.
    return;
  }
  SelectAreaAt(point);
  // Asked before the inspector toggle, so that a double click meant for a comment goes to the base
  // class alone and leaves the inspector as it is.
  if (DoubleClickEditsComment(point)) {
    CTABaseWnd::OnLButtonDblClk(nFlags, point);
    return;
  }
  if (pane && m_rcChart.PtInRect(point)) {
    CToggleInspectorCommand command;
    command.Execute(pane);
  }
  CTABaseWnd::OnLButtonDblClk(nFlags, point);
}

void CTLBChartWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (!IsFreqSupported() || !GetModeData()) return;
  // The alert manager hears of the move before the cursor check below, so its mark can react even
  // while the chart itself stays still.
  if (IVexaSymbolAlertMgr* alerts = GetIVexaSymbolAlertMgr()) alerts->OnMouse(this, 0, point);
  // While the page view holds its own cursor (a pane being placed) the chart stays still.
  CKChartPaneWnd* pane = GetKChartPane();
  CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
  HCURSOR cursor = nullptr;
  if (view && view->GetStyleCursor(&cursor) && cursor) return;
  TrackHover(point.x, point.y);
  CTABaseWnd::OnMouseMove(nFlags, point);
}

// The symbol's clickable part, shifted right past the tag when one is drawn. It depends on
// m_rcMarketTag from the last paint.
CRect CTLBChartWnd::GetSymbolHitRect() const {
  CRect rc = GetChartRect();
  if (!m_rcMarketTag.IsRectEmpty()) rc.OffsetRect(m_rcMarketTag.Width() + 8, 0);
  return rc;
}

// Keeps m_bHover in step with the mouse. The title is repainted only when the state changes, not
// on each move.
void CTLBChartWnd::TrackHover(int x, int y) {
  const bool on = GetStockKey() && GetSymbolHitRect().PtInRect(CPoint(x, y));
  const bool was = m_bHover;
  m_bHover = on;
  if (on)
    SetTimer(kHoverTimer, kTlbHoverMs, nullptr);
  else
    KillTimer(kHoverTimer);
  if (was != on) {
    const CRect name = GetSymbolHitRect();
    InvalidateRect(&name, FALSE);
    UpdateWindow();
  }
}

void CTLBChartWnd::OnTimer(UINT_PTR nIDEvent) {
  // No mouse move arrives here once the pointer is over another window, so TrackHover cannot see
  // it leave. The timer checks which window is under the pointer and ends the hover itself.
  if (nIDEvent == kHoverTimer && m_bHover) {
    CPoint pt;
    GetCursorPos(&pt);
    if (::WindowFromPoint(pt) != GetSafeHwnd()) {
      m_bHover = false;
      KillTimer(kHoverTimer);
      const CRect name = GetSymbolHitRect();
      InvalidateRect(&name, FALSE);
      UpdateWindow();
    }
  }
  CTABaseWnd::OnTimer(nIDEvent);
}

// ---- Data notices ----

bool CTLBChartWnd::IsRepaintDeferred() const {
  CKChartPaneWnd* pane = GetKChartPane();
  CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
  // While the page view reports split information, the data handlers set a deferred flag instead
  // of invalidating the chart.
  return view && view->GetSplitInfo() != 0;
}

// Sorts notices into three results: nothing, a tick update of the boxes at hand, or a full reload
// that then restores the scroll position and the tools. Tick cases return from inside the switch,
// and only reloads reach the code below it.
void CTLBChartWnd::OnDataNotify(int nType, const char* pRecord, int nAccepted) {
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  CKChartPaneWnd* pane = GetKChartPane();
  if (!data || !key || !pane) return;
  const CDataNotice notice(nType, pRecord);
  const int kind = TlbPaintFU::IsMin(GetFreq(key, data)) ? kTlbDataKindMinutes : kTlbDataKindTrades;
  bool reload = false;
  switch (nType) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
      reload = nAccepted != 0;
      break;
    case MVS_Sunrise:
      reload = pRecord && TlbNamesKey(key, notice);
      if (reload) QoLog().Write(256, "TAChart OnSunrise \n");
      break;
    case MVS_SymbolTick: {
      if (!pRecord || !TlbNamesKey(key, notice)) return;
      int32_t count = 0;
      // memcpy reads the number whatever the record's alignment, which a cast pointer could not
      // promise.
      std::memcpy(&count, pRecord + kTlbNoticeKindsCount, sizeof count);
      // A count of zero or less names no kinds and counts as meant for every chart of the symbol.
      // Otherwise one match is enough: a minute chart with kinds 1 and 51 fails on the first and
      // matches on the second. At most 16 kinds are read.
      bool mine = count <= 0;
      for (int i = 0; i < count && i < 16 && !mine; ++i) {
        int16_t k = 0;
        std::memcpy(&k, pRecord + kTlbNoticeKinds + i * 2, sizeof k);
        mine = k == kind;
      }
      if (mine) UpdateTickNow();
      return;
    }
    case MVS_SymbolTickListChange: {
      if (!pRecord || !TlbNamesKey(key, notice)) return;
      int16_t k = 0;
      std::memcpy(&k, pRecord + kTlbNoticeKind, sizeof k);
      if (k != kind) return;
      // A list that grew (the feed's batch of new trades when the window is behind) is ticks
      // like any other: a reload would throw a view paged back to the newest boxes.
      if (notice.TickStart() > 0) {
        UpdateTickNow();
        return;
      }
      reload = true;
      break;
    }
    case MVS_HistDataChange:
      reload = nAccepted != 0;
      break;
    default:
      return;
  }
  if (!reload) return;
  // Read before LoadData, because the reload sets a new range and the old position could not be
  // recovered afterwards.
  SCROLLINFO before{};
  const bool hasBar = pane->GetScrollInfo(&before) != FALSE;
  LoadData(key, GetFreq(key, data), false);
  // A bar stands at its end when position plus page equals the maximum plus one: 80 + 20 = 99 + 1.
  // Such a view stays on the newest boxes and needs no scrolling back.
  if (nType == MVS_SymbolTickListChange && hasBar &&
      before.nPos + static_cast<int>(before.nPage) != before.nMax + 1) {
    // A view paged back goes back by whole pages towards where it was.
    int back = -(m_nLastVisible - static_cast<int>(before.nPage) - before.nPos + 1);
    if (back < 0) ScrollInPages(&back);
  }
  UpdateScrollBar(m_nTotalSlots, m_nVisibleCount, m_nFirstVisible);
  if (nType == MVS_HistDataChange) {
    ReanchorTools(TRUE);
    // Page plus position less one is the old last index: 20 + 40 - 1 = 59. Without a scroll bar
    // the present last index is passed, so it compares as unmoved and no drag is ended.
    FollowToolAfterReset(hasBar ? static_cast<int>(before.nPage) + before.nPos - 1
                                : m_nLastVisible);
  }
  if (IsRepaintDeferred())
    SetRedrawDeferred(true);
  else
    Invalidate(FALSE);
}

// After a history reload, puts an active tool on the box GetCursorBoxInfo reports and marks the
// cursor as standing on the last bar. FollowToolAfterTicks relies on that mark.
void CTLBChartWnd::FollowToolAfterReset(int nOldLast) {
  CToolMgr* mgr = GetToolMgr();
  int32_t close = 0, date = 0, time = 0;
  if (!mgr || !m_pTLBObj || !mgr->IsToolActiveOn(this) ||
      !m_pTLBObj->GetCursorBoxInfo(GetStockKey(), &close, &date, &time))
    return;
  MoveToolCursor(TRUE, FALSE, close, date, time);
  if (mgr->GetCurrentToolId() == TOOL_ID_INSPECTOR) ShowToolCursor(TRUE, FALSE);
  // Capture is released only if this window holds it, as another window's capture must not be
  // taken away. The tool is activated again after the cancel, so it stays usable although its drag
  // is over.
  if (m_nLastVisible != nOldLast && IsToolDragging()) {
    // The boxes under a drag moved away: the drag ends rather than land on another box.
    if (CWnd::GetCapture() == this) ::ReleaseCapture();
    OnCancelMode();
    CancelToolDrag();
    ActivateTool();
  }
  SetCursorAtLastBar(TRUE);
}

// Brings new ticks into the boxes without a reload: first the bars, then the bar series, then the
// boxes, slots, visible range, price layout and time axis. Each step uses the one before. When a
// step fails only the title is repainted, and the plot keeps its last picture.
void CTLBChartWnd::UpdateTickNow() {
  CStockKey* key = GetStockKey();
  CKChartModeData* data = GetModeData();
  if (!key || !data || !m_pTLBObj || !m_pTLBObj->GetMainData()) return;
  const int oldLast = m_nLastVisible;
  const int boxes = GetBoxCount();
  // Must be taken before the update, which can add boxes and slots. A view is at its end if there
  // are no boxes, if it shows the newest one with the full right reserve, or if it reaches the
  // last slot: 100 boxes and a reserve of 5 need a last index of 104.
  const bool atEnd = boxes == 0 || m_nLastVisible >= boxes - 1 + m_nRightReserve ||
                     m_nLastVisible >= m_nTotalSlots - 1;
  const int added = m_pTLBObj->UpdateRealtimeBars(key);
  // Boxes fetched beyond the visible ones, never below zero: 300 fetched and 40 visible give 260.
  const int lookback = std::max(0, m_nFetchCount - m_nVisibleCount);
  if (!m_pTLBObj->BuildBarSeries(key, added, m_nVisibleCount, m_nVisibleCount, lookback)) {
    InvalidateRect(&m_rcTitle, FALSE);
    return;
  }
  // Extending the present boxes is tried first, and the whole series is built again only if that
  // fails.
  if (!UpdateNewBoxes(m_nFirstVisible, m_nLastVisible, added) && !BuildAllBoxes()) {
    InvalidateRect(&m_rcTitle, FALSE);
    return;
  }
  FitTotalSlots();
  if (atEnd) {
    // The last index goes first because the first one is derived from it: with 120 slots and 40
    // visible, 119 gives 80. A view paged back is left alone, so new ticks do not pull it to the
    // end.
    SetLastVisible(m_nTotalSlots - 1);
    SetFirstVisible(m_nLastVisible - m_nVisibleCount + 1);
  }
  int changed = 0;
  if (!CalcKChartInfo(false, &changed)) {
    InvalidateRect(&m_rcTitle, FALSE);
    return;
  }
  CalcTimeAxis(false);
  UpdateScrollBar(m_nTotalSlots, m_nVisibleCount, m_nFirstVisible);
  if (IsRepaintDeferred()) {
    SetRedrawDeferred(true);
    // Leaves before the tools are moved and the popups hidden, since the chart they belong to is
    // not repainted yet.
    return;
  }
  Invalidate(FALSE);
  FollowToolAfterTicks(oldLast);
  // The value popups show a place on the chart as it was before the ticks, so they are hidden
  // after the boxes change.
  for (CToolYValueWnd* popup : {&m_wndPricePopup, &m_wndDatePopup})
    if (popup->GetSafeHwnd() && popup->IsWindowVisible()) popup->ShowWindow(SW_HIDE);
}

void CTLBChartWnd::FollowToolAfterTicks(int nOldLast) {
  CToolMgr* mgr = GetToolMgr();
  int32_t close = 0, date = 0, time = 0;
  // Only a cursor left on the newest box moves on with it.
  if (!mgr || !m_pTLBObj || !mgr->IsToolActiveOn(this) || !IsCursorAtLastBar() ||
      m_nLastVisible < GetBoxCount() - 1 ||
      !m_pTLBObj->GetCursorBoxInfo(GetStockKey(), &close, &date, &time))
    return;
  MoveToolCursor(TRUE, FALSE, close, date, time);
  if (mgr->GetCurrentToolId() == TOOL_ID_INSPECTOR) ShowToolCursor(TRUE, FALSE);
  if (m_nLastVisible != nOldLast && IsToolDragging()) {
    if (CWnd::GetCapture() == this) ::ReleaseCapture();
    OnCancelMode();
    CancelToolDrag();
    ActivateTool();
    Invalidate(FALSE);
  }
}

// ---- Tool host ----

void CTLBChartWnd::GetAreaRect(int nArea, RECT* pOut) {
  if (!pOut) return;
  *pOut = nArea >= 0 && nArea < kAreaCount ? m_rcAreas[nArea] : CRect();
}

BOOL CTLBChartWnd::GetAreaRect(RECT* pRect, int nArea) {
  if (!pRect) return FALSE;
  // Area -1 stands for the whole chart rectangle.
  if (nArea == -1) {
    *pRect = m_rcChart;
    return TRUE;
  }
  if (nArea < 0 || nArea >= m_nAreaCount) return FALSE;
  *pRect = m_rcAreas[nArea];
  return !m_rcAreas[nArea].IsRectEmpty();
}

// Gives the name under which an area's tools are kept, and FindAreaByKey goes the other way. The
// main area's empty name maps to 0 there.
BOOL CTLBChartWnd::GetAreaKey(int nArea, std::string* pKey) const {
  if (!pKey || nArea < 0) return FALSE;
  if (nArea == 0) {
    pKey->clear();  // the main area has the empty name
    return TRUE;
  }
  // Sub-chart names serve tool data shared with the other charts of the same settings.
  const int i = ShownSubChartIndex(nArea);
  CKChartModeData* data = GetModeData();
  if (i < 0 || !data) return FALSE;
  *pKey = CTAChartWnd::BuildAreaName(data->GetSubSetting(data->GetFreq(), i), nArea);
  return TRUE;
}

int CTLBChartWnd::FindAreaByKey(const char* pKey, bool /*bFlag*/) const {
  const std::string name = pKey ? pKey : "";
  if (name.empty()) return 0;
  if (name == "4") return -1;
  // A five-part name ends in its area index.
  const size_t first = name.find(',');
  // Four commas make five parts, so "7,12,26,9,2" gives area 2 from its last character. This holds
  // for one-digit indexes.
  if (first != std::string::npos && first >= 1 && std::count(name.begin(), name.end(), ',') == 4)
    return name.back() - '0';
  CKChartModeData* data = GetModeData();
  if (!data) return -1;
  std::string parts[4];
  size_t from = 0;
  // The four parts are indicator id and three parameters. Parts that are missing stay empty and so
  // match no number. The test allows from to equal the length, so a trailing comma yields an empty
  // part instead of a bad substr.
  for (int p = 0; p < 4 && from <= name.size(); ++p) {
    const size_t comma = name.find(',', from);
    parts[p] = name.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  // Goes through the shown sub-charts from 1 and returns the first whose numbers all match. The
  // loop ends when ShownSubChartIndex turns negative.
  for (int k = 1;; ++k) {
    const int i = ShownSubChartIndex(k);
    if (i < 0) return -1;
    const CKChartSubSetting* sub = data->GetSubSetting(data->GetFreq(), i);
    if (sub && parts[0] == std::to_string(sub->GetIndicatorId(1)) &&
        parts[1] == std::to_string(sub->GetParam(0)) &&
        parts[2] == std::to_string(sub->GetParam(1)) &&
        parts[3] == std::to_string(sub->GetParam(2)))
      return k;
  }
}

void CTLBChartWnd::NormalizeAreaKey(std::string* pKey) const {
  // Cuts the comma and the one-digit area index off the end: "7,12,26,9,2" becomes "7,12,26,9". A
  // name of one character becomes empty, and the main area's empty name is left as it is.
  if (pKey && !pKey->empty()) pKey->resize(pKey->size() >= 2 ? pKey->size() - 2 : 0);
}

// Returns the area at a point or -1. The vertical mode ignores x, so a drag that leaves the chart
// sideways still has an area. With pInfo given, an area whose information cannot be had also
// counts as a miss.
int CTLBChartWnd::HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool bVerticalOnly) {
  if (!pPoint || m_nAreaCount <= 0) return -1;
  const int count = std::min(m_nAreaCount, static_cast<int>(kAreaCount));
  int area = -1;
  if (bVerticalOnly) {
    // Above the chart counts as its first area, below as its last.
    const int y = pPoint->y;
    if (y < m_rcAreas[0].top) {
      area = 0;
    } else if (y > m_rcAreas[count - 1].bottom) {
      area = count - 1;
    } else {
      for (int i = 0; i < count && area < 0; ++i)
        if (m_rcAreas[i].top <= y && y <= m_rcAreas[i].bottom) area = i;
    }
  } else if (m_rcAreas[0].PtInRect(*pPoint)) {
    area = 0;
  }
  if (area < 0 || (pInfo && !GetAreaInfo(area, pInfo))) return -1;
  return area;
}

// Only the main area has information here. A null pInfo turns the call into a plain test of
// whether the area can be used.
BOOL CTLBChartWnd::GetAreaInfo(int nArea, AreaInfo* pInfo) {
  if (nArea != 0 || !GetModeData() || m_rcAreas[0].Width() <= 0 || m_rcAreas[0].Height() <= 0 ||
      !m_pTLBObj)
    return FALSE;
  if (!pInfo) return TRUE;
  pInfo->rcArea = m_rcAreas[0];
  RECT plot = CTATLBObj::GetPlotRect(m_rcAreas[0], 0);
  m_pTLBObj->GetVisibleXRange(m_rcAreas[0], 0, &plot);
  pInfo->rcPlot = plot;
  pInfo->nFreqCode = GetFreq(GetStockKey(), GetModeData());
  return TRUE;
}

int CTLBChartWnd::GetBarSpacing() const {
  CKChartModeData* data = GetModeData();
  return data ? data->GetBarWidth() : CTABaseWnd::GetBarSpacing();
}

void CTLBChartWnd::GetToolFont(CFontSizeSetting* pFont) { GetSmallerToolFont(pFont); }

BOOL CTLBChartWnd::IsInspectAllowed() const { return IsInspectAllowedAtFreq(); }

// Puts the inspector's cursor on the box GetCursorBoxInfo reports. An old drag is cancelled first,
// and the tool is activated before it is moved and shown. The last-bar mark then lets ticks carry
// the cursor along. A false bShow does nothing.
void CTLBChartWnd::ShowInspectorCursor(bool bShow) {
  if (!bShow || !GetModeData() || !m_pTLBObj) return;
  CancelToolDrag();
  int32_t close = 0, date = 0, time = 0;
  if (SelectToolArea() != 0 || !m_pTLBObj->GetCursorBoxInfo(GetStockKey(), &close, &date, &time))
    return;
  ActivateTool();
  MoveToolCursor(TRUE, TRUE, close, date, time);
  ShowToolCursor(TRUE, TRUE);
  SetCursorAtLastBar(TRUE);
}

// Succeeds whenever there are boxes. Whether the point lies past them is worked out by the chart
// object but not passed on.
BOOL CTLBChartWnd::PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) {
  if (!m_pTLBObj || nArea != 0 || !pPoint || !pAnchor || GetBoxCount() == 0) return FALSE;
  bool past = false;
  m_pTLBObj->GetCursorBarInfo(GetStockKey(), 0, &m_rcAreas[0], 0, m_pTLBObj->GetLogScale(), pPoint,
                              pAnchor, &past);
  return TRUE;
}

BOOL CTLBChartWnd::FormatAreaValue(int nArea, double dValue, std::string* pText) {
  return m_pTLBObj && m_pTLBObj->FormatAreaValue(GetStockKey(), nArea, dValue, pText) ? TRUE
                                                                                      : FALSE;
}

// Both variants measure in the main area with the chart's log setting, which must be the same one
// used for drawing, or the tools would sit off the boxes. pFlag repeats the return value.
BOOL CTLBChartWnd::AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor, bool bClamp,
                                 int* pFlag) {
  if (!m_pTLBObj || nArea != 0 || !pPoint || !pAnchor) return FALSE;
  const bool ok = bClamp ? m_pTLBObj->BarValueToPoint(0, m_rcAreas[0], 0, pAnchor, pPoint, true,
                                                      nullptr, m_pTLBObj->GetLogScale())
                         : m_pTLBObj->AnchorToPoint(0, m_rcAreas[0], 0, pAnchor, pPoint,
                                                    m_pTLBObj->GetLogScale());
  if (pFlag) *pFlag = ok ? 1 : 0;
  return ok ? TRUE : FALSE;
}

BOOL CTLBChartWnd::AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor, POINT* pPoint) {
  return AnchorToPoint(nArea, pPoint, pAnchor, true, nullptr);
}

BOOL CTLBChartWnd::FindAnchor(int nArea, int /*nFreq*/, int nDate, int nTime, double dValue,
                              ToolAnchor* pAnchor, int* pInRange) {
  if (!m_pTLBObj || nArea != 0 || !pAnchor) return FALSE;
  int visible = 0;
  const bool ok =
      m_pTLBObj->FindAnchorBox(GetStockKey(), false, nDate, nTime, dValue, pAnchor, &visible);
  // Written whether or not a box was found, so the caller can read it without testing the result
  // first.
  if (pInRange) *pInRange = visible;
  return ok ? TRUE : FALSE;
}

BOOL CTLBChartWnd::MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dx, int dy,
                              int* pNewArea, bool* pLeftAtTop, bool* pLeftAtBottom) {
  if (!m_pTLBObj || nArea != 0 || !pFrom || !pTo) return FALSE;
  bool atLast = false;
  int changed = 0, next = 0;
  bool pastBottom = false, pastTop = false;
  const bool ok =
      m_pTLBObj->MoveAnchorByKeys(GetStockKey(), 0, m_nAreaCount, m_rcAreas[0], 0, pFrom, pTo, dx,
                                  dy, &atLast, &changed, &next, &pastBottom, &pastTop);
  if (pNewArea) *pNewArea = next;
  if (pLeftAtTop) *pLeftAtTop = pastTop;
  if (pLeftAtBottom) *pLeftAtBottom = pastBottom;
  return ok ? TRUE : FALSE;
}

BOOL CTLBChartWnd::IsAnchorVisible(const ToolAnchor* pAnchor, int /*nFlag1*/, int /*nFlag2*/) {
  return m_pTLBObj && m_pTLBObj->IsAnchorVisible(GetStockKey(), pAnchor) ? TRUE : FALSE;
}

void CTLBChartWnd::GetAnchorTipText(int /*nArea*/, const ToolAnchor* pAnchor, std::string* pText) {
  if (m_pTLBObj && pText) m_pTLBObj->GetBarTipText(GetStockKey(), pAnchor, pText);
}

// Writes one row of four texts per value: caption, value, colour and extra. The caller's array
// must have room for every row returned, and the count is the result.
int CTLBChartWnd::GetCursorValueTexts(int nArea, const ToolAnchor* pAnchor,
                                      std::string (*pRows)[4]) {
  if (!m_pTLBObj || !pAnchor || !pRows || !GetModeData()) return 0;
  // The box under the cursor: its dates, prices, state, top and bottom.
  InspectRow rows[kTlbValueBoxRows];
  InspectRow* next = rows;
  const int n = m_pTLBObj->GetToolValueRows(GetStockKey(), nArea, pAnchor, &next, 1, 5);
  for (int i = 0; i < n; ++i) {
    pRows[i][0] = rows[i].strCaption;
    pRows[i][1] = rows[i].strValue;
    // RGB values, not colour-table slots.
    pRows[i][2] = "#" + std::to_string(rows[i].clrValue);
    pRows[i][3] = rows[i].strExtra;
  }
  // The pane's inspect column lists the same box.
  CKChartPaneWnd* pane = GetKChartPane();
  CKChartModeData* data = GetModeData();
  if (pane && pane->IsInspectorShown() && IsFreqSupported()) {
    std::vector<std::vector<InspectRow>> groups;
    m_pTLBObj->FillInspectorRows(GetStockKey(), nArea, pAnchor, &groups, true,
                                 data->GetChartType(data->GetFreq()));
    CInspectWnd* inspect = pane->GetInspectWnd();
    inspect->SetGroups(groups);
    if (inspect->GetSafeHwnd()) {
      inspect->Invalidate(FALSE);
      // Painted at once, so the column keeps up with a moving cursor and does not wait until the
      // message queue is empty.
      inspect->UpdateWindow();
    }
  }
  return n;
}

void CTLBChartWnd::InvalidateArea(int nArea, const char* /*pKey*/) {
  if (nArea >= 0 && nArea < kAreaCount) InvalidateRect(&m_rcAreas[nArea], FALSE);
}

BOOL CTLBChartWnd::StoreAnchorBar(int /*nArea*/, const ToolAnchor* pAnchor, ToolItemAnchor* pStored,
                                  int /*nFlag*/, bool /*bFlag*/) {
  if (!pAnchor || !pStored) return FALSE;
  // Turns the window-relative bar into an index in the whole series, which stays right when the
  // view scrolls: first visible 80 and bar 39 give 119.
  pStored->nBarPos = m_nFirstVisible + pAnchor->nBar;
  return TRUE;
}

int CTLBChartWnd::StoredAnchorToPoint(int nArea, const ToolItem* /*pItem*/,
                                      const ToolItemAnchor* pStored, POINT* pPoint, int* pOk,
                                      bool /*bFlag*/) {
  if (pOk) *pOk = 0;
  if (!m_pTLBObj || !pStored || !pPoint || nArea != 0) return 0;
  int index = pStored->nBarPos;
  const TLBBox* at = m_pTLBObj->GetBox(index);
  // The stored index is used directly when its box still ends on the stored date, or when no date
  // was stored. Otherwise the boxes are searched from the oldest on, and a stored time of 0
  // matches any time.
  if (pStored->nDate > 0 && !(at && at->nLastDate == pStored->nDate)) {
    // The boxes were built again since the point was stored: its box by end date and time.
    index = -1;
    const std::vector<TLBBox>& boxes = m_pTLBObj->GetBoxes();
    for (int i = 0; i < static_cast<int>(boxes.size()) && index < 0; ++i)
      if (boxes[static_cast<size_t>(i)].nLastDate == pStored->nDate &&
          (pStored->nTime == 0 || boxes[static_cast<size_t>(i)].nLastTime == pStored->nTime))
        index = i;
    // No box ends at the stored point any more, so the tool gets no position and pOk stays 0.
    if (index < 0) return 0;
  }
  ToolAnchor anchor;
  // Here the bar is an index in the whole series, unlike the anchors of the pointer tool, and the
  // visible range is passed along with it.
  anchor.nBar = index;
  anchor.dValue = pStored->dValue;
  bool ok = false;
  if (!m_pTLBObj->AreaValueToPoint(0, m_rcAreas[0], 0, m_nFirstVisible, m_nLastVisible, &anchor,
                                   pPoint, &ok, m_pTLBObj->GetLogScale()))
    return 0;
  // The return value says that a point was computed, and pOk that its box is also in view. A tool
  // with one end scrolled out thus still gets a point for that end.
  if (pOk) *pOk = ok && index >= m_nFirstVisible && index <= m_nLastVisible ? 1 : 0;
  return 1;
}

void CTLBChartWnd::ReanchorTools(BOOL /*bForce*/) {
  // Placed tools find their boxes by date on every paint; the pointer tool's anchor is
  // refreshed by the manager when it next moves.
}
