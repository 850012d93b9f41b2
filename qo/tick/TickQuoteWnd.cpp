/*
 * Feeds the quote table with data and reacts to window messages. A symbol change clears the
 * collected state and rebuilds it in a fixed order: reference key, tick subscriptions, volume
 * records, broker rows, view buttons, then cell layout. Showing the pane runs the same rebuild,
 * while a data notice refreshes the parts it touches and asks for a repaint. Row heights come from
 * MeasureHeights, so it has to run before code that places rows through GetRowHeight. The chosen
 * view is kept in m_nQuoteView and mirrored in the mode data, from which new buttons take it.
 */
#include "qo/tick/TickQuoteWnd.h"

#include <cstring>

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/quote/BenchmarkList.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qo/tick/TickQuoteFields.h"
#include "qoStock/StockKey.h"
#include "qoUI/QOIconButton.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/TextCase.h"

IMPLEMENT_DYNCREATE(CTickQuoteWnd, CTickChildWnd)

namespace {

// Number of the tick list that holds broker entries. WatchedTickList also returns it, which is how
// the notice handler recognises a symbol that shows broker rows.
constexpr int kBrokerTicks = 9;
constexpr unsigned kMarkedText = 39136;
// Base resource ids: the colour scheme's style number is added to them, so style 2 loads 7622 and
// 7676.
constexpr int kButton1Bitmap = 7620;
constexpr int kButton2Bitmap = 7674;
constexpr int kFuturesSymbolType = 2;

// Matches the notice's symbol against both ids of the key, ignoring letter case. With only one of
// them tested, notices that name the symbol by the other id would be dropped.
bool RecordMatches(const CStockKey* pKey, const void* pRecord) {
  // The notices tested here all name their symbol first.
  const std::string id = CDataNotice(MVS_SymbolChange, pRecord).Symbol();
  std::string own;
  std::string read;
  pKey->GetID(own);
  pKey->GetReadID(read);
  return win::EqualNoCase(id, own) || win::EqualNoCase(id, read);
}

}  // namespace

// A virtual call in a constructor reaches this class's version, never an override, and the
// qualified name makes that visible. A subclass with a table of its own has to load it itself.
CTickQuoteWnd::CTickQuoteWnd() { CTickQuoteWnd::LoadLayoutTable(); }

CTickQuoteWnd::~CTickQuoteWnd() {
  delete m_pRefKey;
  delete m_pButton1;
  delete m_pButton2;
}

// ---- Virtual operations ----

void CTickQuoteWnd::LoadLayoutTable() { m_layout = GetTickQuoteLayoutTable(); }

std::string CTickQuoteWnd::GetFieldTitle(int nField) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return {};
  return GetTickQuoteFieldTitle(nField, pKey->GetSymbolType());
}

BOOL CTickQuoteWnd::AcceptsPriceClick() { return TRUE; }

// Finds the row under the upper block. Two fields share a row and one more row is skipped: with 16
// upper fields and 18-pixel rows, top is 1 + (8 + 1) * 18 = 163. A type outside the table counts
// as 0 fields, which gives the second row.
void CTickQuoteWnd::GetButtonRowRect(int nSymbolType, CRect& rc) {
  CRect client;
  GetClientRect(&client);
  client.DeflateRect(1, 1);
  const int upper =
      nSymbolType >= 0 && nSymbolType < kQuoteLayoutTypes ? m_layout[nSymbolType].nUpperCount : 0;
  const int rowH = GetRowHeight();
  const int top = client.top + (upper / 2 + 1) * rowH;
  rc.SetRect(client.left, top, client.right, top + rowH);
}

// Returns FALSE only for a null key, and nQdt is then 0, so a caller may ignore the result and
// still read a defined value.
BOOL CTickQuoteWnd::GetQdtType(CStockKey* pKey, int& nQdt) {
  nQdt = 0;
  if (!pKey) return FALSE;
  nQdt = GetTickQuoteQdt(pKey->GetSymbolType(), pKey->GetSubType());
  return TRUE;
}

