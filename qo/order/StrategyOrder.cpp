/*
 * Runs the order form of an option strategy: a grid of legs, where a row points to its order and
 * the leg's symbol is held in the trading model's pool while the row stands. Picked contracts,
 * stored files and strategy packs all pass through MakeLegRow, and legs leave through RemoveLeg.
 * OnCommand and OnNotify take the user's actions and keep the order, its cells and the analysis
 * pane in step. Quote notices reach UpdateSymbolPrices through OnMessage and are dropped while
 * m_bLoading is set. Sending checks the whole selection first, then hands out copies and takes the
 * results back into the rows.
 */
#include "qo/order/StrategyOrder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "qo/alert/StrategyKChart.h"
#include "qo/base/AppWnd.h"
#include "qo/order/RuleBase.h"
#include "qo/order/ViezOvudoM.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewMessages.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/QotPicker.h"
#include "qoTrade/StrategyGetSymbol.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeSetting.h"
#include "qoTrade/TradeTypes.h"
#include "server/MVObj2/IMVApplication.h"
#include "server/MVProxy2/MVProxy.h"
#include "toolkit/PropExchange.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Dc.h"
#include "win/Menu.h"
#include "win/MessageBox.h"
#include "win/Module.h"

// Lets the framework create the view from its run-time class, which needs the constructor without
// arguments.
IMPLEMENT_DYNCREATE(CViewStrategyDeal, CViewTitleReport)

namespace {

// Alignment values 4, 5, 6 of the view's table are left, centre and right.
const BasketColumnSpec kSDealColumns[CViewStrategyDeal::kColumnCount] = {
    {"CQotRepColCheck", 38120, 36, 0, TRUE, 0, TRUE, FALSE},
    {"CQotReportCol", 38130, 38, -1, FALSE, 1, FALSE, FALSE},
    {"CQotRepColBS", 38122, 100, -1, TRUE, 0, TRUE, FALSE},
    {"CQotReportCol", 38123, 180, -1, TRUE, 0, FALSE, FALSE},
    {"CQotReportCol", 38124, 64, -1, FALSE, 1, FALSE, FALSE},
    {"CQotReportCol", 38125, 64, -1, TRUE, 2, FALSE, FALSE},
    {"CQotRepColVol", 38126, 110, 10, TRUE, 2, TRUE, FALSE},
    {"CQotRepColPrice", 38127, 204, 10, TRUE, 2, TRUE, FALSE},
    {"CQotReportCol", 38128, 60, -1, FALSE, 0, FALSE, FALSE},
    {"CQotRepColOT", 38129, 60, -1, TRUE, 0, TRUE, FALSE},
};
constexpr int kSDealPickerKind = 4;

// The form's buttons, left to right, with their captions.
struct SDealButtonDef {
  UINT id;
  UINT caption;
  // In pixels; OnCreate adds the widths up to place the buttons.
  int width;
};
// The index here is also the index in m_buttons, and OnCreate loops over exactly 12 entries, so a
// new button needs the table, the member array and that loop changed together.
constexpr SDealButtonDef kSDealButtons[12] = {
    {IDC_SDEAL_ADD_OPTION, 37330, 70},  {IDC_SDEAL_ADD_FUTURES, 37331, 70},
    {IDC_SDEAL_STRIKE_UP, 37332, 64},   {IDC_SDEAL_STRIKE_DOWN, 37333, 64},
    {IDC_SDEAL_MULTIPLY, 37334, 64},    {IDC_SDEAL_PRICE_MENU, 37328, 80},
    {IDC_SDEAL_CHECK_ALL, 37522, 56},   {IDC_SDEAL_DELETE, 37526, 72},
    {IDC_SDEAL_SEND, 37518, 56},        {IDC_SDEAL_POSITIONS, 37329, 72},
    {IDC_SDEAL_LOAD, 37527, 56},        {IDC_SDEAL_SAVE, 37528, 56},
};
constexpr UINT kSDealKeepText = 37521;
constexpr UINT kSDealTitleText = 37336;
constexpr DWORD kSDealButtonStyle = 4112;
constexpr int kSDealButtonHeight = 24;
constexpr int kSDealGap = 4;
constexpr int kSDealKeepWidth = 100;

// Strings of the view.
constexpr UINT kIdsLimitChoice = 59340;
constexpr UINT kIdsMarketChoice = 59344;
constexpr UINT kIdsRod = 37279;
constexpr UINT kIdsIoc = 37283;
constexpr UINT kIdsFok = 37282;
constexpr UINT kIdsLimitAll = 37494;
constexpr UINT kIdsMarketAll = 37495;
constexpr UINT kIdsNoChecked = 37462;
constexpr UINT kIdsAskDelete = 37463;
constexpr UINT kIdsNoSide = 37453;
constexpr UINT kIdsMarketClosed = 37021;
constexpr UINT kIdsSymbolBlocked = 63830;
constexpr UINT kSDealQuestion = MB_YESNO | MB_ICONQUESTION;
// The row's buttons and commands.
constexpr int kRowDelete = 6905;
constexpr int kRowDeleteIcon = 5;
constexpr int kRowChangeSymbol = 6952;
// The new-order flag that also gives the row its strategy cells.
constexpr int kNewOrderFlag = ORDER_FLAG_ALT_BASKET;
// Tested in the order flags after a send: a leg that has it leaves the form unless the user keeps
// orders.
constexpr int kSentFlag = 0x01;
// Quote notices that move prices.
constexpr WPARAM kNoticeFirst = QOT_POOL_QUOTE, kNoticeLast = 6;
// The volume multipliers of the menu.
constexpr int kMultipliers[] = {1, 2, 3, 5, 10};
// The menu uses one id per multiplier from here on, 7100 for x1 to 7104 for x10. ShowPopupAt reads
// the choice directly, so OnCommand has no case for these ids.
constexpr UINT kFirstMultiplierCommand = 7100;
// Instrument types of the strategy symbols.
constexpr int kTypeOption = 9;
constexpr int kTypeFuture = 6;
// Byte offset of the product code within one base attribute record; IsStrategySymbol reads up to
// 20 characters there.
constexpr std::size_t kBaseAttrProduct = 460;
// The stride from one base attribute record to the next. It has to match the engine's record
// layout, as the records are walked as raw bytes.
constexpr std::size_t kBaseAttrSize = 1108;

// The wait cursor while it lives.
struct CSDealWait {
  // The initializer itself switches the cursor and keeps the old one, so declaring the object is
  // enough and every way out of the scope puts the old cursor back.
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  ~CSDealWait() { SetCursor(previous); }
};

// Six significant digits without trailing zeros: 120.50 gives "120.5" and 22500 gives "22500".
std::string SDealNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

bool SameNoCase(std::string a, std::string b) {
  auto up = [](std::string& s) {
    // toupper is undefined for negative values, which a plain char above 127 can be, hence the
    // step through unsigned char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  };
  up(a);
  up(b);
  return a == b;
}

std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  // Text of blanks alone ends here; substr with npos as its start would throw.
  if (first == std::string::npos) return std::string();
  // For " FITXN " the first kept position is 1 and the last is 5, so 5 - 1 + 1 = 5 characters are
  // taken.
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The instrument type of a strategy symbol from the trading model's contract tables (9 option,
// 6 future), and its product id; 0 when the tables do not hold it.
int SDealInstrument(const std::string& symbol, std::string& product) {
  // The option table is asked first, but the type comes from the contract itself and not from the
  // table that held it.
  if (const CSymbolInfoFutOpt* c = CStockMgr2::arrOption.GetFutOptSymbolInfo(symbol)) {
    const CStrikeMonth* p = CStockMgr2::arrOption.GetStrikeMonth(c);
    product = p ? p->m_strProdID : std::string();
    return c->IsOption() ? kTypeOption : kTypeFuture;
  }
  if (const CSymbolInfoFutOpt* c = CStockMgr2::arrFutures.GetFutOptSymbolInfo(symbol)) {
    const CStrikeMonth* p = CStockMgr2::arrFutures.GetStrikeMonth(c);
    product = p ? p->m_strProdID : std::string();
    return c->IsOption() ? kTypeOption : kTypeFuture;
  }
  // The product is left as the caller passed it in; callers look at the type before they use it.
  return 0;
}

// Null for a null row and for a cell of another class, so callers can pass on what GetLegRow gave
// them and test just the result.
CQotRecItemComboSpinButton* PriceCell(CStockTradeRec* row) {
  return row ? dynamic_cast<CQotRecItemComboSpinButton*>(row->GetItem(kSDealPrice)) : nullptr;
}
CQotRecItemCombo* CondCell(CStockTradeRec* row) {
  return row ? dynamic_cast<CQotRecItemCombo*>(row->GetItem(kSDealCond)) : nullptr;
}

}  // namespace

// Turns a typed volume into whole lots between 1 and kMaxVolume. The negated test also catches a
// value that is not a number; 2.9 becomes 2, and 0.4 is cut to 0 and raised to 1.
int StrategyClampVolume(double value) {
  if (!(value > 0)) return 1;
  if (value > CViewStrategyDeal::kMaxVolume) return CViewStrategyDeal::kMaxVolume;
  // A typed fraction below one lot would otherwise leave a leg of no lots.
  return std::max(1, static_cast<int>(value));
}

// Multiplier 1 sets the leg to one lot whatever it had, so 6 lots become 1, while x3 makes them
// 18, up to kMaxVolume. A volume of 0 or less counts as 1 before it is multiplied.
int StrategyMultipliedVolume(int volume, int multiplier) {
  if (multiplier == 1) return 1;
  return std::min(CViewStrategyDeal::kMaxVolume, std::max(1, volume) * multiplier);
}

// Keeps the rule that a market order never rests for the day: ROD turns into IOC there, while IOC
// and FOK stay. Going to limit gives ROD whatever the condition was, so a FOK leg switched to
// limit ends as ROD.
int StrategyCondForPriceMode(int cond, bool market) {
  if (market) return cond == NX_COND_ROD ? NX_COND_IOC : cond;
  return NX_COND_ROD;
}

CViewStrategyDeal::CViewStrategyDeal() : CViewTitleReport(kTemplate) { SetPooledSymbols(TRUE); }

CViewStrategyDeal::~CViewStrategyDeal() = default;

// ---- Creation and destruction ----

int CViewStrategyDeal::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT, 0)) return -1;
  int x = kSDealGap;
  // The title controls exist by now, and their bottom edge decides where the button row starts.
  const int top = GetTitleBottom();
  for (int i = 0; i < 12; ++i) {
    const SDealButtonDef& d = kSDealButtons[i];
    if (!m_buttons[i].Create(win::LoadStringText(d.caption).c_str(),
                             WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                             CRect(x, top, x + d.width, top + kSDealButtonHeight), this, d.id))
      return -1;
    m_buttons[i].SetXButtonStyle(kSDealButtonStyle, FALSE);
    // The first button starts at 4 and is 70 wide, so the second starts at 78. After all twelve x
    // is 832, where the keep-orders box goes.
    x += d.width + kSDealGap;
  }
  if (!m_chkKeepOrder.Create(win::LoadStringText(kSDealKeepText).c_str(),
                             WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX,
                             CRect(x, top, x + kSDealKeepWidth, top + kSDealButtonHeight), this,
                             IDC_SDEAL_KEEP_ORDER))
    return -1;
  // The grid begins one gap below the button row; the value is kept in a member and handed to the
  // grid's placement.
  m_nGridTop = top + kSDealButtonHeight + kSDealGap;
  CreateGridPlace(m_nGridTop);
  if (!BuildColumns()) return -1;
  // Comes last, when the grid and its columns exist, because a notice leads straight to the rows.
  // OnDestroy takes the registration back.
  StockMgr()->AddNotifyWnd(this, 1);
  return 0;
}

