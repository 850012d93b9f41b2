#include "qo/order/TradeBar.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <vector>

#include "qo/order/ViezOvudo.h"
#include "qo/report/ViewMessages.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeLog.h"
#include "qoTrade/TradeTexts.h"
#include "toolkit/PropExchange.h"
#include "win/Controls.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"
#include "win/Wnd.h"

namespace {

// Markets of the bar and the order kinds they enter.
constexpr int kBarStock = 0;
constexpr int kBarFutOpt = 1;
constexpr int kBarHongKong = 6;
// The form's market choices, in their order on the form.
enum Product { kProductStock = 0, kProductFuture = 1, kProductOption = 2, kProductHK = 3 };
constexpr int kProductCount = 4;
constexpr int kOffsetCount = 4;
constexpr int kCondCount = 3;
constexpr int kCondCodes[kCondCount] = {NX_COND_ROD, NX_COND_IOC, NX_COND_FOK};

// The form's geometry (pixels): two rows of controls and the status line.
constexpr int kRowHeight = 22;
constexpr int kRow1 = 4;
constexpr int kRow2 = kRow1 + kRowHeight + 4;
constexpr int kRow3 = kRow2 + kRowHeight + 4;
constexpr int kFormHeight = kRow3 + 20;
constexpr int kFormWidth = 640;
constexpr int kGap = 4;
constexpr int kDropHeight = 160;
constexpr UINT kFormId = 6800;

std::string BarText(UINT id) { return TradeLoadString(id); }

int BarOfProduct(int product) {
  return product == kProductHK ? kBarHongKong : product == kProductStock ? kBarStock : kBarFutOpt;
}

int DealTypeOfProduct(int product) {
  switch (product) {
    case kProductFuture:
      return DEAL_FUTURE;
    case kProductOption:
      return DEAL_OPTION;
    case kProductHK:
      return DEAL_HK;
    default:
      return DEAL_STOCK;
  }
}

// Account types of the product's market (0 serves every market).
bool AccountFits(int accType, int product) {
  if (accType == QOV_ACC_DEFAULT) return true;
  switch (product) {
    case kProductStock:
      return accType == QOV_ACC_STOCK;
    case kProductHK:
      return accType == QOV_ACC_HK;
    default:
      return accType == QOV_ACC_FUTOPT || accType == QOV_ACC_FUTOPT_PASSWORD;
  }
}

// A whole number of the text, or -1 when it is none (blank, signs, fractions, past int).
long WholeNumber(const std::string& text) {
  const std::string t = win::Trim(text);
  if (t.empty() || t.size() > 9) return -1;
  for (char c : t)
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
  return std::strtol(t.c_str(), nullptr, 10);
}

// A price of the text, or -1 when it is none.
double PriceNumber(const std::string& text) {
  const std::string t = win::Trim(text);
  if (t.empty()) return -1;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(t.c_str(), &end);
  if (errno != 0 || !end || *end != '\0' || !std::isfinite(v) || v < 0) return -1;
  return v;
}

int DecimalsOf(const std::string& text) {
  const std::string t = win::Trim(text);
  const std::size_t dot = t.find('.');
  return dot == std::string::npos ? 0 : static_cast<int>(t.size() - dot - 1);
}

}  // namespace

// The form: the controls of one order and the send button. It tells its parent (the view) the
// order to send as the order-bar notice.
class CTradeBarForm : public CWnd, public CTradeBarCtxInterface, public CDealHelper {
 public:
  explicit CTradeBarForm(CTradeBar* pBar) : m_pBar(pBar) {}

