/*
 * Builds the pages of the trade settings property sheet in code and moves their values between the
 * controls and one trade price setting. RunTradeSettingDialog copies the live setting, lets the
 * sheet edit the copy, and on OK assigns it back and saves it. Each page reads the copy in
 * OnInitDialog through its parent sheet. Some pages collect clicks in their own members and write
 * them in OnApply, while the splitting boxes and the plain switches go into the copy at the click.
 * The page order is shared by the template table, the caption texts, the selection bits and the
 * sheet's page arrays, so these must change together.
 */
#include "qo/trade/TradeSettingDlg.h"

#include <string>

#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qoTrade/DealMgr.h"
#include "win/Module.h"

namespace tradesettingdlg {

// Templates of the pages, in the sheet's table order, and their selection bits.
constexpr UINT kPageTemplates[8] = {25165, 25166, 25167, 25168, 25162, 25169, 25164, 25163};
// Labels of the pages' controls (the templates' wording).
constexpr UINT kRtbsKindLabel = 62801;
constexpr UINT kRtbsRadio0 = 62802;  // 62802 to 62804
constexpr UINT kPriceToOrderText = 62805;
constexpr UINT kBarRadio0 = 62806;  // 62806 to 62808
constexpr UINT kShowRtPriceText = 62809;
constexpr UINT kToBarRadio0 = 62810;   // 62810 to 62812
constexpr UINT kToBar2Radio0 = 62813;  // 62813 to 62815
// The after-trade page adds the box index to this id but takes box 1 from kCheckText, so the boxes
// use 62816, 62818 and 62819, and 62817 is not loaded there.
constexpr UINT kAfterCheck0 = 62816;   // 1208, (1209 from 63080/63081), 1210, 1211
constexpr UINT kAfterNote0 = 62820;    // statics 1151 to 1155
constexpr UINT kSplitText = 62825;
constexpr UINT kSplitOddText = 62826;
constexpr UINT kSplitNote0 = 62827;  // statics 1151, 1152
constexpr UINT kOtherDeliveryText = 62829;
constexpr UINT kOtherSyncText = 62830;
// The offset is the page's index in kPageTemplates: template 25162 stands at index 4 and so gets
// 62835.
constexpr UINT kPageCaption0 = 62831;  // 62831 to 62838: the tab texts

constexpr int kFirstNote = 1151;
constexpr COLORREF kNoteColor = RGB(255, 0, 0);
constexpr int kPageWidth = 230;
constexpr int kPageHeight = 130;
const char* const kMnemonicCaptions[7] = {"(&K)", "(&T)", "(&Q)", "(&S)", "(&D)", "(&C)", "(&O)"};

UINT CheckOf(BOOL b) { return b ? BST_CHECKED : BST_UNCHECKED; }

}  // namespace tradesettingdlg

using namespace tradesettingdlg;

// ---- Page base ----

CTradeSettingPageBase::CTradeSettingPageBase(UINT nIDTemplate) : CPropertyPage(nIDTemplate) {
  // A template that is not in the table keeps the first page's caption.
  UINT caption = kPageCaption0;
  for (int i = 0; i < 8; ++i)
    if (kPageTemplates[i] == nIDTemplate) caption = kPageCaption0 + static_cast<UINT>(i);
  SetTemplate(WS_CHILD | WS_CAPTION, kPageWidth, kPageHeight, win::LoadStringText(caption));
}

// Works only while the page is a direct child of the sheet. With any other parent, or none, the
// cast gives null, which is why the callers test the result.
CTradeSettingDlg* CTradeSettingPageBase::GetSettingSheet() const {
  return dynamic_cast<CTradeSettingDlg*>(GetParent());
}

// This is the object given to the sheet with SetTradeSetting. Under RunTradeSettingDialog it is
// the local copy, so a page that writes here has not yet touched the live setting.
CTradePriceSetting* CTradeSettingPageBase::GetEditedSetting() const {
  CTradeSettingDlg* sheet = GetSettingSheet();
  return sheet ? sheet->GetTradeSetting() : nullptr;
}