// The index passed to the callback is compared with the kSDeal column constants, so the order of
// kSDealColumns has to follow them. A result of 0 makes OnCreate fail.
int CViewStrategyDeal::BuildColumns() {
  CQotReportCtrl* grid = GetGrid();
  return AddBasketColumns(grid, kSDealColumns, kColumnCount, [grid](int i, CQotReportCol* column) {
    if (i == kSDealVolume) {
      column->SetPicker(new CQotVolPicker(grid, kSDealPickerKind), TRUE);
    } else if (i == kSDealPrice) {
      column->SetPicker(new CQotPricePicker2(grid, kSDealPickerKind), TRUE);
      CXTPReportRecordItemEditOptions* options = column->GetEditOptions();
      // The column's own list is emptied first, so limit and market are the only choices; their
      // values are the price types that SetSelected and GetSelected work with.
      options->GetConstraints()->RemoveAll();
      options->AddConstraint(win::LoadStringText(kIdsLimitChoice), NX_PT_LIMIT);
      options->AddConstraint(win::LoadStringText(kIdsMarketChoice), NX_PT_MARKET);
    } else if (i == kSDealTradeType) {
      CXTPReportRecordItemEditOptions* options = column->GetEditOptions();
      // The values 0 and 1 are stored as they are in the order's m_nOffset when the cell changes.
      for (int v : {0, 1}) options->AddConstraint(CStockTradeRec::GetTradeTypeText(v), static_cast<DWORD_PTR>(v));
    }
  });
}

// The order of steps matters. Notices stop first, the two panes let go of each other before their
// windows die, and the legs follow while the pane objects still exist. The objects are released
// after that, and the base class ends last.
void CViewStrategyDeal::OnDestroy() {
  for (auto& b : m_strategyButtons)
    if (b->GetSafeHwnd()) b->DestroyWindow();
  m_strategyButtons.clear();
  StockMgr()->RemoveNotifyWnd(this);
  if (m_pAnalysisPane) {
    // The panes point to each other; cutting the link before the window is destroyed keeps either
    // one from calling into a partner that is going away.
    m_pAnalysisPane->SetStatPane(nullptr);
    if (m_pAnalysisPane->GetSafeHwnd()) m_pAnalysisPane->DestroyWindow();
  }
  if (m_pStatPane) {
    m_pStatPane->SetAnalysisWnd(nullptr);
    if (m_pStatPane->GetSafeHwnd()) m_pStatPane->DestroyWindow();
  }
  if (m_pKChart && m_pKChart->GetSafeHwnd()) m_pKChart->DestroyWindow();
  // The analysis window is already destroyed, so AnalysisRemove merely clears the flag of each
  // order. The symbols still go back to the pool here.
  RemoveAllLegs();
  m_pAnalysisPane.reset();
  m_pStatPane.reset();
  m_pKChart.reset();
  CViewTitleReport::OnDestroy();
}

void CViewStrategyDeal::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  // Set after the base call, so the strategy title stands whatever the base class put there for
  // the view type.
  m_strTitle = win::LoadStringText(kSDealTitleText);
}

void CViewStrategyDeal::OnPaintView() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (rc.Width() <= 0 || rc.Height() <= 0) return;
  FillVerticalGradient(&dc, rc, GetColor(6), GetColor(4));
}

CXTButton* CViewStrategyDeal::GetButton(UINT nID) {
  // Buttons without a window are passed over, so the lookup also works while OnCreate has made
  // only some of them.
  for (CXTButton& b : m_buttons)
    if (b.GetSafeHwnd() && static_cast<UINT>(b.GetDlgCtrlID()) == nID) return &b;
  return nullptr;
}

BOOL CViewStrategyDeal::IsKeepOrders() const {
  // Without the box's window the answer is no, and sent legs then leave the form.
  return m_chkKeepOrder.GetSafeHwnd() && m_chkKeepOrder.GetCheck() == BST_CHECKED;
}

void CViewStrategyDeal::SetKeepOrders(BOOL bKeep) {
  if (m_chkKeepOrder.GetSafeHwnd()) m_chkKeepOrder.SetCheck(bKeep ? BST_CHECKED : BST_UNCHECKED);
}

// ---- Rows ----

int CViewStrategyDeal::GetLegCount() const {
  CQotReportCtrl* grid = GetGrid();
  CXTPReportRecords* records = grid ? grid->GetRecords() : nullptr;
  return records ? records->GetCount() : 0;
}

