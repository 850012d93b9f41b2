/*
 * Builds the order-entry form of one trade type, turns what the user typed into a COrder and
 * either sends it through the deal manager or leaves it with the market-if-touched tasks.
 * CCreateMiniDialog picks the class, and the base lays out the controls by asking the virtual
 * trait methods. An order then runs from the send button through SendFormOrder and BuildOrder,
 * which resolves the symbol again through TakeTypedSymbol, to SendOrder or HoldFormOrder. The
 * resolved symbol, its second leg, name and kind are shared by typing, handed-in orders and the
 * quote strip. m_accounts runs parallel to the account list, so both must be refilled together.
 */
#include "qoTrade/MiniTradeBase.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <memory>

#include "QOLog/QOLog.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/MITHost.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/QuickBar3Values.h"
#include "qoTrade/TradeLog.h"
#include "qoTrade/TradeSetting.h"
#include "qoTrade/TradeTexts.h"
#include "qoTrade/TradeTypes.h"
#include "win/RuntimeClass.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNAMIC(CMiniTradeBase, CDialog)
IMPLEMENT_DYNAMIC(CMiniTradeStockBoard, CMiniTradeBase)
IMPLEMENT_DYNAMIC(CMiniTradeStockOdd, CMiniTradeBase)
IMPLEMENT_DYNAMIC(CMiniTradeStockHK, CMiniTradeBase)
IMPLEMENT_DYNAMIC(CMiniTradeEmerge, CMiniTradeBase)
IMPLEMENT_DYNAMIC(CMiniTradeFuture, CMiniTradeBase)
IMPLEMENT_DYNAMIC(CMiniTradeFutureM, CMiniTradeFuture)
IMPLEMENT_DYNAMIC(CMiniTradeOption, CMiniTradeBase)
IMPLEMENT_DYNAMIC(CMiniTradeOptionM, CMiniTradeOption)

namespace {

// The panels' own texts (resources/qoTrade.res/strings.txt).
constexpr UINT kTextLot = 75400;
constexpr UINT kTextShare = 75401;
constexpr UINT kTextOddHint = 75402;
constexpr UINT kPanelUnknownSymbol = 75403;
constexpr UINT kPanelNotLoggedIn = 75404;
// The market-if-touched choice, the task held and a task the model would not hold.
constexpr UINT kPanelMit = 75410;
constexpr UINT kPanelMitHeld = 75411;
constexpr UINT kPanelMitRefused = 75412;
// The quick bars' text of a quantity over the per-order limit.
constexpr UINT kPanelOverLimit = 74602;

// The panel's size in dialog units (300 by 186 pixels) and the rows of its form in pixels, below
// the quote strip's band.
constexpr int kPanelDluX = 200;
// At the usual 6 by 12 pixel dialog base, 200 units give 200 * 6 / 4 = 300 pixels and 124 give 124
// * 12 / 8 = 186. The futures form has six rows, the last ending at 30 + 5 * 26 + 22 = 182, so
// another row would need a taller panel.
constexpr int kPanelDluY = 124;
constexpr int kRowHeight = 22;
constexpr int kRowStep = 26;
constexpr int kFormTop = 30;
// The quote strip over the form: the program's class, made by name; a program without it shows
// the form alone.
constexpr const char* kQuoteStripClass = "CMiniTradeQuoteWnd";
// The strip covers 2 to 28 and the form starts at 30, so raising its height by more than 2 means
// moving kFormTop too.
constexpr int kStripTop = 2;
constexpr int kStripHeight = 26;
// The height given to a drop-down combo box includes its opened list, which is why the combos take
// this instead of the row height.
constexpr int kComboDrop = 120;
// The user's option bit that asks before an order goes.
constexpr int kConfirmBit = 0x400;

// Indexed by TRADE_TYPE, so the order must follow the enum. Futures and futures spreads share
// 0x02, and the bits do not rise with the index: TRADE_EMERGE (5) has 0x20, TRADE_STOCK_HK (6) has
// 0x10.
constexpr unsigned kSupportBits[kMiniTradeTypeCount] = {0x01, 0x02, 0x02, 0x04,
                                                        0x08, 0x20, 0x10, 0x80};

struct CodeType {
  int code;
  int tradeType;
};
// Several codes may lead to one panel, so the table cannot be read backwards to get a code from a
// panel. A panel states the code of its own orders in TradeTypeCode or, for spreads, in
// BuildOrder.
constexpr CodeType kCodeTypes[] = {{0, TRADE_STOCK_BOARD}, {1, TRADE_STOCK_BOARD},
                                   {2, TRADE_STOCK_BOARD}, {5, TRADE_FUTURE},
                                   {6, TRADE_OPTION},      {8, TRADE_FUTURE_M},
                                   {9, TRADE_EMERGE},      {10, TRADE_FUTURE_M},
                                   {11, TRADE_STOCK_ODD},  {100, TRADE_STOCK_HK}};

std::string PanelText(UINT id) { return TradeLoadString(id); }

// The quote engine's look-up of a symbol and its name.
bool PanelSymbolLookup(const std::string& id, std::string& name) {
  // Has the form of the look-up callback that ResolveQuickBarSymbol takes, so typed legs and whole
  // ids go through the same test. The name is left untouched when the key cannot be set up.
  CStockKey key;
  if (!key.Setup(id)) return false;
  key.GetName(name);
  return true;
}

// The family whose options the user set (0 stocks, 1 futures and options, 2 Hong Kong).
int OptionFamily(int dealType) {
  // Emerging and foreign stocks follow the stock options. Spread deal types have no case of their
  // own and fall to the default, the futures and options family.
  switch (dealType) {
    case DEAL_STOCK:
    case DEAL_FOREIGN:
      return 0;
    case DEAL_HK:
      return 2;
    default:
      return 1;
  }
}

// Places a control by row number: row 2 starts at 30 + 2 * 26 = 82 and ends at 104, leaving 4
// pixels before row 3.
CRect Cell(int x, int row, int width, int height = kRowHeight) {
  const int y = kFormTop + row * kRowStep;
  return CRect(x, y, x + width, y + height);
}

}  // namespace

