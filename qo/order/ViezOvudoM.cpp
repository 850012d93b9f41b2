/*
 * Turns orders from the bar, from a list or from a saved layout into grid rows, keeps the rows'
 * quotes current and writes the rows back to the layout. A row owns a heap copy of its COrder, and
 * RemoveRow both deletes that copy and gives the row's symbols back to the shared stock pool.
 * Orders handed over pass AcceptIncomingOrder, become rows through AddOrderRow and show after
 * Populate. Pool notices arrive in OnMessage and reach the rows through UpdateQuotes, which finds
 * them by symbol and not by position. Derived baskets bring their own columns, row records and
 * quote cell.
 */
#include "qo/order/ViezOvudoM.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "qo/base/AppWnd.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/order/OrderBasketFile.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewTitleBase.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeLog.h"
#include "server/MVObj2/IMVApplication.h"
#include "server/MVProxy2/MVProxy.h"
#include "toolkit/PropExchange.h"
#include "toolkit/ReportRecordItem.h"
#include "win/MessageBox.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CViezOvudoM, CViezOvudo)

namespace {

// The buttons in their order on the form, with their captions.
constexpr UINT kButtonIds[CViezOvudoM::kButtonCount] = {
    IDC_BASKET_CHECK_ALL, IDC_BASKET_UNCHECK_ALL, IDC_BASKET_MARKET_PRICE, IDC_BASKET_SEND,
    IDC_BASKET_DELETE,    IDC_BASKET_LOAD,        IDC_BASKET_SAVE};
// Index i captions button i of kButtonIds. The layout code addresses buttons by these positions: 2
// is the market price button, 5 and 6 are load and save, so a reordering has to reach those places
// too.
constexpr UINT kButtonTexts[CViezOvudoM::kButtonCount] = {37522, 37523, 37524, 37525,
                                                          37526, 37527, 37528};
constexpr UINT kKeepOrderText = 37521;
constexpr DWORD kButtonStyle = 0x1010;
constexpr DWORD kGridStyle = 0x50810115;
constexpr UINT kGridImages = 74;
// Where the form puts its controls (pixels): a row of buttons, the grid below.
constexpr int kButtonTop = 2;
constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 4;
constexpr int kKeepOrderWidth = 110;
// Works out to 2 + 24 + 4 = 30, which leaves four pixels between the buttons and the grid.
constexpr int kGridTop = kButtonTop + kButtonHeight + 4;
// Status flags of an order being checked; the kinds of accounts the orders take by default.
constexpr int kBasketSendFlags = 16;
constexpr int kHongKongAccount = 3;
constexpr int kStockAccount = 1;
// Trade types whose rows show two legs, or the combined product of two legs.
constexpr int kTwoLegTradeType = 8;
constexpr int kCombinedTradeType = 10;
// Trade types that take the side's fitting price as their limit price.
constexpr int kFitTradeTypeA = 5;
constexpr int kFitTradeTypeB = 6;
// Orders a layout's section may hold at most.
constexpr std::size_t kMaxLayoutOrders = 5000;
// The Yes/No question of the basket.
constexpr UINT kQuestionFlags = MB_YESNO | MB_ICONQUESTION;

// Second chance for a symbol the pool has no key for: AcceptIncomingOrder reports -2 only when
// this lookup fails as well.
bool IsKnownTradeSymbol(const std::string& symbol) {
  if (symbol.empty()) return false;
  SymbolInfoRecord record{};
  return MVGetTradeSymbolInfo2(symbol.c_str(), &record) != 0;
}

// The last section of that name: a layout node written again keeps its older sections.
std::unique_ptr<CXTPPropExchange> LastSection(CXTPPropExchange* pPX, LPCSTR name) {
  std::vector<std::unique_ptr<CXTPPropExchange>> all = pPX->GetSections(name);
  if (all.empty()) return nullptr;
  // Only the last section outlives the call; the earlier ones are released together with the
  // vector.
  return std::move(all.back());
}

std::string TwoLegQuoteText(double value) {
  char text[32];
  // %g keeps six significant digits and drops trailing zeros: 12.50 becomes "12.5" and 123456.7
  // becomes "123457".
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

// The domestic basket makes its bar as the single-order view does; the variants' bars come
// with their own forms.
CViezOvudoM::CViezOvudoM() : CViezOvudoM(kTemplate) { m_bOwnBar = TRUE; }

// The default constructor runs through here and then sets m_bOwnBar back to TRUE, so only a
// derived class that passes its own template stays at FALSE.
CViezOvudoM::CViezOvudoM(UINT nIDTemplate) : CViezOvudo(nIDTemplate) {
  m_wndTradeBar.SetTrade(0);
  m_bOwnBar = FALSE;
}

CViezOvudoM::~CViezOvudoM() = default;

// ---- Creation, layout, destruction ----

int CViezOvudoM::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The base may create the order bar here. The controls below are still placed as if there were
  // none; OnInitialUpdate moves them down by the bar's height.
  if (CViezOvudo::OnCreate(lpCreateStruct) == -1) return -1;
  // Button i starts at 4 + i * 80, so button 2 stands at 164 and the check box, after seven
  // buttons, at 564.
  int x = kButtonGap;
  for (int i = 0; i < kButtonCount; ++i) {
    const CRect rc(x, kButtonTop, x + kButtonWidth, kButtonTop + kButtonHeight);
    if (!m_buttons[i].Create(win::LoadStringText(kButtonTexts[i]).c_str(),
                             WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rc, this, kButtonIds[i]))
      return -1;
    m_buttons[i].SetXButtonStyle(kButtonStyle, FALSE);
    x += kButtonWidth + kButtonGap;
  }
  if (!m_chkKeepOrder.Create(win::LoadStringText(kKeepOrderText).c_str(),
                             WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX,
                             CRect(x, kButtonTop, x + kKeepOrderWidth, kButtonTop + kButtonHeight),
                             this, IDC_BASKET_KEEP_ORDER))
    return -1;
  // An invisible mark for the grid's corner: OnInitialUpdate shifts it along with the buttons,
  // reads the grid's place from it and then destroys it.
  m_wndGridPlace.Create("", WS_CHILD, CRect(0, kGridTop, 1, kGridTop + 1), this,
                        IDC_VIEW_GRID_PLACE);
  if (!m_wndGrid.CreateReport(this, IDC_VIEW_REPORT, CRect(0, 0, 0, 0), 0, 0, kGridImages,
                              kGridStyle))
    return -1;
  // Virtual, so a derived basket's columns are made here; a result of 0 fails the creation of the
  // window.
  if (!CreateColumns()) return -1;
  m_wndGrid.SetFocus();
  // Registered last, because a pool notice leads to UpdateQuotes, which needs the grid with its
  // rows and cells.
  StockMgr()->AddNotifyWnd(this, 1);
  return 0;
}

void CViezOvudoM::OnDestroy() {
  // The order counts: first no more notices, then the rows give back their orders and pool symbols
  // while the grid still has its records, and only then does the grid window go.
  StockMgr()->RemoveNotifyWnd(this);
  RemoveAllRows();
  if (m_wndGrid.m_hWnd) m_wndGrid.DestroyWindow();
  CViezOvudo::OnDestroy();
}

void CViezOvudoM::OnSize(UINT nType, int cx, int cy) {
  CViezOvudo::OnSize(nType, cx, cy);
  // A size message can arrive while the window is being created, before OnCreate has made the
  // grid.
  if (!m_wndGrid.m_hWnd) return;
  CRect rc;
  m_wndGrid.GetWindowRect(&rc);
  ScreenToClient(&rc);
  const int bottom = cy - GetFooterBarHeight();
  // The top left corner stays and the other two edges follow the view. With a height of 300, a
  // footer of 20 and the grid's top at 30 the grid gets 250; a view too low for it gives 0 instead
  // of a negative height.
  m_wndGrid.MoveWindow(rc.left, rc.top, cx - rc.left, std::max(0, bottom - rc.top));
}

void CViezOvudoM::OnInitialUpdate() {
  CRect rc;
  GetClientRect(&rc);
  ExcludeBottomBar(rc);
  // With no room yet the method leaves before the base is called and the mark window survives, so
  // a later call can still do the whole layout.
  if (rc.IsRectEmpty()) return;
  CViezOvudo::OnInitialUpdate();
  // The mark exists only until the first complete pass. That makes the shift by the bar's height
  // happen once; repeated, it would push the controls down again with each call.
  if (m_wndGridPlace.m_hWnd) {
    const int down = m_wndTradeBar.GetHeight();
    // Taken before anything moves: the lambda compares the other controls with the button's old
    // place, and the button itself is among those moved.
    CRect rc752;
    m_buttons[2].GetWindowRect(&rc752);
    ScreenToClient(&rc752);
    const bool shiftLeft = !m_buttons[2].IsWindowEnabled();
    auto move = [&](CWnd& wnd) {
      if (!wnd.m_hWnd) return;
      CRect r;
      wnd.GetWindowRect(&r);
      ScreenToClient(&r);
      if (shiftLeft && r.left > rc752.left) r.OffsetRect(-rc752.Width(), 0);
      r.OffsetRect(0, down);
      wnd.MoveWindow(r.left, r.top, r.Width(), r.Height(), FALSE);
    };
    for (int i = 0; i < kButtonCount; ++i)
      if (i == 0 || i == 1 || i == 2 || i == 3 || i == 4) move(m_buttons[i]);
    move(m_chkKeepOrder);
    move(m_wndGridPlace);
    CRect place;
    m_wndGridPlace.GetWindowRect(&place);
    ScreenToClient(&place);
    m_wndGrid.MoveWindow(place.left, place.top, rc.Width() - place.left,
                         std::max(0, rc.bottom - place.top));
    m_wndGridPlace.DestroyWindow();
    FitGrid();
  }
  LayoutButtons();
}

void CViezOvudoM::HideMarketPriceButton() {
  CXTButton& button = m_buttons[2];
  // A second call finds the style bit cleared and returns; otherwise the neighbours would move
  // left again. The style is read instead of IsWindowVisible, which also answers no while a parent
  // window is hidden.
  if (!button.m_hWnd || !(button.GetStyle() & WS_VISIBLE)) return;
  CRect rc752;
  button.GetWindowRect(&rc752);
  ScreenToClient(&rc752);
  button.ShowWindow(SW_HIDE);
  button.EnableWindow(FALSE);
  auto close = [&](CWnd& wnd) {
    if (!wnd.m_hWnd) return;
    CRect r;
    wnd.GetWindowRect(&r);
    ScreenToClient(&r);
    // Only controls on the button's own row and to its right close up. They move by its width
    // alone, so the gap stays: from the places given in OnCreate, button 3 goes from 244 to 168,
    // four pixels right of where button 2 began.
    if (r.top != rc752.top || r.left <= rc752.left) return;
    wnd.MoveWindow(r.left - rc752.Width(), r.top, r.Width(), r.Height(), FALSE);
  };
  for (int i = 3; i < kButtonCount; ++i) close(m_buttons[i]);
  close(m_chkKeepOrder);
}

void CViezOvudoM::OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) {
  if (m_buttons[5].m_hWnd) m_buttons[5].EnableWindow(bConnected);
  if (m_buttons[6].m_hWnd) m_buttons[6].EnableWindow(bConnected);
  // Losing the service empties the basket: RemoveAllRows deletes the orders along with their rows.
  if (!bConnected && m_hWnd) {
    RemoveAllRows();
    FitGrid();
    m_wndGrid.Populate();
  }
  // The account column shows only when the service has at least two accounts a basket order can
  // use; an unknown service counts as none and hides it.
  if (CXTPReportColumn* account = m_wndGrid.GetColumns()->Find(2))
    account->SetVisible(CountAcceptedAccounts(strServiceId) >= 2);
  CViezOvudo::OnTradeServiceChanged(strServiceId, bConnected);
}

