/*
 * Switches a tick pane between a depth view and a trade table and keeps buttons, scroll bar and
 * contents in step with the choice. m_nViewMode holds the chosen view, 0 for depth and 1 for
 * table; SyncViewButtons derives the check marks, m_bTableShown and the visibility of the table's
 * controls from it. Notices from the data feed either repaint, extend the table or rebuild it.
 * Table handlers update index, layout, scroll bar and widths first and call SyncViewButtons
 * afterwards, because it asks whether a scroll bar is needed. Painting goes through DrawContent,
 * which passes the table to the base class and draws the depth view through the pane's buffer when
 * there is one.
 */
#include "qo/tick/TickHTSTableWnd.h"

#include <algorithm>
#include <strings.h>

#include "qo/document/ColorScheme.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "qoUI/QOIconButton.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/ToolTips.h"

IMPLEMENT_DYNCREATE(CTickHTSTableWnd, CTickTSWnd)

namespace {

constexpr UINT kHtsTipNewestFirst = 40141;
constexpr UINT kHtsTipOldestFirst = 40142;
// The colour scheme's style is added to these numbers. They are six apart, so styles 0 to 5 stay
// clear of the table button's pictures.
constexpr UINT kHtsDepthBitmap = 7644;
constexpr UINT kHtsTableBitmap = 7650;
constexpr int kHtsButtonWidth = 32;
constexpr int kHtsButtonHeight = 16;
// The button width plus 2 pixels of space.
constexpr int kHtsButtonStep = 34;
// Counted from the client area shrunk by 1, so the buttons cover y = 9 to 25 and stay inside the
// 32-pixel band.
constexpr int kHtsButtonTop = 8;

struct HtsTitle {
  int field;
  UINT id;
};
// The depth view's titles beside the table's.
constexpr HtsTitle kHtsDepthTitles[] = {{40, 39007}, {42, 39008}, {17, 62512}, {27, 62523}};

}  // namespace

// The vectors have their full lengths from the start, so the width getters return zeros of the
// right count before the first drawing.
CTickHTSTableWnd::CTickHTSTableWnd()
    : m_aryDepthWidth(4, 0), m_aryBarWidth(6, 0), m_aryStatWidth(4, 0) {
  // Points the inherited table at this window's trade list.
  m_nTickList = kTickList;
}

CTickHTSTableWnd::~CTickHTSTableWnd() = default;

std::string CTickHTSTableWnd::GetColumnTitle(int nField) {
  // The own titles come first, so for these four fields they replace whatever the base class would
  // return.
  for (const HtsTitle& t : kHtsDepthTitles)
    if (t.field == nField) return win::LoadStringText(t.id);
  return CTickTSWnd::GetColumnTitle(nField);
}

// ---- Views ----

void CTickHTSTableWnd::SyncViewButtons(int nMode) {
  // Buttons and scroll bar are tested for existence and a window each time, because this can run
  // before OnCreate has made them.
  if (m_pBtnDepth && m_pBtnDepth->GetSafeHwnd()) m_pBtnDepth->SetCheck(nMode == 0 ? 1 : 0);
  if (m_pBtnTable && m_pBtnTable->GetSafeHwnd()) m_pBtnTable->SetCheck(nMode == 1 ? 1 : 0);
  // Set before the lines below, which depend on it. RecalcLayout and OnVScroll read it as well.
  m_bTableShown = nMode == 1;
  if (m_pBtnOrder && m_pBtnOrder->GetSafeHwnd())
    m_pBtnOrder->ShowWindow(m_bTableShown ? SW_SHOW : SW_HIDE);
  if (m_pSbVert && m_pSbVert->GetSafeHwnd()) {
    // Three conditions must hold: the table is shown, its rows need scrolling, and the pane, if it
    // has mode data, is not in display mode two.
    const bool shown = m_bTableShown && NeedsScrollBar() && !(GetModeData() && IsDisplayModeTwo());
    m_pSbVert->ShowWindow(shown ? SW_SHOW : SW_HIDE);
  }
}