// Null when the index is out of range or the record is not a trade row. The pointer is good until
// the row is removed, so it must not be kept across a message box without looking for it again.
CStockTradeRec* CViewStrategyDeal::GetLegRow(int nIndex) const {
  CXTPReportRecords* records = GetGrid() ? GetGrid()->GetRecords() : nullptr;
  if (!records || nIndex < 0 || nIndex >= records->GetCount()) return nullptr;
  return dynamic_cast<CStockTradeRec*>(records->GetAt(nIndex));
}

BOOL CViewStrategyDeal::IsRowChecked(CStockTradeRec* pRow) const {
  CXTPReportRecordItem* check = pRow ? pRow->GetItem(kSDealCheck) : nullptr;
  return check && check->IsChecked();
}

// The order's m_nExtra tells whether the analysis holds it.
void CViewStrategyDeal::AnalysisAdd(COrder* pOrder) {
  // The flag makes a second call harmless. A check can be reported by both the click and the
  // checked notice, and the pane still gets the leg once.
  if (!pOrder || pOrder->m_nExtra) return;
  // Set even when there is no pane window, so the flag records that the leg is wanted and not that
  // a pane has taken it.
  pOrder->m_nExtra = 1;
  if (m_pAnalysisPane && m_pAnalysisPane->GetSafeHwnd()) m_pAnalysisPane->AddLeg(pOrder);
}

void CViewStrategyDeal::AnalysisRemove(COrder* pOrder) {
  if (!pOrder || !pOrder->m_nExtra) return;
  pOrder->m_nExtra = 0;
  if (m_pAnalysisPane && m_pAnalysisPane->GetSafeHwnd()) m_pAnalysisPane->RemoveLeg(pOrder);
}

// For a changed symbol, side or volume, which need the pane to read the whole leg again;
// AnalysisPrice is the lighter call for a price alone. Both pass over legs that are not in the
// analysis.
void CViewStrategyDeal::AnalysisRefill(CStockTradeRec* pRow) {
  COrder* order = pRow ? pRow->GetOrder() : nullptr;
  if (order && order->m_nExtra && m_pAnalysisPane && m_pAnalysisPane->GetSafeHwnd())
    m_pAnalysisPane->RefillLeg(order);
}

void CViewStrategyDeal::AnalysisPrice(CStockTradeRec* pRow) {
  COrder* order = pRow ? pRow->GetOrder() : nullptr;
  if (order && order->m_nExtra && m_pAnalysisPane && m_pAnalysisPane->GetSafeHwnd())
    m_pAnalysisPane->UpdateLegPrice(order);
}

void CViewStrategyDeal::Recalculate() {
  // The refresh after a batch of changes; callers that touch many rows call it once at the end
  // instead of once per row.
  if (m_pAnalysisPane && m_pAnalysisPane->GetSafeHwnd()) m_pAnalysisPane->Recalculate(TRUE, FALSE);
}

// Puts one reference to the symbol into the pool. Returns 0 when nothing was added, 1 when the
// symbol is new there and 2 when the pool already held it. A nonzero result has to be matched by
// one DelPoolStockKey.
int CViewStrategyDeal::SubscribeSymbol(const std::string& symbol) {
  CStockMgr2* pool = StockMgr();
  if (symbol.empty() || !pool) return 0;
  // Asked before the add, because afterwards the pool holds the symbol in both cases.
  const bool before = pool->GetPoolStockKey(symbol) != nullptr;
  if (!pool->AddPoolStockKey(symbol, 0)) return 0;
  UpdateSymbolQuote(symbol, kSDealLast);
  return before ? 2 : 1;
}

// The common end of AddLeg and AddStoredLeg: it pools the symbol, prices the order, builds the row
// and ties the two together. It takes the order over in any case and returns null when there is no
// grid, no order, or a step throws. The grid is not populated here, so a caller adding many legs
// does that once.
CStockTradeRec* CViewStrategyDeal::MakeLegRow(std::unique_ptr<COrder> order, BOOL bPriceNow) {
  CXTPReportRecords* records = GetGrid() ? GetGrid()->GetRecords() : nullptr;
  if (!records || !order) return nullptr;
  CStockTradeRec* row = nullptr;
  int refs = 0;
  const std::string symbol = order->m_strSymbol;
  try {
    // The order may bring both values from elsewhere. With m_nExtra left set, AnalysisAdd below
    // would return at once and the pane would miss the leg.
    order->m_nExtra = 0;
    order->m_pRowRecord = nullptr;
    refs = SubscribeSymbol(symbol);
    if (bPriceNow)
      order->m_dPrice = order->m_dCurPrice = CStockMgr2::GetPriceNow(nullptr, 0, symbol);
    else if (order->m_dCurPrice == 0)
      // A stored leg keeps its price; the file holds no last price, which the quote gives.
      order->m_dCurPrice = CStockMgr2::GetPriceNow(nullptr, 0, symbol);
    auto buttons = std::make_unique<CQuickButtonArray>();
    buttons->Add(kRowDelete, kRowDeleteIcon);
    row = new CStockTradeRec(1, buttons.release(), order.get(), nullptr);
    // A symbol that was already pooled has its quote, so the price above stands. For one new to
    // the pool the price stays open, and the first quote notice fills it in UpdateSymbolPrices.
    row->SetPriceFixed(refs > 1);
    if (auto* last = dynamic_cast<CXTPReportRecordItemNumber*>(row->GetItem(kSDealLast))) {
      last->SetValue(order->m_dCurPrice);
      last->SetCaption(SDealNumber(order->m_dCurPrice));
    }
    records->Add(row);
    // The way back from an order to its row, used by SendCheckedLegs to focus a leg without a side
    // and to find the row for a result.
    order->m_pRowRecord = row;
    COrder* kept = order.release();
    // Needs both the row's cell and its order in place. A limit leg is offered ROD, IOC and FOK, a
    // market leg IOC and FOK.
    SetConditionChoices(row, kept->m_nPriceType);
    AnalysisAdd(kept);
    return row;
  } catch (...) {
    if (row) {
      // Detached first, so that the row can be destroyed without still pointing to the order.
      row->SetOrder(nullptr);
      // RemoveRecord fails when the row never reached the grid; then nobody else holds it and it
      // is deleted here.
      if (!records->RemoveRecord(row)) delete row;
    }
    // Gives back the reference taken above; with refs at 0 there is none.
    if (refs > 0) StockMgr()->DelPoolStockKey(symbol);
    return nullptr;
  }
}

// Builds a limit ROD order for one leg at the present price. An empty name falls back to the
// symbol and a volume of 0 or less to one lot. Returns 1 when the row was made and 0 otherwise;
// the caller must populate the grid.
int CViewStrategyDeal::AddLeg(const std::string& symbol, const std::string& name, int side,
                              BOOL bOption, int volume) {
  auto order = std::make_unique<COrder>();
  try {
    order->m_nOrderFlags |= kNewOrderFlag;
    order->m_nDealType = bOption ? DEAL_OPTION : DEAL_FUTURE;
    order->m_strSymbol = symbol;
    order->m_strSymbolName = name.empty() ? symbol : name;
    order->m_nSide = side;
    order->m_nVolume = volume > 0 ? volume : 1;
    TradeDefaultSetting setting;
    setting.Prepare();
    const bool fixed = DealMgr()->GetTradeDefaultSetting(order->m_strServiceID, &setting) &&
                       setting.reserved[0] != 0;
    // Options start at 0 in any case; the default setting matters for futures alone, and only when
    // it could be read.
    order->m_nOffset = !bOption && fixed ? 5 : 0;
    order->m_nCond = NX_COND_ROD;
    order->m_nPriceType = NX_PT_LIMIT;
  } catch (...) {
    return 0;
  }
  return MakeLegRow(std::move(order), TRUE) ? 1 : 0;
}

// ---- Files and view data ----