int CTickQuoteWnd::GetFieldValueText(int nField, std::string& text) {
  return GetTickQuoteValueText(GetStockKey(), nField, m_nQuoteView, text);
}

// Collects the positions of the TICK_EXPRICE entries whose kind text equals the marked text from
// the string resources. IsMarkedPrice then answers from this set, so it reflects the ticks as they
// were at the last load.
void CTickQuoteWnd::LoadMarkedPrices() {
  m_markedPrices.clear();
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  const std::string marked = win::LoadStringText(kMarkedText);
  const int n = pKey->GetTickCurrentIndex(TICK_EXPRICE);
  for (int i = 0; i < n; ++i) {
    std::string text;
    pKey->GetTickFieldString(TICK_EXPRICE, i, FIELD_EXPRICE_KIND, text);
    if (text == marked)
      m_markedPrices.insert(pKey->GetTickField(TICK_EXPRICE, i, FIELD_EXPRICE_POSITION));
  }
}

BOOL CTickQuoteWnd::IsMarkedPrice(int nPrice) {
  return m_markedPrices.count(nPrice) ? TRUE : FALSE;
}

// ---- Messages ----

int CTickQuoteWnd::OnCreate(LPCREATESTRUCT lpcs) {
  if (CTickChildWnd::OnCreate(lpcs) == -1) return -1;
  // Heights and the colour scheme come first: the button row is placed with GetRowHeight, and the
  // buttons pick their bitmaps by the scheme's style.
  MeasureHeights();
  m_pColorTable = GetScheme();
  if (CStockKey* pKey = GetStockKey()) {
    CreateViewButtons();
    int qdt = 0;
    GetQdtType(pKey, qdt);
    if (WantsViewButtons()) {
      CRect row;
      GetButtonRowRect(kFuturesSymbolType, row);
      PlaceViewButtons(row);
      ShowViewButtons(TRUE);
    } else {
      ShowViewButtons(FALSE);
    }
  }
  return 0;
}

void CTickQuoteWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  // A minimized or empty client area has no usable size, so the previous layout is kept until a
  // real size arrives.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  m_bRecalc = TRUE;
  ResetRememberedWidths();
  if (GetStockKey()) RecalcLayout();
}

BOOL CTickQuoteWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint pt;
  ::GetCursorPos(&pt);
  // The cursor position is in screen coordinates, while the drawn cells are stored in client
  // coordinates.
  ScreenToClient(&pt);
  if (const CellHit* hit = HitTest(pt)) {
    CMainFrameHost* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
    // TRUE ends the message here, so the base class doesn't get to set its own cursor over a price
    // the frame has accepted.
    if (frame && AcceptsPriceClick() &&
        frame->SendSymbolPriceToPane(GetStockKey(), hit->nField, TRUE, -1))
      return TRUE;
  }
  return CTickChildWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CTickQuoteWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (const CellHit* hit = HitTest(point)) {
    CMainFrameHost* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
    CStockKey* pKey = GetStockKey();
    if (frame && AcceptsPriceClick() &&
        frame->SendSymbolPriceToPane(pKey, hit->nField, FALSE, -1)) {
      // The symbol is broadcast only after the frame has taken the price. The base class gets the
      // double click in either case.
      std::string id;
      if (pKey) pKey->GetID(id);
      if (ITickPaneHost* host = FindPaneHost())
        host->BroadcastPaneSymbol(id, FALSE, TRUE, std::string(), 0);
    }
  }
  CTickChildWnd::OnLButtonDblClk(nFlags, point);
}

BOOL CTickQuoteWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == kViewButton1 || id == kViewButton2) {
    SwitchView(id == kViewButton1 ? 1 : 2);
    return TRUE;
  }
  return CTickChildWnd::OnCommand(wParam, lParam);
}