BOOL CViezOvudoM::IsBasketAccount(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount &&
         (pAccount->nAccType == 0 || pAccount->nAccType == 1 || pAccount->nAccType == 4);
}

int CViezOvudoM::CountAcceptedAccounts(const std::string& strServiceId) {
  int accepted = 0;
  if (const CTradeService* service = DealMgr()->GetTradeService(strServiceId))
    for (const NXP_ACCOUNT_RECORD& a : service->GetAccounts())
      if (IsBasketAccount(&a)) ++accepted;
  return accepted;
}

BOOL CViezOvudoM::IsKeepOrders() const {
  return m_chkKeepOrder.m_hWnd && m_chkKeepOrder.GetCheck() == BST_CHECKED;
}

void CViezOvudoM::SetKeepOrders(BOOL bKeep) {
  if (m_chkKeepOrder.m_hWnd) m_chkKeepOrder.SetCheck(bKeep ? BST_CHECKED : BST_UNCHECKED);
}

void CViezOvudoM::FitGrid(int nMainItemIndex, int nMinWidth) {
  if (m_wndGrid.m_hWnd) m_wndGrid.FitColumns(FALSE, nMainItemIndex, nMinWidth);
}

// ---- Rows ----

CStockTradeRec* CViezOvudoM::GetRow(int nIndex) const {
  CXTPReportRecords* records = m_wndGrid.GetRecords();
  // Null also stands for a record of another class, so callers test the result even for an index
  // within the row count.
  return records ? dynamic_cast<CStockTradeRec*>(records->GetAt(nIndex)) : nullptr;
}

