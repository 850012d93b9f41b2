/*
 * Fills and runs a narrow column of product buttons and small grids for a trading window. The host
 * pushes orders and positions in, and they become cell texts; button clicks go back out through
 * the host pointer, which may be null. Positions are kept as copies, so a quote notice can work
 * out the profit and loss again without asking the host. One font member serves the grid cells by
 * pointer, so it has to be filled before the grids are built. The recent list behind the button
 * captions must be seeded from the product list before a symbol change can add to it.
 */
#include "qo/quicktrade/QTProductListWnd3.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "feed/DBData.h"
#include "feed/Fields.h"
#include "qo/base/MemDCBuffer.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/quicktrade/ProductListLook.h"
#include "qo/quicktrade/ProductListSource.h"
#include "qo/quicktrade/QTSetting.h"
#include "qo/quicktrade/QuickTradeHost3.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "qoUtil/LayoutUtil.h"
#include "server/MVProxy2/MVProxy.h"
#include "toolkit/PaintManager.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportHeader.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRow.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Module.h"

namespace {

using namespace productlist;

constexpr UINT IDS_QTPL_AVERAGE = 59691;
constexpr UINT IDS_QTPL_BOTH_SIDES = 59692;
constexpr UINT IDS_QTPL_PROFIT = 59693;

constexpr int kSmallColumnWidth = 270;

// Each layout rectangle is as tall as the controls it holds: they stand edge to edge.
constexpr int kLayoutOffset = 0;
constexpr int kLayoutSpacing = 0;

// Contract rows of the symbol key library: product code, name, point value.

std::string FormatPrice(double value) {
  // Two decimals, so 1234.5 becomes "1234.50". snprintf cuts a text longer than the buffer and
  // still terminates it.
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

CStockKey* PoolKey(const std::string& id) {
  // An absent pool or an empty id gives null, so callers need a single null test.
  CStockMgr2* pool = StockMgr();
  return pool && !id.empty() ? pool->GetPoolStockKey(id) : nullptr;
}

// The pool's key of the position's symbol with a fresh quote; null when it is not that symbol's.
CStockKey* QuotedKey(const std::string& id) {
  CStockKey* key = PoolKey(id);
  if (!key || !key->IsMyID(id)) return nullptr;
  // The quote is refreshed on each lookup, so a price read from the returned key right afterwards
  // is current.
  key->UpdateQuote();
  return key;
}

// Handed to SumProfitLoss as its price source. A position whose symbol has no matching key in the
// pool is priced at 0.0.
double PositionPriceNow(const COrder& position) {
  CStockKey* key = QuotedKey(position.m_strSymbol);
  return key ? CStockMgr2::GetPriceNow(key, 0, std::string()) : 0.0;
}

// Also a callback of SumProfitLoss. Without a key the product code stays empty, and the multiplier
// is then looked up with that empty code and the position's symbol.
double PositionMultiplier(const COrder& position) {
  std::string code;
  if (CStockKey* key = QuotedKey(position.m_strSymbol))
    key->GetFieldString(FIELD_PROD_CODE, code, 0);
  return ProductContractMultiplier(code, CStockKey::GetInfoArray(INFO_PRODUCTS),
                                   position.m_strSymbol);
}

// The pointers lead into the vector passed in, so they hold just as long as it is neither resized
// nor destroyed.
std::vector<COrder*> Pointers(std::vector<COrder>& orders) {
  std::vector<COrder*> out;
  out.reserve(orders.size());
  for (COrder& o : orders) out.push_back(&o);
  return out;
}

}  // namespace

CQTProductListWnd3::CQTProductListWnd3() = default;

CQTProductListWnd3::~CQTProductListWnd3() {
  // Done here, while this class is still whole: from a base destructor the DestroyWindow override
  // below would no longer be reached.
  if (GetSafeHwnd()) DestroyWindow();
}

// The pointer may be null, and each use of it in this class tests for that first.
void CQTProductListWnd3::SetHost(IQuickTradeHost3* pHost) { m_pHost = pHost; }

void CQTProductListWnd3::RefreshFromSettings(int nArg) {
  if (!m_pHost || !m_pHost->GetSettings() || nArg != 0) return;
  // The order matters: seeding reads the list that the rebuild has just filled.
  RebuildProductList();
  SeedRecentProducts();
}

// ---- Products ----

void CQTProductListWnd3::RebuildProductList() {
  // Cleared before the checks, so a missing manager or a negative group count leaves an empty list
  // and not the former one.
  m_products.clear();
  CQOSymbolListMgr* lists = g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
  CStockMgr2* pool = StockMgr();
  if (!lists || !pool || lists->GetGroupCount(kProductSymbolGroups, nullptr) < 0) return;
  m_products = ContinuousFuturesReadIds(*pool);
  // The option id goes last, behind the continuous futures, and is left out when no option was
  // picked.
  const std::string option = PickStrikeOption(*lists, *pool);
  if (!option.empty()) m_products.push_back(option);
}

void CQTProductListWnd3::SeedRecentProducts() {
  // A seed that reports false leaves the captions and m_nNotSeeded alone, so the next refresh
  // tries again.
  if (!m_recent.Seed(m_products)) return;
  UpdateProductButtons();
  m_nNotSeeded = 0;
}

void CQTProductListWnd3::AddRecentProduct(const std::string& id, int kind) {
  if (m_recent.Add(id, kind)) UpdateProductButtons();
}

void CQTProductListWnd3::UpdateProductButtons() {
  // Slot 0 is the hidden button, so recent entry k belongs to m_buttons[k + 1].
  NameProductButtons(m_recent, &m_buttons[1], kProductButtons);
}

void CQTProductListWnd3::SetCurrentSymbol(const std::string& symbolId, int nMarketKind) {
  // Setting the same symbol again does nothing, which also keeps its key from being added to the
  // pool a second time.
  if (symbolId.empty() || symbolId == m_strSymbol) return;
  CStockMgr2* pool = StockMgr();
  // The old key is given back while m_strSymbol still names it; after the assignment below its id
  // would be lost.
  if (pool && m_bSymbolPooled) pool->DelPoolStockKey(m_strSymbol);
  m_strSymbol = symbolId;
  // Held for the profit and loss until the next symbol.
  m_bSymbolPooled = pool && pool->AddPoolStockKey(m_strSymbol, 0);
  // Before seeding the symbol is stored and its key held, but it does not enter the recent
  // products.
  if (m_nNotSeeded) return;
  AddRecentProduct(symbolId, nMarketKind);
  UpdateProductButtons();
}

// ---- Commands ----

void CQTProductListWnd3::FocusLadderIfKeyboard() {
  if (!m_pHost) return;
  const CQTSetting3* settings = m_pHost->GetSettings();
  if (settings && settings->GetKeyboardTrading()) m_pHost->SetLadderFocus(1);
}

void CQTProductListWnd3::OnProductCommand(UINT nID) {
  // OnCommand has checked the id range, so k runs from 0 to 9. Id 1104, for example, gives k = 2:
  // the caption comes from m_buttons[3] and the product from entries[2].
  const size_t k = nID - kFirstProductId;
  std::string caption;
  m_buttons[k + 1].GetWindowText(caption);
  const std::vector<ProductEntry>& entries = m_recent.Entries();
  // A button can be blank or have no entry behind it; such a click changes no symbol.
  if (m_pHost && !caption.empty() && k < entries.size() && !entries[k].id.empty()) {
    // A copy: the host hands the symbol back, which may reorder the list.
    const ProductEntry entry = entries[k];
    m_pHost->ChangeSymbol(entry.id, entry.kind);
  }
  // Runs for a blank button too, since the click has taken the focus from the ladder either way.
  FocusLadderIfKeyboard();
}

// Serves both the requery and the alert button. Without a host it returns before the buttons are
// swapped, so a shown alert stays up.
void CQTProductListWnd3::OnRequeryCommand() {
  if (!m_pHost) return;
  m_pHost->ResetQuery();
  m_btnAlert.ShowWindow(SW_HIDE);
  m_btnRequery.ShowWindow(SW_SHOW);
  FocusLadderIfKeyboard();
}

void CQTProductListWnd3::ShowQueryAlert() {
  // The two buttons share one rectangle, so one is hidden before the other appears.
  m_btnRequery.ShowWindow(SW_HIDE);
  m_btnAlert.ShowWindow(SW_SHOW);
}

BOOL CQTProductListWnd3::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // Covers 1102 to 1111, the ten product buttons. The hidden button's id 1101 lies just below and
  // falls through to the base class.
  if (id >= kFirstProductId && id <= kLastProductId) {
    OnProductCommand(id);
    return TRUE;
  }
  if (id == kRequeryId || id == kAlertId) {
    OnRequeryCommand();
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

BOOL CQTProductListWnd3::PreTranslateMessage(MSG* pMsg) {
  // Sees releases over the child controls as well, before they are dispatched. The message is
  // posted and not handled at once so that a button can finish its click before the focus moves.
  // Unlike FocusLadderIfKeyboard, this path does not ask for the keyboard setting.
  if (pMsg && pMsg->message == WM_LBUTTONUP && GetSafeHwnd())
    PostMessage(kLadderFocusMessage, 0, 0);
  return CWnd::PreTranslateMessage(pMsg);
}

// ---- Grids ----

CCustomRecordItem3* CQTProductListWnd3::Cell(CXTPReportControl& grid, int row, int column) const {
  CXTPReportRecords* records = grid.GetRecords();
  // Rows are tested against the upper end alone, so callers pass 0 or more. A grid without
  // records, a missing row or a cell of another type gives null.
  CXTPReportRecord* record = records && row < records->GetCount() ? records->GetAt(row) : nullptr;
  return record ? dynamic_cast<CCustomRecordItem3*>(record->GetItem(column)) : nullptr;
}

void CQTProductListWnd3::SetCellText(CXTPReportControl& grid, int row, int column,
                                     const std::string& text) {
  // A missing cell is passed over silently. Nothing is repainted here; callers redraw the grid
  // once after their last cell.
  if (CCustomRecordItem3* cell = Cell(grid, row, column)) cell->SetText(text);
}

void CQTProductListWnd3::UpdateOrders(const std::vector<COrder*>& orders) {
  const ProductOrderStats s = SumProductOrders(orders);
  // The array follows the order of the row enum, so rows[kRowMatched] is rows[3], the matched
  // counts. Side 0 goes to column 1 and side 1 to column 2. The open row, number 5, is left to
  // UpdatePositions.
  const int* rows[] = {s.ordered, s.cancelled, s.remaining, s.matched, s.failed};
  for (int row = kRowOrdered; row <= kRowFailed; ++row)
    for (int side = 0; side < 2; ++side)
      SetCellText(m_gridStats, row, side + 1, FormatInt(rows[row][side]));
  if (m_gridStats.GetSafeHwnd()) m_gridStats.RedrawControl();
}

void CQTProductListWnd3::UpdatePositions(const std::vector<COrder*>& positions) {
  const ProductPositionSummary s = SummarisePositions(positions);
  // The last value cell of the open row stands for a finished grid. Without it nothing below runs,
  // and the kept positions are not replaced either.
  if (!Cell(m_gridStats, kRowOpen, 2)) return;
  SetCellText(m_gridStats, kRowOpen, 1, FormatInt(s.longTotal));
  SetCellText(m_gridStats, kRowOpen, 2, FormatInt(s.shortTotal));
  if (m_gridStats.GetSafeHwnd()) m_gridStats.RedrawControl();
  CCustomRecordItem3* average = Cell(m_gridAverage, 0, 1);
  if (!average) return;
  // With long and short positions held together, a fixed text takes the place of the single
  // average price.
  average->SetText(s.hasLong && s.hasShort ? win::LoadStringText(IDS_QTPL_BOTH_SIDES)
                                           : FormatPrice(s.average));
  if (m_gridAverage.GetSafeHwnd()) m_gridAverage.RedrawControl();
  // Copies: the host's book replaces its positions without telling the list.
  m_positions.clear();
  for (const COrder* p : positions) {
    if (!p) continue;
    m_positions.push_back(*p);
    // The broker names a position by its product id; its quotes go by the quote symbol.
    m_positions.back().m_strSymbol = COrderUtil::ToQuoteSymbol(p->m_strSymbol, p->m_nDealType);
  }
  if (!m_positions.empty()) {
    // The first position's symbol is passed because UpdateProfitLoss compares its argument with
    // exactly that one.
    UpdateProfitLoss(m_positions.front().m_strSymbol);
  } else {
    // With no position left, the placeholder replaces the last result, which would otherwise stay
    // on screen.
    SetCellText(m_gridProfit, 0, 1, kNoValue);
    if (m_gridProfit.GetSafeHwnd()) m_gridProfit.RedrawControl();
  }
}

void CQTProductListWnd3::UpdateProfitLoss(const std::string& symbolId) {
  // Quote notices come for many symbols; those that differ from the first kept position's symbol
  // stop here. The sum below then covers the whole kept list.
  if (symbolId.empty() || m_positions.empty() || symbolId != m_positions.front().m_strSymbol)
    return;
  // Without a matching key the price callback would return 0.0 and give a false result, so the
  // cell keeps what it shows.
  if (!QuotedKey(symbolId)) return;
  const double result = SumProfitLoss(Pointers(m_positions),
                                      ProductQuoteSource{PositionPriceNow, PositionMultiplier});
  SetCellText(m_gridProfit, 0, 1, COrderUtil::ConvertNumber(FormatPrice(result), -1));
  if (m_gridProfit.GetSafeHwnd()) m_gridProfit.RedrawControl();
}

// ---- Window ----

int CQTProductListWnd3::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Paired with RemoveNotifyWnd in OnDestroy, which needs the same window handle.
  if (g_pStockMgr) g_pStockMgr->AddNotifyWnd(GetSafeHwnd());
  // Comes before the grids: their cells get a pointer to m_cellFont, and the grids get its handle
  // through WM_SETFONT.
  if (CFont* regular = XTPPaintManager()->GetRegularFont()) {
    LOGFONT lf{};
    if (regular->GetLogFont(&lf)) m_cellFont.CreateFontIndirect(&lf);
  }
  CreateButtons();
  CreateStatsGrid();
  CreateSmallGrid(m_gridAverage, kAverageGridId, IDS_QTPL_AVERAGE);
  CreateSmallGrid(m_gridProfit, kProfitGridId, IDS_QTPL_PROFIT);
  // Disabled grids take no mouse or keyboard input. They stay hidden until LayOut gives them a
  // size and a place.
  for (CXTPReportControl* grid : {&m_gridStats, &m_gridAverage, &m_gridProfit}) {
    grid->EnableWindow(FALSE);
    grid->ShowWindow(SW_HIDE);
  }
  return 0;
}

void CQTProductListWnd3::CreateButtons() {
  CFont* regular = XTPPaintManager()->GetRegularFont();
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    const std::string caption = i == 0 ? win::LoadStringText(IDS_FIRST_BUTTON) : std::string();
    // Created blank and without WS_VISIBLE. LayOut shows buttons 1 to 10, and their captions come
    // from the recent list. Ids count up from 1101, so m_buttons[1] gets kFirstProductId.
    m_buttons[i].Create(caption.c_str(), WS_CHILD | BS_PUSHBUTTON,
                        CRect(0, 0, kButtonWidth, kButtonHeight), this,
                        kHiddenButtonId + static_cast<UINT>(i));
    m_buttons[i].SetXButtonStyle(kXButtonStyle, TRUE);
    m_buttons[i].SetFont(regular);
  }
  m_btnRequery.Create(win::LoadStringText(IDS_REQUERY).c_str(),
                      WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                      CRect(0, 0, kSmallButtonWidth, kButtonHeight), this, kRequeryId);
  m_btnRequery.SetFont(regular);
  // Starts without WS_VISIBLE; ShowQueryAlert brings it up in place of the requery button.
  m_btnAlert.Create(win::LoadStringText(IDS_ALERT).c_str(), WS_CHILD | BS_PUSHBUTTON,
                    CRect(0, 0, kSmallButtonWidth, kButtonHeight), this, kAlertId);
  m_btnAlert.SetFont(regular);
  m_btnAlert.SetColorText(RGB(255, 0, 0));
}