void CTickHTSTableWnd::PlaceViewButtons() {
  if (!GetSafeHwnd() || !GetModeData()) return;
  CRect client;
  GetClientRect(&client);
  // A pane that paints its children without a buffer still gets the buttons.
  if (!GetPaneBufferDC(client.Width(), client.Height(), 0) && !GetPaneHost()) return;
  client.DeflateRect(1, 1);
  CQOTwoStateBtn* buttons[] = {m_pBtnDepth.get(), m_pBtnTable.get()};
  for (int i = 0; i < 2; ++i) {
    if (!buttons[i] || !buttons[i]->GetSafeHwnd()) continue;
    // With a client area starting at 0,0 the buttons land at x = 1 and x = 35, both at y = 9.
    buttons[i]->MoveWindow(client.left + i * kHtsButtonStep, client.top + kHtsButtonTop,
                           kHtsButtonWidth, kHtsButtonHeight, TRUE);
    buttons[i]->ShowWindow(SW_SHOW);
  }
}

// Nothing is rebuilt here, since the depth view reads its figures from the stock key each time it
// is drawn.
void CTickHTSTableWnd::OnDepthButton() {
  if (m_nViewMode == 0) return;
  m_nViewMode = 0;
  SyncViewButtons(m_nViewMode);
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

void CTickHTSTableWnd::OnTableButton() {
  if (m_nViewMode == 1) return;
  m_nViewMode = 1;
  // While the depth view is up, tick notices only repaint and do not touch the row index. The
  // table therefore has to be built anew on the way back, or it would lack the ticks that came in
  // meanwhile.
  InitTickIndexArray(TRUE);
  RecalcClientLayout();
  UpdateScrollBar(3);
  UpdateColumnWidths(TRUE, TRUE);
  SyncViewButtons(m_nViewMode);
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

// Either flips the row order or takes it over from the mode data, then rewords the order button's
// tip. It does nothing outside a parent pane.
void CTickHTSTableWnd::SyncLatestAtTop(BOOL bToggle, BOOL bNotify) {
  CTickModeData* mode = GetModeData();
  if (!FindParentPane(nullptr) || !mode) return;
  if (bToggle) {
    OnToggleOrder();  // the list's own toggle: setting, page, scroll position
  } else {
    m_bLatestAtTop = mode->GetLatestAtTop() ? TRUE : FALSE;
    ApplyOrderSetting();
  }
  (void)bNotify;
  // This window names the order in its own words.
  if (m_pBtnOrder && m_pBtnOrder->GetSafeHwnd() && m_pTtOrder && m_pTtOrder->GetSafeHwnd()) {
    // The old tip is removed first, so that the button does not end up registered twice.
    m_pTtOrder->DelTool(m_pBtnOrder.get());
    m_pTtOrder->AddTool(
        m_pBtnOrder.get(),
        win::LoadStringText(m_bLatestAtTop ? kHtsTipNewestFirst : kHtsTipOldestFirst).c_str());
  }
}

void CTickHTSTableWnd::LoadTicks() {
  CStockKey* key = GetStockKey();
  if (!key) return;
  // Asks for the quote and for both tick lists, because either view can be chosen without another
  // load.
  key->UpdateQuote();
  key->UpdateTick(kStatsList, 0, 0);
  key->UpdateTick(kTickList, 0, 0);
}

// ---- Layout ----

void CTickHTSTableWnd::RecalcLayout(int cx, int cy) {
  m_rcContent = CRect(0, 0, cx, cy);
  m_rcContent.DeflateRect(1, 1);
  // The table starts below the view buttons.
  m_rcContent.top = std::min(m_rcContent.top + kButtonBand, m_rcContent.bottom);
  LayoutControls();
  // Comes after LayoutControls, so the scroll bar stays hidden in the depth view whatever the
  // layout did with it.
  if (!m_bTableShown && m_pSbVert && m_pSbVert->GetSafeHwnd()) m_pSbVert->ShowWindow(SW_HIDE);
}

// ---- Protocol ----

void CTickHTSTableWnd::Repaint() {
  // With page split info the pane is told to repaint; otherwise the window invalidates itself.
  if (GetPageSplitInfo())
    NotifyPane(1);
  else if (GetSafeHwnd())
    InvalidateRect(nullptr, TRUE);
}

// Full reset for a new exchange state or trading day: row index, last row, scroll bar, widths and
// layout, then the controls.
void CTickHTSTableWnd::Rebuild() {
  InitTickIndexArray(TRUE);
  m_nLastRow = -1;
  UpdateScrollBar(3);
  UpdateColumnWidths(TRUE, TRUE);
  RecalcClientLayout();
  SyncViewButtons(m_nViewMode);
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

// Sorts feed notices by how much work they need. Without a stock key there is nothing to compare,
// so any notice just repaints.
void CTickHTSTableWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  CStockKey* key = GetStockKey();
  if (!key) {
    Repaint();
    return;
  }
  std::string id, readId;
  key->GetID(id);
  key->GetReadID(readId);
  const CDataNotice notice(nType, pRecord);
  const std::string symbol = notice.Symbol();
  // The symbol may match either of the key's two ids, ignoring case. An empty read id is excluded,
  // as it would match a notice with an empty symbol.
  const bool matches = pRecord && (strcasecmp(symbol.c_str(), id.c_str()) == 0 ||
                                   (!readId.empty() && strcasecmp(symbol.c_str(), readId.c_str()) == 0));
  switch (nType) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
      // Exchange notices are judged by bCurrent alone, not by symbol.
      if (bCurrent) Rebuild();
      return;
    case MVS_Sunrise:
      if (matches) Rebuild();
      return;
    case MVS_SymbolChange:
    case MVS_SymbolTick: {
      if (m_nViewMode == 0) {
        // In the depth view a tick notice repaints whatever symbol it names, while a symbol change
        // must be for this one.
        if (nType == MVS_SymbolTick || matches) Repaint();
        return;
      }
      if (!matches) return;
      // A symbol change, or a tick notice that lists no fields, counts as touching the trade list.
      // Otherwise the list must be among the named fields, so updates of other lists do not
      // disturb the table.
      bool named = nType == MVS_SymbolChange || notice.FieldCount() == 0;
      for (int i = 0; i < notice.FieldCount(); ++i) named = named || notice.FieldAt(i) == kTickList;
      if (!named) return;
      InitTickIndexArray(FALSE);
      OnTicksAdded();
      SyncViewButtons(m_nViewMode);
      return;
    }
    case MVS_SymbolTickListChange:
      if (!matches) return;
      // Only a change of the trade list rebuilds the table. For another list, such as the
      // statistics, the repaint below is enough.
      if (notice.FieldAt(0) == kTickList) {
        InitTickIndexArray(TRUE);
        RecalcClientLayout();
        UpdateScrollBar(3);
        UpdateColumnWidths(TRUE, TRUE);
        SyncViewButtons(m_nViewMode);
      }
      if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
      return;
    default:
      return;
  }
}

void CTickHTSTableWnd::OnSymbolChanged() {
  // The data is requested before the base class handles the new symbol.
  LoadTicks();
  CTickTSWnd::OnSymbolChanged();
  PlaceViewButtons();
  SyncViewButtons(m_nViewMode);
}

void CTickHTSTableWnd::OnFontChanged() {
  CTickTSWnd::OnFontChanged();
  PlaceViewButtons();
  SyncViewButtons(m_nViewMode);
}

void CTickHTSTableWnd::OnColorChanged() {
  CColorScheme* scheme = GetScheme();
  // Without a usable style no picture can be picked, and the base class is not called either.
  if (!scheme || scheme->GetStyle() < 0) return;
  const UINT style = static_cast<UINT>(scheme->GetStyle());
  if (m_pBtnDepth && m_pBtnDepth->GetSafeHwnd()) {
    m_pBtnDepth->InitBitmap(kHtsDepthBitmap + style, kHtsButtonWidth, kHtsButtonHeight, 0);
    m_pBtnDepth->Invalidate();
  }
  if (m_pBtnTable && m_pBtnTable->GetSafeHwnd()) {
    m_pBtnTable->InitBitmap(kHtsTableBitmap + style, kHtsButtonWidth, kHtsButtonHeight, 0);
    m_pBtnTable->Invalidate();
  }
  CTickTSWnd::OnColorChanged();
}

void CTickHTSTableWnd::OnActivate(BOOL bShown) {
  CTickTSWnd::OnActivate(bShown);
  // Runs on hiding as well as on showing; only the placing of the buttons is limited to showing.
  SyncLatestAtTop(FALSE, FALSE);
  if (bShown) {
    PlaceViewButtons();
    SyncViewButtons(m_nViewMode);
  }
}

void CTickHTSTableWnd::OnDataReload() {
  // Cleared first, so that the widths are measured afresh instead of growing from the old ones.
  ResetColumnWidths();
  RecalcClientLayout();
  UpdateScrollBar(5);
  UpdateColumnWidths(TRUE, TRUE);
  SyncViewButtons(m_nViewMode);
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

BOOL CTickHTSTableWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kDepthButtonId:
      OnDepthButton();
      return TRUE;
    case kTableButtonId:
      OnTableButton();
      return TRUE;
    case kOrderCommand:
      // Handled here rather than in the base class, so that the tip is reworded together with the
      // toggle.
      SyncLatestAtTop(TRUE, TRUE);
      return TRUE;
    default:
      return CTickTSWnd::OnCommand(wParam, lParam);
  }
}

