/*
 * Runs a side panel that offers recent products, totals orders and positions, shows the current
 * symbol's quote and passes the user's commands on to agents. Callers push orders, positions and
 * the symbol in, while notifications make the panel read the quote from the trading pool again.
 * Clicks arrive in OnCommand, and their handlers look up the symbol or order agent and do nothing
 * without it. The product list seeds the recent products, and button k + 1 stands for recent entry
 * k, a pairing that naming and clicking share. OnCreate builds the child windows and the agent
 * manager, and OnDestroy takes the contents down again.
 */
#include "qo/quicktrade/QTProductListWnd.h"

#include <cstdio>
#include <cstring>

#include "feed/Fields.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/quicktrade/ProductListLook.h"
#include "qo/quicktrade/ProductListSource.h"
#include "qo/quicktrade/QTProductListCells.h"
#include "qo/quicktrade/QTSetting.h"
#include "qo/quicktrade/QTSettingDlg.h"
#include "qo/quicktrade/QuickTradeAgents.h"
#include "qoCommon/QoModal.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "server/MVProxy2/MVProxy.h"
#include "toolkit/PaintManager.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "win/Dc.h"
#include "win/Module.h"

namespace {

using namespace productlist;

constexpr UINT IDS_QTPL_LOCK = 59687;
// The quote rows' captions and the fields they show, in row order.
constexpr UINT kQuoteRowCaptions[] = {59680, 59681, 59682, 59683, 59684, 59685};
// Runs parallel to the captions above: a row's index picks its caption, its field here and the
// mode of its value cell, so all must change together.
constexpr int kQuoteFields[] = {FIELD_LAST_PRICE,   FIELD_CHANGE,      FIELD_CHANGE_RATIO,
                                FIELD_TOTAL_VOLUME, FIELD_UPPER_LIMIT, FIELD_LOWER_LIMIT};
constexpr int kQuoteColumnWidths[] = {270, 250};
constexpr char kFuturesGroup[] = "G11010010";

CQOSymbolListMgr* SymbolLists() { return g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr; }

}  // namespace

// Stacks the parts from top to bottom. The button column scales with the width: cx = 206 gives a
// left edge of 36 + kMargin and a width of 130. Heights of the buttons and the check box come from
// the caller.
ProductPanelLayout LayOutProductPanel(int cx, int cy, int bh, int ch) {
  ProductPanelLayout l;
  const int x = static_cast<int>(cx * 0.175) + kMargin;
  const int w = static_cast<int>((cx - 6) * 0.65);
  int y = kMargin;
  for (int i = 0; i < 6; ++i) {
    l.buttons[i] = CRect(x, y, x + w, y + bh);
    // The wider step after the first and the sixth button sets the settings button and the requery
    // button apart from the product buttons between them.
    y += i == 0 || i == 5 ? 26 : 20;
  }
  l.requery = CRect(kMargin, y, cx - kMargin, y + bh);
  y += 20;
  // What remains for both grids, split 45 to 55. Each share is truncated, so h = 201 gives 90 and
  // 110 and one pixel is lost.
  const int h = cy - y - 8 - ch;
  const int statsHeight = static_cast<int>(h * 0.45);
  l.stats = CRect(kMargin, y, cx - kMargin, y + statsHeight);
  const int y2 = y + statsHeight + 6;
  const int quoteHeight = static_cast<int>(h * 0.55);
  l.quote = CRect(kMargin, y2, cx - kMargin, y2 + quoteHeight);
  l.check = CPoint(kMargin, y2 + quoteHeight + 6);
  return l;
}

CQTProductListWnd::CQTProductListWnd() = default;

// Destroying the window here lets this class's OnDestroy run while its members still exist; in a
// base destructor the call would no longer reach it.
CQTProductListWnd::~CQTProductListWnd() {
  if (GetSafeHwnd()) DestroyWindow();
}