// The numbers are left, top, right and bottom edges in dialog units, not a width and height;
// MapDialogRect turns them into pixels. A textId of 0 makes a button without text.
CButton& CTradeSettingPageBase::AddButton(int id, UINT textId, DWORD style, int l, int t, int r,
                                          int b) {
  CRect rc(l, t, r, b);
  MapDialogRect(&rc);
  auto button = std::make_unique<CButton>();
  button->Create(textId ? win::LoadStringText(textId).c_str() : "",
                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, rc, this, static_cast<UINT>(id));
  CButton& ref = *button;
  // m_controls owns the button. The returned reference stays good when the vector grows, because
  // only the pointers move and not the buttons.
  m_controls.push_back(std::move(button));
  return ref;
}

// The bottom edge of a drop-down combo includes its opened list, so callers pass a tall rectangle
// such as 7 to 80. The page remembers one combo: a second call would redirect m_pCombo, and with
// it FillKindCombo and SelectedKind.
CComboBox& CTradeSettingPageBase::AddCombo(int l, int t, int r, int b) {
  CRect rc(l, t, r, b);
  MapDialogRect(&rc);
  auto combo = std::make_unique<CComboBox>();
  combo->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, rc, this, kCombo);
  m_pCombo = combo.get();
  m_controls.push_back(std::move(combo));
  return *m_pCombo;
}

CStatic& CTradeSettingPageBase::AddStatic(int id, UINT textId, int l, int t, int r, int b) {
  CRect rc(l, t, r, b);
  MapDialogRect(&rc);
  auto label = std::make_unique<CStatic>();
  label->Create(win::LoadStringText(textId).c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, rc, this,
                static_cast<UINT>(id));
  CStatic& ref = *label;
  m_controls.push_back(std::move(label));
  return ref;
}

CEdit& CTradeSettingPageBase::AddEdit(int id, int l, int t, int r, int b) {
  CRect rc(l, t, r, b);
  MapDialogRect(&rc);
  auto edit = std::make_unique<CEdit>();
  edit->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, rc, this,
               static_cast<UINT>(id));
  CEdit& ref = *edit;
  m_controls.push_back(std::move(edit));
  return ref;
}

// Each item carries its kind as item data, so a selection is translated back by kind and not by
// position. Selecting the first row from code sends no CBN_SELCHANGE, so the caller must refresh
// the dependent controls itself.
void CTradeSettingPageBase::FillKindCombo(const std::vector<TradeKindRow>& rows) {
  if (!m_pCombo) return;
  m_pCombo->ResetContent();
  for (const TradeKindRow& row : rows) {
    const int index = m_pCombo->AddString(win::LoadStringText(row.textId).c_str());
    m_pCombo->SetItemData(index, static_cast<DWORD_PTR>(row.kind));
  }
  if (!rows.empty()) m_pCombo->SetCurSel(0);
}

// Gives -1 without a combo or a selection. RowOf finds no row for that value, and the pages then
// show cleared boxes.
int CTradeSettingPageBase::SelectedKind() const {
  if (!m_pCombo) return -1;
  const int sel = m_pCombo->GetCurSel();
  return sel < 0 ? -1 : static_cast<int>(m_pCombo->GetItemData(sel));
}

// Gives the offset from kRadio0, 0 to 2, or -1 when no radio button is checked.
int CTradeSettingPageBase::CheckedRadio() const {
  for (int i = 0; i < 3; ++i)
    if (IsDlgButtonChecked(kRadio0 + i) == BST_CHECKED) return i;
  return -1;
}

// The bits passed here are not the constructor's selection bits throughout. The two agree for the
// first four pages, but the price-to-order page is selected by 0x20 and marks 16, the next one by
// 0x40 and marks 32, and the second to-bar page by 0x80 and marks 64.
void CTradeSettingPageBase::MarkOpened(int bit) {
  if (CTradeSettingDlg* sheet = GetSettingSheet()) sheet->AddOpenedPage(bit);
}

void CTradeSettingPageBase::MarkApplied(int bit) {
  if (CTradeSettingDlg* sheet = GetSettingSheet()) sheet->AddAppliedPage(bit);
}

namespace {

// The index of the row of that kind; -1 when the kind is not listed.
int RowOf(const std::vector<TradeKindRow>& rows, int kind) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].kind == kind) return static_cast<int>(i);
  return -1;
}

// Asks for the support mask of the active service, either for its accounts or for the service
// itself. Without a deal manager the mask is 0.
unsigned ActiveSupport(bool bAccount) {
  CDealMgr* deals = DealMgr();
  if (!deals) return 0;
  const std::string& tsid = deals->GetActServiceTSID();
  return bAccount ? deals->GetAccountSupportTrade(tsid) : deals->GetSupportTrade(tsid);
}

