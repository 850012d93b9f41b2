/*
 * Shows the quote table in the mini windows and turns a double click on a cell into a stock order.
 * Key, settings and buffer come through the miniquote bridge; ReadClick() packs a cell's field
 * with the key's ids and texts, and both the cursor test and the order path judge that same
 * package. HitTest() reads the cells collected while drawing, so clicks depend on a previous
 * paint. CMiniVexaQuoteWnd replaces the painting with a gradient and the upper rows alone, and
 * adds a reload message.
 */
#include "qo/quicktrade/MKTickQuoteWnd.h"

#include <algorithm>
#include <memory>

#include "feed/Fields.h"
#include "qo/base/CellDraw.h"
#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/quicktrade/MiniQuoteBridge.h"
#include "qo/quicktrade/MiniQuoteHost.h"
#include "qo/tick/TickQuoteLayout.h"
#include "qoStock/StockKey.h"
#include "qo/quicktrade/MiniTradeRules.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/WinApp.h"

IMPLEMENT_DYNCREATE(CMKTickQuoteWnd, CTickQuoteWnd)
IMPLEMENT_DYNCREATE(CMiniVexaQuoteWnd, CMKTickQuoteWnd)

namespace {

constexpr int kMkSlotBack = 20;
constexpr int kMkSlotGradientFrom = 435;
constexpr int kMkSlotGradientTo = 436;
constexpr int kMkRowsOutsideTable = 3;
constexpr int kMkHeightExtra = 5;

}  // namespace

// ---- Bridged answers ----

int CMKTickQuoteWnd::GetPaneHost() { return miniquote::BridgedUpdateFlag(this); }

CStockKey* CMKTickQuoteWnd::GetStockKey() const { return miniquote::BridgedStockKey(this); }

CTickModeData* CMKTickQuoteWnd::GetModeData() const { return miniquote::BridgedModeData(this); }

CDC* CMKTickQuoteWnd::GetPaneBufferDC(int nWidth, int nHeight, BOOL bForce) {
  return miniquote::BridgedBufferDC(this, nWidth, nHeight, bForce);
}

CWnd* CMKTickQuoteWnd::GetParentPane() const { return GetSafeHwnd() ? GetParent() : nullptr; }

IMiniQuoteTradeSide& CMKTickQuoteWnd::TradeSide() const {
  // Resolved on each call, so a side set or cleared through SetTradeSide() takes effect at the
  // next click.
  return m_pTradeSide ? *m_pTradeSide : *GetMiniQuoteTradeSide();
}

int CMKTickQuoteWnd::SetArrowCursor() {
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  return 0;
}

// ---- Tick-child protocol ----

void CMKTickQuoteWnd::OnDraw(CDC* pDC) {
  // The base paints exactly this: the clip box in colour 20 through the pane's buffer, the
  // table inside a one-pixel margin while the host allows, the cells collected for hit tests.
  CTickQuoteWnd::OnDraw(pDC);
}

void CMKTickQuoteWnd::OnSymbolChanged() {
  if (CStockKey* pKey = GetStockKey()) {
    // Trades and quote are asked for before the base reacts to the new symbol. Without a key the
    // requests are skipped, yet the window is still repainted, so the previous symbol's table does
    // not stay on screen.
    pKey->UpdateTick(TICK_TRADES, 0, 0);
    pKey->UpdateQuote();
  }
  CTickQuoteWnd::OnSymbolChanged();
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CMKTickQuoteWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  // The base updates the table and its reference key, and repaints.
  CTickQuoteWnd::OnMVDataNotify(nType, pRecord, bCurrent);
  CStockKey* pKey = GetStockKey();
  if (nType != MVS_SymbolChange || !pKey) return;
  const int upper = pKey->GetField(FIELD_UPPER_LIMIT);
  const int lower = pKey->GetField(FIELD_LOWER_LIMIT);
  if (upper == m_nLastField10 && lower == m_nLastField11) return;
  // Both values start at INT_MIN and keep it until a symbol-change record arrives while a key is
  // present.
  m_nLastField10 = upper;
  m_nLastField11 = lower;
}

// ---- Messages ----

int CMKTickQuoteWnd::OnCreate(LPCREATESTRUCT lpcs) {
  // Passing -1 on makes the window's creation fail, so nothing after it may run on a half-built
  // base.
  if (CTickQuoteWnd::OnCreate(lpcs) == -1) return -1;
  MeasureHeights();
  // The strip's or the pane's table (the strip keeps its own colours).
  if (CColorScheme* pScheme = GetFrameColorTable()) m_pColorTable = pScheme;
  return 0;
}