// Gives 0 when there is no manager to add to, as is the case once OnDestroy has dropped it.
int CQTProductListWnd::AddAgent(CQoAgent* pAgent) {
  if (!pAgent || !m_pAgents) return 0;
  return m_pAgents->Add(pAgent) ? 1 : 0;
}

COrderAgent* CQTProductListWnd::FindOrderAgent() {
  return m_pAgents ? dynamic_cast<COrderAgent*>(m_pAgents->Find(COrderAgent::kId)) : nullptr;
}

CSymbolAgent* CQTProductListWnd::FindSymbolAgent() {
  return m_pAgents ? dynamic_cast<CSymbolAgent*>(m_pAgents->Find(CSymbolAgent::kId)) : nullptr;
}

// ---- Products ----

void CQTProductListWnd::RebuildProductList() {
  // Cleared before the checks, so a missing source leaves an empty list rather than an outdated
  // one. The buttons do not change here; that takes SeedRecentProducts.
  m_products.clear();
  CQOSymbolListMgr* lists = SymbolLists();
  CStockMgr2* pool = StockMgr();
  if (!lists || !pool || lists->GetGroupCount(kProductSymbolGroups, nullptr) < 0) return;
  // The futures group's contracts that a continuous-month id reads now, in group order.
  std::vector<SymbolInfo> futures;
  ProductGroupSymbols(*lists, kFuturesGroup, &futures);
  const std::vector<std::string> reads = ContinuousFuturesReadIds(*pool);
  for (const SymbolInfo& info : futures) {
    // The length is bounded by the array, as the id may fill it without a terminating zero.
    const std::string id(info.szID, strnlen(info.szID, sizeof info.szID));
    // A match anywhere in the id counts. Empty reads are skipped because find locates an empty
    // string in every id, which would let the whole group in.
    for (const std::string& read : reads)
      if (!read.empty() && id.find(read) != std::string::npos) m_products.push_back(id);
  }
  const std::string option = PickStrikeOption(*lists, *pool);
  if (!option.empty()) m_products.push_back(option);
}

// Until a seeding succeeds, m_nNotSeeded keeps SetCurrentSymbol from recording symbols among the
// recent products.
void CQTProductListWnd::SeedRecentProducts() {
  if (!m_recent.Seed(m_products)) return;
  UpdateProductButtons();
  m_nNotSeeded = 0;
}

void CQTProductListWnd::UpdateProductButtons() {
  // Starts at the second button, since the first one opens the settings.
  NameProductButtons(m_recent, &m_buttons[1], kProductButtons);
}

// Returns 1 when the symbol changed, 0 for an empty or unchanged one. The quote is refreshed even
// before the recent products are seeded.
int CQTProductListWnd::SetCurrentSymbol(const std::string& symbolId, int nMarketKind) {
  if (symbolId.empty() || symbolId == m_strSymbol) return 0;
  m_strSymbol = symbolId;
  RefreshQuote();
  if (m_nNotSeeded) return 1;
  if (m_recent.Add(symbolId, nMarketKind)) UpdateProductButtons();
  UpdateProductButtons();
  return 1;
}

// ---- Grids ----

CCustomRecordItem* CQTProductListWnd::StatsCell(int row, int column) const {
  CXTPReportRecords* records = m_gridStats.GetRecords();
  CXTPReportRecord* record = records && row < records->GetCount() ? records->GetAt(row) : nullptr;
  return record ? dynamic_cast<CCustomRecordItem*>(record->GetItem(column)) : nullptr;
}

CCustomDataItem* CQTProductListWnd::QuoteCell(int row) const {
  CXTPReportRecords* records = m_gridQuote.GetRecords();
  CXTPReportRecord* record = records && row < records->GetCount() ? records->GetAt(row) : nullptr;
  return record ? dynamic_cast<CCustomDataItem*>(record->GetItem(1)) : nullptr;
}

