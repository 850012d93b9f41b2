/*
 * Runs a price ladder over a report grid: quote fields become a list of prices, one grid record
 * per price, and clicks and keys on those rows become requests to the owner. Refresh is the centre
 * of it: it rebuilds the prices, reads the book once, fills the rows in view and the summary row,
 * then redraws as little as it can. The grid, the price list and the order sums are shared by
 * nearly all paths, and a row number means the same index in the price list and in the grid's
 * records. Pool, symbol, grid and owner may each be absent, so the paths test for them first.
 */
#include "qo/quicktrade/QTLadderWnd3.h"

#include <cmath>
#include <memory>

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/quicktrade/EarlierLadderCtrl.h"
#include "qo/quicktrade/QTQotReportCtrl3.h"
#include "qo/quicktrade/QTSetting.h"
#include "qo/quicktrade/QuickTradeHost3.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeQueryRec.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRow.h"
#include "win/Dc.h"
#include "win/MessageBox.h"
#include "win/Messages.h"
#include "win/Time.h"

namespace {

constexpr int kCancelButtonCommand = 6905;
constexpr int kCancelButtonImage = 14;
constexpr int kGridInset = 4;
constexpr UINT kTypedPriceMessageId = 60519;  // a typed price outside the limits or the grid
constexpr COLORREF kFocusFrame = 0x7066F1;
constexpr COLORREF kPlainFrame = 0xC0C0C0;
constexpr int kFrameColor = 4;
constexpr int kSummaryColumns[] = {0, 6};

// Null for a missing record, a missing cell or a cell of another type, so callers need only one
// test.
CQTReportItemText* TextCell(CXTPReportRecord* rec, int column) {
  return rec ? dynamic_cast<CQTReportItemText*>(rec->GetItem(column)) : nullptr;
}

// TRUE when the button's state changed.
bool ShowCancel(CXTPReportRecord* rec, int column, bool show) {
  auto* cell = rec ? dynamic_cast<CQuickRecItemStateButton*>(rec->GetItem(column)) : nullptr;
  CQuickButtonArray* actions = cell ? cell->GetActions() : nullptr;
  // Returning FALSE for a button already in the wanted state keeps an unchanged row out of the
  // redraw list.
  if (!actions || actions->GetSize() == 0) return false;
  const int enabled = show ? 1 : 0;
  if (actions->GetAt(0)->bEnabled == enabled) return false;
  actions->GetAt(0)->bEnabled = enabled;
  return true;
}

// Each call allocates a separate array, since the buy and sell cancel buttons of a record are
// shown and hidden independently.
CQuickButtonArray* CancelButtons() {
  auto* actions = new CQuickButtonArray;
  actions->Add(kCancelButtonCommand, kCancelButtonImage, 1)->bEnabled = 0;  // hidden
  return actions;
}

}  // namespace

CQTLadderWnd3::CQTLadderWnd3() : m_pCtrl(std::make_unique<CQTQotReportCtrl3>()) {}

CQTLadderWnd3::CQTLadderWnd3(std::unique_ptr<CQTQotReportCtrl3> pCtrl, bool bEarlier)
    : m_pCtrl(std::move(pCtrl)), m_bVolumeColumnsAct(!bEarlier), m_bEarlier(bEarlier) {
  // The earlier generations differ in three switches set here: volume columns that do not act,
  // sums not reduced by the cancelled volume, and the first ladder counted as built.
  m_sums.SetLessCancelled(!bEarlier);
  // The earlier generations build no fixed ladder first: the full one as soon as there are limits.
  m_rows.firstBuilt = bEarlier;
}

CQTLadderWnd3::~CQTLadderWnd3() = default;

// The owner is kept as a plain pointer, so it must be replaced or cleared before it goes; null
// turns requests into no-ops.
void CQTLadderWnd3::SetOwner(IQuickTradeHost3* pOwner) { m_pOwner = pOwner; }

void CQTLadderWnd3::SetPoolMgr(CStockkeyPoolMgr* pPool) {
  m_pPool = pPool;
  if (m_pCtrl) m_pCtrl->SetPoolMgr(pPool);
}

