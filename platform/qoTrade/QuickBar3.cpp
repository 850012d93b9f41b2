/*
 * Builds the bar's child controls, lays them out in two rows and turns their state into order
 * values. CtxCreate makes the window and controls, Init then fills accounts, quantities and a
 * first symbol, and later the trade state, the host and the customer change them. The symbol lives
 * in members that SetSymbol alone writes, while quantity, offset and condition are read from the
 * controls whenever GetValues is called. FillOrder gathers all of this for FillQuickBarOrder, and
 * customer actions reach the parent through Notify. m_accounts runs parallel to the account combo
 * box, so both must be refilled together.
 */
#include "qoTrade/QuickBar3.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "QOLog/QOLog.h"
#include "qoCommon/QoCommon.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeLog.h"
#include "qoTrade/TradeSetting.h"
#include "qoTrade/TradeTexts.h"
#include "qoTrade/TradeTypes.h"
#include "win/Dc.h"
#include "win/MessageBox.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNAMIC(CQuickBarBase3, CWnd)
IMPLEMENT_DYNCREATE(CQTBarFut3, CQuickBarBase3)
IMPLEMENT_DYNCREATE(CQTBarOpt3, CQuickBarBase3)

namespace {

// The bars' own texts (the model's table; the program's resource library may give them too).
constexpr UINT kTextShowList = 74600;
constexpr UINT kTextHideList = 74601;
// A format that receives the quantity and then the limit, both as int.
constexpr UINT kTextOverLimit = 74602;
constexpr UINT kTextNoAccount = 74603;
constexpr UINT kTextNoSymbol = 74604;
// A format that receives the trimmed text the customer typed.
constexpr UINT kTextUnknownSymbol = 74605;
constexpr UINT kTextNotLoggedIn = 74606;

// The product a futures bar starts with: the index future's near month.
constexpr char kNearIndexFuture[] = "TX";

constexpr char kBarFace[] = "新細明體";
constexpr int kQbMargin = 4;
constexpr int kQbGap = 4;
// Given to the combo boxes at creation, where Windows takes the height as that of the dropped
// list, not of the closed box.
constexpr int kDropHeight = 180;

// Character heights (the font is made with their negatives, as the dialogs' font is).
constexpr QuickBarMetrics kMetrics[] = {{15, 26}, {13, 24}, {12, 22}, {11, 21}};

// The places of the controls at a size mode: two rows, widths in units of the font height. The
// small modes leave the symbol's name out, so the bar fits their narrow frames.
struct BarSlot {
  UINT id;
  int row;
  int widthTenths;  // tenths of the font height
  int pad;          // pixels beyond that
  int lastMode;     // shown up to this size mode
};
constexpr int kAllModes = 3;
// Within a row the entries run left to right in this order. Each id must be the one its control
// was created with, because LayOut finds the control by it.
constexpr BarSlot kSlots[] = {
    {IDC_QB3_LABEL_ACCOUNT, 0, 20, 6, kAllModes},
    {IDC_QB3_ACCOUNT, 0, 80, 0, kAllModes},
    {IDC_QB3_LABEL_SYMBOL, 0, 20, 6, kAllModes},
    {IDC_QB3_SYMBOL, 0, 70, 0, kAllModes},
    {IDC_QB3_NAME, 0, 60, 0, 1},
    {IDC_QB3_LIST, 0, 40, 8, kAllModes},
    {IDC_QB3_LABEL_QUANTITY, 1, 20, 6, kAllModes},
    {IDC_QB3_QUANTITY, 1, 45, 0, kAllModes},
    {IDC_QB3_UNIT, 1, 10, 4, kAllModes},
    {IDC_QB3_OFFSET, 1, 55, 0, kAllModes},
    {IDC_QB3_COND, 1, 55, 0, kAllModes},
};

struct SlotRect {
  UINT id;
  CRect rect;  // empty: not shown at the mode
};

// The rectangles of the slots and the width the widest row needs.
std::vector<SlotRect> LayOutSlots(int sizeMode, int* pWidth) {
  // An out-of-range mode gets the metrics of mode 1; the next line makes the same choice for the
  // visibility test, so sizes and shown slots agree.
  const QuickBarMetrics m = QuickBarMetricsOf(sizeMode);
  if (sizeMode < 0 || sizeMode > kAllModes) sizeMode = 1;
  std::vector<SlotRect> out;
  int x[2] = {kQbMargin, kQbMargin};
  for (const BarSlot& s : kSlots) {
    if (sizeMode > s.lastMode) {
      // A hidden slot keeps an entry with an empty rectangle, so LayOut knows to hide its control,
      // and x does not advance, so later slots close the gap.
      out.push_back({s.id, CRect(0, 0, 0, 0)});
      continue;
    }
    // At mode 1 (font 13, row 24) the account label is 20 * 13 / 10 + 6 = 32 wide, and the second
    // row starts at 4 + 1 * (24 + 4) = 32. Integer division drops the fraction: the quantity's 45
    // tenths give 58.
    const int w = s.widthTenths * m.nFontHeight / 10 + s.pad;
    const int top = kQbMargin + s.row * (m.nRowHeight + kQbGap);
    out.push_back({s.id, CRect(x[s.row], top, x[s.row] + w, top + m.nRowHeight)});
    x[s.row] += w + kQbGap;
  }
  // x already includes a gap after the last control, which is replaced by the right margin. At
  // mode 1 the rows end at x 425 and 273, so the width is 425 - 4 + 4 = 425.
  if (pWidth) *pWidth = std::max(x[0], x[1]) - kQbGap + kQbMargin;
  return out;
}

std::string QbText(UINT id) { return TradeLoadString(id); }

// The quote engine's look-up: a symbol it can set a key up for, with the name it gives.
bool EngineLookup(const std::string& id, std::string& name) {
  CStockKey key;
  if (!key.Setup(id)) return false;
  key.GetName(name);
  return true;
}

// An order with neither side set is treated as a trial fill, which FillOrder may refuse without a
// message.
bool IsRealOrder(const COrder& order) {
  return order.m_nSide == NX_SIDE_BUY || order.m_nSide == NX_SIDE_SELL;
}

}  // namespace

