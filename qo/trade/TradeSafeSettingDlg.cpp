/*
 * Shows the stock and the futures safety options on two property pages and writes them into the
 * live CTradeSafeSetting. Each page loads its members from the live options in OnInitDialog, lets
 * EnableDependents follow the check boxes, and in OnApply reads the controls back and copies the
 * values out. The sheet's OnOK validates the opened pages before the base class carries on, and
 * RunTradeSafeSettingDialog saves the trade setting once after IDOK. Product lists are edited as
 * copies on the stock page and reach the live options only with OnApply.
 */
#include "qo/trade/TradeSafeSettingDlg.h"

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/StockMgrLink.h"
#include "qo/trade/TradeSafeProdDlg.h"
#include "qo/trade/TradeSettingRules.h"
#include "qoTrade/DealMgr.h"
#include "win/Dc.h"
#include "win/Module.h"

namespace tradesafedlg {

constexpr int kSafePageWidth = 250;
constexpr int kSafePageHeight = 175;
constexpr UINT kStockCaption = 62740;
constexpr UINT kFutureCaption = 62741;
constexpr UINT kStockCheckText0 = 62742;  // 62742 to 62748: check boxes 1208 to 1214
constexpr UINT kStockSubText0 = 62749;    // 62749 to 62752: 1335, 1336, 1333, 1334
constexpr UINT kProductButtonText = 62753;
constexpr UINT kFutureCheckText0 = 62754;  // 62754 to 62757: 1208 to 1211
constexpr UINT kFutureSubText0 = 62758;    // 688, 689
// The position is the bit: entry i is stored as 1 << i in m_nStockSubFlag, so reordering the array
// would change the meaning of saved options.
const int kStockSubIds[4] = {CTradeSafeStockTab::kSub1, CTradeSafeStockTab::kSub2,
                             CTradeSafeStockTab::kSub4, CTradeSafeStockTab::kSub8};

// The bool parameter turns a masked bit into yes or no: 64 & (1 << 6) is 64 and becomes
// BST_CHECKED, a value 64 itself does not have.
UINT SafeCheckOf(bool b) { return b ? BST_CHECKED : BST_UNCHECKED; }

// A number edit as the pages read it: its leading signed number, 0 for text that is none.
int ReadNumber(CWnd* pPage, int nId) {
  std::string text;
  if (CWnd* edit = pPage->GetDlgItem(nId)) edit->GetWindowText(text);
  return LeadingNumber(text);
}

void Enable(CWnd* pPage, int nId, bool bEnable) {
  if (CWnd* control = pPage->GetDlgItem(nId)) control->EnableWindow(bEnable ? TRUE : FALSE);
}

// The vector owns the control through a pointer, so the returned reference stays good when later
// additions make the vector grow.
template <class T>
T& Add(std::vector<std::unique_ptr<CWnd>>& controls) {
  auto control = std::make_unique<T>();
  T& ref = *control;
  controls.push_back(std::move(control));
  return ref;
}

CRect Dlu(CWnd* pPage, int l, int t, int r, int b) {
  CRect rc(l, t, r, b);
  // The cast holds only when pPage is a CDialog; a plain window must not be passed.
  static_cast<CDialog*>(pPage)->MapDialogRect(&rc);
  return rc;
}

void AddCheck(CDialog* pPage, std::vector<std::unique_ptr<CWnd>>& controls, int id, UINT text,
              int l, int t, int r) {
  Add<CButton>(controls).Create(win::LoadStringText(text).c_str(),
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                                Dlu(pPage, l, t, r, t + 12), pPage, static_cast<UINT>(id));
}

void AddNumberEdit(CDialog* pPage, std::vector<std::unique_ptr<CWnd>>& controls, int id, int l,
                   int t) {
  Add<CEdit>(controls).Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                              Dlu(pPage, l, t, l + 40, t + 13), pPage, static_cast<UINT>(id));
}

}  // namespace tradesafedlg

using namespace tradesafedlg;