int CViezOvudoM::GetRowCount() const {
  CXTPReportRecords* records = m_wndGrid.GetRecords();
  return records ? records->GetCount() : 0;
}

BOOL CViezOvudoM::HoldsRow(const CXTPReportRecord* pRecord, const COrder* pOrder) const {
  // Compares addresses and never reads through pRecord, so a pointer kept over a step that may
  // have removed the row can still be tested. With an order given, the row must also still hold
  // that same order.
  if (!pRecord) return FALSE;
  for (int i = 0; i < GetRowCount(); ++i)
    if (CStockTradeRec* row = GetRow(i); row == pRecord)
      return !pOrder || row->GetOrder() == pOrder;
  return FALSE;
}

std::vector<std::string> CViezOvudoM::RowSymbols(const COrder& order) {
  std::vector<std::string> symbols;
  // PoolRowSymbols adds what this returns and RemoveRow takes the same back, so the order's
  // symbols and trade type must agree at both times or the pool's entries no longer pair up. Type
  // 8 yields both legs, type 10 the one combined product, or nothing when it cannot be formed.
  if (order.m_nTradeType == kTwoLegTradeType) {
    symbols = {order.m_strSymbol, order.m_strLeg2Symbol};
  } else if (order.m_nTradeType == kCombinedTradeType) {
    std::string combined;
    if (COrderUtil::MakeFutureMProdID(order.m_strSymbol, order.m_strLeg2Symbol, combined))
      symbols = {combined};
  } else {
    symbols = {order.m_strSymbol};
  }
  // An order without a second leg leaves an empty string here, which must not reach the pool as a
  // key.
  std::erase_if(symbols, [](const std::string& s) { return s.empty(); });
  return symbols;
}