void CQTProductListWnd3::CreateStatsGrid() {
  m_gridStats.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 0, 0), this, kStatsGridId);
  for (int c = 0; c < 3; ++c) {
    auto* column = new CXTPReportColumn(c, win::LoadStringText(kStatsColumnCaptions[c]),
                                        kStatsColumnWidths[c]);
    column->SetAlignment(DT_CENTER | DT_VCENTER);
    column->SetHeaderAlignment(DT_CENTER | DT_VCENTER);
    m_gridStats.AddColumn(column);
  }
  // Records are added in enum order, so a row constant is also the record index that Cell looks
  // up.
  for (int row = kRowOrdered; row <= kRowOpen; ++row) {
    auto* record = new CXTPReportRecord;
    // The first and the last row are marked for emphasis and colour and get no font of their own
    // here; the four between them use m_cellFont.
    const bool flagged = row == kRowOrdered || row == kRowOpen;
    const int choices[] = {CCustomRecordItem3::kCaption, CCustomRecordItem3::kRising,
                           CCustomRecordItem3::kFalling};
    for (int c = 0; c < 3; ++c) {
      auto* cell = new CCustomRecordItem3(c == 0 ? win::LoadStringText(kStatsRowCaptions[row])
                                                 : std::string(kNoValue));
      cell->m_nPlain = c == 0 ? 0 : 1;
      cell->m_nColourChoice = choices[c];
      cell->m_nEmphasis = cell->m_nColour = flagged ? 1 : 0;
      if (!flagged) cell->SetFont(&m_cellFont);
      record->AddItem(cell);
    }
    m_gridStats.AddRecord(record);
  }
  m_gridStats.SetPaintManager(new CQTPaintMgr);
  m_gridStats.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_cellFont.GetSafeHandle()), 0);
  // Populate turns the records into rows, so it follows the last AddRecord. LayOut measures those
  // rows.
  m_gridStats.Populate();
}