// Null when the deal manager, its trade setting or the safety options are absent, so callers must
// test it. The pages fetch it anew at each use and do not store it.
CTradeSafeSetting* GetLiveTradeSafeSetting() {
  CDealMgr* deals = DealMgr();
  CTradePriceSetting* setting = deals ? deals->GetTradeSetting() : nullptr;
  return setting ? setting->GetTradeSafeSetting() : nullptr;
}

// ---- Stock page ----

CTradeSafeStockTab::CTradeSafeStockTab() : CPropertyPage(kTemplateId) {
  SetTemplate(WS_CHILD | WS_CAPTION, kSafePageWidth, kSafePageHeight,
              win::LoadStringText(kStockCaption));
}

void CTradeSafeStockTab::SetProducts(const std::vector<std::string>& noProd,
                                     const std::vector<std::string>& useProd) {
  m_arNoProd = noProd;
  m_arUseProd = useProd;
  // Before the window exists only the copies are set, and OnInitDialog then replaces them with the
  // live lists.
  if (m_hWnd) {
    ShowProducts(kNoProdText, m_arNoProd);
    ShowProducts(kUseProdText, m_arUseProd);
  }
}

BOOL CTradeSafeStockTab::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  const int checkTops[7] = {7, 24, 41, 72, 103, 121, 139};
  // Box i has id kFirstCheck + i, text kStockCheckText0 + i and bit i of m_nCheck; loading,
  // enabling and OnApply all count on that.
  for (int i = 0; i < 7; ++i)
    AddCheck(this, m_controls, kFirstCheck + i, kStockCheckText0 + static_cast<UINT>(i), 7,
             checkTops[i], 150);
  AddNumberEdit(this, m_controls, kLimitAEdit, 155, 6);
  AddNumberEdit(this, m_controls, kLimitBEdit, 155, 23);
  AddCheck(this, m_controls, kSub1, kStockSubText0, 19, 55, 120);
  AddCheck(this, m_controls, kSub2, kStockSubText0 + 1, 125, 55, 243);
  AddCheck(this, m_controls, kSub4, kStockSubText0 + 2, 19, 86, 120);
  AddCheck(this, m_controls, kSub8, kStockSubText0 + 3, 125, 86, 243);
  const int buttonIds[2] = {kNoProdButton, kUseProdButton};
  const int textIds[2] = {kNoProdText, kUseProdText};
  for (int i = 0; i < 2; ++i) {
    const int top = i == 0 ? 103 : 121;
    Add<CButton>(m_controls)
        .Create(win::LoadStringText(kProductButtonText).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                Dlu(this, 200, top, 243, top + 14), this, static_cast<UINT>(buttonIds[i]));
    Add<CEdit>(m_controls)
        .Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_READONLY,
                Dlu(this, 90, top, 196, top + 16), this, static_cast<UINT>(textIds[i]));
  }

  // Without the model's safety options every option shows off and the limits 0.
  m_nCheck = m_nLimitA = m_nLimitB = m_nSubFlag = 0;
  m_arNoProd.clear();
  m_arUseProd.clear();
  if (const CTradeSafeSetting* safe = GetLiveTradeSafeSetting()) {
    m_nCheck = safe->m_nStockCheck;
    m_nLimitA = safe->m_nStockLimitA;
    m_nLimitB = safe->m_nStockLimitB;
    m_nSubFlag = safe->m_nStockSubFlag;
    m_arNoProd = safe->GetArNoProd();
    m_arUseProd = safe->GetArUseProd();
  }
  // With m_nCheck 5, bits 0 and 2 are set, so the first and third boxes are checked.
  for (int i = 0; i < 7; ++i) CheckDlgButton(kFirstCheck + i, SafeCheckOf(m_nCheck & (1 << i)));
  for (int i = 0; i < 4; ++i) CheckDlgButton(kStockSubIds[i], SafeCheckOf(m_nSubFlag & (1 << i)));
  SetDlgItemText(kLimitAEdit, std::to_string(m_nLimitA).c_str());
  SetDlgItemText(kLimitBEdit, std::to_string(m_nLimitB).c_str());
  // CheckDlgButton sends no click, so the dependent controls have to be brought in line here,
  // after the boxes are set.
  EnableDependents();
  ShowProducts(kNoProdText, m_arNoProd);
  ShowProducts(kUseProdText, m_arUseProd);
  return TRUE;
}