// BN_CLICKED is 0, the same high word that a menu command carries, so callers must also check the
// control id.
bool IsClick(WPARAM wParam) { return HIWORD(wParam) == BN_CLICKED; }

}  // namespace

// ---- RTBS types ----

CTradeSettingTab::CTradeSettingTab() : CTradeSettingPageBase(kPageTemplates[0]) {}

BOOL CTradeSettingTab::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  MarkOpened(1);
  AddStatic(-1, kRtbsKindLabel, 7, 9, 60, 21);
  AddCombo(62, 7, 180, 80);
  // Only the first radio button has WS_GROUP, which makes the three one group in which checking
  // one clears the others. The rows are 16 units apart: the third button runs from 60 to 72.
  for (int i = 0; i < 3; ++i)
    AddButton(kRadio0 + i, kRtbsRadio0 + static_cast<UINT>(i),
              BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0), 14, 28 + 16 * i, 220, 40 + 16 * i);
  CButton& priceToOrder = AddButton(kCheck0, kPriceToOrderText, BS_AUTOCHECKBOX, 7, 80, 220, 92);
  m_rows = OfferedTradeKinds(RtbsKindTable(), ActiveSupport(false));
  FillKindCombo(m_rows);
  m_work.clear();
  CTradePriceSetting* setting = GetEditedSetting();
  // m_work runs parallel to m_rows. A kind without a stored type still gets a default entry,
  // because skipping it would shift the index of every later row.
  for (const TradeKindRow& row : m_rows) {
    const CTPSettingType* type = setting ? setting->GetTPSettingType(row.kind) : nullptr;
    m_work.push_back(type ? *type : CTPSettingType{});
  }
  priceToOrder.SetCheck(CheckOf(setting && setting->GetPriceToOrder()));
  // The box stays disabled and hidden on this page, and OnApply does not write it.
  // CTradeBarSyncSettingTab is the page that edits this value.
  priceToOrder.EnableWindow(FALSE);
  priceToOrder.ShowWindow(SW_HIDE);
  ShowKind();
  return TRUE;
}

// Without a selected row the value is -1, which matches no button, so all three are cleared.
void CTradeSettingTab::ShowKind() {
  const int row = RowOf(m_rows, SelectedKind());
  const int value = row >= 0 ? m_work[static_cast<size_t>(row)].GetRTBSType() : -1;
  for (int i = 0; i < 3; ++i) CheckDlgButton(kRadio0 + i, CheckOf(value == i));
}

BOOL CTradeSettingTab::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  // The new kind is already selected when this notice arrives. Nothing has to be saved for the
  // previous kind, since each click was stored in m_work at once.
  if (id == kCombo && HIWORD(wParam) == CBN_SELCHANGE) {
    ShowKind();
    return TRUE;
  }
  if (IsClick(wParam) && id >= kRadio0 && id <= kRadio0 + 2) {
    const int row = RowOf(m_rows, SelectedKind());
    if (row >= 0) m_work[static_cast<size_t>(row)].SetRTBSType(id - kRadio0);
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

BOOL CTradeSettingTab::OnApply() {
  CTradePriceSetting* setting = GetEditedSetting();
  if (!setting) return CPropertyPage::OnApply();
  // Only this one field is written, never the whole type. The bar price page holds its own copies
  // of the same types, and assigning a whole entry here would put back the bar values read when
  // this page was opened.
  for (size_t i = 0; i < m_rows.size(); ++i)
    if (CTPSettingType* type = setting->GetTPSettingType(m_rows[i].kind))
      type->SetRTBSType(m_work[i].GetRTBSType());
  // Emerging stocks take the prices as listed stocks do.
  const int stock = RowOf(m_rows, 0);
  // This runs after the loop so that kind 5 ends with the value of kind 0 even if it has a row of
  // its own. When kind 0 is not offered, kind 5 is left as the loop wrote it.
  if (stock >= 0)
    if (CTPSettingType* emerging = setting->GetTPSettingType(5))
      emerging->SetRTBSType(m_work[static_cast<size_t>(stock)].GetRTBSType());
  return CPropertyPage::OnApply();
}

// ---- Bar price types ----

CTradeBarSettingTab::CTradeBarSettingTab() : CTradeSettingPageBase(kPageTemplates[1]) {}

BOOL CTradeBarSettingTab::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  MarkOpened(2);
  AddStatic(-1, kRtbsKindLabel, 7, 9, 60, 21);
  AddCombo(62, 7, 180, 80);
  for (int i = 0; i < 3; ++i)
    AddButton(kRadio0 + i, kBarRadio0 + static_cast<UINT>(i),
              BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0), 14, 28 + 16 * i, 220, 40 + 16 * i);
  AddButton(kCheck0, kShowRtPriceText, BS_AUTOCHECKBOX, 7, 80, 220, 92);
  m_rows = OfferedTradeKinds(BarKindTable(), ActiveSupport(false));
  FillKindCombo(m_rows);
  m_work.clear();
  CTradePriceSetting* setting = GetEditedSetting();
  // As on the price type page, there is one working entry per row, with a default entry where the
  // setting has no type, so that both lists keep the same index.
  for (const TradeKindRow& row : m_rows) {
    const CTPSettingType* type = setting ? setting->GetTPSettingType(row.kind) : nullptr;
    m_work.push_back(type ? *type : CTPSettingType{});
  }
  ShowKind();
  return TRUE;
}