void CQTProductListWnd3::CreateSmallGrid(CXTPReportControl& grid, UINT nID, UINT nCaption) {
  grid.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 0, 0), this, nID);
  auto* caption = new CXTPReportColumn(0, std::string(), kSmallColumnWidth);
  caption->SetAlignment(DT_CENTER | DT_VCENTER);
  grid.AddColumn(caption);
  auto* value = new CXTPReportColumn(1, std::string(), kSmallColumnWidth);
  value->SetAlignment(DT_VCENTER);
  grid.AddColumn(value);
  auto* record = new CXTPReportRecord;
  auto* name = new CCustomRecordItem3(win::LoadStringText(nCaption));
  name->m_nColourChoice = CCustomRecordItem3::kCaption;
  name->SetFont(&m_cellFont);
  record->AddItem(name);
  auto* cell = new CCustomRecordItem3(kNoValue);
  cell->m_nPlain = 1;
  cell->m_nColourChoice = CCustomRecordItem3::kRising;
  cell->SetFont(&m_cellFont);
  record->AddItem(cell);
  grid.AddRecord(record);
  // Automatic sizing would override the widths that LayOut copies from the statistics grid.
  if (CXTPReportHeader* header = grid.GetReportHeader()) header->SetAutoColumnSizing(FALSE);
  grid.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_cellFont.GetSafeHandle()), 0);
  grid.Populate();
  // Without a header the grid is as tall as its single row, which is how LayOut measures it.
  grid.ShowHeader(FALSE);
}