int CQTProductListWnd::UpdateOrders(const std::vector<COrder*>* orders) {
  if (!orders) return 0;
  const ProductOrderStats s = SumProductOrders(*orders);
  // The order matches the first five rows of the grid. Side 0 goes to column 1 and side 1 to
  // column 2, as column 0 holds the captions; the sixth row belongs to UpdatePositions.
  const int* rows[] = {s.ordered, s.cancelled, s.remaining, s.matched, s.failed};
  for (int row = 0; row < 5; ++row)
    for (int side = 0; side < 2; ++side)
      if (CCustomRecordItem* cell = StatsCell(row, side + 1))
        cell->SetText(FormatInt(rows[row][side]));
  if (m_gridStats.GetSafeHwnd()) m_gridStats.RedrawControl();
  return 1;
}

int CQTProductListWnd::UpdatePositions(const std::vector<COrder*>* positions) {
  if (!positions) return 0;
  const ProductPositionSummary s = SummarisePositions(*positions);
  if (CCustomRecordItem* cell = StatsCell(5, 1)) cell->SetText(FormatInt(s.longTotal));
  if (CCustomRecordItem* cell = StatsCell(5, 2)) cell->SetText(FormatInt(s.shortTotal));
  if (m_gridStats.GetSafeHwnd()) m_gridStats.RedrawControl();
  return 1;
}

// Holds the symbol in the pool just for the read: if this call added it, the last step releases
// it, after the key's final use.
void CQTProductListWnd::RefreshQuote() {
  CStockMgr2* pool = StockMgr();
  if (!pool || m_strSymbol.empty()) return;
  const BOOL added = pool->AddPoolStockKey(m_strSymbol, 0);
  CStockKey* key = pool->GetPoolStockKey(m_strSymbol);
  if (key) {
    key->UpdateQuote();
    std::string texts[kQuoteRows];
    for (int row = 0; row < kQuoteRows; ++row)
      key->GetFieldString(kQuoteFields[row], texts[row], kQuoteFields[row] == FIELD_CHANGE ? 1 : 0);
    // One direction, taken from the change ratio, serves all the rows, so they share a colour
    // sense.
    const int direction = CCustomDataItem::DirectionOf(key->GetField(FIELD_CHANGE_RATIO));
    std::string name;
    key->GetFieldString(FIELD_SYMBOL_NAME, name, 0);
    if (m_gridQuote.GetSafeHwnd())
      m_gridQuote.SetReportHeader(new CCustomHeader(&m_gridQuote, m_gridQuote.GetColumns(), name));
    for (int row = 0; row < kQuoteRows; ++row) {
      CCustomDataItem* cell = QuoteCell(row);
      // A field that yields no text leaves its cell untouched, direction and colours included.
      if (!cell || texts[row].empty()) continue;
      cell->m_strText = texts[row];
      cell->m_nDirection = direction;
      cell->m_clrRising = GetColor(QOT_CLR_PRICE_UP);
      cell->m_clrFalling = GetColor(QOT_CLR_PRICE_DOWN);
    }
    if (m_gridQuote.GetSafeHwnd()) m_gridQuote.RedrawControl();
  }
  if (added) pool->DelPoolStockKey(m_strSymbol);
}

// ---- Commands ----

void CQTProductListWnd::OnProductCommand(UINT nID) {
  // OnCommand lets in only ids of the product range, so the unsigned subtraction cannot wrap. The
  // first product id gives k = 0, which is m_buttons[1].
  const size_t k = nID - kFirstProductId;
  std::string caption;
  m_buttons[k + 1].GetWindowText(caption);
  const std::vector<ProductEntry>& entries = m_recent.Entries();
  // An empty caption means the naming did not reach this button, so the click is ignored even if
  // an entry exists.
  if (caption.empty() || k >= entries.size() || entries[k].id.empty()) return;
  // A copy, because changing the symbol may lead back to SetCurrentSymbol, which can alter the
  // list the reference points into.
  const ProductEntry entry = entries[k];
  if (CSymbolAgent* agent = FindSymbolAgent()) agent->ChangeSymbol(entry.id, entry.kind);
}