unsigned MiniTradeSupportBit(int tradeType) {
  // The range test comes before the index, so a -1 from TransTTToTradeType gives 0 and not a read
  // outside the table.
  return tradeType >= 0 && tradeType < kMiniTradeTypeCount ? kSupportBits[tradeType] : 0;
}

int TransTTToTradeType(int tradeTypeCode) {
  for (const CodeType& c : kCodeTypes)
    if (c.code == tradeTypeCode) return c.tradeType;
  return -1;
}

CMiniTradeBase::CMiniTradeBase(int tradeType) : m_nTradeType(tradeType) {
  // The style has no WS_VISIBLE: the panel is created hidden and its host must show it.
  SetTemplate(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, kPanelDluX, kPanelDluY, "");
}

CMiniTradeBase::~CMiniTradeBase() = default;

BOOL CMiniTradeBase::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!CreateControls()) return FALSE;
  // Must follow CreateControls, because FillAccounts returns at once while the account list has no
  // window.
  FillAccounts();
  return TRUE;
}

// Calls virtual methods to choose the rows, so it has to run from OnInitDialog; during the base
// constructor those calls would reach the base versions. Each creation is chained with "ok &&", so
// the first failure skips the rest and the form is refused as a whole. The order of creation is
// also the tab order.
BOOL CMiniTradeBase::CreateControls() {
  const DWORD label = WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_CENTERIMAGE;
  const DWORD edit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  // No CBS_SORT here: the entries must stay in the order they were added, because BuildOrder uses
  // the selected index directly in m_accounts, kQuickBarOffsets, kQuickBarConds and OrderTypes().
  const DWORD list = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  const bool futOpt = IsFutOpt();
  int row = 0;
  BOOL ok = m_lblSymbol.Create(PanelText(TXT_BAR_SYMBOL).c_str(), label, Cell(4, row, 40), this,
                               IDC_MT_LABEL_SYMBOL);
  ok = ok && m_symbol.Create(edit | ES_UPPERCASE, Cell(46, row, 96), this, IDC_MT_SYMBOL);
  ok = ok && m_name.Create("", label, Cell(146, row, 150), this, IDC_MT_NAME);
  ++row;
  if (futOpt) {
    ok = ok && m_lblAccount.Create(PanelText(TXT_BAR_ACCOUNT).c_str(), label, Cell(4, row, 40), this,
                                   IDC_MT_LABEL_ACCOUNT);
    ok = ok && m_account.Create(list, Cell(46, row, 250, kComboDrop), this, IDC_MT_ACCOUNT);
    ++row;
  }
  ok = ok && m_lblPrice.Create(PanelText(TXT_BAR_PRICE).c_str(), label, Cell(4, row, 40), this,
                               IDC_MT_LABEL_PRICE);
  ok = ok && m_price.Create(edit, Cell(46, row, 80), this, IDC_MT_PRICE);
  ok = ok && m_lblQuantity.Create(PanelText(TXT_BAR_VOLUME).c_str(), label, Cell(134, row, 40), this,
                                  IDC_MT_LABEL_QUANTITY);
  ok = ok && m_quantity.Create(edit, Cell(176, row, 70), this, IDC_MT_QUANTITY);
  const std::string unit =
      futOpt ? PanelText(TXT_UNIT_CONTRACT) : PanelText(CountsShares() ? kTextShare : kTextLot);
  ok = ok && m_unit.Create(unit.c_str(), label, Cell(250, row, 46), this, IDC_MT_UNIT);
  ++row;
  if (futOpt) {
    ok = ok && m_offset.Create(list, Cell(4, row, 90, kComboDrop), this, IDC_MT_OFFSET);
    ok = ok && m_cond.Create(list, Cell(98, row, 90, kComboDrop), this, IDC_MT_COND);
    // Spread panels get no touch choice. m_mit then has no window, which SendFormOrder tests
    // before it reads the check box.
    if (!IsSpread())
      ok = ok && m_mit.Create(PanelText(kPanelMit).c_str(),
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                              Cell(196, row, 80), this, IDC_MT_MIT);
    if (ok) {
      // The text id is built from the offset's value here but from the position in the table for
      // the conditions below. Reordering kQuickBarConds would therefore shift its texts, while
      // reordering kQuickBarOffsets would not.
      for (int offset : kQuickBarOffsets)
        m_offset.AddString(PanelText(TXT_BAR_OFFSET_BASE + static_cast<UINT>(offset)).c_str());
      for (std::size_t i = 0; i < std::size(kQuickBarConds); ++i)
        m_cond.AddString(PanelText(TXT_BAR_COND_BASE + static_cast<UINT>(i)).c_str());
      m_offset.SetCurSel(QuickBarOffsetIndex(QB3_OFFSET_AUTO));
      m_cond.SetCurSel(QuickBarCondIndex(NX_COND_ROD));
    }
  } else {
    ok = ok && m_orderType.Create(list, Cell(4, row, 120, kComboDrop), this, IDC_MT_ORDER_TYPE);
    if (ok) {
      // A type's text sits at TXT_OT_BASE plus its NX_OT value, so a new order type needs a text
      // at that id. The first type of the list is the one preselected.
      for (int type : OrderTypes())
        m_orderType.AddString(PanelText(TXT_OT_BASE + static_cast<UINT>(type)).c_str());
      m_orderType.SetCurSel(0);
    }
  }
  ++row;
  const DWORD radio = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
  // WS_GROUP on the buy button alone joins buy and sell into one group, so a click on one clears
  // the other. Neither is checked at the start, and BuildOrder refuses the form until the user
  // picks a side.
  ok = ok && m_buy.Create(PanelText(TXT_BAR_BUY).c_str(), radio | WS_GROUP, Cell(4, row, 50), this,
                          IDC_MT_BUY);
  ok = ok && m_sell.Create(PanelText(TXT_BAR_SELL).c_str(), radio, Cell(58, row, 50), this,
                           IDC_MT_SELL);
  ok = ok && m_send.Create(PanelText(TXT_BAR_SEND).c_str(),
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                           Cell(196, row, 100), this, IDC_MT_SEND);
  ++row;
  ok = ok && m_status.Create("", label, Cell(4, row, 292), this, IDC_MT_STATUS);
  if (!ok) return FALSE;
  // The strip is optional: its failure is not part of ok, and the form works without it.
  CreateQuoteStrip();
  m_symbol.LimitText(31);
  m_quantity.LimitText(7);
  m_quantity.SetWindowText("1");
  return TRUE;
}