void CViezOvudoM::PoolRowSymbols(const COrder& order) {
  for (const std::string& symbol : RowSymbols(order)) {
    // Pooling comes first, since UpdateQuotes gives up on a symbol the pool has no key for.
    StockMgr()->AddPoolStockKey(symbol, 0);
    UpdateQuotes(symbol);
  }
}

void CViezOvudoM::RemoveRow(CXTPReportRecord* pRecord) {
  auto* row = dynamic_cast<CStockTradeRec*>(pRecord);
  if (!row) return;
  if (COrder* order = row->GetOrder()) {
    // The symbols are read out of the order, so this has to happen before the order is deleted.
    for (const std::string& symbol : RowSymbols(*order)) StockMgr()->DelPoolStockKey(symbol);
    // Cleared before the delete, so that the record never points at a freed order while it is
    // being removed.
    row->SetOrder(nullptr);
    delete order;
  }
  if (CXTPReportRecords* records = m_wndGrid.GetRecords()) records->RemoveRecord(row);
}

void CViezOvudoM::RemoveAllRows() {
  CXTPReportRecords* records = m_wndGrid.GetRecords();
  if (!records) return;
  while (records->GetCount() > 0) {
    CXTPReportRecord* record = records->GetAt(records->GetCount() - 1);
    // RemoveRow ignores records of other classes. Those are removed by index instead, as the count
    // would otherwise never reach 0 and the loop would not end.
    if (dynamic_cast<CStockTradeRec*>(record))
      RemoveRow(record);
    else
      records->RemoveAt(records->GetCount() - 1);
  }
}