  BOOL CreateForm(CWnd* pParent, int nProduct) {
    m_nProduct = nProduct;
    if (!Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                CRect(0, 0, kFormWidth, kFormHeight), pParent, kFormId))
      return FALSE;
    return CreateControls();
  }

  // ---- CTradeBarCtxInterface ----
  void SetViewType(int nViewType) override { m_nViewType = nViewType; }
  void SetCreditType(int nCreditType, int) override { m_nCreditType = nCreditType; }
  void Reload() override { FillAccounts(); }
  BOOL GetCurrentOrder(COrder* pOrder) override {
    if (!pOrder || !GetSafeHwnd()) return FALSE;
    CDealMgr* deals = DealMgr();
    CTradeBar::BuildOrder(Entry(), m_strServiceId.empty() && deals ? deals->GetActServiceTSID()
                                                                   : m_strServiceId,
                          *pOrder);
    return TRUE;
  }

  // ---- CDealHelper ----
  BOOL LoadOrder(int, COrder* pOrder) override {
    if (!pOrder) return FALSE;
    SelectProduct(CTradeBar::ProductOfDealType(pOrder->m_nDealType));
    // The form holds one leg: a two-leg order loaded here would go out as its first leg at the
    // price of the pair.
    if (!pOrder->m_strLeg2Symbol.empty()) {
      m_status.SetWindowText(BarText(TXT_BAR_TWO_LEGS).c_str());
      return FALSE;
    }
    if (!pOrder->m_strAccountID.empty()) {
      const int at = m_account.FindStringExact(-1, pOrder->m_strAccountID.c_str());
      if (at >= 0) m_account.SetCurSel(at);
    }
    m_buy.SetCheck(pOrder->m_nSide == NX_SIDE_BUY ? BST_CHECKED : BST_UNCHECKED);
    m_sell.SetCheck(pOrder->m_nSide == NX_SIDE_SELL ? BST_CHECKED : BST_UNCHECKED);
    m_symbol.SetWindowText(pOrder->m_strSymbol.c_str());
    const bool market = pOrder->m_nPriceType == NX_PT_MARKET;
    m_priceType.SetCurSel(market ? 1 : 0);
    std::string price;
    if (!market && pOrder->m_dPrice > 0) {
      const int decimals = pOrder->m_nPriceDecimals >= 0 ? pOrder->m_nPriceDecimals : 2;
      char text[64];
      std::snprintf(text, sizeof text, "%.*f", decimals, pOrder->m_dPrice);
      price = text;
    }
    m_price.SetWindowText(price.c_str());
    const int unit = pOrder->GetVolUnit();
    const int volume = pOrder->m_nVolume > 0 ? pOrder->m_nVolume / (unit > 0 ? unit : 1) : 0;
    m_volume.SetWindowText(volume > 0 ? std::to_string(volume).c_str() : "");
    if (pOrder->m_nOffset >= 0 && pOrder->m_nOffset < kOffsetCount)
      m_offset.SetCurSel(pOrder->m_nOffset);
    for (int i = 0; i < kCondCount; ++i)
      if (kCondCodes[i] == pOrder->m_nCond) m_cond.SetCurSel(i);
    m_status.SetWindowText("");
    return TRUE;
  }
  void OnServiceChanged(const std::string& strServiceId, BOOL, int) override {
    m_strServiceId = strServiceId;
    FillAccounts();
  }

  void SetServiceId(const std::string& id) { m_strServiceId = id; }
  int GetProduct() const { return m_nProduct; }

  void SelectProduct(int product) {
    if (product < 0 || product >= kProductCount) product = kProductStock;
    m_nProduct = product;
    if (m_market.GetSafeHwnd()) m_market.SetCurSel(product);
    m_pBar->SetTrade(BarOfProduct(product));
    const bool futOpt = product == kProductFuture || product == kProductOption;
    if (m_offset.GetSafeHwnd()) m_offset.ShowWindow(futOpt ? SW_SHOW : SW_HIDE);
    if (m_unit.GetSafeHwnd())
      m_unit.SetWindowText(BarText(futOpt                    ? TXT_UNIT_CONTRACT
                                   : product == kProductHK ? TXT_UNIT_SHARE
                                                           : TXT_UNIT_LOT)
                               .c_str());
    FillAccounts();
  }

  TradeBarEntry Entry() const {
    TradeBarEntry e;
    e.nProduct = m_nProduct;
    const int at = m_account.GetCurSel();
    if (at >= 0) m_account.GetLBText(at, e.strAccount);
    e.nSide = m_buy.GetCheck() == BST_CHECKED    ? NX_SIDE_BUY
              : m_sell.GetCheck() == BST_CHECKED ? NX_SIDE_SELL
                                                 : NX_SIDE_NONE;
    m_symbol.GetWindowText(e.strSymbol);
    m_price.GetWindowText(e.strPrice);
    e.nPriceType = m_priceType.GetCurSel() == 1 ? 1 : 0;
    m_volume.GetWindowText(e.strVolume);
    e.nOffset = std::max(0, m_offset.GetCurSel());
    e.nCond = std::max(0, m_cond.GetCurSel());
    return e;
  }

  void ShowStatus(const std::string& text) {
    if (m_status.GetSafeHwnd()) m_status.SetWindowText(text.c_str());
  }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_TRADEBAR_SEND && code == BN_CLICKED) {
      Send();
      return TRUE;
    }
    if (id == IDC_TRADEBAR_MARKET && code == CBN_SELCHANGE) {
      SelectProduct(m_market.GetCurSel());
      return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
  }
  BOOL PreTranslateMessage(MSG* pMsg) override {
    // Enter in a field sends, as the send button does.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && IsChild(CWnd::GetFocus())) {
      Send();
      return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
  }

 private:
  BOOL CreateControls() {
    int x = kGap;
    auto at = [&x](int width, int top, int height = kRowHeight) {
      const CRect rc(x, top, x + width, top + height);
      x += width + kGap;
      return rc;
    };
    const DWORD combo = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    const DWORD edit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    const DWORD label = WS_CHILD | WS_VISIBLE;
    BOOL ok = m_market.Create(combo, at(80, kRow1, kDropHeight), this, IDC_TRADEBAR_MARKET);
    ok = ok && m_labels[0].Create(BarText(TXT_BAR_ACCOUNT).c_str(), label, at(32, kRow1 + 3), this);
    ok = ok && m_account.Create(combo, at(130, kRow1, kDropHeight), this, IDC_TRADEBAR_ACCOUNT);
    ok = ok && m_buy.Create(BarText(TXT_BAR_BUY).c_str(),
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
                            at(44, kRow1), this, IDC_TRADEBAR_BUY);
    ok = ok && m_sell.Create(BarText(TXT_BAR_SELL).c_str(),
                             WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, at(44, kRow1), this,
                             IDC_TRADEBAR_SELL);
    ok = ok && m_labels[1].Create(BarText(TXT_BAR_SYMBOL).c_str(), label, at(32, kRow1 + 3), this);
    ok = ok && m_symbol.Create(edit, at(120, kRow1), this, IDC_TRADEBAR_SYMBOL);
    x = kGap;
    ok = ok && m_labels[2].Create(BarText(TXT_BAR_PRICE).c_str(), label, at(32, kRow2 + 3), this);
    ok = ok && m_price.Create(edit, at(80, kRow2), this, IDC_TRADEBAR_PRICE);
    ok = ok && m_priceType.Create(combo, at(60, kRow2, kDropHeight), this, IDC_TRADEBAR_PRICE_TYPE);
    ok = ok && m_labels[3].Create(BarText(TXT_BAR_VOLUME).c_str(), label, at(32, kRow2 + 3), this);
    ok = ok && m_volume.Create(edit, at(56, kRow2), this, IDC_TRADEBAR_VOLUME);
    ok = ok && m_unit.Create("", label, at(22, kRow2 + 3), this, IDC_TRADEBAR_UNIT);
    ok = ok && m_offset.Create(combo, at(60, kRow2, kDropHeight), this, IDC_TRADEBAR_OFFSET);
    ok = ok && m_cond.Create(combo, at(60, kRow2, kDropHeight), this, IDC_TRADEBAR_COND);
    ok = ok && m_send.Create(BarText(TXT_BAR_SEND).c_str(),
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, at(64, kRow2),
                             this, IDC_TRADEBAR_SEND);
    x = kGap;
    ok = ok && m_status.Create("", label, at(kFormWidth - 2 * kGap, kRow3, 18), this,
                               IDC_TRADEBAR_STATUS);
    if (!ok) return FALSE;
    for (int i = 0; i < kProductCount; ++i)
      m_market.AddString(BarText(TXT_BAR_PRODUCT_BASE + i).c_str());
    m_priceType.AddString(BarText(TXT_BAR_LIMIT).c_str());
    m_priceType.AddString(BarText(TXT_BAR_MARKET).c_str());
    m_priceType.SetCurSel(0);
    for (int i = 0; i < kOffsetCount; ++i)
      m_offset.AddString(BarText(TXT_BAR_OFFSET_BASE + i).c_str());
    m_offset.SetCurSel(0);
    for (int i = 0; i < kCondCount; ++i) m_cond.AddString(BarText(TXT_BAR_COND_BASE + i).c_str());
    m_cond.SetCurSel(0);
    SelectProduct(m_nProduct);
    return TRUE;
  }

  // The active service's accounts of the chosen market, the first selected.
  void FillAccounts() {
    if (!m_account.GetSafeHwnd()) return;
    std::string current;
    if (m_account.GetCurSel() >= 0) m_account.GetLBText(m_account.GetCurSel(), current);
    m_account.ResetContent();
    CDealMgr* deals = DealMgr();
    const CTradeService* service =
        deals ? deals->GetTradeService(m_strServiceId.empty() ? deals->GetActServiceTSID()
                                                              : m_strServiceId)
              : nullptr;
    if (service) {
      for (const NXP_ACCOUNT_RECORD& a : service->GetAccounts())
        if (AccountFits(a.nAccType, m_nProduct))
          m_account.AddString(std::string(a.szAccount, strnlen(a.szAccount, sizeof a.szAccount))
                                  .c_str());
    }
    const int keep = current.empty() ? -1 : m_account.FindStringExact(-1, current.c_str());
    m_account.SetCurSel(keep >= 0 ? keep : (m_account.GetCount() > 0 ? 0 : -1));
  }

  void Send() {
    CWnd* parent = m_pBar->GetOwner();
    if (!parent || !parent->GetSafeHwnd()) return;
    CDealMgr* deals = DealMgr();
    // A trade login after the form was made brings its accounts only now.
    if (m_account.GetCount() == 0) FillAccounts();
    COrder order;
    CTradeBar::BuildOrder(Entry(), m_strServiceId.empty() && deals ? deals->GetActServiceTSID()
                                                                   : m_strServiceId,
                          order);
    m_status.SetWindowText("");
    m_send.EnableWindow(FALSE);
    // The view sends it; the model asks, confirms and reports with its own boxes.
    parent->SendMessage(QOT_ORDER_EVENT, QOT_ORDER_EVENT_SEND, reinterpret_cast<LPARAM>(&order));
    if (::IsWindow(GetSafeHwnd())) {
      m_send.EnableWindow(TRUE);
      m_pBar->ShowSendResult(order);
    }
  }

  CTradeBar* m_pBar;
  std::string m_strServiceId;
  int m_nProduct = kProductStock;
  int m_nViewType = -1;
  int m_nCreditType = 0;
  CComboBox m_market, m_account, m_priceType, m_offset, m_cond;
  CButton m_buy, m_sell, m_send;
  CEdit m_symbol, m_price, m_volume;
  CStatic m_labels[4], m_unit, m_status;
};