// Serves both the requery and the alert button. These share one rectangle, so whichever is shown,
// the other is hidden; ShowQueryAlert makes the opposite swap.
void CQTProductListWnd::OnRequeryCommand() {
  COrderAgent* agent = FindOrderAgent();
  if (!agent) return;
  agent->ResetQuery();
  m_btnAlert.ShowWindow(SW_HIDE);
  m_btnRequery.ShowWindow(SW_SHOW);
}

void CQTProductListWnd::ShowQueryAlert() {
  m_btnRequery.ShowWindow(SW_HIDE);
  m_btnAlert.ShowWindow(SW_SHOW);
}

void CQTProductListWnd::OnSettingsCommand() {
  CSymbolAgent* agent = FindSymbolAgent();
  if (!agent) return;
  // The dialog edits a copy: cancelled, the window's settings stay as they were.
  CQTSetting settings;
  // The cast is unchecked, so the agent must hold settings of exactly this kind. If it has none,
  // the dialog starts from the defaults.
  if (const auto* current = static_cast<const CQTSetting*>(agent->GetSettings()))
    settings.CopyFrom(*current);
  CQTSettingDlg1 dlg(this);
  dlg.SetSettings(&settings);
  if (qoDoModal(&dlg, 0, 1, 0) == IDOK) agent->ApplySettings(&settings);
}

// Reads the control itself, with no separate flag kept; without a window the answer is 0.
int CQTProductListWnd::IsLockChecked() const {
  return m_checkLock.GetSafeHwnd() && m_checkLock.GetCheck() == BST_CHECKED ? 1 : 0;
}

void CQTProductListWnd::SetLockCheck(int nCheck) {
  if (m_checkLock.GetSafeHwnd()) m_checkLock.SetCheck(nCheck ? BST_CHECKED : BST_UNCHECKED);
}

void CQTProductListWnd::OnLockCommand() {
  CSymbolAgent* agent = FindSymbolAgent();
  if (!agent) return;
  CQTSetting settings;
  if (const auto* current = static_cast<const CQTSetting*>(agent->GetSettings()))
    settings.CopyFrom(*current);
  // The box is a plain BS_CHECKBOX, which does not change its own mark on a click, so the new
  // state is worked out and set here. With an automatic style the mark would flip twice.
  const int lock = IsLockChecked() ? 0 : 1;
  SetLockCheck(lock);
  settings.SetCenterLock(lock);
  // Saved before it is applied, and both work on a copy of the agent's settings with the lock
  // alone altered.
  settings.Save();
  agent->ApplySettings(&settings);
}

// Without a symbol agent nothing is refreshed, the product list included. With an agent but no
// settings the lock mark stays and the products are still rebuilt.
void CQTProductListWnd::RefreshFromSettings() {
  CSymbolAgent* agent = FindSymbolAgent();
  if (!agent) return;
  if (const auto* settings = static_cast<const CQTSetting*>(agent->GetSettings()))
    SetLockCheck(settings->GetCenterLock());
  // Has to precede the seeding, which draws on the list built here.
  RebuildProductList();
  SeedRecentProducts();
}

BOOL CQTProductListWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word is the control's id; the notification code in the high word is not looked at.
  const UINT id = LOWORD(wParam);
  if (id == kSettingsId) {
    OnSettingsCommand();
  } else if (id >= kFirstProductId && id <= kLastProductId) {
    OnProductCommand(id);
  } else if (id == kRequeryId || id == kAlertId) {
    OnRequeryCommand();
  } else if (id == kLockId) {
    OnLockCommand();
  } else {
    return CWnd::OnCommand(wParam, lParam);
  }
  return TRUE;
}

// ---- Window ----

int CQTProductListWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Registered under the window handle, which OnDestroy uses again to take it off the list.
  if (g_pStockMgr) g_pStockMgr->AddNotifyWnd(GetSafeHwnd());
  CFont* regular = XTPPaintManager()->GetRegularFont();
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    const std::string caption = i == 0 ? win::LoadStringText(IDS_FIRST_BUTTON) : std::string();
    // Created without WS_VISIBLE: OnSize places the buttons first and then shows them. The ids run
    // on from kSettingsId, so button order and id order must stay the same.
    m_buttons[i].Create(caption.c_str(), WS_CHILD | BS_PUSHBUTTON,
                        CRect(0, 0, kButtonWidth, kButtonHeight), this,
                        kSettingsId + static_cast<UINT>(i));
    m_buttons[i].SetXButtonStyle(kXButtonStyle, TRUE);
    m_buttons[i].SetFont(regular);
  }
  m_btnRequery.Create(win::LoadStringText(IDS_REQUERY).c_str(),
                      WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                      CRect(0, 0, kSmallButtonWidth, kButtonHeight), this, kRequeryId);
  m_btnRequery.SetFont(regular);
  // Starts hidden while the requery button starts visible; ShowQueryAlert swaps them.
  m_btnAlert.Create(win::LoadStringText(IDS_ALERT).c_str(), WS_CHILD | BS_PUSHBUTTON,
                    CRect(0, 0, kSmallButtonWidth, kButtonHeight), this, kAlertId);
  m_btnAlert.SetFont(regular);
  m_btnAlert.SetColorText(RGB(255, 0, 0));
  CreateStatsGrid();
  CreateQuoteGrid();
  m_checkLock.Create(win::LoadStringText(IDS_QTPL_LOCK).c_str(),
                     WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(0, 0, kButtonWidth, kButtonHeight),
                     this, kLockId);
  m_checkLock.SetFont(regular, TRUE);
  if (!m_pAgents) m_pAgents = std::make_unique<CAgentMgr>();
  return 0;
}

void CQTProductListWnd::CreateStatsGrid() {
  m_gridStats.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 0, 0), this, kStatsGridId);
  for (int c = 0; c < 3; ++c) {
    auto* column = new CXTPReportColumn(c, win::LoadStringText(kStatsColumnCaptions[c]),
                                        kStatsColumnWidths[c]);
    if (c > 0) column->SetAlignment(DT_CENTER);
    m_gridStats.AddColumn(column);
  }
  const int choices[] = {CCustomRecordItem3::kCaption, CCustomRecordItem3::kRising,
                         CCustomRecordItem3::kFalling};
  for (int row = 0; row < 6; ++row) {
    auto* record = new CXTPReportRecord;
    // The first and last rows stand out with emphasis and colour. The choice by column is set in
    // every row but is switched on by m_nColour in these two alone.
    const bool flagged = row == 0 || row == 5;
    for (int c = 0; c < 3; ++c) {
      auto* cell = new CCustomRecordItem(c == 0 ? win::LoadStringText(kStatsRowCaptions[row])
                                                : std::string(kNoValue));
      cell->m_nPlain = c == 0 ? 0 : 1;
      cell->m_nColourChoice = choices[c];
      cell->m_nEmphasis = cell->m_nColour = flagged ? 1 : 0;
      record->AddItem(cell);
    }
    m_gridStats.AddRecord(record);
  }
  if (CFont* regular = XTPPaintManager()->GetRegularFont())
    m_gridStats.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(regular->GetSafeHandle()), 0);
  // A report control shows added records only once it is populated, so this comes after the last
  // AddRecord.
  m_gridStats.Populate();
}