BOOL CViezOvudoM::AddOrders(const std::vector<COrder>& orders) {
  for (const COrder& order : orders) {
    auto copy = std::make_unique<COrder>(order);
    // An order that names its account keeps it. An order without one takes the first stock
    // account, and if there is none the call ends with FALSE, while the orders before it are
    // already rows.
    if (copy->m_strAccountID.empty() && FillsAccountOnAdd()) {
      const NXP_ACCOUNT_RECORD* account = FirstAccountOfKind(kStockAccount);
      if (!account) return FALSE;
      TakeBasketAccount(*copy, *account);
      copy->m_nAccType = account->nAccType;
    }
    copy->m_nExtra = 1;
    // The copy stays with the unique_ptr until the row has taken it: a refused order is freed on
    // return, an accepted one must be released or it would be deleted under its row.
    if (!AddOrderRow(copy.get())) return FALSE;
    copy.release();  // the row owns it
  }
  m_wndGrid.Populate();
  return TRUE;
}

const NXP_ACCOUNT_RECORD* CViezOvudoM::FirstAccountOfKind(int nKind) {
  CDealMgr* deals = DealMgr();
  const CTradeService* service = deals ? deals->GetTradeService(deals->GetActServiceTSID()) : nullptr;
  if (!service) return nullptr;
  for (const NXP_ACCOUNT_RECORD& a : service->GetAccounts())
    if (a.nAccType == nKind) return &a;
  return nullptr;
}

bool CViezOvudoM::FitTradeTypePrice(const COrder& order, bool bOptSpreadLegs, double& price) {
  CStockMgr2* pool = StockMgr();
  // TRUE means that price was written, even if with 0; on FALSE it is untouched and the caller
  // needs a price from elsewhere.
  if (order.m_nTradeType == kFitTradeTypeA || order.m_nTradeType == kFitTradeTypeB) {
    price = COrderUtil::GetFitPrice(pool->GetPoolStockKey(order.m_strSymbol), order.m_nSide);
    return true;
  }
  // An option spread is priced from its two legs only when the caller asks for it; otherwise it
  // goes on to the combined product below.
  if (order.m_nTradeType == NX_TT_FUT_SPREAD ||
      (bOptSpreadLegs && order.m_nTradeType == NX_TT_OPT_SPREAD)) {
    const CStockKey* key1 = pool->GetPoolStockKey(order.m_strSymbol);
    const CStockKey* key2 = pool->GetPoolStockKey(order.m_strLeg2Symbol);
    // Each leg is fitted for its own side and the two are then joined. One leg without a pool key
    // makes the price 0, still with a result of true.
    price = key1 && key2 ? BasketTwoLegPrice(order.m_nDealType,
                                             COrderUtil::GetFitPrice(key1, order.m_nLeg1Side),
                                             COrderUtil::GetFitPrice(key2, order.m_nLeg2Side),
                                             order.m_nLeg1Side, order.m_nLeg2Side)
                         : 0;
    return true;
  }
  std::string combined;
  if (order.m_nTradeType != NX_TT_OPT_SPREAD ||
      !COrderUtil::MakeFutureMProdID(order.m_strSymbol, order.m_strLeg2Symbol, combined))
    return false;
  price = COrderUtil::GetFitPrice(pool->GetPoolStockKey(combined), order.m_nSide);
  return true;
}