// A null type, when no row is selected, clears the radio buttons and the box alike.
void CTradeBarSettingTab::ShowKind() {
  const int row = RowOf(m_rows, SelectedKind());
  const CTPSettingType* type = row >= 0 ? &m_work[static_cast<size_t>(row)] : nullptr;
  for (int i = 0; i < 3; ++i)
    CheckDlgButton(kRadio0 + i, CheckOf(type && type->GetBarPriceType() == i));
  CheckDlgButton(kCheck0, CheckOf(type && type->GetShowBarRTPrice()));
}

BOOL CTradeBarSettingTab::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id == kCombo && HIWORD(wParam) == CBN_SELCHANGE) {
    ShowKind();
    return TRUE;
  }
  // An auto check box changes its state before it sends the click, so IsDlgButtonChecked already
  // gives the new state here.
  if (IsClick(wParam)) {
    const int row = RowOf(m_rows, SelectedKind());
    if (row >= 0 && id >= kRadio0 && id <= kRadio0 + 2)
      m_work[static_cast<size_t>(row)].SetBarPriceType(id - kRadio0);
    if (row >= 0 && id == kCheck0)
      m_work[static_cast<size_t>(row)].SetShowBarRTPrice(IsDlgButtonChecked(kCheck0) ==
                                                         BST_CHECKED);
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

BOOL CTradeBarSettingTab::OnApply() {
  if (CTradePriceSetting* setting = GetEditedSetting())
    for (size_t i = 0; i < m_rows.size(); ++i)
      if (CTPSettingType* type = setting->GetTPSettingType(m_rows[i].kind)) {
        // Just the two fields of this page are written, which leaves the price type set by the
        // first page in place.
        type->SetBarPriceType(m_work[i].GetBarPriceType());
        type->SetShowBarRTPrice(m_work[i].GetShowBarRTPrice());
      }
  return CPropertyPage::OnApply();
}

// ---- To-bar choices ----

CTradeToBarSettingTab::CTradeToBarSettingTab() : CTradeSettingPageBase(kPageTemplates[2]) {}

BOOL CTradeToBarSettingTab::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  MarkOpened(4);
  for (int i = 0; i < 3; ++i)
    AddButton(kRadio0 + i, kToBarRadio0 + static_cast<UINT>(i),
              BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0), 14, 10 + 16 * i, 220, 22 + 16 * i);
  CTradePriceSetting* setting = GetEditedSetting();
  m_nValue = setting ? setting->GetToBar() : 0;
  auto enabled = [this](int id) {
    CWnd* button = GetDlgItem(id);
    return button && button->IsWindowEnabled();
  };
  // The stored choice is checked if it is 0 to 2 and its button is enabled, otherwise the first
  // button if enabled, otherwise the second. A stored 2 checks the third button; a stored 7 fails
  // the range test and falls to the first. This picks the button only: m_nValue changes with a
  // click.
  int check = kRadio0 + 1;
  if (m_nValue >= 0 && m_nValue <= 2 && enabled(kRadio0 + m_nValue))
    check = kRadio0 + m_nValue;
  else if (enabled(kRadio0))
    check = kRadio0;
  CheckRadioButton(kRadio0, kRadio0 + 2, check);
  return TRUE;
}