// Boxes 0 and 1 each govern a limit, 2 and 3 a pair of sub-options, 4 and 5 a product button; box
// 6 has no dependent. Only the enabled state changes; marks and numbers stay.
void CTradeSafeStockTab::EnableDependents() {
  auto on = [this](int n) { return IsDlgButtonChecked(kFirstCheck + n) == BST_CHECKED; };
  Enable(this, kLimitAEdit, on(0));
  Enable(this, kLimitBEdit, on(1));
  Enable(this, kSub1, on(2));
  Enable(this, kSub2, on(2));
  Enable(this, kSub4, on(3));
  Enable(this, kSub8, on(3));
  Enable(this, kNoProdButton, on(4));
  Enable(this, kUseProdButton, on(5));
}

// Ids without a name are left out of the text though they stay in the list; without the hub no
// name is shown. LayoutProductNames gets the edit's width and a function that measures with dc, so
// dc must live until it returns.
void CTradeSafeStockTab::ShowProducts(int nEditId, const std::vector<std::string>& ids) {
  CWnd* edit = GetDlgItem(nEditId);
  if (!edit) return;
  edit->SetWindowText("");
  CRect rc;
  edit->GetWindowRect(&rc);
  std::vector<std::string> names;
  IStockMgrLink* hub = GetStockMgrLink();
  for (const std::string& id : ids) {
    std::string name;
    if (hub && hub->LookUpSymbolGetString(SYMQ_NAME, id, std::string(), name) && !name.empty())
      names.push_back(name);
  }
  CClientDC dc(this);
  const std::string text = LayoutProductNames(
      names, rc.Width(), [&dc](const std::string& s) { return dc.GetTextExtent(s).cx; });
  edit->SetWindowText(text.c_str());
}

void CTradeSafeStockTab::OpenProductDialog() {
  // Both buttons open the same dialog on the page's copies. OK replaces the copies, and cancelling
  // the sheet afterwards drops them.
  CTradeSafeProdDlg dlg(this, m_arNoProd, m_arUseProd);
  if (dlg.DoModal() == IDOK) SetProducts(dlg.GetNoProd(), dlg.GetUseProd());
}