CQTQotReportCtrl3* CQTLadderWnd3::GetLadderCtrl() const { return m_pCtrl.get(); }

// Looked up anew on each call rather than stored. Null without a pool or a symbol, which the
// callers take as nothing to show or send.
CStockKey* CQTLadderWnd3::GetKey() const {
  return m_pPool && !m_strSymbol.empty() ? m_pPool->GetPoolStockKey(m_strSymbol) : nullptr;
}

double CQTLadderWnd3::Base() const { return CStockMgr2::GetDecimalBase(GetKey(), 0); }

bool CQTLadderWnd3::HasGrid() const { return m_pCtrl && m_pCtrl->GetSafeHwnd(); }

// Everything tied to the old symbol's prices is dropped before Refresh builds the new list:
// cursors, order sums, prices and the click guard. The sums stay empty until UpdateOrders or
// UpdatePriceLevel brings the new symbol's orders. CentreView comes last because it needs the
// finished rows. An empty id changes nothing.
BOOL CQTLadderWnd3::SetSymbol(const std::string& symbolId) {
  if (symbolId.empty()) return FALSE;
  m_cursors.Reset();
  m_cursorPrices = {};
  m_strSymbol = symbolId;
  if (m_pCtrl) m_pCtrl->SetSymbolId(symbolId);
  m_sums.Clear();
  m_rows.prices.clear();
  m_clickGuard.Reset();
  Refresh();
  CentreView();
  return TRUE;
}

// The vector replaces all earlier sums; orders missing from it no longer count.
void CQTLadderWnd3::UpdateOrders(const std::vector<COrder*>& orders) {
  m_sums.Clear();
  for (const COrder* order : orders) m_sums.AddOrder(order);
  Refresh();
}

// Replaces the sums of one price and side. A null or empty level therefore just removes them, and
// the sums are updated even when there is no grid to draw on.
void CQTLadderWnd3::UpdatePriceLevel(double dPrice, int nSide, const QuickTradePriceLevel* level) {
  m_sums.Erase(nSide, dPrice);
  if (level)
    for (const auto& [key, order] : *level)
      if (order) m_sums.AddOrder(order.get());
  if (!HasGrid() || !GetKey()) return;
  // Rows hold prices as whole numbers scaled by the base, so the price is rounded to that form
  // before comparing: 101.5 with a base of 100 becomes 10150. Comparing doubles could miss the
  // row.
  const int64_t p = std::llround(dPrice * Base());
  const LadderBook book = ReadBook();
  for (int r = 0; r < m_rows.RowCount(); ++r) {
    if (m_rows.prices[static_cast<size_t>(r)] != p || p == 0) continue;
    // The summary row covers the price of the row it stands on, so that row is not filled as a
    // price; the totals are renewed in either case.
    if (!IsSummaryRow(r)) FillRow(r, book);
    FillSummary(book);
    m_pCtrl->RedrawControl();
    break;
  }
}

// ---- Settings ----

void CQTLadderWnd3::ApplySettings(const CQTSetting3* pSettings, const CQTBarState* pBarState) {
  if (pSettings) {
    m_nClickMode = pSettings->GetClickMode();
    m_bRightOrders = pSettings->GetRightButton() ? TRUE : FALSE;
    m_nMultiCount = pSettings->GetMultiOrderCount();
    m_nMultiInterval = pSettings->GetMultiOrderInterval();
    m_bMultiMode = pSettings->GetMultiOrderMode() ? TRUE : FALSE;  // off with keyboard trading
    m_colors.FromText(pSettings->GetColorText());
    const BOOL keyboard = pSettings->GetKeyboardTrading() ? TRUE : FALSE;
    // Cursors are dropped only on a real change of mode; applying the same settings again leaves
    // them where they are.
    if (keyboard != m_bKeyboard) {
      m_cursors.Reset();
      m_cursorPrices = {};
    }
    m_bKeyboard = keyboard;
    pSettings->GetKeyActions(m_arrKeyActions);
    m_keyMap = BuildLadderKeyMap(m_arrKeyActions);
  }
  // Without a bar state the present centring stays as it is.
  const BOOL centring = pBarState ? (pBarState->GetCenterFlag() ? TRUE : FALSE) : m_bCentring;
  if (m_pCtrl) {
    m_pCtrl->SetClickMode(m_nClickMode);
    m_pCtrl->SetRightButtonOrders(m_bRightOrders);
    m_pCtrl->SetMultiOrder(m_nMultiInterval, m_nMultiCount, m_bMultiMode);
    m_pCtrl->SetCentrePressed(centring);
  }
  // The price list depends on the centring, so it is emptied and built anew for the other mode.
  // The view is then moved, and the Refresh below fills the rows that have come into sight.
  if (pBarState && centring != m_bCentring) {
    SetCentring(centring);
    m_rows.prices.clear();
    Refresh();
    CentreView();
  }
  Refresh();
}