BOOL CTradeToBarSettingTab::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (IsClick(wParam) && id >= kRadio0 && id <= kRadio0 + 2) m_nValue = id - kRadio0;
  return CPropertyPage::OnCommand(wParam, lParam);
}

BOOL CTradeToBarSettingTab::OnApply() {
  if (CTradePriceSetting* setting = GetEditedSetting()) setting->SetToBar(m_nValue);
  return CPropertyPage::OnApply();
}

// This page is last in the template table, index 7, although its code stands beside the first
// to-bar page.
CTradeToBarSettingTab2::CTradeToBarSettingTab2() : CTradeSettingPageBase(kPageTemplates[7]) {}

BOOL CTradeToBarSettingTab2::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  MarkOpened(64);
  for (int i = 0; i < 3; ++i)
    AddButton(kRadio0 + i, kToBar2Radio0 + static_cast<UINT>(i),
              BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0), 14, 10 + 16 * i, 220, 22 + 16 * i);
  CTradePriceSetting* setting = GetEditedSetting();
  m_nValue = setting ? setting->GetToBar2() : 0;
  for (int i = 0; i < 3; ++i) CheckDlgButton(kRadio0 + i, BST_UNCHECKED);
  auto enabled = [this](int id) {
    CWnd* button = GetDlgItem(id);
    return button && button->IsWindowEnabled();
  };
  // Only 1 and 2 are tested for an enabled button. Every other value, and a choice whose button is
  // disabled, ends at the first button without a test.
  if (m_nValue == 1 && enabled(kRadio0 + 1))
    CheckDlgButton(kRadio0 + 1, BST_CHECKED);
  else if (m_nValue == 2 && enabled(kRadio0 + 2))
    CheckDlgButton(kRadio0 + 2, BST_CHECKED);
  else
    CheckDlgButton(kRadio0, BST_CHECKED);
  return TRUE;
}

BOOL CTradeToBarSettingTab2::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (IsClick(wParam) && id >= kRadio0 && id <= kRadio0 + 2) m_nValue = id - kRadio0;
  return CPropertyPage::OnCommand(wParam, lParam);
}

BOOL CTradeToBarSettingTab2::OnApply() {
  if (CTradePriceSetting* setting = GetEditedSetting()) setting->SetToBar2(m_nValue);
  // Only this page marks itself applied: a confirmed sheet takes the pages' values without a
  // summary to confirm.
  MarkApplied(64);
  return CPropertyPage::OnApply();
}

// ---- After-trade flags ----

CTradeAfterSettingTab::CTradeAfterSettingTab() : CTradeSettingPageBase(kPageTemplates[3]) {}

// Maps the combo's categories 0, 1 and 4 to the slots 0, 1 and 2 of m_nFlags. Any other value,
// including the -1 of an empty selection, gives null, which callers must check.
int* CTradeAfterSettingTab::WorkFor(int category) {
  switch (category) {
    case 0:
      return &m_nFlags[0];
    case 1:
      return &m_nFlags[1];
    case 4:
      return &m_nFlags[2];
    default:
      return nullptr;
  }
}

// Uses the same mapping as WorkFor and must be kept in step with it; an unknown category reads as
// 0.
int CTradeAfterSettingTab::GetWorkingFlags(int category) const {
  switch (category) {
    case 0:
      return m_nFlags[0];
    case 1:
      return m_nFlags[1];
    case 4:
      return m_nFlags[2];
    default:
      return 0;
  }
}