std::vector<const COrder*> CViewStrategyDeal::GetLegOrders() const {
  // The pointers still belong to the rows' orders and are dead once a leg is removed, so the list
  // is for use at once.
  std::vector<const COrder*> orders;
  for (int i = 0; i < GetLegCount(); ++i)
    if (CStockTradeRec* row = GetLegRow(i); row && row->GetOrder()) orders.push_back(row->GetOrder());
  return orders;
}

BOOL CViewStrategyDeal::AddStoredLeg(std::unique_ptr<COrder> order) {
  // The order keeps the prices it was stored with.
  return MakeLegRow(std::move(order), FALSE) != nullptr;
}

void CViewStrategyDeal::OnStoredLegsAdded() {
  // Adding stored legs leaves the grid unpopulated, so this is called once after the last of them.
  if (GetGrid() && GetGrid()->GetSafeHwnd()) GetGrid()->Populate();
}

void CViewStrategyDeal::LoadViewState(CXTPPropExchange* pPX) {
  CViewTitleReport::LoadViewState(pPX);
  ExchangeViewData(pPX);
}

void CViewStrategyDeal::ExchangeViewData(CXTPPropExchange* pPX) { CStrategyViewData(*this).Exchange(pPX); }

BOOL CViewStrategyDeal::ExchangeOrders(CXTPPropExchange* pPX) { return ExchangeStrategyOrders(pPX, *this); }

void CViewStrategyDeal::OnLoadStrategy() {
  const std::string path = ::PickStrategyFile(this, TRUE);
  // The old value is put back instead of false, so a load within another loading step does not let
  // the notices in too early.
  if (path.empty()) return;
  // Quote notices wait until every leg of the file is a row.
  const bool wasLoading = m_bLoading;
  m_bLoading = true;
  LoadStrategyFile(this, path, *this);
  m_bLoading = wasLoading;
}

void CViewStrategyDeal::OnSaveStrategy() { SaveStrategyFile(::PickStrategyFile(this, FALSE), *this); }

// ---- Picked contracts ----

void CViewStrategyDeal::AddPickedLeg(BOOL bOption) {
  // The picker lists the contract tables, read from the engine the first time.
  LoadStrategyTables();
  StrategySymbolChoice choice;
  // Any return other than 1 counts as no pick, and nothing changes.
  if (StrategyGetSymbol(bOption ? DEAL_OPTION : DEAL_FUTURE, 1, choice, this) != 1) return;
  CSDealWait wait;
  SymbolInfoRecord info{};
  // A symbol the engine cannot describe is dropped before it gets a row or a place in the pool.
  if (!MVGetTradeSymbolInfo2(choice.symbol.c_str(), &info)) return;
  AddLeg(choice.symbol, choice.name, choice.side, bOption, 1);
  GetGrid()->Populate();
}

void CViewStrategyDeal::ChangeRowSymbol(CStockTradeRec* pRow) {
  COrder* order = pRow ? pRow->GetOrder() : nullptr;
  if (!order) return;
  // Looks at the symbol the row has now, before the picker opens; a blocked one cannot be
  // exchanged for another.
  if (IsSymbolBlocked(order->m_strSymbol)) {
    ShowMessageBoxId(this, kIdsSymbolBlocked, MB_OK);
    return;
  }
  LoadStrategyTables();
  StrategySymbolChoice choice;
  if (StrategyGetSymbol(order->m_nDealType, 0, choice, this) != 1) return;
  // The picker let other messages in: the row must still be there.
  bool held = false;
  // The comparison with pRow comes first, so the row is read only after the grid has shown it is
  // still there. The order is compared too, as the row could have been given another one.
  for (int i = 0; i < GetLegCount() && !held; ++i) held = GetLegRow(i) == pRow && pRow->GetOrder() == order;
  if (!held || choice.symbol.empty()) return;
  ReplaceSymbol(pRow, choice.symbol, choice.name);
  GetGrid()->RedrawControl();
}

// The single way a leg leaves the form. The analysis and the pool are told while the order still
// exists, since both need it or its symbol; then the row is detached, the order deleted and the
// row removed. The caller populates the grid and must not use the row or the order afterwards.
void CViewStrategyDeal::RemoveLeg(CXTPReportRecord* pRecord) {
  auto* row = dynamic_cast<CStockTradeRec*>(pRecord);
  if (!row) return;
  if (COrder* order = row->GetOrder()) {
    AnalysisRemove(order);
    StockMgr()->DelPoolStockKey(order->m_strSymbol);
    row->SetOrder(nullptr);
    delete order;
  }
  if (CXTPReportRecords* records = GetGrid()->GetRecords()) records->RemoveRecord(row);
}

void CViewStrategyDeal::RemoveAllLegs() {
  if (!GetGrid()) return;
  while (GetLegCount() > 0) {
    CXTPReportRecords* records = GetGrid()->GetRecords();
    // Index 0 is taken each time, as the records behind it move up. Records that are not trade
    // rows carry no order and are removed directly.
    CXTPReportRecord* first = records->GetAt(0);
    if (dynamic_cast<CStockTradeRec*>(first))
      RemoveLeg(first);
    else
      records->RemoveRecord(first);
  }
  if (GetGrid()->GetSafeHwnd()) GetGrid()->Populate();
}

void CViewStrategyDeal::CheckAllLegs(BOOL bCheck) {
  BOOL changed = FALSE;
  for (int i = 0; i < GetLegCount(); ++i) {
    CStockTradeRec* row = GetLegRow(i);
    CXTPReportRecordItem* check = row ? row->GetItem(kSDealCheck) : nullptr;
    // Both sides are reduced to true or false first, because two BOOLs that mean yes need not be
    // equal. Rows already in the wanted state are left alone, and the grid is filled again only if
    // something changed.
    if (!check || (check->IsChecked() != FALSE) == (bCheck != FALSE)) continue;
    check->SetChecked(bCheck);
    if (bCheck)
      AnalysisAdd(row->GetOrder());
    else
      AnalysisRemove(row->GetOrder());
    changed = TRUE;
  }
  if (changed) GetGrid()->Populate();
}

// Decides which contracts may be strategy legs: options with product TXO or TXON, and futures with
// product FITXN or FIMTXN or with target TX in the contract tables. A symbol the engine or the
// tables do not know is refused.
BOOL CViewStrategyDeal::IsStrategySymbol(const std::string& symbol) {
  if (symbol.empty()) return FALSE;
  SymbolInfoRecord info{};
  if (!MVGetTradeSymbolInfo2(symbol.c_str(), &info)) return FALSE;
  // The engine's records carry no instrument type: the contract tables tell options and futures.
  std::string product;
  const int type = SDealInstrument(symbol, product);
  if (type != kTypeOption && type != kTypeFuture) return FALSE;
  void* records = nullptr;
  int count = 0;
  if (!MVGetBaseAttrs(symbol.c_str(), &records, &count, 1) || !records) return FALSE;
  std::vector<std::string> codes;
  for (int i = 0; i < count; ++i) {
    // For the third record (i = 2) the code starts at byte 2 * 1108 + 460 = 2676. The field need
    // not end in a zero, hence the length limit of 20.
    const char* at = static_cast<const char*>(records) + i * kBaseAttrSize + kBaseAttrProduct;
    codes.emplace_back(at, strnlen(at, 20));
  }
  // The engine hands the buffer over to the caller; the codes were copied out above, so it can go
  // now.
  std::free(records);
  // Records without a product code leave the product of the contract tables.
  if (std::all_of(codes.begin(), codes.end(), [](const std::string& c) { return c.empty(); }))
    codes.push_back(product);
  for (const std::string& code : codes) {
    if (type == kTypeOption && (SameNoCase(code, "TXO") || SameNoCase(code, "TXON"))) return TRUE;
    if (type == kTypeFuture &&
        (SameNoCase(Trimmed(code), "FITXN") || SameNoCase(Trimmed(code), "FIMTXN")))
      return TRUE;
  }
  // The index futures of the tables are the underlying's ("TX" products).
  if (type == kTypeFuture) {
    const CSymbolInfoFutOpt* c = CStockMgr2::arrFutures.GetFutOptSymbolInfo(symbol);
    const CStrikeMonth* p = c ? CStockMgr2::arrFutures.GetStrikeMonth(c) : nullptr;
    if (p && p->m_strTargetCode == "TX") return TRUE;
  }
  return FALSE;
}