// Keeps a symbol in the pool for the object's lifetime: the constructor adds it, the destructor
// takes it out, so key is to be used only while the object lives. An empty symbol does neither and
// leaves the pool alone.
CViezOvudoM::CPooledSymbol::CPooledSymbol(std::string s) : symbol(std::move(s)) {
  if (symbol.empty()) return;
  StockMgr()->AddPoolStockKey(symbol, 0);
  key = StockMgr()->GetPoolStockKey(symbol);
}

CViezOvudoM::CPooledSymbol::~CPooledSymbol() {
  if (!symbol.empty()) StockMgr()->DelPoolStockKey(symbol);
}

BOOL CViezOvudoM::AskTakeInvalidOrder(CWnd* pOwner, int nResult, const std::string& strSymbol) {
  const std::string text = COrderUtil::OrderCheckErrorString(nResult, strSymbol, 999) + "\n\n" +
                           win::LoadStringText(IDS_BASKET_ASK_INVALID);
  // Any answer but Yes refuses the order.
  return ShowMessageBox(pOwner, text.c_str(), kQuestionFlags) == IDYES;
}

// ---- Orders handed over ----

BOOL CViezOvudoM::AcceptIncomingOrder(COrder* pOrder) {
  CDealMgr* deals = DealMgr();
  if (!pOrder || !deals) return FALSE;
  const std::string serviceId = deals->GetActServiceTSID();
  // Account, flags and trading date are written into the caller's own order, which is why the
  // callers copy it only after this method. When the account is empty, a Hong Kong order looks for
  // kind 3 and the others for kind 1; without a match the order is refused with no message.
  if (pOrder->m_strAccountID.empty()) {
    const int kind = pOrder->m_nDealType == DEAL_HK ? kHongKongAccount : kStockAccount;
    const NXP_ACCOUNT_RECORD* account = FirstAccountOfKind(kind);
    if (!account) return FALSE;
    TakeBasketAccount(*pOrder, *account);
    pOrder->m_nAccType = account->nAccType;
  }
  // Assigned and not merged, so flags the order brought along are dropped.
  pOrder->m_nOrderFlags = kBasketSendFlags;
  deals->GetOrderTDate(pOrder);
  CStockMgr2* pool = StockMgr();
  // Pooled just for the check: the key is used only up to the DelPoolStockKey below, and the row's
  // own pooling is separate.
  pool->AddPoolStockKey(pOrder->m_strSymbol, 0);
  const CStockKey* key = pool->GetPoolStockKey(pOrder->m_strSymbol);
  // The result is -2 only when neither the pool nor the symbol lookup knows the name; a known
  // symbol without a key still goes to IsValid, with a null key. Only 1 passes without a question
  // to the user.
  const int result =
      (!key && !IsKnownTradeSymbol(pOrder->m_strSymbol)) ? -2 : pOrder->IsValid(key, nullptr, 0);
  pool->DelPoolStockKey(pOrder->m_strSymbol);
  if (result != 1 && !AskTakeInvalidOrder(this, result, pOrder->m_strSymbol)) return FALSE;
  if (pOrder->m_nDealType == DEAL_HK)
    if (CTradeSvcSetting* setting = GetTradeSvcSetting(serviceId))
      setting->MatchOrderMarket(pOrder, TRUE);
  return TRUE;
}