BOOL CTradeAfterSettingTab::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  MarkOpened(8);
  AddStatic(-1, kRtbsKindLabel, 7, 9, 60, 21);
  AddCombo(62, 7, 180, 80);
  for (int i = 0; i < 4; ++i)
    AddButton(kCheck0 + i, i == 1 ? kCheckText : kAfterCheck0 + static_cast<UINT>(i),
              BS_AUTOCHECKBOX, 14, 26 + 14 * i, 220, 38 + 14 * i);
  for (int i = 0; i < 5; ++i)
    AddStatic(kFirstNote + i, kAfterNote0 + static_cast<UINT>(i), 7, 84 + 9 * i, 225, 92 + 9 * i)
        .SetControlColors(kNoteColor, CLR_INVALID);
  // This page asks for the account support mask, where the two pages with price types ask for the
  // service's own.
  m_rows = OfferedTradeKinds(AfterTradeCategoryTable(), ActiveSupport(true));
  FillKindCombo(m_rows);
  TradeDefaultSetting defaults;
  // Prepare comes before GetTradeDefault, and without a deal manager the prepared values are the
  // ones used.
  defaults.Prepare();
  if (CDealMgr* deals = DealMgr()) deals->GetTradeDefault(&defaults);
  const int defaultFlags = defaults.nDefault1;  // the tenth word
  CTradePriceSetting* setting = GetEditedSetting();
  // Options are numbered by slot and not by category, so category 4 is option 2. All three are
  // resolved, whether or not the combo offers their category, because OnApply writes all three
  // back.
  for (int i = 0; i < 3; ++i)
    m_nFlags[i] = ResolveAfterTradeFlags(setting ? setting->GetOption(i) : 0, defaultFlags);
  ShowCategory();
  return TRUE;
}

// The second box has its own wording for category 4, so its text is set again at each change of
// category. A category without a slot clears all four boxes.
void CTradeAfterSettingTab::ShowCategory() {
  const int category = SelectedKind();
  if (CWnd* check = GetDlgItem(kCheck0 + 1))
    check->SetWindowText(win::LoadStringText(category == 4 ? kHkCheckText : kCheckText).c_str());
  const int* flags = WorkFor(category);
  for (int i = 0; i < 4; ++i)
    CheckDlgButton(kCheck0 + i, CheckOf(flags && (*flags & kFlagBits[i])));
}