void CMiniTradeBase::CreateQuoteStrip() {
  // The object stays with made until the cast shows that it is a window, so an object of another
  // kind is deleted on return. A null result of CreateObject also ends at the test below.
  std::unique_ptr<CObject> made(CRuntimeClass::CreateObject(kQuoteStripClass));
  auto* strip = dynamic_cast<CWnd*>(made.get());
  if (!strip) return;
  made.release();
  m_pQuoteStrip.reset(strip);
  if (!strip->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                     CRect(4, kStripTop, 296, kStripTop + kStripHeight), this, IDC_MT_QUOTE)) {
    TradeLog().Write(QOLOG_ERROR, "CMiniTradeBase::CreateQuoteStrip() not made");
    // Drops the object whose window failed, so that ShowSymbolQuote finds no strip.
    m_pQuoteStrip.reset();
  }
}

void CMiniTradeBase::ShowSymbolQuote() {
  if (!m_pQuoteStrip || !m_pQuoteStrip->GetSafeHwnd() || m_strSymbol.empty()) return;
  COrder order;
  order.m_strSymbol = m_strSymbol;
  order.m_strLeg2Symbol = m_strLeg2Symbol;
  order.m_nDealType = m_nSymbolKind;
  // SendMessage returns only after the strip has handled the message, so the address of a local
  // order is good for the length of the call. A posted message would arrive after the order is
  // gone.
  m_pQuoteStrip->SendMessage(QOT_QUOTE_FOLLOW, 0, reinterpret_cast<LPARAM>(&order));
}