BOOL CViezOvudoM::OnOrderEvent(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The basket's own bar hands its order to be added, not sent.
  if (wParam == QOT_ORDER_EVENT_SEND && m_bOwnBar) wParam = QOT_ORDER_EVENT_ADD;
  if (wParam == QOT_ORDER_EVENT_ADD) {
    *pResult = 0;
    auto* order = reinterpret_cast<COrder*>(lParam);
    // TRUE with a result of 0 tells the sender that the event was handled but no row was added.
    if (!AcceptIncomingOrder(order)) return TRUE;
    auto copy = std::make_unique<COrder>(*order);
    // Sorting is switched off before Populate, which would otherwise sort the new row in among the
    // others.
    ClearReportSortOrder(m_wndGrid.GetReportHeader());
    copy->m_nExtra = 1;
    if (!AddOrderRow(copy.get())) return TRUE;
    copy.release();  // the row owns it
    FitGrid();
    m_wndGrid.Populate();
    *pResult = 1;
    return TRUE;
  }
  if (wParam == QOT_ORDER_EVENT_ADD_LIST) {
    *pResult = 0;
    // The list and its orders stay the sender's; the rows get copies and nothing here deletes the
    // originals.
    const auto* orders = reinterpret_cast<const std::vector<COrder*>*>(lParam);
    if (!orders) return TRUE;
    for (COrder* order : *orders) {
      // A refused order is passed over and the rest go on, whereas a row that cannot be added ends
      // the whole list with a result of 0.
      if (!order || !AcceptIncomingOrder(order)) continue;
      auto copy = std::make_unique<COrder>(*order);
      copy->m_nExtra = 1;
      if (!AddOrderRow(copy.get())) return TRUE;
      copy.release();
    }
    ClearReportSortOrder(m_wndGrid.GetReportHeader());
    FitGrid();
    m_wndGrid.Populate();
    *pResult = 1;
    return TRUE;
  }
  return CViezOvudo::OnOrderEvent(wParam, lParam, pResult);
}

// ---- Quotes ----

int CViezOvudoM::UpdateQuotes(const std::string& strSymbol) {
  if (strSymbol.empty() || !m_wndGrid.m_hWnd) return 0;
  CStockKey* key = StockMgr()->GetPoolStockKey(strSymbol);
  if (!key) return 0;
  // The key is refreshed once, before the loop, so that all rows of the symbol show the same
  // quote.
  key->UpdateQuote();
  for (int i = 0; i < GetRowCount(); ++i) {
    CStockTradeRec* row = GetRow(i);
    COrder* order = row ? row->GetOrder() : nullptr;
    auto* cell =
        row ? dynamic_cast<CXTPReportRecordItemNumber*>(row->GetItem(m_nQuoteCell)) : nullptr;
    if (!order || !cell) continue;
    // Rows of two legs or a combined product cannot be matched by m_strSymbol alone;
    // UpdateSpreadQuote decides whether the key concerns them, and the order takes the cell's
    // value only when it says so.
    if (order->m_nTradeType == kTwoLegTradeType || order->m_nTradeType == kCombinedTradeType) {
      if (UpdateSpreadQuote(key, row)) order->m_dCurPrice = cell->GetValue();
    } else if (key->IsMyID(order->m_strSymbol)) {
      const double price = CStockMgr2::GetPriceNow(key, 0, std::string());
      cell->SetValue(price);
      order->m_dCurPrice = price;
    }
  }
  m_wndGrid.RedrawControl();
  return 1;
}

int CViezOvudoM::UpdateTwoLegQuote(CStockKey* pKey, CXTPReportRecord* pRecord) {
  auto* row = dynamic_cast<CStockTradeRec*>(pRecord);
  COrder* order = row ? row->GetOrder() : nullptr;
  if (!order || !pKey) return 0;
  bool matched = false;
  std::string quote, second;
  // A notice usually concerns one leg. That leg takes the new price, the other keeps the one last
  // stored in the order, and the sum below uses both. The second test runs even after a match,
  // because both legs may answer to the same key.
  if (COrderUtil::ConvertSymbol(order->m_strSymbol, order->m_nDealType, quote, second) &&
      pKey->IsMyID(quote)) {
    order->m_dLeg1Price = CStockMgr2::GetPriceNow(pKey, 0, std::string());
    matched = true;
  }
  if (COrderUtil::ConvertSymbol(order->m_strLeg2Symbol, order->m_nDealType, quote, second) &&
      pKey->IsMyID(quote)) {
    order->m_dLeg2Price = CStockMgr2::GetPriceNow(pKey, 0, std::string());
    matched = true;
  }
  if (!matched) return 0;
  double value = 0;
  // Equal sides add up, opposite sides give leg 2 minus leg 1: with legs at 50 and 80 the cell
  // shows 130 or 30, and with 80 and 50 on opposite sides -30. Other trade types show 0.
  if (order->m_nTradeType == NX_TT_FUT_SPREAD || order->m_nTradeType == NX_TT_OPT_SPREAD)
    value = order->m_nLeg1Side == order->m_nLeg2Side ? order->m_dLeg2Price + order->m_dLeg1Price
                                                     : order->m_dLeg2Price - order->m_dLeg1Price;
  if (auto* cell = dynamic_cast<CXTPReportRecordItemNumber*>(pRecord->GetItem(m_nQuoteCell))) {
    cell->SetValue(value);
    cell->SetCaption(TwoLegQuoteText(value));
  }
  return 1;
}