BOOL CTradeAfterSettingTab::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id == kCombo && HIWORD(wParam) == CBN_SELCHANGE) {
    ShowCategory();
    return TRUE;
  }
  if (IsClick(wParam) && id >= kCheck0 && id <= kCheck0 + 3) {
    if (int* flags = WorkFor(SelectedKind())) {
      // The value is rebuilt from all four boxes instead of toggling one bit, so after a click it
      // holds no bits other than those in kFlagBits.
      int value = 0;
      for (int i = 0; i < 4; ++i)
        if (IsDlgButtonChecked(kCheck0 + i) == BST_CHECKED) value |= kFlagBits[i];
      *flags = value;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

BOOL CTradeAfterSettingTab::OnApply() {
  if (CTradePriceSetting* setting = GetEditedSetting()) {
    for (int i = 0; i < 3; ++i) setting->SetOption(i, m_nFlags[i]);
    QoLog().Write(QOLOG_INFO, "CTradeAfterSettingTab STOCK=%d", m_nFlags[0]);
    QoLog().Write(QOLOG_INFO, "CTradeAfterSettingTab FUTURE=%d", m_nFlags[1]);
    QoLog().Write(QOLOG_INFO, "CTradeAfterSettingTab HK=%d", m_nFlags[2]);
  }
  return CPropertyPage::OnApply();
}

// ---- Splitting ----

CTradeAftDefSettingTab::CTradeAftDefSettingTab() : CTradeSettingPageBase(kPageTemplates[4]) {}

BOOL CTradeAftDefSettingTab::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  AddButton(kCheck0, kSplitText, BS_AUTOCHECKBOX, 7, 8, 150, 20);
  AddEdit(kSplitEdit, 160, 7, 220, 21);
  AddButton(kCheck0 + 1, kSplitOddText, BS_AUTOCHECKBOX, 7, 28, 150, 40);
  AddEdit(kOddEdit, 160, 27, 220, 41);
  for (int i = 0; i < 2; ++i)
    AddStatic(kFirstNote + i, kSplitNote0 + static_cast<UINT>(i), 7, 52 + 12 * i, 225, 62 + 12 * i)
        .SetControlColors(kNoteColor, CLR_INVALID);
  CTradePriceSetting* setting = GetEditedSetting();
  CheckDlgButton(kCheck0, CheckOf(setting && setting->GetSplit()));
  CheckDlgButton(kCheck0 + 1, CheckOf(setting && setting->GetSplitOdd()));
  // A stored size of 0 counts as not set and is shown as 99 for the split size and 999 for the odd
  // one.
  const int split = setting ? setting->GetSplitVol() : 0;
  const int odd = setting ? setting->GetSplitOddVol() : 0;
  SetDlgItemText(kSplitEdit, std::to_string(split == 0 ? 99 : split).c_str());
  SetDlgItemText(kOddEdit, std::to_string(odd == 0 ? 999 : odd).c_str());
  return TRUE;
}

BOOL CTradeAftDefSettingTab::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (IsClick(wParam) && (id == kCheck0 || id == kCheck0 + 1)) {
    // The two switches go into the edited setting at the click, while the sizes wait for OnApply.
    // Under RunTradeSettingDialog a cancelled sheet still drops both, since they are in the copy.
    if (CTradePriceSetting* setting = GetEditedSetting()) {
      const BOOL on = IsDlgButtonChecked(id) == BST_CHECKED;
      if (id == kCheck0)
        setting->SetSplit(on);
      else
        setting->SetSplitOdd(on);
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

// Both sizes are checked before either is stored, so a refusal leaves the stored sizes unchanged.
// The split size is checked even when its box is off. Returning FALSE refuses the confirmation
// after the message.
BOOL CTradeAftDefSettingTab::OnApply() {
  std::string splitText, oddText;
  GetDlgItemText(kSplitEdit, splitText);
  GetDlgItemText(kOddEdit, oddText);
  int split = 0;
  if (!IsValidSplitSize(splitText, &split)) {
    ShowMessageBoxId(this, kBadSplitMessage, 0);
    return FALSE;
  }
  // With the odd box off, the validity test is short-circuited and the leading number of the text
  // is stored as it is.
  int odd = LeadingNumber(oddText);
  if (IsDlgButtonChecked(kCheck0 + 1) == BST_CHECKED && !IsValidOddSplitSize(oddText, &odd)) {
    ShowMessageBoxId(this, kBadOddMessage, 0);
    return FALSE;
  }
  CTradePriceSetting* setting = GetEditedSetting();
  // The sizes are written only if the setting has its safety options; without them the page still
  // applies, but stores neither size.
  if (setting && setting->GetTradeSafeSetting()) {
    setting->SetSplitVol(split);
    setting->SetSplitOddVol(odd);
  }
  return CPropertyPage::OnApply();
}

// ---- Switches written at once ----

CTradeBarSyncSettingTab::CTradeBarSyncSettingTab() : CTradeSettingPageBase(kPageTemplates[5]) {}

BOOL CTradeBarSyncSettingTab::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  MarkOpened(16);
  AddButton(kCheck0, kPriceToOrderText, BS_AUTOCHECKBOX, 7, 8, 220, 20);
  CTradePriceSetting* setting = GetEditedSetting();
  CheckDlgButton(kCheck0, CheckOf(setting && setting->GetPriceToOrder()));
  return TRUE;
}

BOOL CTradeBarSyncSettingTab::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The click writes straight into the edited setting, so this page needs no OnApply of its own.
  if (IsClick(wParam) && LOWORD(wParam) == kCheck0)
    if (CTradePriceSetting* setting = GetEditedSetting())
      setting->SetPriceToOrder(IsDlgButtonChecked(kCheck0) == BST_CHECKED);
  return CPropertyPage::OnCommand(wParam, lParam);
}

CTradeOtherSettingTab::CTradeOtherSettingTab() : CTradeSettingPageBase(kPageTemplates[6]) {}

BOOL CTradeOtherSettingTab::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  MarkOpened(32);
  AddButton(kCheck0, kOtherDeliveryText, BS_AUTOCHECKBOX, 7, 8, 220, 20);
  AddButton(kCheck0 + 1, kOtherSyncText, BS_AUTOCHECKBOX, 7, 24, 220, 36);
  CTradePriceSetting* setting = GetEditedSetting();
  CheckDlgButton(kCheck0, CheckOf(setting && setting->GetDeliveryAlert()));
  CheckDlgButton(kCheck0 + 1, CheckOf(setting && setting->GetViewSyncAccID()));
  return TRUE;
}

BOOL CTradeOtherSettingTab::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  // As on the price-to-order page, the click is the only place where these two values are written.
  if (IsClick(wParam) && (id == kCheck0 || id == kCheck0 + 1))
    if (CTradePriceSetting* setting = GetEditedSetting()) {
      const BOOL on = IsDlgButtonChecked(id) == BST_CHECKED;
      if (id == kCheck0)
        setting->SetDeliveryAlert(on);
      else
        setting->SetViewSyncAccID(on);
    }
  return CPropertyPage::OnCommand(wParam, lParam);
}