// Returns a pointer into m_cells. It is valid only until that vector changes, so use it at once
// and don't keep it across a symbol change or a reload.
const CTickQuoteWnd::CellHit* CTickQuoteWnd::HitTest(CPoint point) const {
  for (const CellHit& cell : m_cells)
    if (cell.rc.PtInRect(point)) return &cell;
  return nullptr;
}

// ---- Tick-child protocol ----

void CTickQuoteWnd::ResetRememberedWidths() {
  for (int& w : m_lastColW) w = 0;
  for (int& w : m_lastLevelW) w = 0;
  m_lastGap[0] = m_lastGap[1] = 0;
}

void CTickQuoteWnd::MeasureHeights() {
  // Without a window the null argument yields a screen DC, so heights can be measured before
  // creation. Only slot 1 of each array is measured; slot 0 stays 0.
  CClientDC dc(GetSafeHwnd() ? this : nullptr);
  m_textH[0] = m_digitH[0] = 0;
  m_textH[1] = CalcTextHeight(&dc, FALSE, FALSE, TRUE);
  m_digitH[1] = CalcTextHeight(&dc, TRUE, FALSE, TRUE);
}

int CTickQuoteWnd::GetRowHeight() const {
  return m_digitH[1] >= m_textH[1] ? m_digitH[1] : m_textH[1];
}

// Tells which tick list the symbol type needs subscribed; 0 means none, and callers test for it
// before UpdateTick.
int CTickQuoteWnd::WatchedTickList() const {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return 0;
  switch (pKey->GetSymbolType()) {
    case 2:
    case 3:
    case 4:
    case 11:
    case 15:
      return 5;
    case 12:
    case 27:
      return kBrokerTicks;
    default:
      return 0;
  }
}

BOOL CTickQuoteWnd::WantsViewButtons() {
  CStockKey* pKey = GetStockKey();
  int qdt = 0;
  return pKey && pKey->GetSymbolType() == kFuturesSymbolType && GetQdtType(pKey, qdt) && qdt == 3;
}

void CTickQuoteWnd::RequestInfoData(CStockKey* pKey) {
  if (!pKey) return;
  // The kind requested must agree with the pairs used in RebuildBrokerLists and in the
  // MVS_InfoDataChange case: type 12 with kind 1, type 27 with kind 5.
  if (pKey->GetSymbolType() == 12) CStockKey::AddInfoData(1);
  if (pKey->GetSymbolType() == 27) CStockKey::AddInfoData(5);
}

std::string CTickQuoteWnd::GetReferenceSymbol() {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return {};
  const int sub = pKey->GetSubExchange();
  if (pKey->GetSymbolType() == kFuturesSymbolType && (sub == 'T' || sub == 't')) return "TY.TF";
  CTickModeData* pData = GetModeData();
  // The shared pointer held here keeps the list alive while its first symbol is read.
  const std::shared_ptr<CBenchmarkList> list = pData ? pData->GetBenchmarkList(1) : nullptr;
  return list && list->GetCount() > 0 ? list->GetSymbol(0) : std::string();
}

void CTickQuoteWnd::RebuildReferenceKey() {
  delete m_pRefKey;
  // Cleared before the early returns, so a symbol without a reference leaves null and not a
  // pointer to the deleted key.
  m_pRefKey = nullptr;
  const std::string symbol = GetReferenceSymbol();
  if (symbol.empty() || !g_pStockMgr) return;
  CStockKey* pRef = nullptr;
  if (!g_pStockMgr->GetService()->NewStockKey(symbol.c_str(), &pRef, 0) || !pRef) return;
  m_pRefKey = pRef;
  m_pRefKey->UpdateQuote();
}