void CQTProductListWnd3::OnDestroy() {
  // WM_DESTROY reaches the parent before its children, so this window's handle and the grids below
  // are still valid.
  if (g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(GetSafeHwnd());
  if (m_gridStats.GetSafeHwnd()) {
    m_gridStats.ResetContent(FALSE);
    m_gridStats.GetColumns()->Clear();
  }
  CWnd::OnDestroy();
}

BOOL CQTProductListWnd3::DestroyWindow() {
  if (m_bSymbolPooled)
    if (CStockMgr2* pool = StockMgr()) pool->DelPoolStockKey(m_strSymbol);
  // Cleared so that a second call, such as the destructor's, does not give the same key back
  // twice.
  m_bSymbolPooled = false;
  return CWnd::DestroyWindow();
}

void CQTProductListWnd3::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimised window reports a size of zero; the last layout is kept then.
  if (cx > 0 && cy > 0) LayOut(cx, cy);
}

void CQTProductListWnd3::LayOut(int cx, int cy) {
  m_buttons[0].ShowWindow(SW_HIDE);
  CXTPReportPaintManager* statsPaint = m_gridStats.GetPaintManager();
  // The paint manager is tied to its grid before its header height is read. That height, u, serves
  // as the height of the buttons.
  if (statsPaint) statsPaint->SetControl(&m_gridStats);
  const int u = statsPaint ? statsPaint->GetHeaderHeight() : kButtonHeight;
  // Leaves 17.5% on the left and gives the buttons about 65% of the width, so they stand near the
  // middle. With cx = 206, x0 is 36 and w is 130.
  const int x0 = static_cast<int>(cx * 0.175);
  const int w = static_cast<int>((cx - 6) * 0.65);
  std::vector<FieldLayoutSet> buttons;
  for (int k = 1; k <= kProductButtons; ++k) {
    // At the column's left edge: the layout keeps the buttons' horizontal place.
    m_buttons[k].SetWindowPos(nullptr, x0 + kMargin, 0, w, u, SWP_NOZORDER);
    m_buttons[k].ShowWindow(SW_SHOW);
    buttons.push_back({kHiddenButtonId + static_cast<UINT>(k), 1, 1, 1});
  }
  LayoutUtil::Place(CRect(x0 + kMargin, kMargin, x0 + kMargin + w, kMargin + kProductButtons * u),
                    buttons, this, kLayoutOffset, kLayoutSpacing);
  CRect last;
  // GetWindowRect answers in screen coordinates, hence the conversion. What follows starts below
  // the place where the last button really ended up.
  m_buttons[kProductButtons].GetWindowRect(&last);
  ScreenToClient(&last);
  const int y = last.bottom + kMargin;

  CClientDC dc(this);
  auto rowsHeight = [&dc](CXTPReportControl& grid) {
    int sum = 0;
    CXTPReportPaintManager* pm = grid.GetPaintManager();
    CXTPReportRows* rows = grid.GetRows();
    // Without a paint manager or rows the sum stays 0, and the grid then takes no height.
    for (int i = 0; pm && rows && i < rows->GetCount(); ++i) {
      pm->SetControl(&grid);
      sum += pm->GetRowHeight(&dc, rows->GetAt(i));
    }
    return sum;
  };
  int statsHeight = rowsHeight(m_gridStats);
  if (statsHeight > 0 && statsPaint) statsHeight += statsPaint->GetHeaderHeight();
  const int smallHeight = rowsHeight(m_gridAverage);
  // In a list too short for everything, the statistics grid gives up the rows that do not fit
  // (they scroll) so that the average-price and profit grids stay inside the list.
  const int headerHeight = statsPaint ? statsPaint->GetHeaderHeight() : 0;
  // What is left for the statistics after the bottom margin, the requery button and the two small
  // grids. With cy - kMargin = 590, y = 300, u = 20 and smallHeight = 25, room is 220, so a grid
  // of 260 is cut to 220. With room at -30 and a header of 20 it keeps 20.
  const int room = cy - kMargin - y - u - 2 * smallHeight;
  if (statsHeight > room) statsHeight = std::max(room, headerHeight);
  const int width = cx - 2 * kMargin;
  m_gridStats.SetWindowPos(nullptr, 0, 0, width, statsHeight, SWP_NOZORDER);
  m_btnRequery.SetWindowPos(nullptr, 0, 0, width, u, SWP_NOZORDER);
  m_gridAverage.SetWindowPos(nullptr, 0, 0, width, smallHeight, SWP_NOZORDER);
  m_gridProfit.SetWindowPos(nullptr, 0, 0, width, smallHeight, SWP_NOZORDER);
  // The alert button stands where the requery button does; the layout shows only this one.
  const int requeryShown = m_btnAlert.IsWindowVisible() ? 0 : 1;
  const std::vector<FieldLayoutSet> rest = {{kRequeryId, 1, 0, requeryShown},
                                            {kStatsGridId, 1, 0, 1},
                                            {kAverageGridId, 1, 0, 1},
                                            {kProfitGridId, 1, 0, 1}};
  const int bottom = y + smallHeight + statsHeight + 26;
  LayoutUtil::Place(CRect(kMargin, y, kMargin + width, bottom), rest, this, kLayoutOffset,
                    kLayoutSpacing);
  CRect requery;
  m_btnRequery.GetWindowRect(&requery);
  ScreenToClient(&requery);
  // The requery button is placed even while it is not shown, so the alert button can take over its
  // rectangle at the new size.
  m_btnAlert.MoveWindow(&requery);
  if (!requeryShown) m_btnRequery.ShowWindow(SW_HIDE);

  // Column widths in proportion to the captions' text widths.
  CXTPReportColumns* columns = m_gridStats.GetColumns();
  if (!columns || columns->GetCount() < 3) return;
  int total = 0;
  int textSum = 0;
  int text[3] = {};
  for (int c = 0; c < 3; ++c) {
    total += columns->GetAt(c)->GetWidth();
    text[c] = dc.GetTextExtent(columns->GetAt(c)->GetCaption()).cx;
    textSum += text[c];
  }
  if (textSum == 0) textSum = 1;
  int widths[3];
  for (int c = 0; c < 3; ++c) {
    // The present total width is shared out again: 300 with text widths 20, 40 and 40 gives 60,
    // 120 and 120. Integer division can leave a few pixels over.
    widths[c] = total * text[c] / textSum;
    columns->GetAt(c)->SetWidth(widths[c]);
  }
  for (CXTPReportControl* grid : {&m_gridAverage, &m_gridProfit}) {
    CXTPReportColumns* small = grid->GetColumns();
    if (!small || small->GetCount() < 2) continue;
    // The caption lines up with the first statistics column and the value spans the other two, 60
    // and 240 in the same example.
    small->GetAt(0)->SetWidth(widths[0]);
    small->GetAt(1)->SetWidth(widths[1] + widths[2]);
  }
}