void CTickHTSTableWnd::ScrollToTick(int nTickRef) {
  // The table keeps its place while the depth view is on screen, and is drawn only where it
  // shows.
  if (MoveToTick(nTickRef) && m_nViewMode == 1) RedrawScrolledRows();
}

void CTickHTSTableWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // Scroll messages are dropped in the depth view, so the hidden table does not move.
  if (m_bTableShown) CTickTSWnd::OnVScroll(nSBCode, nPos, pScrollBar);
}

int CTickHTSTableWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickTSWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // A missing scheme or a negative style falls back to the pictures of style 0.
  const UINT style = GetScheme() ? static_cast<UINT>(std::max(GetScheme()->GetStyle(), 0)) : 0;
  // Returns null if the window cannot be created. The buttons start with an empty rectangle and
  // get their place from PlaceViewButtons.
  auto make = [&](UINT id, UINT bitmap, DWORD extra) -> std::unique_ptr<CQOTwoStateBtn> {
    auto button = std::make_unique<CQOTwoStateBtn>();
    if (!button->Create("", WS_CHILD | WS_CLIPSIBLINGS | BS_CENTER | extra, CRect(0, 0, 0, 0),
                        this, id))
      return nullptr;
    button->InitBitmap(bitmap + style, kHtsButtonWidth, kHtsButtonHeight, 0);
    button->SetStyle(2);
    return button;
  };
  // Only the first button carries WS_GROUP, which puts both into one group for the arrow keys.
  m_pBtnDepth = make(kDepthButtonId, kHtsDepthBitmap, WS_GROUP);
  m_pBtnTable = make(kTableButtonId, kHtsTableBitmap, 0);
  // Returning -1 from OnCreate makes the creation of the whole window fail.
  if (!m_pBtnDepth || !m_pBtnTable) return -1;
  SyncViewButtons(m_nViewMode);
  return 0;
}