// Rebuilds m_accounts and the list from the service in one pass, adding to both for each futures
// or options account, so that equal positions mean the same account. The first account becomes
// selected again, whatever was chosen before.
void CMiniTradeBase::FillAccounts() {
  if (!IsFutOpt() || !m_account.GetSafeHwnd()) return;
  m_accounts.clear();
  m_account.ResetContent();
  CDealMgr* deals = DealMgr();
  const CTradeService* service = deals ? deals->GetTradeService() : nullptr;
  // Kept next to the accounts because BuildOrder puts both into the order's source. Without a
  // service the id is empty and the list ends up disabled.
  m_strServiceID = service ? service->GetID() : std::string();
  if (service)
    for (const NXP_ACCOUNT_RECORD& a : service->GetAccounts()) {
      if (!IsFutOptAccount(a)) continue;
      m_accounts.push_back(a);
      m_account.AddString(QuickBarAccountText(a).c_str());
    }
  m_account.SetCurSel(m_accounts.empty() ? -1 : 0);
  m_account.EnableWindow(m_accounts.empty() ? FALSE : TRUE);
}

void CMiniTradeBase::OnTradeService(const char*, int flag) {
  // A notice that comes before the window exists can be dropped, since OnInitDialog fills the
  // accounts itself.
  if (!GetSafeHwnd()) return;
  if (flag) {
    FillAccounts();
    return;
  }
  // Logging out clears the accounts, the service id and the list together, so no index is left
  // that points into an empty vector.
  m_accounts.clear();
  m_strServiceID.clear();
  if (m_account.GetSafeHwnd()) {
    m_account.ResetContent();
    m_account.EnableWindow(FALSE);
  }
}

void CMiniTradeBase::OnCreated(void*) {}

void CMiniTradeBase::OnTabSelected() {
  if (m_symbol.GetSafeHwnd()) m_symbol.SetFocus();
}