// True only when all three fields V7, V5 and V6 can be parsed from the text. Their values are not
// looked at, so v serves just as a place to put them.
BOOL StrategyExtAttrBlocks(const std::string& text) {
  std::string v;
  return CStockKey::ParseExtAttr(text, "V7", v) && CStockKey::ParseExtAttr(text, "V5", v) &&
         CStockKey::ParseExtAttr(text, "V6", v);
}

BOOL CViewStrategyDeal::IsSymbolBlocked(const std::string& symbol) {
  std::string text;
  // When the text cannot be read the symbol counts as not blocked.
  if (!CStockKey::ReadExtAttrText(symbol.c_str(), 3, text)) return FALSE;
  return StrategyExtAttrBlocks(text);
}

// Adds a one-lot leg for each pack leg that IsStrategySymbol accepts; the others are skipped
// without a message. Equal legs are not merged and get rows of their own. The vector stays the
// caller's, and TRUE says that there was one, not that a leg was added.
BOOL CViewStrategyDeal::AddStrategyLegs(CStrategyPackVector* pVector, BOOL bClear, BOOL bUncheck) {
  const bool wasLoading = m_bLoading;
  // Notices are held off while rows go and come; the former value is restored at the end, as a
  // caller may be loading already.
  m_bLoading = true;
  CSDealWait wait;
  // Clearing wins over unchecking: with both set the old legs are gone and there is nothing left
  // to uncheck.
  if (bClear)
    RemoveAllLegs();
  else if (bUncheck)
    CheckAllLegs(FALSE);
  if (pVector) {
    for (int p = 0; p < pVector->GetCount(); ++p) {
      const CStrategyPack* pack = pVector->GetAt(p);
      if (!pack) continue;
      for (int i = 0; i < pack->GetCount(); ++i) {
        // A leg and its side share one index in the pack's two arrays.
        const CSymbolInfoFutOpt* leg = pack->m_legs[static_cast<std::size_t>(i)];
        if (!leg || !IsStrategySymbol(leg->m_strSymbol)) continue;
        std::string product;
        AddLeg(leg->m_strSymbol, leg->m_strName, pack->m_sides[static_cast<std::size_t>(i)],
               SDealInstrument(leg->m_strSymbol, product) == kTypeOption, 1);
      }
    }
  }
  if (GetGrid()->GetSafeHwnd()) GetGrid()->Populate();
  m_bLoading = wasLoading;
  return pVector != nullptr;
}

// ---- Commands ----

void CViewStrategyDeal::ReplaceSymbol(CStockTradeRec* pRow, const std::string& symbol,
                                      const std::string& name) {
  COrder* order = pRow->GetOrder();
  StockMgr()->DelPoolStockKey(order->m_strSymbol);
  order->m_strSymbol = symbol;
  order->m_strSymbolName = name.empty() ? symbol : name;
  const int refs = SubscribeSymbol(symbol);
  order->m_dPrice = order->m_dCurPrice = CStockMgr2::GetPriceNow(nullptr, 0, symbol);
  if (CXTPReportRecordItem* cell = pRow->GetItem(kSDealSymbol))
    cell->SetCaption(order->FormatSymbolString(0));
  // A market leg's price cell shows no number, so it is left as it is.
  if (CQotRecItemComboSpinButton* price = PriceCell(pRow); price && order->m_nPriceType != NX_PT_MARKET) {
    price->SetValue(order->m_dPrice);
    price->SetCaption(SDealNumber(order->m_dPrice));
  }
  // The same rule as for a new row: the first quote may still set the price if the symbol was not
  // in the pool before.
  pRow->SetPriceFixed(refs > 1);
  AnalysisRefill(pRow);
}

// Moves each option leg to the next strike of its own month and kind. The first pass only looks
// and the second one moves, so the legs shift together or not at all and the shape of the strategy
// is kept. The strike lists have to be in ascending order. Futures legs, and options the tables do
// not hold, stay where they are.
void CViewStrategyDeal::ShiftStrikes(BOOL bUp) {
  struct Leg {
    CStockTradeRec* row;
    const CSymbolInfoFutOpt* contract;
    COptSymbolList* list;
  };
  std::vector<Leg> legs;
  for (int i = 0; i < GetLegCount(); ++i) {
    CStockTradeRec* row = GetLegRow(i);
    COrder* order = row ? row->GetOrder() : nullptr;
    if (!order || order->m_nDealType == DEAL_FUTURE) continue;
    const CSymbolInfoFutOpt* c = CStockMgr2::arrOption.GetFutOptSymbolInfo(order->m_strSymbol);
    const CStrikeMonth* month = c ? CStockMgr2::arrOption.GetStrikeMonth(c) : nullptr;
    COptSymbolList* list = month ? month->GetStrikeListOnMonth(c->m_nYear, c->m_nMonth) : nullptr;
    if (!list || list->GetCount() == 0) continue;
    // A leg already on the outermost strike of its kind keeps every leg where it is.
    const CSymbolInfoFutOpt* edge = nullptr;
    const int n = list->GetCount();
    for (int k = 0; k < n && !edge; ++k) {
      // Going up, the search starts at the high end, going down at the low end, so the first
      // contract of the same kind (call or put) is the outermost one.
      const CSymbolInfoFutOpt* e = list->GetAt(bUp ? n - 1 - k : k);
      if (e && (e->m_nCall != 0) == (c->m_nCall != 0)) edge = e;
    }
    // With calls on 22400 and 22500 and 22500 as the highest call, a shift up ends here and the
    // 22400 leg stays too.
    if (edge && edge->m_strStrike == c->m_strStrike) {
      Recalculate();
      return;
    }
    legs.push_back({row, c, list});
  }
  for (const Leg& leg : legs) {
    const double strike = CStockMgr2::Str2Dbl(leg.contract->m_strStrike);
    const int n = leg.list->GetCount();
    const CSymbolInfoFutOpt* next = nullptr;
    for (int k = 0; k < n && !next; ++k) {
      // Here the search runs the other way, up from the lowest strike or down from the highest, so
      // the first one past the leg's strike is its nearest neighbour. With 22400, 22500 and 22600,
      // a leg on 22400 going up stops at 22500.
      const CSymbolInfoFutOpt* e = leg.list->GetAt(bUp ? k : n - 1 - k);
      if (!e || (e->m_nCall != 0) != (leg.contract->m_nCall != 0)) continue;
      const double s = CStockMgr2::Str2Dbl(e->m_strStrike);
      if (bUp ? s > strike : s < strike) next = e;
    }
    if (next) ReplaceSymbol(leg.row, next->m_strSymbol, next->m_strName);
  }
  GetGrid()->Populate();
  Recalculate();
}

// Works on all legs, checked or not. It multiplies the volume the leg has now, so x2 chosen twice
// makes 3 lots 6 and then 12, within the limit.
void CViewStrategyDeal::ApplyMultiplier(int multiplier) {
  for (int i = 0; i < GetLegCount(); ++i) {
    CStockTradeRec* row = GetLegRow(i);
    COrder* order = row ? row->GetOrder() : nullptr;
    if (!order) continue;
    order->m_nVolume = StrategyMultipliedVolume(order->m_nVolume, multiplier);
    if (auto* cell = dynamic_cast<CQotRecItemComboSpin*>(row->GetItem(kSDealVolume)))
      cell->SetValue(order->m_nVolume);
    AnalysisRefill(row);
  }
  GetGrid()->RedrawControl();
}