void CQTProductListWnd::CreateQuoteGrid() {
  m_gridQuote.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 0, 0), this, kQuoteGridId);
  for (int c = 0; c < 2; ++c)
    m_gridQuote.AddColumn(new CXTPReportColumn(c, std::string(), kQuoteColumnWidths[c]));
  for (int row = 0; row < kQuoteRows; ++row) {
    auto* record = new CXTPReportRecord;
    auto* caption = new CCustomRecordItem(win::LoadStringText(kQuoteRowCaptions[row]));
    caption->m_nEmphasis = 1;
    record->AddItem(caption);
    auto* value = new CCustomDataItem;
    // Tells the value cell which quote row it is, in the order of kQuoteFields.
    value->m_nMode = row;
    value->m_nLargeFont = 1;
    record->AddItem(value);
    m_gridQuote.AddRecord(record);
  }
  // Holds the place of the symbol's name until RefreshQuote puts in a header with the real one.
  m_gridQuote.SetReportHeader(new CCustomHeader(&m_gridQuote, m_gridQuote.GetColumns(), kNoValue));
  m_gridQuote.Populate();
}

void CQTProductListWnd::OnDestroy() {
  // Taken off the notification list first, so that the teardown below starts with the window no
  // longer registered.
  if (g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(GetSafeHwnd());
  for (CXTPReportControl* grid : {&m_gridStats, &m_gridQuote})
    if (grid->GetSafeHwnd()) {
      grid->ResetContent(FALSE);
      grid->GetColumns()->Clear();
    }
  if (m_pAgents) {
    // The agents are notified while still in the manager; after RemoveAll there would be none left
    // to reach.
    m_pAgents->NotifyAll();
    m_pAgents->RemoveAll();
    m_pAgents.reset();
  }
  CWnd::OnDestroy();
}

void CQTProductListWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimised window reports a size of zero, for which no layout is worked out.
  if (cx <= 0 || cy <= 0) return;
  CRect button, check;
  // The present heights go into the layout and come back unchanged, so repeated resizing does not
  // alter the buttons' height.
  m_buttons[0].GetWindowRect(&button);
  m_checkLock.GetWindowRect(&check);
  const ProductPanelLayout l = LayOutProductPanel(cx, cy, button.Height(), check.Height());
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    m_buttons[i].MoveWindow(&l.buttons[i]);
    m_buttons[i].ShowWindow(SW_SHOW);
  }
  m_btnRequery.MoveWindow(&l.requery);
  m_btnAlert.MoveWindow(&l.requery);
  m_gridStats.MoveWindow(&l.stats);
  m_gridStats.ShowWindow(SW_SHOW);
  m_gridQuote.MoveWindow(&l.quote);
  m_gridQuote.ShowWindow(SW_SHOW);
  // Rows that fill their grid.
  for (CXTPReportControl* grid : {&m_gridStats, &m_gridQuote}) {
    auto* pm = new CCustomPaintMgr;
    CRect client;
    grid->GetClientRect(&client);
    // At least 1, to keep the division below from failing on a grid without records.
    const int records = std::max(1, grid->GetRecords()->GetCount());
    // For instance, a client height of 145 with a header of 20 and six records gives 125 / 6 = 20,
    // leaving 5 pixels below the last row.
    pm->m_nRowHeight = (client.Height() - pm->GetHeaderHeight()) / records;
    grid->SetPaintManager(pm);
  }
  // Moves the box without resizing it, so it keeps the size it was created with.
  m_checkLock.SetWindowPos(nullptr, l.check.x, l.check.y, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
}

// Constructing the paint context validates the update region; without it Windows would keep
// sending WM_PAINT.
void CQTProductListWnd::OnPaint() { CPaintDC dc(this); }

BOOL CQTProductListWnd::OnEraseBkgnd(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  if (pDC) pDC->FillSolidRect(rc, GetColor(QOT_CLR_NULL_BASE));
  return CWnd::OnEraseBkgnd(pDC);
}

BOOL CQTProductListWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_MV_NOTIFY) return CWnd::OnMessage(message, wParam, lParam, pResult);
  // Each notification refreshes the quote, whatever its kind. The two kinds tested next also
  // rebuild the product list, while the recent products and their buttons stay as they are.
  RefreshQuote();
  if (wParam == MVS_ExchSymbolChage || wParam == MVS_GroupChange) RebuildProductList();
  *pResult = 1;
  return TRUE;
}