// Fills the form from an order without sending. The symbol fields are taken from the order as they
// are, even when the look-up does not know the id; BuildOrder resolves the box's text again before
// anything goes out.
void CMiniTradeBase::OnOrder(const COrder* order, int bUseMarketPrice) {
  if (!order || !GetSafeHwnd()) return;
  // The symbol box shows the id without its market suffix, as the user types it.
  std::string shown = order->m_strSymbol;
  // Stock panels cut at the last dot, so "2330.TW" shows as "2330", and TakeTypedSymbol puts the
  // panel's suffix back. Futures and options ids are shown whole.
  const std::size_t dot = shown.rfind('.');
  if (!IsFutOpt() && dot != std::string::npos) shown.resize(dot);
  m_strLeg2Symbol.clear();
  if (IsSpread() && !order->m_strLeg2Symbol.empty()) {
    m_strLeg2Symbol = order->m_strLeg2Symbol;
    shown += "/" + m_strLeg2Symbol;
  }
  m_symbol.SetWindowText(shown.c_str());
  m_strSymbol = order->m_strSymbol;
  m_strName = order->m_strSymbolName;
  m_nSymbolKind = order->m_nDealType;
  std::string name;
  // The quote engine's name wins over the one in the order, which stays when the look-up fails.
  if (PanelSymbolLookup(m_strSymbol, name)) m_strName = name;
  m_name.SetWindowText(m_strName.c_str());
  ShowSymbolQuote();
  // Setting a check by code does not clear the other radio button, so both are set. An order with
  // no side leaves both empty.
  m_buy.SetCheck(order->m_nSide == NX_SIDE_BUY ? BST_CHECKED : BST_UNCHECKED);
  m_sell.SetCheck(order->m_nSide == NX_SIDE_SELL ? BST_CHECKED : BST_UNCHECKED);
  std::string price;
  if (!bUseMarketPrice && order->m_dPrice > 0) {
    char text[64];
    // A negative count of decimals means two places here. An order without a positive price leaves
    // the box empty, and the user must type one before sending.
    const int decimals = order->m_nPriceDecimals >= 0 ? order->m_nPriceDecimals : 2;
    std::snprintf(text, sizeof text, "%.*f", decimals, order->m_dPrice);
    price = text;
  }
  m_price.SetWindowText(price.c_str());
  if (order->m_nVolume > 0) {
    // The reverse of the conversion in BuildOrder: with a unit of 1000, a volume of 2500 shows as
    // 2 lots. Less than one lot gives 0, and the quantity box then keeps what it had.
    const int shown = CountsShares() || IsFutOpt() ? order->m_nVolume
                                                   : order->m_nVolume / order->GetVolUnit();
    if (shown > 0) m_quantity.SetWindowText(std::to_string(shown).c_str());
  }
  SetStatusText(std::string());
}

// Turns the box's text into the panel's symbol fields and is the only gate to them for typed text.
// With bTell FALSE a failure is silent, though an unknown symbol still clears m_strSymbol and the
// name shown.
BOOL CMiniTradeBase::TakeTypedSymbol(BOOL bTell) {
  std::string typed;
  m_symbol.GetWindowText(typed);
  typed = std::string(win::TrimView(typed));
  if (typed.empty()) {
    if (bTell) SetStatusText(PanelText(TXT_NO_SYMBOL));
    return FALSE;
  }
  std::string id = typed, name;
  int kind = GetDealType();
  bool found = false;
  std::string leg2;
  if (IsSpread()) {
    // A spread names its two legs joined by a slash ("FITXA7/FITXB7"); each leg must be known.
    std::string first, second, name2;
    int kind2 = kind;
    // Both legs must resolve, and the chain stops at the first that does not. The second leg has
    // its own kind and name, so its look-up does not disturb those of the first.
    found = COrderUtil::FutureMID2TwoID(id, first, second) &&
            ResolveQuickBarSymbol(first, kind, name, PanelSymbolLookup) &&
            ResolveQuickBarSymbol(second, kind2, name2, PanelSymbolLookup);
    if (found) {
      id = first;
      leg2 = second;
      name += "/" + name2;
      // Puts back the spread's own deal type, so that the kind used for a single leg does not end
      // up in m_nSymbolKind.
      kind = GetDealType();
    }
  } else if (IsFutOpt()) {
    found = ResolveQuickBarSymbol(id, kind, name, PanelSymbolLookup) != FALSE;
  } else {
    for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A bare code takes the panel's suffix: "2330" becomes "2330.TW". A code typed with a dot is
    // looked up as it stands, and a panel with an empty suffix adds nothing.
    if (id.find('.') == std::string::npos && *SymbolSuffix()) id += std::string(".") + SymbolSuffix();
    found = PanelSymbolLookup(id, name);
  }
  if (!found) {
    m_strSymbol.clear();
    m_name.SetWindowText("");
    if (bTell) {
      char line[256];
      // The loaded text is used as the format, so it must take exactly one string. The other panel
      // texts passed to snprintf are bound in the same way to the arguments given there.
      std::snprintf(line, sizeof line, PanelText(kPanelUnknownSymbol).c_str(), typed.c_str());
      SetStatusText(line);
    }
    return FALSE;
  }
  m_strSymbol = id;
  m_strLeg2Symbol = leg2;
  m_strName = name;
  m_nSymbolKind = kind;
  m_name.SetWindowText(name.c_str());
  ShowSymbolQuote();
  return TRUE;
}