// Rebuilds the condition list of one row, in edit options of its own because the choices depend on
// that row's price type. The order's m_nCond must be settled before the call, since the cell is
// set to it at the end.
void CViewStrategyDeal::SetConditionChoices(CStockTradeRec* pRow, int nPriceFlag) {
  CQotRecItemCombo* cell = CondCell(pRow);
  COrder* order = pRow ? pRow->GetOrder() : nullptr;
  if (!cell || !order) return;
  CXTPReportRecordItemEditOptions* options = cell->GetOwnEditOptions();
  options->GetConstraints()->RemoveAll();
  options->m_bAllowEdit = FALSE;
  options->m_bConstraintEdit = TRUE;
  // The method runs many times for the same row; without this test each run would add another
  // button.
  if (options->GetButtonCount() == 0) options->AddComboButton();
  // ROD is offered to limit legs only, in line with StrategyCondForPriceMode.
  if (nPriceFlag == NX_PT_LIMIT) options->AddConstraint(win::LoadStringText(kIdsRod), NX_COND_ROD);
  options->AddConstraint(win::LoadStringText(kIdsIoc), NX_COND_IOC);
  options->AddConstraint(win::LoadStringText(kIdsFok), NX_COND_FOK);
  cell->SetValue(order->m_nCond);
}

// Switches one leg between market and limit after a choice in its price cell. The condition is
// corrected before its list is rebuilt, and the analysis is updated last, when price and type are
// final.
void CViewStrategyDeal::SetPriceFlag(CStockTradeRec* pRow, BOOL bMarket) {
  COrder* order = pRow ? pRow->GetOrder() : nullptr;
  CQotRecItemComboSpinButton* price = PriceCell(pRow);
  if (!order) return;
  if (bMarket) {
    order->m_nPriceType = NX_PT_MARKET;
    order->m_dPrice = 0;
    // Only the text is cleared. The cell keeps its value, which ApplyCondition reads when ROD
    // takes the leg back to limit.
    if (price) price->SetCaption(std::string());
  } else {
    order->m_nPriceType = NX_PT_LIMIT;
    const CStockKey* key = StockMgr()->GetPoolStockKey(order->m_strSymbol);
    order->m_dPrice = CStockMgr2::GetPriceNow(key, 0, order->m_strSymbol);
    if (price) {
      price->SetValue(order->m_dPrice);
      price->SetCaption(SDealNumber(order->m_dPrice));
    }
  }
  if (price) price->SetSelected(order->m_nPriceType);
  order->m_nCond = StrategyCondForPriceMode(order->m_nCond, bMarket != FALSE);
  SetConditionChoices(pRow, order->m_nPriceType);
  AnalysisPrice(pRow);
  Recalculate();
}

// Sets all legs to market or limit at once. Rows without a price cell or whose symbol is not in
// the pool are left as they were. The analysis is recalculated once at the end, and only if a
// leg's type really changed.
void CViewStrategyDeal::ApplyPriceMode(BOOL bMarket) {
  BOOL changed = FALSE;
  const int wanted = bMarket ? NX_PT_MARKET : NX_PT_LIMIT;
  for (int i = 0; i < GetLegCount(); ++i) {
    CStockTradeRec* row = GetLegRow(i);
    COrder* order = row ? row->GetOrder() : nullptr;
    CQotRecItemComboSpinButton* price = PriceCell(row);
    const CStockKey* key = order ? StockMgr()->GetPoolStockKey(order->m_strSymbol) : nullptr;
    if (!price || !key) continue;
    std::string text;
    if (bMarket) {
      order->m_dPrice = order->m_dCurPrice = CStockMgr2::GetPriceNow(key, 0, order->m_strSymbol);
      if (order->m_nCond != NX_COND_IOC && order->m_nCond != NX_COND_FOK) order->m_nCond = NX_COND_IOC;
    } else {
      double p = order->m_dPrice;
      // The method works on p and leaves its result there, which is why the price goes through a
      // local variable.
      order->CalcPricePT4HK(key, p, order->m_nSide == NX_SIDE_BUY);
      order->m_dPrice = p;
      text = SDealNumber(p);
      if (order->m_nCond != NX_COND_ROD) order->m_nCond = NX_COND_ROD;
    }
    price->SetValue(order->m_dPrice);
    // For market the text is still empty here, so the cell shows no number although its value was
    // just set.
    price->SetCaption(text);
    if (order->m_nPriceType != wanted) {
      order->m_nPriceType = wanted;
      changed = TRUE;
      AnalysisPrice(row);
    }
    price->SetSelected(order->m_nPriceType);
    SetConditionChoices(row, order->m_nPriceType);
  }
  GetGrid()->RedrawControl();
  if (changed) Recalculate();
}

// IOC and FOK leave the price type alone, so a limit leg can have them too. ROD is not possible at
// market, so such a leg goes back to limit first.
void CViewStrategyDeal::ApplyCondition(int cond) {
  BOOL changed = FALSE;
  for (int i = 0; i < GetLegCount(); ++i) {
    CStockTradeRec* row = GetLegRow(i);
    COrder* order = row ? row->GetOrder() : nullptr;
    if (!order) continue;
    order->m_nCond = cond;
    if (cond == NX_COND_ROD && order->m_nPriceType == NX_PT_MARKET) {
      // Back to limit at the price last typed into the cell.
      order->m_nPriceType = NX_PT_LIMIT;
      if (CQotRecItemComboSpinButton* price = PriceCell(row)) {
        price->SetSelected(NX_PT_LIMIT);
        order->m_dPrice = price->GetValue();
        price->SetCaption(SDealNumber(order->m_dPrice));
      }
      AnalysisPrice(row);
      changed = TRUE;
    }
    // Comes after the possible change to limit, so that ROD is in the list when the cell is set to
    // it.
    SetConditionChoices(row, order->m_nPriceType);
  }
  GetGrid()->RedrawControl();
  if (changed) Recalculate();
}

void CViewStrategyDeal::DeleteCheckedLegs() {
  // Collected just to learn whether anything is checked. The deletion looks for the next checked
  // record afresh each time, as a removal changes the records and the question box may have let
  // other messages in.
  std::vector<COrder*> orders;
  CollectCheckedOrderPtrs(GetGrid(), orders, kSDealCheck);
  if (orders.empty()) {
    ShowMessageBoxId(this, kIdsNoChecked, MB_OK);
    return;
  }
  if (ShowMessageBoxId(this, kIdsAskDelete, kSDealQuestion) != IDYES) return;
  CSDealWait wait;
  while (CXTPReportRecord* record = GetGrid()->FindCheckedRecord(kSDealCheck)) RemoveLeg(record);
  GetGrid()->Populate();
}

// Sends the checked legs and returns whether the result is nonzero. All of them are tested before
// the first one goes out, so one leg without a side or with the market closed stops the whole
// batch. Nothing is removed from the form in that case.
BOOL CViewStrategyDeal::SendCheckedLegs() {
  if (GetLegCount() == 0) return FALSE;
  std::vector<COrder*> orders;
  CollectCheckedOrderPtrs(GetGrid(), orders, kSDealCheck);
  if (orders.empty()) {
    ShowMessageBoxId(this, kIdsNoChecked, MB_OK);
    return FALSE;
  }
  CDealMgr* deals = DealMgr();
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  if (!deals || !account) return FALSE;
  // One trading service and one account are read before the loop and written into all the orders
  // of the batch.
  const std::string service = deals->GetActServiceTSID();
  for (COrder* order : orders) {
    deals->GetOrderTDate(order);
    if (order->m_nOrderFlags & ORDER_FLAG_STOPPED) {
      ShowMessageBoxId(this, kIdsMarketClosed, MB_OK);
      return FALSE;
    }
    if (order->m_nSide == NX_SIDE_NONE) {
      ShowMessageBoxId(this, kIdsNoSide, MB_OK);
      // Takes the user to the leg that still needs a side.
      if (auto* row = static_cast<CXTPReportRecord*>(order->m_pRowRecord)) {
        GetGrid()->SetFocus();
        GetGrid()->FocusRecord(row);
      }
      return FALSE;
    }
    order->m_strServiceID = service;
    // The account fields are arrays of fixed size that may be full without a closing zero, so
    // their length is limited by the array.
    order->m_strAccountID = std::string(account->szAccount, strnlen(account->szAccount, sizeof account->szAccount));
    order->m_strAccountText = GetAccountDisplayText(account);
    order->m_strAccountID2 =
        std::string(account->szAccount2, strnlen(account->szAccount2, sizeof account->szAccount2));
    order->m_nAccType = account->nAccType;
  }
  // The model's questions let other messages in: only the rows still there take their results.
  std::vector<CStockTradeRec*> rows;
  int result = 0;
  if (!SendOrderCopies(this, orders, &result, [&](std::size_t, const COrder& copy) {
        auto* row = static_cast<CStockTradeRec*>(static_cast<CXTPReportRecord*>(copy.m_pRowRecord));
        bool held = false;
        // The row pointer of the copy may be out of date, so it is compared with the rows in the
        // grid and read only after a match. Results for rows that are gone are dropped.
        for (int k = 0; k < GetLegCount() && !held; ++k) held = GetLegRow(k) == row && row->GetOrder();
        if (!held) return;
        TakeSendResults(*row->GetOrder(), copy);
        rows.push_back(row);
      }))
    return FALSE;
  const BOOL keep = IsKeepOrders();
  for (CStockTradeRec* row : rows) {
    COrder* order = row->GetOrder();
    // A leg leaves only if it was sent and the user does not keep orders. One that was not sent
    // stays, so it can be tried again.
    if (!keep && (order->m_nOrderFlags & kSentFlag)) {
      RemoveLeg(row);
    } else {
      // The leg that stays is made a new order again: the results of this send are cleared, then
      // the new-order flag is set.
      order->ResetNewOrderResData();
      order->m_nOrderFlags |= kNewOrderFlag;
    }
  }
  GetGrid()->Populate();
  return result != 0;
}