void CTickQuoteWnd::RebuildBrokerLists() {
  // The counts go to 0 before any test, so a null key, another symbol type or an empty tick list
  // leaves both sides empty.
  m_nBuy = m_nSell = 0;
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  const int type = pKey->GetSymbolType();
  if (type != 12 && type != 27) return;
  const int kind = type == 12 ? 1 : 5;
  const int n = pKey->GetTickCurrentIndex(kBrokerTicks);
  if (n <= 0) return;
  // Prepares only rows that can be filled. One side could receive all n entries, so both sides
  // reset up to the smaller of n and 20.
  for (int i = 0; i < kBrokerRows && i < n; ++i) {
    m_buy[i].Reset();
    m_buy[i].SetKind(kind);
    m_sell[i].Reset();
    m_sell[i].SetKind(kind);
  }
  for (int i = 0; i < n; ++i) {
    std::string code;
    pKey->GetTickFieldString(kBrokerTicks, i, FIELD_BROKER_CODE, code);
    const double volume = pKey->GetTickField(kBrokerTicks, i, FIELD_BROKER_VOLUME);
    const int price = pKey->GetTickField(kBrokerTicks, i, FIELD_LAST_PRICE);
    // A side holds 20 rows; the entries past them are not shown.
    if (pKey->GetTickField(kBrokerTicks, i, FIELD_BROKER_SIDE) == '0') {
      if (m_nBuy < kBrokerRows) m_buy[m_nBuy++].Set(code, volume, price);
    } else {
      if (m_nSell < kBrokerRows) m_sell[m_nSell++].Set(code, volume, price);
    }
  }
  for (int i = 0; i < m_nBuy; ++i) m_buy[i].CompleteNames(pKey);
  for (int i = 0; i < m_nSell; ++i) m_sell[i].CompleteNames(pKey);
}

void CTickQuoteWnd::FillRatioValues() { GetInOutVolume().GetInOutSummary(GetStockKey(), m_ratio); }