CTradeBar::CTradeBar() = default;

CTradeBar::~CTradeBar() {
  if (m_pForm && m_pForm->GetSafeHwnd()) m_pForm->DestroyWindow();
}

void CTradeBar::ChangeTrade(int nTrade, int) {
  if (m_pForm && m_pForm->GetSafeHwnd()) {
    const int product = nTrade == kBarHongKong ? kProductHK
                        : nTrade == kBarFutOpt
                            ? (m_pForm->GetProduct() == kProductOption ? kProductOption
                                                                       : kProductFuture)
                            : kProductStock;
    m_pForm->SelectProduct(product);
  }
  m_nTrade = nTrade;
}

int CTradeBar::GetDealType() const {
  if (m_nTrade == kBarHongKong) return DEAL_HK;
  if (m_nTrade == kBarFutOpt && m_pForm && m_pForm->GetProduct() == kProductOption)
    return DEAL_OPTION;
  return m_nTrade;
}

void CTradeBar::SetLayoutHandler(CObject*, const std::string& strServiceId) {
  m_strServiceId = strServiceId;
}

BOOL CTradeBar::TradeBarCreate(CWnd* pParent) {
  if (!pParent || !pParent->GetSafeHwnd()) return FALSE;
  if (HasWindow()) return TRUE;
  m_hOwner = pParent->GetSafeHwnd();
  auto form = std::make_unique<CTradeBarForm>(this);
  form->SetServiceId(m_strServiceId);
  const int product = m_nTrade == kBarHongKong ? kProductHK
                      : m_nTrade == kBarFutOpt ? kProductFuture
                                               : kProductStock;
  if (!form->CreateForm(pParent, product)) {
    TradeLog().Write(QOLOG_ERROR, "CTradeBar: the order form could not be made");
    if (form->GetSafeHwnd()) form->DestroyWindow();
    return FALSE;
  }
  m_pForm = std::move(form);
  return TRUE;
}