// The grid must not scroll while centring, because the view then follows the last price.
void CQTLadderWnd3::SetCentring(BOOL bOn) {
  m_bCentring = bOn;
  if (m_pCtrl) m_pCtrl->EnableScroll(!bOn);
}

// ---- Rows ----

void CQTLadderWnd3::BuildRows() {
  CStockKey* key = GetKey();
  if (!key) return;
  const LadderQuote quote{key->GetField(FIELD_UPPER_LIMIT), key->GetField(FIELD_LOWER_LIMIT),
                          key->GetField(FIELD_LAST_PRICE), key->GetField(FIELD_REF_PRICE)};
  const CStockAttrTickGrid grid(*key);
  const bool built = BuildLadderPrices(quote, grid, m_bCentring, m_rows);
  // Called whether or not a new list was built, so a derived host can adjust the prices on each
  // refresh; it must come before the row count is compared with the records.
  AdjustBuiltRows(*key, m_rows, built);
  // Records are made again only when their number differs. With equal numbers the existing records
  // take the new prices when they are filled.
  if (HasGrid() && m_pCtrl->GetRecords()->GetCount() != m_rows.RowCount()) RebuildRecords();
}

// Adds one record per price in list order, which makes a record's index its ladder row; FillRow
// and OnNotify depend on that. The view is placed after Populate, once the grid has its rows.
void CQTLadderWnd3::RebuildRecords() {
  m_pCtrl->GetRecords()->RemoveAll();
  m_pCtrl->ClearRowEffects();
  for (int r = 0; r < m_rows.RowCount(); ++r)
    m_pCtrl->AddRecord(new CQuickTradeRec3(CancelButtons(), CancelButtons()));
  m_pCtrl->Populate();
  ViewAfterRebuild();
}

void CQTLadderWnd3::CentreView() {
  if (!HasGrid() || m_rows.RowCount() == 0) return;
  const int top =
      LadderCentreTop(m_rows.lastRow, m_pCtrl->GetPageRowCount(), m_rows.RowCount() - 1);
  m_pCtrl->SetTopRow(top);
}

// The summary is no record of its own but whichever row is last in view, so it moves with
// scrolling and resizing. If the grid cannot name that row it is worked out: top row 10 with a
// page of 20 gives 29, held to the last row of the list. -1 means there is none.
int CQTLadderWnd3::SummaryRow() const {
  if (!HasGrid() || m_rows.RowCount() == 0) return -1;
  int last = m_pCtrl->GetLastVisibleRow();
  if (last < 0) last = m_pCtrl->GetTopRowIndex() + m_pCtrl->GetPageRowCount() - 1;
  return std::min(last, m_rows.RowCount() - 1);
}