MiniQuoteClick CMKTickQuoteWnd::ReadClick(CStockKey* pKey, int nField) const {
  MiniQuoteClick click;
  click.nField = nField;
  // Without a key the click carries the field number and otherwise the defaults of MiniQuoteClick.
  if (!pKey) return click;
  pKey->GetID(click.id);
  pKey->GetReadID(click.readId);
  click.nSymbolType = pKey->GetSymbolType();
  click.nSubType = pKey->GetSubType();
  pKey->GetFieldString(nField, click.text);
  pKey->GetFieldString(FIELD_LAST_PRICE, click.lastText);
  pKey->GetFieldString(FIELD_REF_PRICE, click.referenceText);
  return click;
}

// Asks the rules for a verdict without building anything: m_order is not passed in, unlike in
// HandOffOrder(), so moving the mouse over the table cannot change the order state.
BOOL CMKTickQuoteWnd::IsTradableAt(CPoint point) {
  const CellHit* hit = HitTest(point);
  CStockKey* pKey = GetStockKey();
  if (!hit || !pKey) return FALSE;
  std::string id;
  pKey->GetID(id);
  if (id.empty()) return FALSE;
  return CheckMiniQuoteClick(ReadClick(pKey, hit->nField), TradeSide(), nullptr, nullptr);
}

BOOL CMKTickQuoteWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // WM_SETCURSOR carries no position, so the pointer is read from the system and brought into
  // client coordinates, which HitTest() works in.
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  HCURSOR cursor = nullptr;
  if (AcceptsPriceClick() && IsTradableAt(pt)) {
    if (CWinApp* app = AfxGetApp()) cursor = app->LoadCursor(kOrderCursorId);
    // A resource library without the cursor: the system's pointing hand says the same.
    if (!cursor) cursor = ::LoadCursor(nullptr, IDC_HAND);
  }
  ::SetCursor(cursor ? cursor : ::LoadCursor(nullptr, IDC_ARROW));
  CWnd::OnSetCursor(pWnd, nHitTest, message);
  return TRUE;
}

void CMKTickQuoteWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Keys and the mouse handlers below go straight to CWnd, passing over CTickQuoteWnd's versions.
  // Calling the base class here instead would bring its input handling back into the mini windows.
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}
void CMKTickQuoteWnd::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CWnd::OnKeyUp(nChar, nRepCnt, nFlags);
}
void CMKTickQuoteWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CWnd::OnLButtonDown(nFlags, point);
}
void CMKTickQuoteWnd::OnLButtonUp(UINT nFlags, CPoint point) { CWnd::OnLButtonUp(nFlags, point); }
void CMKTickQuoteWnd::OnRButtonDown(UINT nFlags, CPoint point) {
  CWnd::OnRButtonDown(nFlags, point);
}
void CMKTickQuoteWnd::OnRButtonUp(UINT nFlags, CPoint point) { CWnd::OnRButtonUp(nFlags, point); }
void CMKTickQuoteWnd::OnRButtonDblClk(UINT nFlags, CPoint point) {
  CWnd::OnRButtonDblClk(nFlags, point);
}

void CMKTickQuoteWnd::OnLButtonDblClk(UINT /*nFlags*/, CPoint point) {
  if (AcceptsPriceClick()) HandOffOrder(point);
}

void CMKTickQuoteWnd::HandOffOrder(CPoint point) {
  IMiniQuoteTradeSide& side = TradeSide();
  const int state = side.GetQuoteState();
  // States other than 2 and 3 end the hand-off before an order is created.
  if (state != 2 && state != 3) return;
  // The order lives for the send only; every other path drops it here.
  auto order = std::make_unique<COrder>();
  // The search starts at the parent, so this window itself is not considered. Without a strip, or
  // with a strip that has no window, there is nobody to send the order to.
  IMiniQuoteHost* strip = miniquote::FindMiniQuoteHost(GetParentPane());
  CWnd* stripWnd = strip ? strip->GetMiniQuoteWnd() : nullptr;
  if (!stripWnd) return;
  CWnd* target = stripWnd->GetParent();
  const CellHit* hit = HitTest(point);
  order->m_nDealType = DEAL_STOCK;
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  // A double click beside the cells is passed on as field 0, and the rules decide about it. They
  // get m_order as well, the state that GetOrderState() shows.
  if (!BuildMiniQuoteOrder(ReadClick(pKey, hit ? hit->nField : 0), side, &m_order, order.get()))
    return;
  // SendMessage returns after the receiver has finished, so the raw pointer is valid throughout. A
  // posted message would arrive after the unique_ptr had deleted the order; a receiver must not
  // keep the pointer either.
  if (target && target->GetSafeHwnd())
    target->SendMessage(QOT_ORDER_EVENT, QOT_ORDER_APPLY, reinterpret_cast<LPARAM>(order.get()));
}