// Brings a new quote into all legs with this symbol. The last price always follows the quote; a
// limit price follows it once at most, until the row's price is fixed. A symbol that is not in the
// pool changes nothing.
void CViewStrategyDeal::UpdateSymbolPrices(const std::string& symbol) {
  CStockMgr2* pool = StockMgr();
  CStockKey* key = pool && !symbol.empty() ? pool->GetPoolStockKey(symbol) : nullptr;
  if (!key) return;
  // The key takes its new quote first, as the price read below comes from it.
  key->UpdateQuote();
  BOOL changed = FALSE;
  const double now = CStockMgr2::GetPriceNow(key, 0, std::string());
  for (int i = 0; i < GetLegCount(); ++i) {
    CStockTradeRec* row = GetLegRow(i);
    COrder* order = row ? row->GetOrder() : nullptr;
    // Several legs may have the same symbol, so the loop goes on after a match.
    if (!order || !key->IsMyID(order->m_strSymbol)) continue;
    order->m_dCurPrice = now;
    if (auto* last = dynamic_cast<CXTPReportRecordItemNumber*>(row->GetItem(kSDealLast))) {
      last->SetValue(now);
      last->SetCaption(SDealNumber(now));
    }
    // A newly pooled leg priced 120 gets 121 from its first quote, as price and as last price.
    // When 122 follows, only the last price moves and the limit price stays at 121.
    if (!row->IsPriceFixed() && order->m_nPriceType != NX_PT_MARKET) {
      order->m_dPrice = now;
      if (CQotRecItemComboSpinButton* price = PriceCell(row)) {
        price->SetValue(now);
        price->SetCaption(SDealNumber(now));
      }
    }
    // From now on the price belongs to the user; this is also set when he types one.
    row->SetPriceFixed(TRUE);
    if (order->m_nExtra) {
      AnalysisPrice(row);
      Recalculate();
    }
    changed = TRUE;
  }
  if (!changed) return;
  GetGrid()->RedrawControl();
  // Called once per notice, after all rows have the new price.
  if (m_pAnalysisPane) m_pAnalysisPane->UpdateMarketPrices(symbol);
}

// ---- Menus ----

void CViewStrategyDeal::ShowPopupAt(UINT nButton) {
  CXTButton* button = GetButton(nButton);
  if (!button) return;
  CRect rc;
  button->GetWindowRect(&rc);
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  if (nButton == IDC_SDEAL_PRICE_MENU) {
    menu.AppendMenu(MF_STRING, IDC_SDEAL_LIMIT_ALL, win::LoadStringText(kIdsLimitAll).c_str());
    menu.AppendMenu(MF_STRING, IDC_SDEAL_MARKET_ALL, win::LoadStringText(kIdsMarketAll).c_str());
    menu.AppendMenu(MF_SEPARATOR, 0, "");
    menu.AppendMenu(MF_STRING, IDC_SDEAL_COND_ROD, win::LoadStringText(kIdsRod).c_str());
    menu.AppendMenu(MF_STRING, IDC_SDEAL_COND_IOC, win::LoadStringText(kIdsIoc).c_str());
    menu.AppendMenu(MF_STRING, IDC_SDEAL_COND_FOK, win::LoadStringText(kIdsFok).c_str());
    // No return flag here: the choice comes back as a command and is handled in OnCommand. The
    // menu's right edge lines up with the button's, one pixel below it.
    menu.TrackPopupMenu(TPM_RIGHTALIGN, rc.right, rc.bottom + 1, this);
    return;
  }
  // The volume multipliers.
  for (std::size_t i = 0; i < std::size(kMultipliers); ++i)
    menu.AppendMenu(MF_STRING, kFirstMultiplierCommand + static_cast<UINT>(i),
                    ("x" + std::to_string(kMultipliers[i])).c_str());
  // The chosen id is returned and no command is sent. A menu closed without a choice gives 0,
  // which the range test below rejects.
  const UINT chosen = static_cast<UINT>(menu.TrackPopupMenu(TPM_RIGHTALIGN | TPM_RETURNCMD | TPM_NONOTIFY,
                                          rc.right, rc.bottom + 1, this));
  if (chosen >= kFirstMultiplierCommand && chosen < kFirstMultiplierCommand + std::size(kMultipliers))
    ApplyMultiplier(kMultipliers[chosen - kFirstMultiplierCommand]);
}

// ---- Messages ----

BOOL CViewStrategyDeal::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Holds the id for buttons and menu items alike, so the form's buttons and the price menu share
  // this switch.
  const UINT id = LOWORD(wParam);
  switch (id) {
    case IDC_SDEAL_ADD_OPTION:
    case IDC_SDEAL_ADD_FUTURES:
      AddPickedLeg(id == IDC_SDEAL_ADD_OPTION);
      return TRUE;
    case IDC_SDEAL_LOAD:
      OnLoadStrategy();
      return TRUE;
    case IDC_SDEAL_SAVE:
      OnSaveStrategy();
      return TRUE;
    case IDC_SDEAL_STRIKE_UP:
    case IDC_SDEAL_STRIKE_DOWN:
      ShiftStrikes(id == IDC_SDEAL_STRIKE_UP);
      return TRUE;
    case IDC_SDEAL_MULTIPLY:
    case IDC_SDEAL_PRICE_MENU:
      ShowPopupAt(id);
      return TRUE;
    case IDC_SDEAL_LIMIT_ALL:
    case IDC_SDEAL_MARKET_ALL:
      ApplyPriceMode(id == IDC_SDEAL_MARKET_ALL);
      return TRUE;
    case IDC_SDEAL_COND_ROD:
      ApplyCondition(NX_COND_ROD);
      return TRUE;
    case IDC_SDEAL_COND_IOC:
      ApplyCondition(NX_COND_IOC);
      return TRUE;
    case IDC_SDEAL_COND_FOK:
      ApplyCondition(NX_COND_FOK);
      return TRUE;
    case IDC_SDEAL_CHECK_ALL:
      CheckAllLegs(TRUE);
      return TRUE;
    case IDC_SDEAL_DELETE:
      DeleteCheckedLegs();
      return TRUE;
    case IDC_SDEAL_SEND:
      SendCheckedLegs();
      return TRUE;
    case IDC_SDEAL_POSITIONS:
      StartPositionsImport();
      return TRUE;
    default:
      break;
  }
  // The strategy buttons have consecutive ids; the distance from the first one is the index that
  // is passed on.
  if (id >= IDC_SDEAL_FIRST_STRATEGY && id <= IDC_SDEAL_LAST_STRATEGY) {
    OnStrategyButton(static_cast<int>(id - IDC_SDEAL_FIRST_STRATEGY));
    return TRUE;
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}