LadderBook CQTLadderWnd3::ReadBook() const {
  LadderBook book;
  const CStockKey* key = GetKey();
  if (!key) return book;
  // Relies on the five levels of each field having consecutive numbers.
  for (int i = 0; i < 5; ++i) {
    book.bidPrice[static_cast<size_t>(i)] = key->GetField(FIELD_BID_PRICE1 + i);
    book.bidVolume[static_cast<size_t>(i)] = key->GetField(FIELD_BID_VOLUME1 + i);
    book.askPrice[static_cast<size_t>(i)] = key->GetField(FIELD_ASK_PRICE1 + i);
    book.askVolume[static_cast<size_t>(i)] = key->GetField(FIELD_ASK_VOLUME1 + i);
  }
  const int32_t last = key->GetField(FIELD_LAST_PRICE);
  // Before the first trade the reference price stands in for the last price.
  book.last = IsLadderPriceMissing(last) ? key->GetField(FIELD_REF_PRICE) : last;
  book.tradeMark = key->GetField(FIELD_TRADE_SIDE);
  key->GetFieldString(FIELD_TOTAL_VOLUME, book.totalVolumeText);
  return book;
}

namespace {

// TRUE when a cell of the row looks different now.
bool ApplyView(CXTPReportRecord* rec, const LadderRowView& view, const CLadderColorTable& colors) {
  bool changed = false;
  for (int c = 1; c <= 5; ++c) {
    CQTReportItemText* cell = TextCell(rec, c);
    if (!cell) continue;
    const LadderCellView& v = view.cells[static_cast<size_t>(c)];
    const LadderColorPair pair = colors.Get(v.role);
    const COLORREF text = v.useFixed ? v.fixedColor : pair.text;
    // Compared before the setters below overwrite the old look. Once changed is set the comparison
    // is skipped, but the cell is still written.
    changed = changed || cell->GetCaption(nullptr) != v.text || cell->GetTextColor() != text ||
              cell->GetBackColor() != pair.second;
    cell->SetCaption(v.text);
    cell->SetTextColor(text);
    cell->SetSecondColor(pair.second);
  }
  if (CQTReportItemText* price = TextCell(rec, kLadderPriceColumn)) {
    const int highlight = view.highlight ? 1 : 0;
    changed = changed || price->GetHighlight() != highlight;
    price->SetHighlight(highlight);
    // Going through uint32_t keeps a negative price to 32 bits: -5 is stored as 0xFFFFFFFB, not
    // sign-extended to 64 bits.
    price->SetItemData(static_cast<DWORD_PTR>(static_cast<uint32_t>(view.price)));
  }
  // ShowCancel stands left of the || so that it runs even when the row has already changed; the
  // other way round the button could keep its old state.
  changed = ShowCancel(rec, 0, view.cancelBuy) || changed;
  changed = ShowCancel(rec, 6, view.cancelSell) || changed;
  return changed;
}

}  // namespace

// The grid must exist. The result tells whether the row needs drawing, and AdjustRowView has its
// say before the cells are compared.
bool CQTLadderWnd3::FillRow(int row, const LadderBook& book) {
  CXTPReportRecord* rec = m_pCtrl->GetRecords()->GetAt(row);
  if (!rec) return false;
  LadderRowInput in;
  in.row = row;
  in.rowCount = m_rows.RowCount();
  in.price = m_rows.PriceAt(row);
  in.base = Base();
  in.centring = m_bCentring != FALSE;
  in.keyboard = m_bKeyboard != FALSE;
  in.lastRow = m_rows.lastRow;
  LadderRowView view = FillLadderRow(in, book, m_sums, GetKey(), m_cursors, m_cursorPrices);
  AdjustRowView(in, view);
  return ApplyView(rec, view, m_colors);
}

bool CQTLadderWnd3::FillSummary(const LadderBook& book) {
  const int row = SummaryRow();
  CXTPReportRecord* rec = row >= 0 ? m_pCtrl->GetRecords()->GetAt(row) : nullptr;
  if (!rec) return false;
  LadderRowView view = FillLadderSummary(book, m_sums);
  AdjustSummaryView(view);
  bool changed = ApplyView(rec, view, m_colors);
  // The record may have served as a price row before, with cancel buttons showing; the summary
  // offers none.
  for (int c : kSummaryColumns) changed = ShowCancel(rec, c, false) || changed;
  return changed;
}