// Checks symbol, side, price and quantity in that order and reports the first that is missing. The
// work is done on a local order, so the caller's order changes only when TRUE is returned.
BOOL CMiniTradeBase::BuildOrder(COrder& order, BOOL bTell) {
  if (!GetSafeHwnd()) return FALSE;
  // The box is read again at every build, because its text may have changed since the last
  // look-up.
  if (!TakeTypedSymbol(bTell)) return FALSE;
  const int side = m_buy.GetCheck() == BST_CHECKED    ? NX_SIDE_BUY
                   : m_sell.GetCheck() == BST_CHECKED ? NX_SIDE_SELL
                                                      : NX_SIDE_NONE;
  if (side == NX_SIDE_NONE) {
    if (bTell) SetStatusText(PanelText(TXT_NEED_SIDE));
    return FALSE;
  }
  double price = 0;
  // Written as !(price > 0) so that a value that is not a number is refused along with zero and
  // negatives.
  if (!m_price.GetNumber(price) || !(price > 0)) {
    if (bTell) SetStatusText(PanelText(TXT_NEED_PRICE));
    return FALSE;
  }
  std::string typed;
  m_quantity.GetWindowText(typed);
  const int quantity = ParseQuickBarQuantity(typed);
  if (quantity <= 0) {
    if (bTell) SetStatusText(PanelText(TXT_NEED_VOLUME));
    return FALSE;
  }
  COrder built;
  built.m_nSide = side;
  built.m_dPrice = price;
  built.m_nPriceType = NX_PT_LIMIT;
  if (IsFutOpt()) {
    QuickBarOrderSource source;
    const int at = m_account.GetCurSel();
    // GetCurSel gives -1 when nothing is selected; pAccount is then left unset. The pointer goes
    // into m_accounts, so the source must be used up before the accounts are filled again.
    if (at >= 0 && at < GetAccountCount()) source.pAccount = &m_accounts[static_cast<std::size_t>(at)];
    source.strServiceID = m_strServiceID;
    source.strSymbol = m_strSymbol;
    source.strSymbolName = m_strName;
    source.nDealType = m_nSymbolKind;
    source.values.nQuantity = quantity;
    const int offset = m_offset.GetCurSel();
    const int cond = m_cond.GetCurSel();
    if (offset >= 0 && offset < static_cast<int>(std::size(kQuickBarOffsets)))
      source.values.nOffset = kQuickBarOffsets[offset];
    if (cond >= 0 && cond < static_cast<int>(std::size(kQuickBarConds)))
      source.values.nCond = kQuickBarConds[cond];
    CDealMgr* deals = DealMgr();
    CTradePriceSetting* setting = deals ? deals->GetTradeSetting() : nullptr;
    // The per-order limit is worked out at each build, so a changed setting holds from the next
    // order on.
    source.nLimit = QuickBarSafetyLimit(setting ? setting->GetTradeSafeSetting() : nullptr);
    const QuickBarFillResult filled = FillQuickBarOrder(source, built);
    if (filled != QB3_FILLED) {
      if (bTell) {
        char line[256];
        std::snprintf(line, sizeof line, PanelText(kPanelOverLimit).c_str(), quantity,
                      source.nLimit);
        SetStatusText(filled == QB3_NO_ACCOUNT   ? PanelText(kPanelNotLoggedIn)
                      : filled == QB3_OVER_LIMIT ? std::string(line)
                                                 : PanelText(TXT_NEED_VOLUME));
      }
      return FALSE;
    }
    if (IsSpread()) {
      // The first leg takes the chosen side, the second the other one.
      built.m_nTradeType = GetDealType() == DEAL_FUT_SPREAD ? NX_TT_FUT_SPREAD : NX_TT_OPT_SPREAD;
      built.m_strLeg2Symbol = m_strLeg2Symbol;
      built.m_nLeg1Side = side;
      // Selling a spread therefore sells the first leg and buys the second.
      built.m_nLeg2Side = side == NX_SIDE_BUY ? NX_SIDE_SELL : NX_SIDE_BUY;
    }
  } else {
    built.m_nDealType = GetDealType();
    built.m_nTradeType = TradeTypeCode();
    built.m_strSymbol = m_strSymbol;
    built.m_strSymbolName = m_strName;
    const std::vector<int> types = OrderTypes();
    const int at = m_orderType.GetCurSel();
    // OrderTypes() returns the same sequence that filled the list, so the selected index finds its
    // type. With no selection the order is a cash order.
    built.m_nOrderType = at >= 0 && at < static_cast<int>(types.size())
                             ? types[static_cast<std::size_t>(at)]
                             : NX_OT_CASH;
    built.m_nVolume = quantity;
    // Stock volumes are held in shares: 3 lots with a unit of 1000 become 3000. Panels that count
    // shares already hand over the typed number. The unit is asked for after the deal type, trade
    // type and symbol are set on the order.
    if (!CountsShares()) built.m_nVolume = quantity * built.GetVolUnit();
  }
  order = built;
  return TRUE;
}