void CTickQuoteWnd::OnSymbolChanged() {
  m_bRecalc = TRUE;
  m_cells.clear();
  GetInOutVolume().ClearRecords();
  GetInOutVolume().ResetMinuteRing();
  ResetRememberedWidths();
  m_nExtAttr = -1;
  m_extAttrText.clear();
  if (CStockKey* pKey = GetStockKey()) {
    // The level count of some kinds: read once per symbol.
    m_nExtAttr = GetExtAttrV1(8, pKey, m_extAttrText);
    RebuildReferenceKey();
    RequestInfoData(pKey);
    if (const int list = WatchedTickList()) pKey->UpdateTick(list, 0, 0);
    const int n = pKey->GetTickCurrentIndex(TICK_TRADES);
    // The records were cleared above, so the whole trade list is replayed from index 0.
    if (n > 0) GetInOutVolume().UpdateMinuteVolumes(pKey, 0, n);
    RebuildBrokerLists();
    FillRatioValues();
    // Creation comes before showing because it loads the saved view, which decides the checked
    // button and the view 2 test below.
    CreateViewButtons();
    ShowViewButtons(WantsViewButtons());
    RecalcLayout();
    if (pKey->GetSymbolType() == kFuturesSymbolType && m_nQuoteView == 2) {
      pKey->UpdateTick(45, 0, 0);
      pKey->UpdateTick(44, 0, 0);
    }
  } else {
    delete m_pRefKey;
    m_pRefKey = nullptr;
    ShowViewButtons(FALSE);
  }
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CTickQuoteWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  CStockKey* pKey = GetStockKey();
  if (pKey && pRecord) {
    CInOutVolume& stats = GetInOutVolume();
    const int n = pKey->GetTickCurrentIndex(TICK_TRADES);
    bool ticks = false;
    bool brokers = false;
    const CDataNotice notice(nType, pRecord);
    switch (nType) {
      case MVS_ExchChange:
      case MVS_ExchSymbolChage:
        // Exchange notices are filtered by the caller's bCurrent flag, whereas the symbol cases
        // compare the symbol in the record.
        if (bCurrent) {
          stats.ClearRecords();
          stats.ResetMinuteRing();
          if (n > 0) stats.UpdateMinuteVolumes(pKey, 0, n);
          RequestInfoData(pKey);
          if (const int list = WatchedTickList()) pKey->UpdateTick(list, 0, 0);
        }
        break;
      case MVS_Sunrise:
        if (RecordMatches(pKey, pRecord)) {
          stats.ClearRecords();
          stats.ResetMinuteRing();
          RequestInfoData(pKey);
          RebuildBrokerLists();
          FillRatioValues();
        }
        break;
      case MVS_SymbolChange:
      case MVS_SymbolTick:
      case MVS_SymbolTickListChange:
        if (!RecordMatches(pKey, pRecord)) break;
        if (nType == MVS_SymbolTickListChange) {
          const int kind = notice.FieldAt(0);
          ticks = kind == 1 || kind == 5;
          brokers = kind == kBrokerTicks;
          // Here the list itself has changed, so positions remembered in the records no longer
          // apply and the volumes are counted again from the start.
          if (ticks && n > 0) {
            stats.ClearRecords();
            stats.ResetMinuteRing();
            stats.UpdateMinuteVolumes(pKey, 0, n);
          }
          if (ticks) FillRatioValues();
        } else {
          // The pane's key has merged the notice's fields already.
          ticks = notice.FieldCount() == 0 || notice.Carries(TICK_TRADES);
          brokers = notice.Carries(kBrokerTicks);
          if (ticks) {
            if (n > 0) {
              // Adds only new trades. With n = 120 and a last record ending at 117, ticks 117 up
              // to 120 are added; an end of 120 adds nothing. Futures, and symbols with no records
              // yet, start at the newest tick, n - 1.
              int start = n - 1;
              const auto& recs = stats.GetRecords();
              if (pKey->GetSymbolType() != kFuturesSymbolType && !recs.empty())
                start = recs.back().EndTick;
              if (start < n) stats.UpdateMinuteVolumes(pKey, start, n);
            }
            FillRatioValues();
          }
        }
        if (WatchedTickList() == kBrokerTicks && brokers) RebuildBrokerLists();
        break;
      case MVS_InfoDataChange: {
        const int kind = notice.Kind();
        const int type = pKey->GetSymbolType();
        if ((kind == 1 && type == 12) || (kind == 5 && type == 27)) RebuildBrokerLists();
        break;
      }
      default:
        break;
    }
  }
  // The reference key sees every notice that has a record, whether or not it concerned the pane's
  // own symbol.
  if (m_pRefKey && pRecord && m_pRefKey->OnMVSDataNotify(nType, pRecord)) {
    if (nType == MVS_ExchChange || nType == MVS_ExchSymbolChage) m_pRefKey->UpdateTick(1, 0, 0);
    if (nType == MVS_Sunrise) m_pRefKey->UpdateQuote();
  }
  // Every notice the pane passes on ends in a repaint.
  if (GetPageSplitInfo())
    NotifyPane(1);
  else if (GetSafeHwnd())
    Invalidate(FALSE);
}