void CQTLadderWnd3::Refresh() {
  if (!GetKey()) return;
  // Taken before BuildRows, which may replace the records and move the last price, so that the
  // changes can be told afterwards.
  const int before = m_rows.lastRow;
  const int recordsBefore = HasGrid() ? m_pCtrl->GetRecords()->GetCount() : 0;
  const int topBefore = HasGrid() ? m_pCtrl->GetTopRowIndex() : 0;
  BuildRows();
  if (!HasGrid() || m_rows.RowCount() == 0) return;
  if (m_rows.lastRow != before) {
    // Has to precede SummaryRow and the range below, as both depend on the top row.
    if (m_bCentring) CentreView();
    // The cursors move with the last price: from row 20 to row 23 shifts them by 3.
    if (m_bKeyboard) ShiftLadderCursors(m_rows.lastRow - before, m_rows.RowCount(), m_cursors);
  }
  const LadderBook book = ReadBook();
  const int summary = SummaryRow();
  // With multi-order mode on, the range also takes the order count and interval into account.
  const LadderFillRange range =
      LadderRowsToFill(m_pCtrl->GetTopRowIndex(), summary, m_rows.RowCount(), m_bMultiMode != FALSE,
                       m_nMultiCount, m_nMultiInterval);
  std::vector<int> changed;
  auto fill = [&](int r) {
    if (FillRow(r, book)) changed.push_back(r);
  };
  for (int r = range.first; r <= range.last; ++r)
    if (r != summary) fill(r);
  if (m_bCentring) {
    // The top slot shows row 0 and the slot above the last one the lowest price.
    fill(0);
    if (m_rows.RowCount() >= 2 && m_rows.RowCount() - 2 != summary) fill(m_rows.RowCount() - 2);
  }
  // Filled after the price rows, so the summary's content is what remains on its row.
  if (FillSummary(book)) changed.push_back(summary);
  // Rows where they stood: only the changed ones are drawn again. Anything else moved (new
  // records, another top row or summary row, the prices under the cursors): the whole ladder.
  const bool moved = recordsBefore != m_pCtrl->GetRecords()->GetCount() ||
                     topBefore != m_pCtrl->GetTopRowIndex() || summary != m_nLastSummary ||
                     m_rows.lastRow != before;
  // Remembered for the next Refresh, which redraws everything if the summary has moved to another
  // row.
  m_nLastSummary = summary;
  if (m_bCentring && m_bMultiMode) {
    // The multi-order hover follows the moving prices.
    POINT pt{};
    if (GetCursorPos(&pt)) {
      m_pCtrl->ScreenToClient(&pt);
      // Posted, not sent, so the grid handles it after this refresh has finished; the pointer
      // itself need not have moved.
      m_pCtrl->PostMessage(WM_MOUSEMOVE, 0,
                           MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
    }
  }
  if (moved)
    m_pCtrl->RedrawControl();
  else
    m_pCtrl->RedrawRows(changed);
}

void CQTLadderWnd3::FocusLadder() {
  if (HasGrid()) m_pCtrl->SetFocus();
}

// ---- Questions of the grid ----

bool CQTLadderWnd3::IsSummaryRow(int row) const { return row >= 0 && row == SummaryRow(); }

bool CQTLadderWnd3::IsKeyboardTrading() const {
  // The owner's current settings come first; the copy from the last ApplySettings serves only when
  // the owner has none to give.
  const CQTSetting3* settings = m_pOwner ? m_pOwner->GetSettings() : nullptr;
  return settings ? settings->GetKeyboardTrading() != 0 : m_bKeyboard != FALSE;
}

bool CQTLadderWnd3::IsCentring() const { return m_bCentring != FALSE; }

// ---- Actions ----

void CQTLadderWnd3::Run(const LadderRequest& r) {
  // The single way from a request to the owner. A kNone request does nothing, so callers can pass
  // on a result without looking at it.
  if (!m_pOwner) return;
  switch (r.kind) {
    case LadderRequestKind::kSend:
      m_pOwner->SendAtPrice(r.side, r.priceType, r.price);
      break;
    case LadderRequestKind::kSendMany:
      m_pOwner->SendAtPrices(r.side, r.priceType, r.prices);
      break;
    case LadderRequestKind::kCancelAtPrice:
      m_pOwner->CancelAtPrice(r.price, r.side);
      break;
    case LadderRequestKind::kCancelSide:
      m_pOwner->CancelSide(r.side);
      break;
    case LadderRequestKind::kQuickBar:
      m_pOwner->NotifyQuickBar(r.value);
      break;
    case LadderRequestKind::kNone:
      break;
  }
}

// The two flags tell the gestures apart: place for a left click, cancel for a cancel button,
// neither for a right click. The context points into this object and serves this one call.
void CQTLadderWnd3::Act(int row, int column, bool cancel, bool place) {
  if (!GetKey()) return;
  LadderActContext ctx;
  ctx.rows = &m_rows;
  ctx.base = Base();
  ctx.multiMode = m_bMultiMode != FALSE;
  ctx.multiCount = m_nMultiCount;
  ctx.multiInterval = m_nMultiInterval;
  ctx.sums = &m_sums;
  ctx.volumeColumnsAct = m_bVolumeColumnsAct;
  Run(LadderCellAct(ctx, row, column, cancel, place));
}

BOOL CQTLadderWnd3::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (!hdr || hdr->idFrom != static_cast<UINT_PTR>(kLadderGridId))
    return CWnd::OnNotify(wParam, lParam, pResult);
  const auto* nm = reinterpret_cast<const XTP_NM_REPORTRECORDITEM*>(lParam);
  const CXTPReportRecord* rec = nm->pRow ? nm->pRow->GetRecord() : nullptr;
  const int row = rec ? rec->GetIndex() : -1;
  int column = nm->pColumn ? nm->pColumn->GetItemIndex() : -1;
  // A notification without a column can still name its cell; the column is then the cell's place
  // in the record.
  if (column < 0 && rec && nm->pItem) column = rec->IndexOf(nm->pItem);
  // The summary row shows totals, not a price, so clicks on it do not act.
  if (row < 0 || IsSummaryRow(row) || !GetKey()) return CWnd::OnNotify(wParam, lParam, pResult);
  bool acted = false;
  switch (hdr->code) {
    case NM_CLICK:
      // In single-click mode the click before a double click already sent the order.
      if (m_nClickMode == 0 &&
          m_clickGuard.Admit(row, column, GetTickCount(), GetDoubleClickTime())) {
        Act(row, column, false, true);
        acted = true;
      }
      break;
    case NM_DBLCLK:
      if (m_nClickMode == 1) {
        Act(row, column, false, true);
        acted = true;
      }
      break;
    case NM_RCLICK:
      if (m_bRightOrders && m_nClickMode == 0) {
        Act(row, column, false, false);
        acted = true;
      }
      break;
    case NM_RDBLCLK:
      if (m_bRightOrders && m_nClickMode == 1) {
        Act(row, column, false, false);
        acted = true;
      }
      break;
    case QOTN_ROW_ACTION:
      // Only the outer columns hold cancel buttons: 0 for buy and 6 for sell.
      if (column == 0 || column == 6) {
        Act(row, column, true, false);
        acted = true;
      }
      break;
    default:
      break;
  }
  if (!acted) return CWnd::OnNotify(wParam, lParam, pResult);
  if (pResult) *pResult = 1;
  return TRUE;
}