// Reports the background as done, because OnPaint fills the whole client area; erasing first would
// flicker.
BOOL CQTProductListWnd3::OnEraseBkgnd(CDC*) { return TRUE; }

void CQTProductListWnd3::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  const COLORREF back = GetColor(QOT_CLR_NULL_BASE);
  // The memory DC comes from a buffer shared with other windows and may be null; the window is
  // then filled directly.
  CDC* mem = CMemDCBuffer::GetShared().GetDC(rc.Width(), rc.Height(), TRUE);
  if (!mem) {
    dc.FillSolidRect(rc, back);
    return;
  }
  mem->FillSolidRect(rc, back);
  dc.BitBlt(0, 0, rc.Width(), rc.Height(), mem, 0, 0, SRCCOPY);
}

void CQTProductListWnd3::ApplyFont(HFONT hFont) {
  CFont* font = CFont::FromHandle(hFont);
  LOGFONT lf{};
  // The description is read before m_cellFont is deleted, so even m_cellFont's own handle can be
  // passed in.
  if (!font || !font->GetLogFont(&lf) || !m_gridStats.GetSafeHwnd()) return;
  m_cellFont.DeleteObject();
  // The font is made again inside the same member, so the pointers held by the cells stay good
  // while the handle changes.
  m_cellFont.CreateFontIndirect(&lf);
  for (CXTPReportControl* grid : {&m_gridStats, &m_gridAverage, &m_gridProfit}) {
    if (CXTPReportPaintManager* pm = grid->GetPaintManager()) {
      pm->SetTextFont(lf);
      pm->SetCaptionFont(lf);
    }
  }
  for (int row = kRowOrdered; row <= kRowOpen; ++row)
    for (int c = 0; c < 3; ++c)
      if (CCustomRecordItem3* cell = Cell(m_gridStats, row, c)) {
        if (row == kRowOrdered || row == kRowOpen) cell->m_nEmphasis = cell->m_nColour = 1;
        cell->SetFont(&m_cellFont);
      }
  for (CXTPReportControl* grid : {&m_gridAverage, &m_gridProfit})
    for (int c = 0; c < 2; ++c)
      if (CCustomRecordItem3* cell = Cell(*grid, 0, c)) cell->SetFont(&m_cellFont);
  for (CXTPReportControl* grid : {&m_gridStats, &m_gridAverage, &m_gridProfit}) {
    // The grids hold the handle they were given; the old one is gone.
    grid->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_cellFont.GetSafeHandle()), 0);
    grid->RedrawControl();
  }
  if (CWnd* parent = GetParent()) parent->UpdateWindow();
}