void CTickQuoteWnd::OnFontChanged() {
  m_bRecalc = TRUE;
  ResetRememberedWidths();
  MeasureHeights();
  if (GetStockKey()) RecalcLayout();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CTickQuoteWnd::OnColorChanged() {
  if (!GetStockKey()) return;
  // The cached scheme is preferred, with the current one as fallback; style 0 applies when neither
  // exists.
  CColorScheme* pScheme = m_pColorTable ? m_pColorTable : GetScheme();
  const int style = pScheme ? pScheme->GetStyle() : 0;
  if (m_pButton1 && m_pButton2) {
    m_pButton1->InitBitmap(kButton1Bitmap + style, 32, 16, 0);
    m_pButton2->InitBitmap(kButton2Bitmap + style, 64, 16, 0);
    ShowViewButtons(WantsViewButtons());
  }
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CTickQuoteWnd::OnActivate(BOOL bShown) {
  MeasureHeights();
  // Becoming visible is handled as a symbol change, which rebuilds everything. When hidden, only
  // the heights are refreshed.
  if (bShown) OnSymbolChanged();
}

void CTickQuoteWnd::OnDataReload() {
  if (CStockKey* pKey = GetStockKey()) {
    m_cells.clear();
    GetInOutVolume().ClearRecords();
    GetInOutVolume().ResetMinuteRing();
    if (m_pRefKey) {
      // The buffer is emptied before the new requests, so old reference data isn't mixed with what
      // they bring.
      m_pRefKey->ClearBuffer(1);
      m_pRefKey->UpdateQuote();
      m_pRefKey->UpdateData(1);
    }
    RequestInfoData(pKey);
    RebuildBrokerLists();
  }
  if (GetSafeHwnd()) {
    Invalidate(FALSE);
    UpdateWindow();
  }
}

// ---- View buttons ----

void CTickQuoteWnd::CreateViewButtons() {
  // Does nothing once both buttons exist, so it can be called on each symbol change, and the saved
  // view is read only while a button is missing.
  if (m_pButton1 && m_pButton2) return;
  if (!GetSafeHwnd()) return;
  if (CTickModeData* pData = GetModeData()) m_nQuoteView = pData->GetQuoteView();
  CColorScheme* pScheme = m_pColorTable ? m_pColorTable : GetScheme();
  const int style = pScheme ? pScheme->GetStyle() : 0;
  const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | BS_CENTER;
  auto make = [&](UINT id, int bitmap, int cx) -> CQOTwoStateBtn* {
    auto* button = new CQOTwoStateBtn;
    // A failed creation frees the object and leaves the member null. The other button methods then
    // do nothing, and a later call tries again for the missing one.
    if (!button->Create("", dwStyle, CRect(0, 0, 0, 0), this, id)) {
      delete button;
      return nullptr;
    }
    button->InitBitmap(bitmap + style, cx, 16, 0);
    button->SetStyle(2);
    button->ShowWindow(SW_SHOW);
    return button;
  };
  if (!m_pButton1) m_pButton1 = make(kViewButton1, kButton1Bitmap, 32);
  if (!m_pButton2) m_pButton2 = make(kViewButton2, kButton2Bitmap, 64);
}

void CTickQuoteWnd::PlaceViewButtons(const CRect& rcRow) {
  if (!m_pButton1 || !m_pButton2 || rcRow.IsRectEmpty()) return;
  CRect rc = rcRow;
  rc.DeflateRect(0, 1, 0, 1);
  // From the row's left edge the first button covers 2 to 34 and the second 38 to 102, a gap of 4
  // pixels. The row is trimmed by 1 pixel above and below.
  m_pButton1->MoveWindow(rc.left + 2, rc.top, 32, rc.Height());
  m_pButton2->MoveWindow(rc.left + 38, rc.top, 64, rc.Height());
}

void CTickQuoteWnd::ShowViewButtons(BOOL bShow) {
  if (!m_pButton1 || !m_pButton2) return;
  m_pButton1->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  m_pButton2->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  if (bShow) {
    // Any view other than 2 checks the first button, so an unexpected saved value still leaves
    // exactly one checked.
    m_pButton1->SetCheck(m_nQuoteView != 2 ? 1 : 0);
    m_pButton2->SetCheck(m_nQuoteView == 2 ? 1 : 0);
  }
}

void CTickQuoteWnd::SwitchView(int nView) {
  if (!m_pButton1 || !m_pButton2 || m_nQuoteView == nView) return;
  m_pButton1->SetCheck(nView == 1 ? 1 : 0);
  m_pButton2->SetCheck(nView == 2 ? 1 : 0);
  m_nQuoteView = nView;
  // Saved in the mode data so that buttons created later start with this view.
  if (CTickModeData* pData = GetModeData()) pData->SetQuoteView(nView);
  Invalidate(FALSE);
}