BOOL CTradeSafeStockTab::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    const int id = LOWORD(wParam);
    // An auto check box has already flipped when its click arrives, so EnableDependents reads the
    // new state.
    if (id >= kFirstCheck && id < kFirstCheck + 7) EnableDependents();
    if (id == kNoProdButton || id == kUseProdButton) {
      OpenProductDialog();
      return TRUE;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

// A limit counts only while its box is checked, and must then be 1 to 100: 100 passes, 0 and 101
// do not, and text without a leading number reads as 0 and is refused.
BOOL CTradeSafeStockTab::ValidateLimits() {
  const int limitA = ReadNumber(this, kLimitAEdit);
  if (IsDlgButtonChecked(kFirstCheck) == BST_CHECKED && (limitA > 100 || limitA <= 0)) {
    ShowMessageBoxId(this, kBadLimitA, 0);
    return FALSE;
  }
  const int limitB = ReadNumber(this, kLimitBEdit);
  if (IsDlgButtonChecked(kFirstCheck + 1) == BST_CHECKED && (limitB > 100 || limitB <= 0)) {
    ShowMessageBoxId(this, kBadLimitB, 0);
    return FALSE;
  }
  return TRUE;
}

BOOL CTradeSafeStockTab::OnApply() {
  CTradeSafeSetting* safe = GetLiveTradeSafeSetting();
  // Both tests come before the first write, so a refused page leaves the live options as they
  // were.
  if (!safe || !ValidateLimits()) return FALSE;
  // Only bits 0 to 6 are rewritten; higher bits loaded from the options survive. With 0x85 loaded
  // and only box 1 checked, the result is 0x82.
  for (int i = 0; i < 7; ++i) {
    if (IsDlgButtonChecked(kFirstCheck + i) == BST_CHECKED)
      m_nCheck |= 1 << i;
    else
      m_nCheck &= ~(1 << i);
  }
  const bool limitA = IsDlgButtonChecked(kFirstCheck) == BST_CHECKED;
  const bool limitB = IsDlgButtonChecked(kFirstCheck + 1) == BST_CHECKED;
  m_nLimitA = ReadNumber(this, kLimitAEdit);
  m_nLimitB = ReadNumber(this, kLimitBEdit);
  // Disabled sub-options keep their marks and are written as they are.
  m_nSubFlag = 0;
  for (int i = 0; i < 4; ++i)
    if (IsDlgButtonChecked(kStockSubIds[i]) == BST_CHECKED) m_nSubFlag |= 1 << i;
  safe->m_nStockCheck = m_nCheck;
  // A limit whose box is off keeps its stored value, since its text was not validated.
  if (limitA) safe->m_nStockLimitA = m_nLimitA;
  if (limitB) safe->m_nStockLimitB = m_nLimitB;
  safe->m_nStockSubFlag = m_nSubFlag;
  safe->SetArNoProd(m_arNoProd);
  safe->SetArUseProd(m_arUseProd);
  return CPropertyPage::OnApply();
}

// ---- Futures and options page ----

CTradeSafeTFXTab::CTradeSafeTFXTab() : CPropertyPage(kTemplateId) {
  SetTemplate(WS_CHILD | WS_CAPTION, kSafePageWidth, kSafePageHeight,
              win::LoadStringText(kFutureCaption));
}

BOOL CTradeSafeTFXTab::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  const int tops[4] = {7, 24, 41, 72};
  for (int i = 0; i < 4; ++i)
    AddCheck(this, m_controls, kFirstCheck + i, kFutureCheckText0 + static_cast<UINT>(i), 7,
             tops[i], 150);
  AddNumberEdit(this, m_controls, kLimitEdit, 155, 6);
  AddCheck(this, m_controls, kSub1, kFutureSubText0, 19, 55, 120);
  AddCheck(this, m_controls, kSub2, kFutureSubText0 + 1, 125, 55, 243);
  // These zeros stay when there are no live options, so the page then shows each option off and
  // the limit 0.
  m_nCheck = m_nLimit = m_nSubFlag = 0;
  if (const CTradeSafeSetting* safe = GetLiveTradeSafeSetting()) {
    m_nCheck = safe->m_nFutureCheck;
    m_nLimit = safe->m_nFutureLimit;
    m_nSubFlag = safe->m_nFutureSubFlag;
  }
  for (int i = 0; i < 4; ++i) CheckDlgButton(kFirstCheck + i, SafeCheckOf(m_nCheck & (1 << i)));
  CheckDlgButton(kSub1, SafeCheckOf(m_nSubFlag & 0x01));
  CheckDlgButton(kSub2, SafeCheckOf(m_nSubFlag & 0x02));
  SetDlgItemText(kLimitEdit, std::to_string(m_nLimit).c_str());
  EnableDependents();
  return TRUE;
}

void CTradeSafeTFXTab::EnableDependents() {
  Enable(this, kLimitEdit, IsDlgButtonChecked(kFirstCheck) == BST_CHECKED);
  // The third box governs both sub-options; the second and fourth govern nothing.
  const bool subs = IsDlgButtonChecked(kFirstCheck + 2) == BST_CHECKED;
  Enable(this, kSub1, subs);
  Enable(this, kSub2, subs);
}

BOOL CTradeSafeTFXTab::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    const int id = LOWORD(wParam);
    if (id >= kFirstCheck && id < kFirstCheck + 4) EnableDependents();
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

// With the first box off, whatever the edit holds passes; OnApply then leaves the stored limit
// alone.
BOOL CTradeSafeTFXTab::ValidateLimits() {
  const int limit = ReadNumber(this, kLimitEdit);
  if (IsDlgButtonChecked(kFirstCheck) == BST_CHECKED && (limit > 100 || limit <= 0)) {
    ShowMessageBoxId(this, kBadLimit, 0);
    return FALSE;
  }
  return TRUE;
}