// The status line has the reason when the form is incomplete, so a 0 needs no further message from
// the caller.
int CMiniTradeBase::SendFormOrder() {
  COrder order;
  if (!BuildOrder(order, TRUE)) return 0;
  CDealMgr* deals = DealMgr();
  if (!deals) return 0;
  // A touch order leaves here, before the confirm option is read and before the deal manager is
  // asked to send.
  if (m_mit.GetSafeHwnd() && m_mit.GetCheck() == BST_CHECKED) return HoldFormOrder(order);
  const int family = OptionFamily(order.m_nDealType);
  const int confirm = (deals->GetTradeSetting()->GetOption(family) & kConfirmBit) ? 1 : 0;
  TradeLog().Write(QOLOG_INFO, "CMiniTradeBase::SendFormOrder() %s %c %d @ %g",
                   order.m_strSymbol.c_str(), order.m_nSide, order.m_nVolume, order.m_dPrice);
  int accepted = 0;
  const int result = deals->SendOrder(&order, 0, &accepted, this, nullptr, confirm);
  // Sending may ask the user first, and the window can be gone by the time it returns. The result
  // is then handed back without touching the status line.
  if (!GetSafeHwnd()) return result;
  std::string line = order.m_strStatusText.empty() ? order.m_strSendMsg : order.m_strStatusText;
  // The order number is added only when the order was accepted and has one; otherwise the status
  // text or, if that is empty, the send message is shown alone.
  if ((order.m_nSendStatus & ORDER_SEND_ACCEPTED) && !order.m_strOrderNo.empty()) {
    char text[256];
    std::snprintf(text, sizeof text, PanelText(TXT_BAR_ACCEPTED).c_str(), line.c_str(),
                  order.m_strOrderNo.c_str());
    line = text;
  }
  SetStatusText(line);
  return result;
}

// Takes the order by value, so the changes made for the task do not reach the caller's copy.
int CMiniTradeBase::HoldFormOrder(COrder order) {
  // The typed price is the touch price; the touch sends a market order, which leaves IOC.
  order.m_dPrice2 = order.m_dPrice;
  // The typed price moves to the second price field: an order typed at 17000 is held with
  // m_dPrice2 17000 and m_dPrice 0. The copy above must come first, or the touch price would be
  // lost.
  order.m_dPrice = 0;
  order.m_nPriceType = NX_PT_MARKET;
  order.m_nCond = NX_COND_IOC;
  // Stamps the time of holding, unless the order already has one.
  if (order.m_nOrderTime == 0) order.m_nOrderTime = static_cast<int32_t>(std::time(nullptr));
  const std::string key = DealMgr()->GetMITTaskMgr()->AddTask(order);
  TradeLog().Write(QOLOG_INFO, "CMiniTradeBase::HoldFormOrder() %s %c %d touch %g: %s",
                   order.m_strSymbol.c_str(), order.m_nSide, order.m_nVolume, order.m_dPrice2,
                   key.empty() ? "refused" : key.c_str());
  // An empty key is the task manager's refusal; any other key names the task and is shown to the
  // user.
  if (key.empty()) {
    SetStatusText(PanelText(kPanelMitRefused));
    return 0;
  }
  char text[256];
  std::snprintf(text, sizeof text, PanelText(kPanelMitHeld).c_str(), key.c_str());
  SetStatusText(text);
  return 1;
}

std::string CMiniTradeBase::GetStatusText() const {
  std::string text;
  if (m_status.GetSafeHwnd()) m_status.GetWindowText(text);
  return text;
}

void CMiniTradeBase::SetStatusText(const std::string& text) {
  // Without a window the text is dropped and not kept for later.
  if (m_status.GetSafeHwnd()) m_status.SetWindowText(text.c_str());
}