// ---- The sheet ----

CTradeSettingDlg::CTradeSettingDlg(UINT nIDCaption, CWnd* pParent, UINT nSelect)
    : CPropertySheet(nIDCaption, pParent) {
  // Without an Apply button the pages are applied only when the sheet is confirmed. The flag must
  // be set before the sheet is shown.
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  // The index in this array is the selection bit and must follow kPageTemplates, which is why the
  // second to-bar page comes last.
  CPropertyPage* pages[8] = {&m_tab,       &m_barTab,     &m_toBarTab, &m_afterTab,
                             &m_aftDefTab, &m_barSyncTab, &m_otherTab, &m_toBarTab2};
  // An nSelect of 0 adds all pages; 0x05 adds the first and the third. m_bPresent records the
  // choice because a page's tab position differs from its table index once an earlier page is left
  // out.
  for (int i = 0; i < 8; ++i) {
    m_bPresent[i] = nSelect == 0 || (nSelect & (1u << i));
    if (m_bPresent[i]) AddPage(pages[i]);
  }
}

CTradeSettingDlg::~CTradeSettingDlg() = default;

// nPage is the table index, not the tab position, and the order must match the constructor's
// array. A page that was not added is returned too; an index outside 0 to 7 gives null.
CPropertyPage* CTradeSettingDlg::GetSettingPage(int nPage) const {
  CPropertyPage* const pages[8] = {const_cast<CTradeSettingTab*>(&m_tab),
                                   const_cast<CTradeBarSettingTab*>(&m_barTab),
                                   const_cast<CTradeToBarSettingTab*>(&m_toBarTab),
                                   const_cast<CTradeAfterSettingTab*>(&m_afterTab),
                                   const_cast<CTradeAftDefSettingTab*>(&m_aftDefTab),
                                   const_cast<CTradeBarSyncSettingTab*>(&m_barSyncTab),
                                   const_cast<CTradeOtherSettingTab*>(&m_otherTab),
                                   const_cast<CTradeToBarSettingTab2*>(&m_toBarTab2)};
  return nPage >= 0 && nPage < 8 ? pages[nPage] : nullptr;
}

BOOL CTradeSettingDlg::OnInitDialog() {
  // The base call comes first because the buttons below need the sheet's window as their parent.
  // They have no size yet keep WS_VISIBLE, since a hidden control does not answer its mnemonic.
  const BOOL result = CPropertySheet::OnInitDialog();
  // Invisible buttons that keep their mnemonics: Alt+letter opens a page.
  for (int k = 0; k < 7; ++k)
    m_mnemonics[k].Create(kMnemonicCaptions[k], WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                          CRect(0, 0, 0, 0), this, kFirstMnemonic + static_cast<UINT>(k));
  return result;
}

BOOL CTradeSettingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id >= kFirstMnemonic && id < kFirstMnemonic + 7) {
    // Turns the button number into a tab position using the pages present. With a negative result
    // no page is activated, but the command still counts as handled.
    const int index = MnemonicPageIndex(m_bPresent, static_cast<int>(id - kFirstMnemonic));
    if (index >= 0) SetActivePage(index);
    return TRUE;
  }
  return CPropertySheet::OnCommand(wParam, lParam);
}

// Returns IDCANCEL without opening the sheet when there is no deal manager or no trade setting;
// otherwise returns the sheet's end code.
INT_PTR RunTradeSettingDialog(CWnd* pParent) {
  CDealMgr* deals = DealMgr();
  CTradePriceSetting* live = deals ? deals->GetTradeSetting() : nullptr;
  if (!live) return IDCANCEL;
  CTradePriceSetting copy = *live;
  CTradeSettingDlg dlg(CTradeSettingDlg::kCaptionId, pParent, CTradeSettingDlg::kMainFramePages);
  // Must come before DoModal, because the pages read the setting while they are being created.
  dlg.SetTradeSetting(&copy);
  const INT_PTR result = dlg.DoModal();
  // Any end code other than IDOK drops the copy, including the switches that the pages wrote into
  // it at the click.
  if (result == IDOK) {
    *live = copy;
    deals->SaveTradeSetting();
  }
  return result;
}