BOOL CViezOvudoM::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_MV_NOTIFY) {
    const char* symbol = reinterpret_cast<const char*>(lParam);
    // lParam is read as a symbol only for the three quote kinds, since the test of wParam stands
    // before the first look at the text. Other pool notices end here as well, with a result of 0.
    if (GetRowCount() > 0 &&
        (wParam == QOT_POOL_QUOTE || wParam == QOT_POOL_TICK || wParam == QOT_POOL_TICKLIST) &&
        symbol && *symbol)
      UpdateQuotes(symbol);
    *pResult = 0;
    return TRUE;
  }
  return CViezOvudo::OnMessage(message, wParam, lParam, pResult);
}

// ---- The page layout ----

void CViezOvudoM::LoadViewState(CXTPPropExchange* pPX) {
  CViezOvudo::LoadViewState(pPX);
  if (!pPX) return;
  // Serves both directions: the same method writes the layout when the exchange is storing and
  // reads it otherwise.
  if (pPX->IsStoring()) {
    std::unique_ptr<CXTPPropExchange> ui(pPX->GetSection("UserUI"));
    if (ui) {
      ui->SetCompactMode(TRUE);
      DWORD keep = IsKeepOrders() ? 1 : 0;
      PX_DWord(ui.get(), "KeepOrder", keep, 0);
    }
  } else if (std::unique_ptr<CXTPPropExchange> ui = LastSection(pPX, "UserUI")) {
    // A section without the entry clears the check box, while a layout without the section leaves
    // it as it is.
    DWORD keep = 0;
    PX_DWord(ui.get(), "KeepOrder", keep, 0);
    SetKeepOrders(keep != 0);
  }
  ExchangeOrders(pPX);
}

void CViezOvudoM::ExchangeOrders(CXTPPropExchange* pPX) {
  if (!pPX) return;
  if (pPX->IsStoring()) {
    std::unique_ptr<CXTPPropExchange> section(pPX->GetSection("Orders"));
    if (!section) return;
    section->SetCompactMode(FALSE);
    for (int i = 0; i < GetRowCount(); ++i) {
      CStockTradeRec* row = GetRow(i);
      if (!row || !row->GetOrder()) continue;
      std::unique_ptr<CXTPPropExchange> item(section->GetSection("Order"));
      if (!item) continue;
      item->SetCompactMode(FALSE);
      // The exchange takes a reference it may write to, so it works on a copy and the row's live
      // order stays untouched.
      COrder copy = *row->GetOrder();
      copy.DoPropExchange(item.get());
    }
    return;
  }
  std::unique_ptr<CXTPPropExchange> section = LastSection(pPX, "Orders");
  if (!section) return;
  std::vector<std::unique_ptr<CXTPPropExchange>> items = section->GetSections("Order");
  // Too long a list is refused as a whole and not cut: 5000 orders are taken, of 5001 none.
  if (items.size() > kMaxLayoutOrders) {
    TradeLog().Write(QOLOG_ERROR, "CViezOvudoM: %zu orders in the layout, none taken",
                     items.size());
    return;
  }
  std::vector<COrder> orders;
  for (const auto& item : items) {
    COrder order;
    order.DoPropExchange(item.get());
    orders.push_back(std::move(order));
  }
  // Handed on together after all have been read; rows already in the grid are not removed at this
  // point.
  AddLoadedOrders(orders);
}