void CTickHTSTableWnd::OnSize(UINT nType, int cx, int cy) {
  PlaceViewButtons();
  CTickTSWnd::OnSize(nType, cx, cy);
  SyncViewButtons(m_nViewMode);
}

// ---- Painting ----

void CTickHTSTableWnd::OnDraw(CDC* pDC) {
  if (!pDC || !GetStockKey()) return;
  PlaceViewButtons();
  SyncViewButtons(m_nViewMode);
  CRect client;
  GetClientRect(&client);
  DrawContent(pDC, &client);
}

void CTickHTSTableWnd::DrawContent(CDC* pDC, const RECT* pRect) {
  if (!pDC || !pRect || !GetPaneHost()) return;
  const CRect rect(*pRect);
  if (m_nViewMode == 1) {
    DrawList(pDC, &rect);
    // Takes the drawn area out of the update region, so that it is not painted again at once.
    if (GetSafeHwnd()) ValidateRect(&rect);
    return;
  }
  CDC* buffer = GetPaneBufferDC(rect.Width(), rect.Height(), 0);
  CDC* target = buffer ? buffer : pDC;
  // Shifts the buffer so that the rectangle's corner falls on its pixel 0,0. For a rectangle
  // starting at 10,40 the drawing code can go on using client coordinates. Without a buffer it
  // draws straight to the target.
  const CPoint oldOrg = buffer ? buffer->SetViewportOrg(-rect.left, -rect.top) : CPoint();
  target->FillSolidRect(&rect, GetSchemeColor(GetScheme(), 20));
  CRect area;
  GetClientRect(&area);
  area.top += kButtonBand;
  // The background covers the whole rectangle, but the view itself is limited to the part below
  // the button band.
  DrawDepthView(target, area & rect);
  if (buffer) {
    // Restored before the copy, whose source position 0,0 would otherwise be shifted too.
    buffer->SetViewportOrg(oldOrg);
    pDC->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), buffer, 0, 0, SRCCOPY);
  }
}