void CViewStrategyDeal::OnRowButton(CStockTradeRec* pRow, int nCommand) {
  COrder* order = pRow ? pRow->GetOrder() : nullptr;
  if (!order) return;
  if (nCommand == kRowDelete) {
    if (ShowMessageBoxId(this, kIdsAskDelete, kSDealQuestion) != IDYES) return;
    // The question box lets other messages in, so the row is looked for by its address and removed
    // only if the grid still holds it.
    for (int i = 0; i < GetLegCount(); ++i)
      if (GetLegRow(i) == pRow) {
        RemoveLeg(pRow);
        GetGrid()->Populate();
        break;
      }
  } else if (nCommand == kRowChangeSymbol) {
    ChangeRowSymbol(pRow);
  }
}

void CViewStrategyDeal::OnCellChosen(CStockTradeRec* pRow, int nItem, LRESULT* pResult) {
  COrder* order = pRow ? pRow->GetOrder() : nullptr;
  if (!order) return;
  if (nItem == kSDealPrice) {
    CQotRecItemComboSpinButton* price = PriceCell(pRow);
    const bool market = price && price->GetSelected() == NX_PT_MARKET;
    // The cell has already switched its selection; this brings the order, the condition and the
    // analysis after it. The result handed back is 1 for market and 0 for limit.
    SetPriceFlag(pRow, market);
    *pResult = market ? 1 : 0;
  } else if (nItem == kSDealSide) {
    if (auto* side = dynamic_cast<CQotRecItemRadio*>(pRow->GetItem(kSDealSide)))
      order->m_nSide = side->GetSelected() == 1 ? NX_SIDE_SELL : NX_SIDE_BUY;
    AnalysisRefill(pRow);
    *pResult = 1;
  }
}

// Takes an edited cell into the order. Offset and condition are only stored, as the analysis is
// not told about them; volume and price go on to it.
void CViewStrategyDeal::OnValueChanged(CStockTradeRec* pRow, int nItem) {
  COrder* order = pRow ? pRow->GetOrder() : nullptr;
  if (!order) return;
  if (nItem == kSDealTradeType) {
    if (auto* cell = dynamic_cast<CQotRecItemCombo*>(pRow->GetItem(kSDealTradeType)))
      order->m_nOffset = cell->GetValue();
  } else if (nItem == kSDealCond) {
    if (CQotRecItemCombo* cell = CondCell(pRow)) order->m_nCond = cell->GetValue();
  } else if (nItem == kSDealVolume) {
    if (auto* cell = dynamic_cast<CQotRecItemComboSpin*>(pRow->GetItem(kSDealVolume))) {
      const int volume = StrategyClampVolume(cell->GetValue());
      // Written back so that the cell shows the volume that counts: after 2.9 is typed it shows 2.
      cell->SetValue(volume);
      if (volume != order->m_nVolume) {
        order->m_nVolume = volume;
        AnalysisRefill(pRow);
      }
    }
  } else if (nItem == kSDealPrice) {
    if (CQotRecItemComboSpinButton* price = PriceCell(pRow)) {
      // A typed price makes the leg a limit order with ROD, even if it was at market, and fixes
      // the price so that later quotes do not overwrite it.
      price->SetSelected(NX_PT_LIMIT);
      order->m_nPriceType = NX_PT_LIMIT;
      order->m_dPrice = price->GetValue();
      pRow->SetPriceFixed(TRUE);
      if (order->m_nCond != NX_COND_ROD) {
        order->m_nCond = NX_COND_ROD;
        SetConditionChoices(pRow, NX_PT_LIMIT);
      }
      AnalysisPrice(pRow);
      Recalculate();
    }
  }
}

// Handles a key for the focused leg. Space goes first and Delete last, because the row no longer
// exists after RemoveLeg. Delete asks no question here, unlike the button in the row.
void CViewStrategyDeal::OnGridKey(UINT nKey) {
  CXTPReportRow* focused = GetGrid()->GetFocusedRow();
  auto* target = focused ? dynamic_cast<CStockTradeRec*>(focused->GetRecord()) : nullptr;
  if (!target) return;
  // Space checks as the mouse does, so the analysis follows it too.
  if (nKey == VK_SPACE && GetGrid()->ToggleRecordCheck(target, kSDealCheck)) {
    if (IsRowChecked(target))
      AnalysisAdd(target->GetOrder());
    else
      AnalysisRemove(target->GetOrder());
  }
  if (nKey == VK_DELETE) RemoveLeg(target);
  GetGrid()->Populate();
}

BOOL CViewStrategyDeal::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (!hdr || hdr->idFrom != IDC_VIEW_REPORT) return CViewTitleReport::OnNotify(wParam, lParam, pResult);
  // A key notice carries no record item.
  if (hdr->code == NM_KEYDOWN) {
    // Space and Delete are the view's; the grid keeps its moving keys.
    const UINT nKey = reinterpret_cast<NMKEY*>(lParam)->nVKey;
    // The row may be gone after this call, so the result below rests on the key alone.
    OnGridKey(nKey);
    *pResult = nKey == VK_SPACE || nKey == VK_DELETE;
    return TRUE;
  }
  auto* notify = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
  CXTPReportRecord* record = notify->pRow ? notify->pRow->GetRecord() : nullptr;
  auto* row = dynamic_cast<CStockTradeRec*>(record);
  // A notice without a column gives -1, which matches none of the cells tested below.
  const int item = notify->pColumn ? notify->pColumn->GetItemIndex() : -1;
  *pResult = 0;
  switch (hdr->code) {
    case QOTN_ROW_ACTION:
      // For this notice pt.x carries the number of the row button's command and not a position.
      OnRowButton(row, notify->pt.x);
      return TRUE;
    case QOTN_CELL_CHOSEN:
      OnCellChosen(row, item, pResult);
      return TRUE;
    case XTP_NM_REPORT_VALUECHANGED:
      OnValueChanged(row, item);
      return TRUE;
    case XTP_NM_REPORT_CHECKED:
      // The pane is brought in line with the check cell; if NM_CLICK reports the same change too,
      // the order's flag makes the second call do nothing.
      if (row && item == kSDealCheck) {
        if (IsRowChecked(row))
          AnalysisAdd(row->GetOrder());
        else
          AnalysisRemove(row->GetOrder());
      }
      return TRUE;
    case NM_CLICK:
      // A click with no row under it but over the check column means its header, which turns all
      // the checks on or off in turn.
      if (!row && CheckColumnUnder(notify) == kSDealCheck) {
        m_bAllChecked = !m_bAllChecked;
        CheckAllLegs(m_bAllChecked);
        return TRUE;
      }
      if (!row) return TRUE;
      if (item == kSDealCheck) {
        if (IsRowChecked(row))
          AnalysisAdd(row->GetOrder());
        else
          AnalysisRemove(row->GetOrder());
      } else if (item == kSDealCond) {
        // The list is built again before it opens, so it fits the price type the leg has at this
        // moment.
        SetConditionChoices(row, row->GetOrder() ? row->GetOrder()->m_nPriceType : 0);
      }
      // A click on any other cell of a leg also shows its symbol in the K-line chart, if there is
      // one.
      if (item != kSDealCond && m_pKChart && row->GetOrder())
        m_pKChart->SetSymbolFromRow(row->GetOrder()->m_strSymbol);
      return TRUE;
    default:
      break;
  }
  return CViewTitleReport::OnNotify(wParam, lParam, pResult);
}

BOOL CViewStrategyDeal::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_MV_NOTIFY) {
    *pResult = 1;
    // A notice that comes during loading is marked as handled and dropped, as the rows are still
    // being built.
    if (m_bLoading) return TRUE;
    // The notice brings the symbol as a C string; a null or empty one is ignored.
    const char* symbol = reinterpret_cast<const char*>(lParam);
    if (wParam >= kNoticeFirst && wParam <= kNoticeLast && symbol && *symbol)
      UpdateSymbolPrices(symbol);
    // The K-line chart hears the symbol pool itself.
    return TRUE;
  }
  return CViewTitleReport::OnMessage(message, wParam, lParam, pResult);
}