BOOL CMiniTradeBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_MT_SEND && code == BN_CLICKED) {
    SendFormOrder();
    return TRUE;
  }
  if (id == IDC_MT_SYMBOL && code == EN_KILLFOCUS) {
    // Leaving the box resolves the symbol silently, so that passing through an empty or half-typed
    // box brings no message. The send button resolves it again and does report.
    TakeTypedSymbol(FALSE);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// Enter and Esc belong to the host window, not to the panel.
void CMiniTradeBase::OnOK() {
  // CDialog::OnOK is not called, so Enter does not end the panel. It acts only with the focus on
  // the send button or in the symbol box.
  CWnd* focus = GetFocus();
  if (focus == &m_send) SendFormOrder();
  // Enter in the symbol box takes the typed symbol (the quote strip shows it).
  if (focus == &m_symbol) TakeTypedSymbol(TRUE);
}

void CMiniTradeBase::OnCancel() {
  // The host decides what Esc means; a panel without a host window ignores it.
  if (m_pHostDlg && m_pHostDlg->GetSafeHwnd()) m_pHostDlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
}

int CMiniTradeStockBoard::GetDealType() const { return DEAL_STOCK; }
std::vector<int> CMiniTradeStockBoard::OrderTypes() const {
  // Cash comes first because the form preselects the first entry.
  return {NX_OT_CASH, NX_OT_MARGIN_BUY, NX_OT_SHORT_SELL};
}
int CMiniTradeStockOdd::GetDealType() const { return DEAL_STOCK; }
// Odd lots share the deal type of board lots, so this code is what tells their orders apart.
int CMiniTradeStockOdd::TradeTypeCode() const { return NX_TT_ODD_INTRADAY; }
int CMiniTradeStockHK::GetDealType() const { return DEAL_HK; }
int CMiniTradeEmerge::GetDealType() const { return DEAL_FOREIGN; }
int CMiniTradeEmerge::TradeTypeCode() const { return NX_TT_FOREIGN; }
int CMiniTradeFuture::GetDealType() const { return DEAL_FUTURE; }
// BuildOrder compares this value to choose the futures or the option spread code, and
// TakeTypedSymbol stores it as the kind of the resolved pair.
int CMiniTradeFutureM::GetDealType() const { return DEAL_FUT_SPREAD; }
int CMiniTradeOption::GetDealType() const { return DEAL_OPTION; }
int CMiniTradeOptionM::GetDealType() const { return DEAL_OPT_SPREAD; }

// The panel is held by a unique_ptr until its window exists, so any failure deletes it. On success
// the ownership passes to the caller with the raw pointer.
CMiniTradeBase* CCreateMiniDialog::CreateMiniDlg(CWnd* pParent, int tradeType, int, int) {
  std::unique_ptr<CMiniTradeBase> panel;
  switch (tradeType) {
    case TRADE_STOCK_BOARD:
      panel = std::make_unique<CMiniTradeStockBoard>();
      break;
    case TRADE_FUTURE:
      panel = std::make_unique<CMiniTradeFuture>();
      break;
    case TRADE_FUTURE_M:
      panel = std::make_unique<CMiniTradeFutureM>();
      break;
    case TRADE_OPTION:
      panel = std::make_unique<CMiniTradeOption>();
      break;
    case TRADE_OPTION_M:
      panel = std::make_unique<CMiniTradeOptionM>();
      break;
    case TRADE_EMERGE:
      panel = std::make_unique<CMiniTradeEmerge>();
      break;
    case TRADE_STOCK_HK:
      panel = std::make_unique<CMiniTradeStockHK>();
      break;
    case TRADE_STOCK_ODD:
      panel = std::make_unique<CMiniTradeStockOdd>();
      break;
    default:
      // An unknown trade type returns null without a log line, unlike a window that could not be
      // made.
      return nullptr;
  }
  if (!pParent || !pParent->GetSafeHwnd() || !panel->Create(0, pParent)) {
    TradeLog().Write(QOLOG_ERROR, "CCreateMiniDialog::CreateMiniDlg() trade type %d not made",
                     tradeType);
    return nullptr;
  }
  return panel.release();
}

void ShowTT11Hint(CMiniTradeBase* panel) {
  // Writes over whatever the status line shows, and the next message replaces the hint.
  if (panel) panel->SetStatusText(PanelText(kTextOddHint));
}