// Draws the current view and prints the child buttons into the given context, as they do not paint
// themselves there. nOffsetFactor scales each button's position when the origin is moved.
void CTickHTSTableWnd::FillBackground(CDC* pDC, int nOffsetFactor) {
  if (!pDC || !GetSafeHwnd() || !GetStockKey()) return;
  if (m_nViewMode == 1) {
    CTickTSWnd::FillBackground(pDC, nOffsetFactor);
    // The order button is printed with the rows even when they need no scroll bar.
    const bool rows = m_nRowHeight > 0 && m_rcRows.Height() / m_nRowHeight >= 1;
    if (rows && !NeedsScrollBar() && m_pBtnOrder && m_pBtnOrder->GetSafeHwnd() &&
        m_pBtnOrder->IsWindowVisible()) {
      CRect button;
      m_pBtnOrder->GetWindowRect(&button);
      ScreenToClient(&button);
      // With a factor of 1 and a button at 35,9 the origin moves by 35,9 and the button prints at
      // its own 0,0. The old origin is put back before the next one is printed.
      const CPoint old =
          pDC->OffsetViewportOrg(nOffsetFactor * button.left, nOffsetFactor * button.top);
      m_pBtnOrder->Printing(pDC);
      pDC->SetViewportOrg(old);
    }
  } else {
    CRect client;
    GetClientRect(&client);
    DrawContent(pDC, &client);
  }
  // Printed last, because the depth view's copy would otherwise cover them.
  CQOTwoStateBtn* buttons[] = {m_pBtnDepth.get(), m_pBtnTable.get()};
  for (CQOTwoStateBtn* b : buttons) {
    if (!b || !b->GetSafeHwnd()) continue;
    CRect rc;
    b->GetWindowRect(&rc);
    // A button that has not been placed yet is still empty and is skipped.
    if (rc.IsRectEmpty()) continue;
    ScreenToClient(&rc);
    const CPoint old = pDC->OffsetViewportOrg(nOffsetFactor * rc.left, nOffsetFactor * rc.top);
    b->Printing(pDC);
    pDC->SetViewportOrg(old);
  }
}