BOOL CTradeSafeTFXTab::OnApply() {
  CTradeSafeSetting* safe = GetLiveTradeSafeSetting();
  if (!safe || !ValidateLimits()) return FALSE;
  // Bits above 3 keep their loaded values, while m_nSubFlag below is rebuilt whole and can hold
  // only bits 0 and 1.
  for (int i = 0; i < 4; ++i) {
    if (IsDlgButtonChecked(kFirstCheck + i) == BST_CHECKED)
      m_nCheck |= 1 << i;
    else
      m_nCheck &= ~(1 << i);
  }
  const bool limit = IsDlgButtonChecked(kFirstCheck) == BST_CHECKED;
  m_nLimit = ReadNumber(this, kLimitEdit);
  m_nSubFlag = (IsDlgButtonChecked(kSub1) == BST_CHECKED ? 0x01 : 0) |
               (IsDlgButtonChecked(kSub2) == BST_CHECKED ? 0x02 : 0);
  safe->m_nFutureCheck = m_nCheck;
  if (limit) safe->m_nFutureLimit = m_nLimit;
  safe->m_nFutureSubFlag = m_nSubFlag;
  return CPropertyPage::OnApply();
}

// ---- The sheet ----

CTradeSafeSettingDlg::CTradeSafeSettingDlg(UINT nIDCaption, CWnd* pParent, UINT nSelect)
    : CPropertySheet(nIDCaption, pParent) {
  // Without an Apply button the pages are applied through OK, so their writes are followed by the
  // save after IDOK.
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  // nSelect is a mask in which 0 also means both: 1 gives the stock page, 2 the futures page, 3
  // both. Stock is added first, so with both it is page 0.
  if (nSelect == 0 || (nSelect & 0x01)) AddPage(&m_stockTab);
  if (nSelect == 0 || (nSelect & 0x02)) AddPage(&m_futureTab);
}

CTradeSafeSettingDlg::~CTradeSafeSettingDlg() = default;

BOOL CTradeSafeSettingDlg::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();
  // Invisible, so only their mnemonics are there: Alt+S and Alt+T switch the pages.
  m_switches[0].Create("(&S)", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this,
                       kStockSwitch);
  m_switches[1].Create("(&T)", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this,
                       kFutureSwitch);
  return result;
}

void CTradeSafeSettingDlg::OnOK() {
  // Without the model's options the pages refuse on their own, without a message.
  for (int i = 0; GetLiveTradeSafeSetting() && i < GetPageCount(); ++i) {
    CPropertyPage* page = GetPage(i);
    if (!page || !page->GetSafeHwnd()) continue;  // never opened: it writes nothing
    // The pages are members of the sheet, so comparing addresses tells which ValidateLimits to
    // call.
    const BOOL valid = page == &m_stockTab    ? m_stockTab.ValidateLimits()
                       : page == &m_futureTab ? m_futureTab.ValidateLimits()
                                              : TRUE;
    // The page has already shown its message. It is brought to the front and the sheet stays open;
    // since the base OnOK has not run, no page has written yet.
    if (!valid) {
      SetActivePage(i);
      return;
    }
  }
  CPropertySheet::OnOK();
}

BOOL CTradeSafeSettingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == kStockSwitch || id == kFutureSwitch) {
    // The difference is the page index, so the two ids must be consecutive, stock first.
    SetActivePage(static_cast<int>(id - kStockSwitch));
    return TRUE;
  }
  return CPropertySheet::OnCommand(wParam, lParam);
}

// Offers both pages by passing 0 for nSelect. A result other than IDOK skips the save and is
// returned to the caller as it is.
INT_PTR RunTradeSafeSettingDialog(CWnd* pParent) {
  CTradeSafeSettingDlg dlg(CTradeSafeSettingDlg::kCaptionId, pParent, 0);
  const INT_PTR result = dlg.DoModal();
  // The pages wrote into the live options; the model keeps them with its trade setting.
  if (result == IDOK)
    if (CDealMgr* deals = DealMgr()) deals->SaveTradeSetting();
  return result;
}