void CQTLadderWnd3::OnLadderButton(int buttonId) {
  if (buttonId == kLadderBtnCentre) {
    CQTBarState* state = m_pOwner ? m_pOwner->GetBarState() : nullptr;
    if (state) {
      state->SetCenterFlag(state->GetCenterFlag() ? 0 : 1);
      // The centring is switched here already, so ApplySettings finds no change of it and does not
      // empty the price list itself.
      SetCentring(state->GetCenterFlag() ? TRUE : FALSE);
      CentreView();
      Refresh();
      ApplySettings(m_pOwner->GetSettings(), state);
    }
  } else {
    const LadderRequest r = LadderButtonRequest(buttonId);
    // The side cancels need no symbol; the market orders do.
    if (r.kind == LadderRequestKind::kCancelSide || GetKey()) Run(r);
  }
  if (HasGrid()) {
    // The earlier generations leave the focus where it was after a button.
    if (!m_bEarlier) m_pCtrl->SetFocus();
    m_pCtrl->RedrawControl();
  }
}

void CQTLadderWnd3::OnLadderScrolled(int overflow) {
  (void)overflow;  // the grid keeps its top row within the range; the cells follow it
  Refresh();
}

void CQTLadderWnd3::OnLadderOrder(const LadderPriceOrder& order) {
  CStockKey* key = GetKey();
  // sideKind is 0 for buy and 1 for sell; any other value is dropped rather than taken for a sale.
  if (!key || !m_pOwner || (order.sideKind != 0 && order.sideKind != 1)) return;
  const LadderQuote quote{key->GetField(FIELD_UPPER_LIMIT), key->GetField(FIELD_LOWER_LIMIT),
                          key->GetField(FIELD_LAST_PRICE), key->GetField(FIELD_REF_PRICE)};
  const CStockAttrTickGrid grid(*key);
  // The question appears only for a price that fails the check, and any answer but Yes drops the
  // order.
  if (!IsLadderTypedPriceValid(order.price, Base(), quote, grid) &&
      ShowMessageBoxId(this, kTypedPriceMessageId, MB_YESNO) != IDYES)
    return;
  m_pOwner->SendAtPrice(order.sideKind == 0 ? NX_SIDE_BUY : NX_SIDE_SELL, NX_PT_LIMIT, order.price);
}