BOOL CTradeBar::HasWindow() const { return m_pForm && m_pForm->GetSafeHwnd() ? TRUE : FALSE; }

CWnd* CTradeBar::GetWnd() const { return m_pForm.get(); }

int CTradeBar::GetHeight() const { return HasWindow() ? kFormHeight : 0; }

CWnd* CTradeBar::GetOwner() const {
  return m_hOwner && ::IsWindow(m_hOwner) ? CWnd::FromHandle(m_hOwner) : nullptr;
}

void CTradeBar::GetMinMaxSize(CSize& minSize, CSize& maxSize) const {
  minSize = maxSize = HasWindow() ? CSize(kFormWidth, kFormHeight) : CSize(0, 0);
}

BOOL CTradeBar::ChangeTradeBarDlg(UINT) { return HasWindow(); }

void CTradeBar::SetupMarketInfo(CDealMgr*, const std::string& strServiceId) {
  m_strServiceId = strServiceId;
  if (HasWindow()) m_pForm->OnServiceChanged(strServiceId, TRUE, 0);
}

CTradeBarCtxInterface* CTradeBar::GetActiveTradeDlgInterface() {
  return HasWindow() ? m_pForm.get() : nullptr;
}

CDealHelper* CTradeBar::GetActiveTradeDlgDealHelper() {
  return HasWindow() ? m_pForm.get() : nullptr;
}