LRESULT CQTProductListWnd3::OnDataNotice(WPARAM wParam, LPARAM lParam) {
  const auto type = static_cast<int>(wParam);
  if (type == MVS_ExchSymbolChage || type == MVS_GroupChange) {
    // Renews the list of products alone; the recent buttons keep their entries until the next
    // seeding.
    RebuildProductList();
  } else if (type >= MVS_Sunrise && type <= MVS_SymbolTickListChange) {
    const char* record = reinterpret_cast<const char*>(lParam);
    // An empty id is skipped, and strnlen stops at MV_SYMBOL_ID_SIZE even when no terminator comes
    // before it.
    if (record && record[0])
      UpdateProfitLoss(std::string(record, strnlen(record, MV_SYMBOL_ID_SIZE)));
  }
  return 1;
}

BOOL CQTProductListWnd3::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_MV_NOTIFY:
      *pResult = OnDataNotice(wParam, lParam);
      return TRUE;
    case kLadderFocusMessage:
      if (m_pHost) m_pHost->SetLadderFocus(1);
      *pResult = 0;
      return TRUE;
    case WM_SETFONT:
      // A zero handle, or one that is not a font, leaves the present fonts in place. The message
      // goes on to the base class in either case.
      if (wParam && GetObjectType(reinterpret_cast<HGDIOBJ>(wParam)) == OBJ_FONT)
        ApplyFont(reinterpret_cast<HFONT>(wParam));
      break;
    default:
      break;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}