void CQTLadderWnd3::OnLadderKey(UINT vk, LPARAM lParam) {
  (void)lParam;
  HandleKey(vk);
}

void CQTLadderWnd3::HandleKey(UINT vk) {
  // These three keys go to the owner even with keyboard trading off; with it on, they go on to the
  // ladder as well.
  if ((vk == VK_ESCAPE || vk == VK_HOME || vk == VK_INSERT) && m_pOwner) m_pOwner->HandleKey(vk);
  if (!m_bKeyboard) return;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const LadderKeyResult res = LadderKeyAct(vk, shift, m_keyMap, m_rows.lastRow, m_rows.RowCount(),
                                           m_cursors, m_cursorPrices);
  if (res.centre && !m_bCentring) {
    CentreView();
    Refresh();
  }
  // The quick bar and the side cancels work without a symbol, the other requests need one.
  if (res.request.kind == LadderRequestKind::kQuickBar ||
      res.request.kind == LadderRequestKind::kCancelSide || GetKey())
    Run(res.request);
  if (res.moved && HasGrid()) {
    // The cursor prices follow their rows.
    const LadderBook book = ReadBook();
    // The neighbours are filled too so that a cursor moved by one row leaves its old one: from 12
    // to 11, rows 10 to 12 are renewed.
    for (int r : {m_cursors.buy - 1, m_cursors.buy, m_cursors.buy + 1, m_cursors.sell - 1,
                  m_cursors.sell, m_cursors.sell + 1})
      if (r >= 0 && r < m_rows.RowCount() && !IsSummaryRow(r)) FillRow(r, book);
    FillSummary(book);
    m_pCtrl->RedrawControl();
  }
}

// ---- Window ----

int CQTLadderWnd3::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1 || !m_pCtrl) return -1;
  // Created without a size; OnSize gives the grid its place.
  if (!m_pCtrl->CreateLadder(this, CRect(0, 0, 0, 0))) return -1;
  m_pCtrl->SetLadderHost(this);
  m_pCtrl->SetPoolMgr(m_pPool);
  m_pCtrl->SetStripHeight(m_nRowHeight);
  ReportColumnDef defs[kLadderColumnCount];
  for (int i = 0; i < kLadderColumnCount; ++i)
    defs[i] = {RUNTIME_CLASS(CQotReportCol),
               i,
               m_bEarlier ? kEarlierLadderFirstCaption + static_cast<UINT>(i)
                          : static_cast<UINT>(kLadderColumns[static_cast<size_t>(i)].captionId),
               kLadderColumns[static_cast<size_t>(i)].width,
               -1,
               0,
               DT_CENTER | DT_VCENTER,
               0,
               1,
               0};
  if (!BuildReportColumns(m_pCtrl.get(), defs, kLadderColumnCount)) return -1;
  // A symbol set before the window existed has prices but no records yet; this makes them.
  Refresh();
  return 0;
}