void CTradeBar::DoPropExchange(CXTPPropExchange* pPX) {
  if (!pPX || !HasWindow()) return;
  int product = m_pForm->GetProduct();
  PX_Int(pPX, "Product", product, kProductStock);
  if (pPX->IsLoading()) m_pForm->SelectProduct(product);
}

int CTradeBar::ProductOfDealType(int nDealType) {
  switch (nDealType) {
    case DEAL_FUTURE:
    case DEAL_FUT_SPREAD:
      return kProductFuture;
    case DEAL_OPTION:
    case DEAL_OPT_SPREAD:
      return kProductOption;
    case DEAL_HK:
      return kProductHK;
    default:
      return kProductStock;
  }
}

void CTradeBar::BuildOrder(const TradeBarEntry& entry, const std::string& strServiceId,
                           COrder& order) {
  order = COrder();
  const int product =
      entry.nProduct >= 0 && entry.nProduct < kProductCount ? entry.nProduct : kProductStock;
  order.m_strServiceID = strServiceId;
  order.m_nDealType = DealTypeOfProduct(product);
  order.m_nTradeType = NX_TT_NORMAL;
  order.m_nOrderType = NX_OT_CASH;
  order.m_strAccountID = win::Trim(entry.strAccount);
  order.m_nSide = entry.nSide == NX_SIDE_BUY || entry.nSide == NX_SIDE_SELL ? entry.nSide
                                                                           : NX_SIDE_NONE;
  order.m_strSymbol = win::UpperAscii(win::Trim(entry.strSymbol));
  order.m_nPriceType = entry.nPriceType == 1 ? NX_PT_MARKET : NX_PT_LIMIT;
  if (order.m_nPriceType == NX_PT_LIMIT) {
    const double price = PriceNumber(entry.strPrice);
    order.m_dPrice = price > 0 ? price : 0;
    if (price > 0) order.m_nPriceDecimals = DecimalsOf(entry.strPrice);
  }
  const long count = WholeNumber(entry.strVolume);
  const int unit = order.GetVolUnit();
  const long long shares = count > 0 ? static_cast<long long>(count) * unit : 0;
  order.m_nVolume = shares <= 0x7fffffff ? static_cast<int>(shares) : 0;
  const bool futOpt = product == kProductFuture || product == kProductOption;
  order.m_nOffset = futOpt && entry.nOffset >= 0 && entry.nOffset < kOffsetCount ? entry.nOffset : 0;
  order.m_nCond =
      entry.nCond >= 0 && entry.nCond < kCondCount ? kCondCodes[entry.nCond] : NX_COND_ROD;
}

void CTradeBar::ShowSendResult(const COrder& order) {
  if (!HasWindow()) return;
  std::string text = order.m_strStatusText;
  if ((order.m_nSendStatus & ORDER_SEND_ACCEPTED) && !order.m_strOrderNo.empty()) {
    // The text's two places: the status, then the order's number.
    std::string line = BarText(TXT_BAR_ACCEPTED);
    const std::string* parts[] = {&text, &order.m_strOrderNo};
    for (const std::string* part : parts) {
      const std::size_t at = line.find("%s");
      if (at != std::string::npos) line.replace(at, 2, *part);
    }
    text = line;
  }
  m_pForm->ShowStatus(text);
}