// ---- CMiniVexaQuoteWnd ----

void CMiniVexaQuoteWnd::OnDraw(CDC* pDC) {
  // Hit tests read these cells, so they are emptied first: a paint that draws no table must not
  // leave clickable cells behind.
  m_cells.clear();
  CRect clip;
  pDC->GetClipBox(&clip);
  CRect client;
  GetClientRect(&client);
  // An empty clip box counts as a request for the whole client area, otherwise the final copy
  // would move nothing.
  if (clip.IsRectEmpty()) clip = client;
  // The buffer is asked for at client size, not clip size, so client coordinates are valid in it
  // unchanged. That is why the copy at the end uses clip.left and clip.top for both source and
  // destination. Without a buffer the drawing goes straight to the window.
  CDC* pBuffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  CDC* pTarget = pBuffer ? pBuffer : pDC;
  CColorScheme* pScheme = m_pColorTable ? m_pColorTable : GetScheme();
  GradientFillRect(pTarget, client, GetSchemeColor(pScheme, kMkSlotGradientFrom),
                   GetSchemeColor(pScheme, kMkSlotGradientTo), 0);
  // Transparent text lets the gradient show between the letters; the old mode is put back because
  // the target may be a shared buffer.
  const int oldMode = pTarget->SetBkMode(TRANSPARENT);
  // Nonzero is the host's update flag, or 1 when no host exists. At zero the gradient is still
  // painted but the table is left out.
  if (GetPaneHost()) {
    CRect table = client;
    // A client area of 200 by 100 leaves a table from (1, 1) to (199, 99).
    table.DeflateRect(1, 1);
    CRect meet;
    if (meet.IntersectRect(&table, &clip)) DrawAll(pTarget, table, clip);
  }
  pTarget->SetBkMode(oldMode);
  if (pBuffer)
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), pBuffer, clip.left, clip.top,
                SRCCOPY);
}

int CMiniVexaQuoteWnd::DrawAll(CDC* pDC, const CRect& rcTable, const CRect& /*rcClip*/) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !IsTickQuoteDrawable(pKey->GetSymbolType())) return 0;
  int qdt = 0;
  if (!GetQdtType(pKey, qdt)) return 0;
  // The layout has to be rebuilt before m_layout is read below, or the rows drawn would follow
  // outdated settings.
  if (m_bRecalc) RecalcLayout();
  const int type = GetTickQuoteLayoutType(pKey->GetSymbolType(), pKey->GetSubType());
  // The type is used as an array index right after this, so values outside 0 to kQuoteLayoutTypes
  // - 1 stop here.
  if (type < 0 || type >= kQuoteLayoutTypes) return 0;
  const TickQuoteLayoutEntry& e = m_layout[type];
  // Just the upper block is drawn, and its count is capped at kUpperCells, however large the
  // layout entry's number is.
  DrawCachedRows(pDC, rcTable, m_upper, e.ids, 0, std::min(e.nUpperCount, kUpperCells), FALSE);
  return 1;
}

int CMiniVexaQuoteWnd::CalcPreferredHeight(CDC* pDC) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return kMkHeightExtra;
  const int digit = CalcTextHeight(pDC, TRUE, FALSE, TRUE);
  const int text = CalcTextHeight(pDC, FALSE, FALSE, TRUE);
  // The taller of the two fonts sets the row height, so neither is cut. Heights of 16 and 18 with
  // 12 upper cells give 18 x 6 + 5 = 113.
  const int row = std::max(digit, text);
  const int type = pKey->GetSymbolType();
  const int rows = type >= 0 && type < kQuoteLayoutTypes ? m_layout[type].nUpperCount / 2
                                                         : kMkRowsOutsideTable;
  return row * rows + kMkHeightExtra;
}

BOOL CMiniVexaQuoteWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Answered here without reaching the base class; other messages take the usual way up.
  if (message == QOM_RELOAD_DATA) {
    *pResult = OnReload();
    return TRUE;
  }
  return CMKTickQuoteWnd::OnMessage(message, wParam, lParam, pResult);
}

LRESULT CMiniVexaQuoteWnd::OnReload() {
  // The old cells go first, so a click during the reload cannot hit a price that is being
  // replaced. The key's buffer is likewise cleared before new data is asked for.
  m_cells.clear();
  if (CStockKey* pKey = GetStockKey()) {
    pKey->ClearBuffer(1);
    pKey->UpdateQuote();
    pKey->UpdateData(1);
    RequestInfoData(pKey);
  }
  if (GetSafeHwnd()) {
    Invalidate();
    // Paints at once instead of waiting for the next WM_PAINT from the message queue.
    UpdateWindow();
  }
  return 1;
}