QuickBarMetrics QuickBarMetricsOf(int sizeMode) {
  if (sizeMode < 0 || sizeMode >= static_cast<int>(std::size(kMetrics))) sizeMode = 1;
  return kMetrics[sizeMode];
}

CQuickBarBase3::CQuickBarBase3() : m_lookup(EngineLookup) {}

// The window goes while the control members and this class's handlers still exist; the base
// destructor would run after they are gone.
CQuickBarBase3::~CQuickBarBase3() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CQuickBarBase3::CtxCreate(UINT nID, CWnd* pParent) {
  if (!pParent || !pParent->GetSafeHwnd()) return FALSE;
  if (!Create(nullptr, "", WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParent, nID))
    return FALSE;
  // A bar is either complete or has no window: a failed control takes the whole window down again.
  if (!CreateControls()) {
    DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

BOOL CQuickBarBase3::CreateControls() {
  const DWORD list = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  const DWORD label = WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_CENTERIMAGE;
  const CRect none(0, 0, 0, 0);
  const CRect dropped(0, 0, 80, kDropHeight);
  // Each step runs only if all earlier ones succeeded. The creation order is also the order in
  // which Tab visits the controls.
  BOOL ok = m_lblAccount.Create(QbText(TXT_BAR_ACCOUNT).c_str(), label, none, this,
                                IDC_QB3_LABEL_ACCOUNT);
  ok = ok && m_account.Create(list, dropped, this, IDC_QB3_ACCOUNT);
  ok = ok &&
       m_lblSymbol.Create(QbText(TXT_BAR_SYMBOL).c_str(), label, none, this, IDC_QB3_LABEL_SYMBOL);
  ok = ok && m_symbol.Create(
                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_UPPERCASE,
                 none, this, IDC_QB3_SYMBOL);
  ok = ok && m_name.Create("", label, none, this, IDC_QB3_NAME);
  ok = ok &&
       m_list.Create(QbText(kTextHideList).c_str(),
                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, none, this, IDC_QB3_LIST);
  ok = ok && m_lblQuantity.Create(QbText(TXT_BAR_VOLUME).c_str(), label, none, this,
                                  IDC_QB3_LABEL_QUANTITY);
  ok = ok && m_quantity.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN,
                               dropped, this, IDC_QB3_QUANTITY);
  ok = ok && m_unit.Create(QbText(TXT_UNIT_CONTRACT).c_str(), label, none, this, IDC_QB3_UNIT);
  ok = ok && m_offset.Create(list, dropped, this, IDC_QB3_OFFSET);
  ok = ok && m_cond.Create(list, dropped, this, IDC_QB3_COND);
  if (!ok) return FALSE;
  // The items must stand in the order of kQuickBarOffsets and kQuickBarConds, because GetValues
  // uses the selected position as an index into those tables. The offset texts are numbered by the
  // offset's value, the condition texts by position.
  for (int offset : kQuickBarOffsets)
    m_offset.AddString(QbText(TXT_BAR_OFFSET_BASE + static_cast<UINT>(offset)).c_str());
  for (std::size_t i = 0; i < std::size(kQuickBarConds); ++i)
    m_cond.AddString(QbText(TXT_BAR_COND_BASE + static_cast<UINT>(i)).c_str());
  m_quantity.LimitText(6);
  m_symbol.LimitText(31);
  SetOrderValues(0, QB3_OFFSET_AUTO, NX_COND_ROD);
  // Passing the stored state applies a mode or list state that was set before the window existed.
  ChangeFontAndShowHide(m_bProductList, m_nSizeMode);
  FillAccounts();
  return TRUE;
}

void CQuickBarBase3::Init() {
  FillAccounts();
  FillQuantities();
  // A symbol set before Init is kept; the default only fills an empty bar.
  if (m_strSymbol.empty()) {
    const std::string first = GetDefaultSymbol();
    if (!first.empty()) SetSymbol(first);
  }
}

void CQuickBarBase3::SetVolArray(const std::vector<UINT>& quantities) {
  m_quantities.clear();
  // Zeros are dropped, while order and duplicates stay; PassValue counts its positions in this
  // filtered list.
  for (UINT q : quantities)
    if (q > 0) m_quantities.push_back(q);
  FillQuantities();
}

void CQuickBarBase3::FillQuantities() {
  if (!m_quantity.GetSafeHwnd()) return;
  std::string typed;
  // Resetting a combo box also clears its edit field, so the text is saved first and put back
  // below. A valid 7 survives even if the new list lacks it; a blank box with the list 5, 10 shows
  // 5.
  m_quantity.GetWindowText(typed);
  m_quantity.ResetContent();
  for (UINT q : m_quantities) m_quantity.AddString(std::to_string(q).c_str());
  if (ParseQuickBarQuantity(typed) <= 0)
    typed = m_quantities.empty() ? "1" : std::to_string(m_quantities.front());
  m_quantity.SetWindowText(typed.c_str());
}

// Works on local copies, so a failed look-up leaves the symbol, name and kind as they were and
// puts the old symbol back in the box. The kind starts as the bar's own market, and the look-up
// may change it.
BOOL CQuickBarBase3::SetSymbol(const std::string& symbolId) {
  std::string id = symbolId, name;
  int kind = GetMarketKind();
  if (!LookUpSymbol(id, kind, name)) {
    if (m_symbol.GetSafeHwnd()) m_symbol.SetWindowText(m_strSymbol.c_str());
    return FALSE;
  }
  m_strSymbol = id;
  m_strName = name;
  m_nSymbolKind = kind;
  if (m_symbol.GetSafeHwnd()) {
    m_symbol.SetWindowText(m_strSymbol.c_str());
    m_name.SetWindowText(m_strName.c_str());
  }
  return TRUE;
}

BOOL CQuickBarBase3::GetSymbol(std::string& symbolId, int& nMarketKind) const {
  if (m_strSymbol.empty()) return FALSE;
  symbolId = m_strSymbol;
  nMarketKind = m_nSymbolKind;
  return TRUE;
}

BOOL CQuickBarBase3::ResolveSymbol(std::string& symbolId, int& nMarketKind) {
  std::string name;
  return LookUpSymbol(symbolId, nMarketKind, name);
}

BOOL CQuickBarBase3::LookUpSymbol(std::string& id, int& kind, std::string& name) {
  return ResolveQuickBarSymbol(id, kind, name, m_lookup);
}

bool CQuickBarBase3::OffersAccount(const NXP_ACCOUNT_RECORD& account) const {
  return IsFutOptAccount(account);
}

// Checks the combo box's selection against m_accounts, so a returned index can be used on the list
// directly.
int CQuickBarBase3::GetAccountIndex() const {
  const int at = m_account.GetSafeHwnd() ? m_account.GetCurSel() : -1;
  return at >= 0 && at < GetAccountCount() ? at : -1;
}

void CQuickBarBase3::SetAccountIndex(int index) {
  if (!m_account.GetSafeHwnd() || index < 0 || index >= GetAccountCount()) return;
  m_account.SetCurSel(index);
}

// Before the controls exist this returns a default-constructed QuickBarValues. A combo box without
// a selection counts as automatic offset or the ROD condition.
QuickBarValues CQuickBarBase3::GetValues() const {
  QuickBarValues v;
  if (!m_quantity.GetSafeHwnd()) return v;
  std::string typed;
  m_quantity.GetWindowText(typed);
  v.nQuantity = ParseQuickBarQuantity(typed);
  const int offset = m_offset.GetCurSel(), cond = m_cond.GetCurSel();
  v.nOffset = offset >= 0 ? kQuickBarOffsets[offset] : QB3_OFFSET_AUTO;
  v.nCond = cond >= 0 ? kQuickBarConds[cond] : NX_COND_ROD;
  return v;
}

int CQuickBarBase3::FillOrder(COrder* pOrder) {
  if (!pOrder) return 0;
  QuickBarOrderSource source;
  const int at = m_account.GetSafeHwnd() ? m_account.GetCurSel() : -1;
  if (at >= 0 && at < GetAccountCount())
    source.pAccount = &m_accounts[static_cast<std::size_t>(at)];
  source.strServiceID = m_strServiceID;
  source.strSymbol = m_strSymbol;
  source.strSymbolName = m_strName;
  source.nDealType = m_nSymbolKind;
  source.values = GetValues();
  CDealMgr* deals = DealMgr();
  CTradePriceSetting* setting = deals ? deals->GetTradeSetting() : nullptr;
  // Without a deal manager or settings the limit is worked out from a null pointer, so
  // QuickBarSafetyLimit has to accept one.
  source.nLimit = QuickBarSafetyLimit(setting ? setting->GetTradeSafeSetting() : nullptr);
  const QuickBarFillResult result = FillQuickBarOrder(source, *pOrder);
  if (result == QB3_FILLED) return 1;
  if (IsRealOrder(*pOrder)) ShowRefusal(result, source.values.nQuantity, source.nLimit);
  return 0;
}

void CQuickBarBase3::ShowRefusal(QuickBarFillResult result, int quantity, int limit) {
  std::string text;
  switch (result) {
    case QB3_NO_ACCOUNT:
      // An empty account list is reported as not being logged in; a filled one without a selection
      // as a missing choice.
      text = QbText(m_accounts.empty() ? kTextNotLoggedIn : kTextNoAccount);
      break;
    case QB3_NO_SYMBOL:
      text = QbText(kTextNoSymbol);
      break;
    case QB3_NO_QUANTITY:
      text = QbText(TXT_NEED_VOLUME);
      break;
    case QB3_OVER_LIMIT: {
      char line[256];
      std::snprintf(line, sizeof line, QbText(kTextOverLimit).c_str(), quantity, limit);
      text = line;
      TradeLog().Write(QOLOG_INFO, "CQuickBarBase3::FillOrder() %d over the limit %d", quantity,
                       limit);
      break;
    }
    case QB3_FILLED:
      return;
  }
  qoShowMessageStr(GetSafeHwnd(), text.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// With no account chosen the caller's record is still overwritten, with a blank one of type
// QOV_ACC_NONE, so no earlier account can linger in it.
int CQuickBarBase3::GetAccount(AccInfo* pAccount) {
  const int at = m_account.GetSafeHwnd() ? m_account.GetCurSel() : -1;
  if (!pAccount) return 0;
  if (at < 0 || at >= GetAccountCount()) {
    *pAccount = AccInfo{};
    pAccount->nAccType = QOV_ACC_NONE;
    return 0;
  }
  *pAccount = m_accounts[static_cast<std::size_t>(at)];
  return 1;
}

// Symbol and order values stay, so after the next login the customer goes on with the same
// product. The choice of account is lost.
int CQuickBarBase3::Reset() {
  m_accounts.clear();
  m_strServiceID.clear();
  if (m_account.GetSafeHwnd()) {
    m_account.ResetContent();
    m_account.EnableWindow(FALSE);
  }
  return 1;
}

void CQuickBarBase3::FillAccounts() {
  if (!m_account.GetSafeHwnd()) return;
  std::string chosen;
  // The choice is remembered by account number, not position, because the new list may be ordered
  // differently. It has to be read before m_accounts is cleared. strnlen bounds the read in case
  // szAccount fills its array without a terminator.
  const int at = m_account.GetCurSel();
  if (at >= 0 && at < GetAccountCount())
    chosen.assign(m_accounts[static_cast<std::size_t>(at)].szAccount,
                  strnlen(m_accounts[static_cast<std::size_t>(at)].szAccount,
                          sizeof m_accounts[0].szAccount));
  m_accounts.clear();
  m_account.ResetContent();
  CDealMgr* deals = DealMgr();
  const CTradeService* service = deals ? deals->GetTradeService() : nullptr;
  m_strServiceID = service ? service->GetID() : std::string();
  int keep = -1;
  if (service) {
    for (const NXP_ACCOUNT_RECORD& a : service->GetAccounts()) {
      if (!OffersAccount(a)) continue;
      const std::string id(a.szAccount, strnlen(a.szAccount, sizeof a.szAccount));
      // Taken before push_back, the count is the index this account is about to get.
      if (id == chosen) keep = GetAccountCount();
      m_accounts.push_back(a);
      m_account.AddString(QuickBarAccountText(a).c_str());
    }
  }
  // The earlier account if it is still offered, else the first, or no selection for an empty list.
  // Setting a selection in code sends no CBN_SELCHANGE, so the parent gets no notice.
  m_account.SetCurSel(keep >= 0 ? keep : (m_accounts.empty() ? -1 : 0));
  m_account.EnableWindow(m_accounts.empty() ? FALSE : TRUE);
}

void CQuickBarBase3::GetOrderValues(int& quantity, int& offset, int& condition) const {
  const QuickBarValues v = GetValues();
  quantity = v.nQuantity;
  offset = v.nOffset;
  condition = v.nCond;
}

void CQuickBarBase3::SetOrderValues(int quantity, int offset, int condition) {
  // Stored values pass through QuickBarValuesFromStore together with the offered quantities before
  // they reach the controls. The parent is not notified.
  const QuickBarValues v = QuickBarValuesFromStore(quantity, offset, condition, m_quantities);
  if (!m_quantity.GetSafeHwnd()) return;
  m_quantity.SetWindowText(std::to_string(v.nQuantity).c_str());
  m_offset.SetCurSel(QuickBarOffsetIndex(v.nOffset));
  m_cond.SetCurSel(QuickBarCondIndex(v.nCond));
}

// Only calculates, so a host can ask about a mode the bar is not in and size its frame before
// switching.
int CQuickBarBase3::GetShowReportWidth(int sizeMode) {
  int width = 0;
  LayOutSlots(sizeMode, &width);
  return width;
}

void CQuickBarBase3::ChangeFontAndShowHide(int bProductList, int sizeMode) {
  m_bProductList = bProductList;
  // Must be worked out before m_nSizeMode is overwritten, or a change of mode would go unnoticed
  // and the old font would stay.
  const bool newFont = !m_font.GetSafeHandle() || sizeMode != m_nSizeMode;
  m_nSizeMode = sizeMode;
  // Without a window only the state is kept; CreateControls applies it later.
  if (!GetSafeHwnd()) return;
  if (newFont) {
    m_font.DeleteObject();
    m_font.CreateFont(-QuickBarMetricsOf(sizeMode).nFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0,
                      DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH, kBarFace);
  }
  CWnd* controls[] = {&m_lblAccount,  &m_account,  &m_lblSymbol, &m_symbol, &m_name, &m_list,
                      &m_lblQuantity, &m_quantity, &m_unit,      &m_offset, &m_cond};
  for (CWnd* c : controls)
    if (c->GetSafeHwnd()) c->SetFont(m_font.GetSafeHandle() ? &m_font : nullptr, FALSE);
  if (m_list.GetSafeHwnd())
    m_list.SetWindowText(QbText(bProductList ? kTextHideList : kTextShowList).c_str());
  LayOut();
  Invalidate();
}

void CQuickBarBase3::LayOut() {
  if (!GetSafeHwnd()) return;
  // Uses the stored mode alone, not the window's size, so a narrower window cuts controls off
  // instead of shrinking them.
  for (const SlotRect& s : LayOutSlots(m_nSizeMode, nullptr)) {
    CWnd* control = GetDlgItem(static_cast<int>(s.id));
    // A size message can arrive while the bar's window is being created, before its controls
    // exist.
    if (!control) continue;
    // A combo box's window is its closed box; its list height was given at creation.
    CRect rc = s.rect;
    control->MoveWindow(&rc, FALSE);
    control->ShowWindow(rc.IsRectEmpty() ? SW_HIDE : SW_SHOW);
  }
}

void CQuickBarBase3::PassValue(int value) {
  // The digit is a one-based position, not a quantity: with 1, 5, 10 offered, 3 chooses 10 and 4
  // does nothing.
  if (value < 1 || value > 9 || value > static_cast<int>(m_quantities.size())) return;
  if (!m_quantity.GetSafeHwnd()) return;
  m_quantity.SetWindowText(
      std::to_string(m_quantities[static_cast<std::size_t>(value - 1)]).c_str());
  // Text set by code raises no CBN_SELCHANGE, so the parent is told here.
  Notify(QB3_NOTIFY, QB3_NOTIFY_VALUES);
}

// A logout empties the account list. A login refills it and sets the default symbol only if the
// bar has none, so a product chosen earlier survives a reconnect.
void CQuickBarBase3::OnTradeStateNotify(int, int bLoggedIn, int) {
  if (!bLoggedIn) {
    Reset();
    return;
  }
  FillAccounts();
  if (m_strSymbol.empty()) {
    const std::string first = GetDefaultSymbol();
    if (!first.empty()) SetSymbol(first);
  }
}

void CQuickBarBase3::Notify(UINT message, WPARAM wParam) {
  CWnd* parent = GetParent();
  // SendMessage returns only after the parent has handled the notice, and the parent may read the
  // bar meanwhile, so callers update the bar's state first.
  if (parent && parent->GetSafeHwnd()) parent->SendMessage(message, wParam, 0);
}

void CQuickBarBase3::TakeTypedSymbol() {
  std::string typed;
  m_symbol.GetWindowText(typed);
  // An empty box or the unchanged symbol is ignored without a look-up or a message; the box's text
  // is left as typed.
  if (win::Trim(typed).empty() || typed == m_strSymbol) return;
  const std::string before = m_strSymbol;
  if (!SetSymbol(typed)) {
    char line[256];
    std::snprintf(line, sizeof line, QbText(kTextUnknownSymbol).c_str(), win::Trim(typed).c_str());
    qoShowMessageStr(GetSafeHwnd(), line, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The look-up may turn the typed text into the id the bar already has; the parent hears only of
  // a real change.
  if (m_strSymbol != before) Notify(QB3_NOTIFY, QB3_NOTIFY_SYMBOL);
}

// Turns control notifications into notices for the parent. A quantity typed by hand sends none
// from here, but GetValues reads the box and finds it.
BOOL CQuickBarBase3::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == CBN_SELCHANGE) {
    if (id == IDC_QB3_ACCOUNT) {
      Notify(QB3_NOTIFY, QB3_NOTIFY_ACCOUNT);
      return TRUE;
    }
    if (id == IDC_QB3_QUANTITY) {
      // The edit field takes the chosen item only after the notice.
      const int at = m_quantity.GetCurSel();
      if (at >= 0) {
        std::string text;
        m_quantity.GetLBText(at, text);
        m_quantity.SetWindowText(text.c_str());
      }
    }
    if (id == IDC_QB3_QUANTITY || id == IDC_QB3_OFFSET || id == IDC_QB3_COND) {
      Notify(QB3_NOTIFY, QB3_NOTIFY_VALUES);
      return TRUE;
    }
  }
  if (id == IDC_QB3_LIST && code == BN_CLICKED) {
    Notify(QB3_TOGGLE_LIST, 0);
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

BOOL CQuickBarBase3::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    CWnd* focus = CWnd::GetFocus();
    if (focus && focus == &m_symbol) {
      TakeTypedSymbol();
      return TRUE;
    }
    // The focus in an editable combo box is normally on its inner edit window, hence the child
    // test. Both Enter cases return TRUE, which stops the key from being processed further.
    if (focus && (focus == &m_quantity || m_quantity.IsChild(focus))) {
      Notify(QB3_FOCUS_LADDER, 0);
      return TRUE;
    }
  }
  return CWnd::PreTranslateMessage(pMsg);
}

void CQuickBarBase3::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  LayOut();
}

BOOL CQuickBarBase3::OnEraseBkgnd(CDC* pDC) {
  if (!pDC) return FALSE;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
  return TRUE;
}

BOOL CQuickBarBase3::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_CTLCOLORSTATIC) {
    // Created once and kept as a member: the system paints with the returned brush after this
    // handler ends, so a local one would be destroyed too early.
    if (!m_brBack.GetSafeHandle()) m_brBack.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
      dc->SetBkColor(::GetSysColor(COLOR_BTNFACE));
    *pResult = reinterpret_cast<LRESULT>(m_brBack.GetSafeHandle());
    return TRUE;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}

void CQuickBarBase3::OnDestroy() {
  m_accounts.clear();
  CWnd::OnDestroy();
}

int CQTBarFut3::GetMarketKind() const { return DEAL_FUTURE; }

std::string CQTBarFut3::GetDefaultSymbol() const { return kNearIndexFuture; }

int CQTBarOpt3::GetMarketKind() const { return DEAL_OPTION; }