// The grid's window is destroyed before its object is freed. Afterwards HasGrid is FALSE and
// OnCreate refuses, so this object cannot be given a window a second time.
void CQTLadderWnd3::OnDestroy() {
  if (m_pCtrl && m_pCtrl->GetSafeHwnd()) m_pCtrl->DestroyWindow();
  m_pCtrl.reset();
  m_sums.Clear();
  m_pPool = nullptr;
  CWnd::OnDestroy();
}

void CQTLadderWnd3::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (!HasGrid()) return;
  CRect rc;
  GetClientRect(&rc);
  // The inset of 4 leaves room for the four one-pixel frames drawn by OnPaint.
  rc.DeflateRect(kGridInset, kGridInset);
  m_pCtrl->MoveWindow(&rc);
  m_pCtrl->EnableScroll(!m_bCentring);
  // Posted so that the rows are filled once sizing is over and the page's row count is settled.
  PostMessage(WM_QT_LADDER_SCROLLED, 0, 0);
}

void CQTLadderWnd3::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  const bool focus = HasGrid() && CWnd::GetFocus() == m_pCtrl.get() && m_bKeyboard;
  const COLORREF outer = GetColor(kFrameColor);
  // Draws from the outside in. With the focus on the grid and keyboard trading on, the inner two
  // frames take the focus colour; otherwise only the innermost differs.
  for (int i = 0; i < 4; ++i) {
    COLORREF clr = outer;
    if (focus && i >= 2) clr = kFocusFrame;
    if (!focus && i == 3) clr = kPlainFrame;
    dc.Draw3dRect(&rc, clr, clr);
    rc.DeflateRect(1, 1);
  }
}

BOOL CQTLadderWnd3::OnEraseBkgnd(CDC* pDC) {
  (void)pDC;
  // TRUE tells Windows the background is dealt with, so it is not erased before painting.
  return TRUE;
}

void CQTLadderWnd3::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  (void)nRepCnt;
  (void)nFlags;
  HandleKey(nChar);
}

BOOL CQTLadderWnd3::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && pMsg->message == WM_KEYDOWN &&
      (pMsg->hwnd == GetSafeHwnd() || (HasGrid() && pMsg->hwnd == m_pCtrl->GetSafeHwnd()))) {
    const UINT vk = static_cast<UINT>(pMsg->wParam);
    // The grid hands the keys it forwards (Escape) on before the message reaches its parent:
    // handled again here, the window would get them twice.
    const bool forwarded =
        pMsg->hwnd != GetSafeHwnd() && LadderForwardsKey(vk, LadderKeyTarget::kGrid);
    if (!forwarded) HandleKey(vk);
    // Every key press for the host or the grid ends here, forwarded or not; those of other windows
    // go to the base class.
    return TRUE;
  }
  return CWnd::PreTranslateMessage(pMsg);
}

BOOL CQTLadderWnd3::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_QT_LADDER_BUTTON:
      OnLadderButton(static_cast<int>(wParam));
      break;
    case WM_QT_LADDER_SCROLLED:
      OnLadderScrolled(static_cast<int>(wParam));
      break;
    case WM_QT_LADDER_ORDER: {
      // The record is the receiver's to free.
      std::unique_ptr<LadderPriceOrder> order(reinterpret_cast<LadderPriceOrder*>(wParam));
      // The record is freed when this case ends, even if the order is refused, so OnLadderOrder
      // must not keep a reference to it.
      if (order) OnLadderOrder(*order);
      break;
    }
    default:
      return CWnd::OnMessage(message, wParam, lParam, pResult);
  }
  if (pResult) *pResult = 0;
  return TRUE;
}
