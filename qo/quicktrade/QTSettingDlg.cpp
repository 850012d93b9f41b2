/*
 * Builds the controls of the settings sheet's two pages and of the separate first-generation
 * dialog by hand when each window is initialised, fills them from a borrowed settings object and
 * writes the edits back on OK. Clicks change the members of the page or dialog, while quantities
 * and multi-order lists are read from their controls at saving time. The pages find the settings
 * by walking up to the sheet, so SetSettings has to come before the sheet is shown. Both order
 * forms share the control builder, the control ids and the quantity reader, and differ in limit
 * and in who saves to the registry.
 */
#include "qo/quicktrade/QTSettingDlg.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>

#include "qo/document/ColorScheme.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/marketdata/StockMgrService.h"
#include "qo/quicktrade/QTSetting.h"
#include "qo/session/ShellUtil.h"
#include "qoCommon/QoCommon.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/ButtonTexts.h"
#include "win/TextUtil.h"

namespace qtsettingdlg {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr UINT kOrderTemplate = 11054;
constexpr UINT kColorTemplate = 11056;
// These sizes, like all the coordinates given to Dlu, are in dialog units and scale with the
// dialog's font; the column limit of the colour grid further down is in pixels.
constexpr int kPageWidth = 230;  // dialog units
constexpr int kPageHeight = 170;
constexpr int kSeparatorStyle = 7;

// The texts of the resource library.
constexpr UINT kQuantityTooLarge = 63109;
constexpr UINT kColorHeader0 = 59740;  // 59740 to 59742
// The row names are fetched as this id plus the row index, so the ids have to stay consecutive and
// in the order of the colour pairs: row 3 takes text 59746 and the numbers 6 and 7 of the colour
// text.
constexpr UINT kRowName0 = 59743;      // 59743 to 59756
// Added to the list in id order, so the list index is itself the size mode that is stored.
// Reordering these texts would change the meaning of saved settings.
constexpr UINT kSizeName0 = 59760;     // 59760 to 59763
constexpr UINT kOrderCaption = 74610;
constexpr UINT kColorCaption = 74611;
constexpr UINT kQuantitiesText = 74612;
constexpr UINT kSingleClickText = 74613;
constexpr UINT kDoubleClickText = 74614;
constexpr UINT kRightButtonText = 74615;
constexpr UINT kSendOptionText = 74616;
constexpr UINT kMultiOrderText = 74617;
constexpr UINT kIntervalText = 74618;
constexpr UINT kCountText = 74619;
constexpr UINT kDefaultsText = 74620;
constexpr UINT kSizeText = 74621;

// The separators' places (static controls hidden after creation).
constexpr int kSeparator0 = 1151;  // 1151 to 1154

// Has to agree with the std::array of 8 texts that QuantityBoxTexts fills by this count, and with
// the run of control ids from kFirstQuantityBox on.
constexpr std::size_t kBoxes = 8;
// Every default has to stay within CQTOrderPage::kQuantityLimit (100), or the page would refuse
// its own defaults on saving.
constexpr UINT kDefaultQuantities[kBoxes] = {1, 2, 3, 5, 10, 15, 20, 50};

// The width of column 0 is measured on this text in the grid's font.
constexpr char kNameMeasure[] = "國國國國國國國%";
// In pixels. Width beyond two such columns goes to the name column.
constexpr int kMaxColorColumn = 150;
constexpr int kPaletteSize = 64;

// Creates a control object that the vector owns and returns it for the Create call. The reference
// stays good while the vector grows, because only the pointers move and not the objects. The
// window does not exist until Create is called on the result.
template <class T>
T& Add(std::vector<std::unique_ptr<CWnd>>& controls) {
  controls.push_back(std::make_unique<T>());
  return static_cast<T&>(*controls.back());
}

// Converts dialog units to pixels through the dialog's own window, so it works only once that
// window exists. That is why the controls are made in OnInitDialog and not in the constructors.
CRect Dlu(const CDialog* pPage, int l, int t, int r, int b) {
  CRect rc(l, t, r, b);
  pPage->MapDialogRect(&rc);
  return rc;
}

std::string Str(UINT id) { return win::LoadStringText(id); }

// Takes any non-zero value as on, so the int flags can be passed directly; an id without a control
// is ignored.
void Enable(CWnd* pPage, int nId, BOOL bEnable) {
  if (CWnd* control = pPage->GetDlgItem(nId)) control->EnableWindow(bEnable ? TRUE : FALSE);
}

// The separator statics serve only as places: they are hidden here, and OnPaint draws the lines by
// their ids. They have to be created before this call.
void HideSeparators(CWnd* pPage, int nCount) {
  for (int i = 0; i < nCount; ++i)
    if (CWnd* control = pPage->GetDlgItem(kSeparator0 + i)) control->ShowWindow(SW_HIDE);
}

// The sheet the page sits in (its parent, or further up).
CQTSetting3* SheetSettings(const CWnd* pPage) {
  // Starts at the parent and climbs, since the page need not be a direct child of the sheet
  // object. Null comes back when no sheet is found or when the sheet was lent no settings, so
  // callers have to check.
  for (CWnd* w = pPage->GetParent(); w; w = w->GetParent())
    if (auto* sheet = dynamic_cast<CQTSettingDlg*>(w)) return sheet->GetSettings();
  return nullptr;
}

// The controls the order page and the generation-1 dialog share: the quantity boxes, the click
// choice, right-button orders, the send option and multi-order placement, with the separators.
void AddOrderControls(CDialog* pDlg, std::vector<std::unique_ptr<CWnd>>& controls) {
  Add<CStatic>(controls).Create(Str(kQuantitiesText).c_str(), kChild, Dlu(pDlg, 7, 4, 60, 14),
                                pDlg);
  Add<CStatic>(controls).Create("", kChild, Dlu(pDlg, 62, 4, 222, 14), pDlg, kSeparator0);
  for (int i = 0; i < static_cast<int>(kBoxes); ++i) {
    // Four boxes to a row: box 5 is column 1 of row 1, so its left is 12 + 52 = 64 and its top 18
    // + 18 = 36.
    const int l = 12 + (i % 4) * 52, t = 18 + (i / 4) * 18;
    Add<CEdit>(controls).Create(kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_NUMBER,
                                Dlu(pDlg, l, t, l + 40, t + 13), pDlg,
                                static_cast<UINT>(CQTOrderPage::kFirstQuantityBox + i));
  }
  Add<CStatic>(controls).Create("", kChild, Dlu(pDlg, 7, 54, 222, 60), pDlg, kSeparator0 + 1);
  // WS_GROUP here and on the right-button box below encloses the two radio buttons in one group,
  // so that checking one clears the other. A control put between them must not carry WS_GROUP.
  Add<CButton>(controls).Create(Str(kSingleClickText).c_str(),
                                kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
                                Dlu(pDlg, 12, 64, 100, 76), pDlg, CQTOrderPage::kSingleClick);
  Add<CButton>(controls).Create(Str(kDoubleClickText).c_str(), kChild | BS_AUTORADIOBUTTON,
                                Dlu(pDlg, 110, 64, 200, 76), pDlg, CQTOrderPage::kDoubleClick);
  Add<CButton>(controls).Create(Str(kRightButtonText).c_str(),
                                kChild | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX,
                                Dlu(pDlg, 12, 80, 100, 92), pDlg, CQTOrderPage::kRightButton);
  Add<CButton>(controls).Create(Str(kSendOptionText).c_str(), kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
                                Dlu(pDlg, 110, 80, 222, 92), pDlg, CQTOrderPage::kSendOption);
  Add<CStatic>(controls).Create("", kChild, Dlu(pDlg, 7, 96, 222, 102), pDlg, kSeparator0 + 2);
  Add<CButton>(controls).Create(Str(kMultiOrderText).c_str(), kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
                                Dlu(pDlg, 12, 108, 80, 120), pDlg, CQTOrderPage::kMultiOrder);
  Add<CStatic>(controls).Create(Str(kIntervalText).c_str(), kChild, Dlu(pDlg, 84, 110, 110, 120),
                                pDlg);
  // The height given to a drop-down list includes the opened list, hence a bottom far below the
  // next separator.
  Add<CComboBox>(controls).Create(kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                                  Dlu(pDlg, 112, 107, 146, 180), pDlg, CQTOrderPage::kIntervalList);
  Add<CStatic>(controls).Create(Str(kCountText).c_str(), kChild, Dlu(pDlg, 152, 110, 178, 120),
                                pDlg);
  Add<CComboBox>(controls).Create(kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                                  Dlu(pDlg, 180, 107, 214, 200), pDlg, CQTOrderPage::kCountList);
  Add<CStatic>(controls).Create("", kChild, Dlu(pDlg, 7, 126, 222, 132), pDlg, kSeparator0 + 3);
}

// Shows the quantities in the eight boxes (each limited to 3 characters), 0 past them.
void ShowQuantityBoxes(CDialog* pDlg, const std::vector<UINT>& quantities) {
  // Runs over all the boxes and not over the quantities, so a short list still overwrites old
  // text: {5, 10} shows 5, 10 and six zeros. Quantities past the eighth are not shown.
  for (std::size_t i = 0; i < kBoxes; ++i) {
    auto* box = static_cast<CEdit*>(
        pDlg->GetDlgItem(CQTOrderPage::kFirstQuantityBox + static_cast<int>(i)));
    if (!box) continue;
    // Three characters are enough for both limits, 100 and 499, but still let 999 be typed, so the
    // range check on reading remains necessary.
    box->LimitText(3);
    const std::string text =
        i < quantities.size() ? std::to_string(static_cast<int>(quantities[i])) : "0";
    box->SetWindowText(text.c_str());
  }
}

std::array<std::string, 8> QuantityBoxTexts(const CDialog* pDlg) {
  std::array<std::string, 8> texts;
  for (std::size_t i = 0; i < kBoxes; ++i)
    if (CWnd* box = pDlg->GetDlgItem(CQTOrderPage::kFirstQuantityBox + static_cast<int>(i)))
      box->GetWindowText(texts[i]);
  return texts;
}

}  // namespace qtsettingdlg

using namespace qtsettingdlg;

// Boxes that are empty or hold no plain number are skipped, not reported, so positions in the
// result can differ from box positions. With limit 100, "5", "", "abc", " 20 " gives {5, 20},
// while "5", "101" gives FALSE with nBadBox 1 and an empty result. A 0 is accepted here and
// dropped later by SetQuantities.
BOOL ReadQTQuantityBoxes(const std::array<std::string, 8>& texts, UINT nLimit,
                         std::vector<UINT>& out, int& nBadBox) {
  out.clear();
  nBadBox = -1;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string t = win::Trim(texts[i]);
    // The first character has to be a digit because strtoul itself accepts a sign: "-1" would turn
    // into a huge value and be reported as over the limit instead of being skipped.
    if (t.empty() || !std::isdigit(static_cast<unsigned char>(t[0]))) continue;
    char* end = nullptr;
    // strtoul sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number look too large.
    errno = 0;
    const unsigned long v = std::strtoul(t.c_str(), &end, 10);
    // Tested before the range, so "999x" is skipped as no number and does not raise the limit
    // message.
    if (!end || *end != '\0') continue;
    if (errno != 0 || v > nLimit) {
      nBadBox = static_cast<int>(i);
      out.clear();
      return FALSE;
    }
    out.push_back(static_cast<UINT>(v));
  }
  return TRUE;
}

// ---- The order page ----

CQTOrderPage::CQTOrderPage() : CPropertyPage(kOrderTemplate) {
  SetTemplate(WS_CHILD | WS_CAPTION, kPageWidth, kPageHeight, Str(kOrderCaption));
}

CQTOrderPage::~CQTOrderPage() = default;

CQTSetting3* CQTOrderPage::Settings() const { return SheetSettings(this); }

BOOL CQTOrderPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // The controls come first because LoadFromSettings finds them by id, and the separators are
  // hidden last because they are created here too.
  AddOrderControls(this, m_controls);
  Add<CButton>(m_controls)
      .Create(Str(kDefaultsText).c_str(), kChild | WS_TABSTOP | BS_PUSHBUTTON,
              Dlu(this, 162, 140, 222, 154), this, kDefaults);
  LoadFromSettings();
  HideSeparators(this, 4);
  return TRUE;
}

void CQTOrderPage::ShowQuantities() { ShowQuantityBoxes(this, m_quantities); }

void CQTOrderPage::LoadFromSettings() {
  CQTSetting3* s = Settings();
  m_pLoaded = s;
  // Without settings the page keeps its member defaults and the boxes and lists stay as created.
  if (!s) return;
  s->GetQuantities(m_quantities);
  m_nRightButton = s->GetRightButton();
  m_nClickMode = s->GetClickMode();
  m_nSendOption = s->GetSendOption();
  ShowQuantities();
  CheckDlgButton(kRightButton, m_nRightButton ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kSendOption, m_nSendOption ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kSingleClick, m_nClickMode == 0 ? BST_CHECKED : BST_UNCHECKED);
  // Any mode other than 0 shows as double click; the member keeps the loaded value until a radio
  // button is clicked.
  CheckDlgButton(kDoubleClick, m_nClickMode == 0 ? BST_UNCHECKED : BST_CHECKED);
  auto* interval = static_cast<CComboBox*>(GetDlgItem(kIntervalList));
  auto* count = static_cast<CComboBox*>(GetDlgItem(kCountList));
  if (interval && count) {
    // Emptied first so that loading a second time does not double the entries.
    interval->ResetContent();
    count->ResetContent();
    for (int i = 1; i <= 3; ++i) interval->AddString(std::to_string(i).c_str());
    for (int i = 1; i <= 10; ++i) count->AddString(std::to_string(i).c_str());
  }
  m_nMultiOrder = s->GetMultiOrderMode();
  const BOOL keyboard = s->GetKeyboardTrading() != 0;
  // Keyboard trading excludes multi-orders, so it also locks the check box. When the choice is
  // merely off, only the two lists are locked; the box stays usable, and ticking it opens them
  // through OnCommand.
  if (!keyboard && m_nMultiOrder) {
    CheckDlgButton(kMultiOrder, BST_CHECKED);
    Enable(this, kMultiOrder, TRUE);
    Enable(this, kCountList, TRUE);
    Enable(this, kIntervalList, TRUE);
  } else {
    CheckDlgButton(kMultiOrder, BST_UNCHECKED);
    if (keyboard) Enable(this, kMultiOrder, FALSE);
    Enable(this, kCountList, FALSE);
    Enable(this, kIntervalList, FALSE);
  }
  // The entries start at 1 and the indexes at 0, so a count of 10 selects index 9. A stored 0
  // gives -1, which leaves the list without a selection, and SaveToSettings turns that back into
  // 0.
  if (count) count->SetCurSel(s->GetMultiOrderCount() - 1);
  if (interval) interval->SetCurSel(s->GetMultiOrderInterval() - 1);
}

std::array<std::string, 8> CQTOrderPage::QuantityTexts() const { return QuantityBoxTexts(this); }

BOOL CQTOrderPage::ReadQuantities() {
  int bad = -1;
  if (ReadQTQuantityBoxes(QuantityTexts(), kQuantityLimit, m_quantities, bad)) return TRUE;
  qoShowMessage(GetSafeHwnd(), kQuantityTooLarge, MB_OK | MB_ICONEXCLAMATION);
  if (CWnd* box = GetDlgItem(kFirstQuantityBox + bad)) box->SetFocus();
  return FALSE;
}

BOOL CQTOrderPage::OnKillActive() {
  // Reads into a local vector: this only checks whether the page may be left, and m_quantities
  // changes on saving. FALSE keeps the page in front with the offending box focused.
  std::vector<UINT> read;
  int bad = -1;
  if (!ReadQTQuantityBoxes(QuantityTexts(), kQuantityLimit, read, bad)) {
    qoShowMessage(GetSafeHwnd(), kQuantityTooLarge, MB_OK | MB_ICONEXCLAMATION);
    if (CWnd* box = GetDlgItem(kFirstQuantityBox + bad)) box->SetFocus();
    return FALSE;
  }
  return TRUE;
}

BOOL CQTOrderPage::SaveToSettings() {
  // Has to stay ahead of the setters: a quantity above the limit then leaves the settings wholly
  // unchanged, not half written.
  if (!ReadQuantities()) return FALSE;
  CQTSetting3* s = Settings();
  if (!s) return TRUE;
  s->SetQuantities(m_quantities);
  s->SetRightButton(m_nRightButton);
  s->SetSendOption(m_nSendOption);
  s->SetClickMode(m_nClickMode);
  s->SetMultiOrderMode(m_nMultiOrder);
  auto* interval = static_cast<CComboBox*>(GetDlgItem(kIntervalList));
  auto* count = static_cast<CComboBox*>(GetDlgItem(kCountList));
  s->SetMultiOrderInterval(interval ? interval->GetCurSel() + 1 : 0);
  s->SetMultiOrderCount(count ? count->GetCurSel() + 1 : 0);
  return TRUE;
}

// The base handler runs only after a successful save; FALSE tells the sheet not to close.
BOOL CQTOrderPage::OnApply() { return SaveToSettings() ? CPropertyPage::OnApply() : FALSE; }

// Changes only the controls and this page's members; the settings get the defaults when the page
// is saved. Each member is set beside its control because CheckDlgButton sends no BN_CLICKED, so
// OnCommand would not pick up the change.
void CQTOrderPage::ResetDefaults() {
  CheckDlgButton(kSingleClick, BST_UNCHECKED);
  CheckDlgButton(kDoubleClick, BST_CHECKED);
  m_nClickMode = 1;
  CheckDlgButton(kSendOption, BST_UNCHECKED);
  m_nSendOption = 0;
  CheckDlgButton(kMultiOrder, BST_UNCHECKED);
  m_nMultiOrder = 0;
  CheckDlgButton(kRightButton, BST_UNCHECKED);
  m_nRightButton = 0;
  for (int id : {kIntervalList, kCountList})
    if (auto* list = static_cast<CComboBox*>(GetDlgItem(id))) list->SetCurSel(0);
  m_quantities.assign(std::begin(kDefaultQuantities), std::end(kDefaultQuantities));
  ShowQuantities();
}

BOOL CQTOrderPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (id) {
      case kSingleClick:
        m_nClickMode = 0;
        return TRUE;
      case kDoubleClick:
        m_nClickMode = 1;
        return TRUE;
      case kRightButton:
        // An auto check box has already switched when BN_CLICKED arrives, so the state read here
        // is the new one.
        m_nRightButton = IsDlgButtonChecked(kRightButton) == BST_CHECKED ? 1 : 0;
        return TRUE;
      case kSendOption:
        m_nSendOption = IsDlgButtonChecked(kSendOption) == BST_CHECKED ? 1 : 0;
        return TRUE;
      case kMultiOrder:
        m_nMultiOrder = IsDlgButtonChecked(kMultiOrder) == BST_CHECKED ? 1 : 0;
        Enable(this, kCountList, m_nMultiOrder);
        Enable(this, kIntervalList, m_nMultiOrder);
        return TRUE;
      case kDefaults:
        ResetDefaults();
        return TRUE;
      default:
        break;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CQTOrderPage::OnPaint() {
  // The paint DC has to be constructed even if nothing were drawn, since it validates the window;
  // otherwise WM_PAINT would keep coming.
  CPaintDC dc(this);
  for (int i = 0; i < 4; ++i) DrawDialogSeparator(&dc, this, kSeparator0 + i, kSeparatorStyle);
}

// ---- The colour page ----

CQTColorPage::CQTColorPage() : CPropertyPage(kColorTemplate) {
  SetTemplate(WS_CHILD | WS_CAPTION, kPageWidth, kPageHeight, Str(kColorCaption));
}

CQTColorPage::~CQTColorPage() = default;

CQTSetting3* CQTColorPage::Settings() const { return SheetSettings(this); }

// Only the two colour columns have a palette; the name column gets null. The pointer is to the
// page's own vector, so it must not be used after the page is gone.
const std::vector<COLORREF>* CQTColorPage::GetCellPalette(int nColumn) const {
  return nColumn == 1 || nColumn == 2 ? &m_palette : nullptr;
}

// White for the first colour and black for the second, the same pair that ColorRecord starts with.
int CQTColorPage::GetCellDefault(int, int nColumn) const { return nColumn == 1 ? 0xFFFFFF : 0; }

BOOL CQTColorPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // The colour scheme's custom colours, offered in both colour columns.
  m_palette.assign(kPaletteSize, 0);
  // Each link of the chain may be missing; the palette then stays at its 64 zeros and the page
  // still opens. The palette has to be sized beforehand because the scheme is handed a bare buffer
  // and its length.
  CColorScheme* scheme = g_pStockMgr && g_pStockMgr->GetService()
                             ? g_pStockMgr->GetService()->GetColorScheme()
                             : nullptr;
  if (scheme) scheme->LoadSelectSymbolColors(kPaletteSize, m_palette.data(), 0);

  Add<CStatic>(m_controls).Create(Str(kSizeText).c_str(), kChild, Dlu(this, 7, 9, 50, 19), this);
  m_sizes.Create(kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, Dlu(this, 52, 7, 120, 80),
                 this, kSizeList);
  Add<CStatic>(m_controls).Create("", kChild, Dlu(this, 7, 22, 222, 28), this, kSeparator0);
  m_grid.Create(kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                Dlu(this, 7, 30, 222, 138), this, kGrid);
  m_grid.SetSource(this);
  Add<CButton>(m_controls)
      .Create(Str(kDefaultsText).c_str(), kChild | WS_TABSTOP | BS_PUSHBUTTON,
              Dlu(this, 162, 144, 222, 158), this, kDefaults);
  for (UINT i = 0; i < 4; ++i) m_sizes.AddString(Str(kSizeName0 + i).c_str());
  // A fallback for when LoadFromSettings finds no settings or a size mode outside the list.
  m_sizes.SetCurSel(1);
  for (int c = 0; c < 3; ++c)
    m_grid.InsertColumn(c, Str(kColorHeader0 + static_cast<UINT>(c)).c_str(), LVCFMT_CENTER, 60);
  // Comes after the size list is filled, because a mode is checked against the number of entries,
  // and after the columns exist, because it sets cells in them. LayOutColumns follows because it
  // needs the number of rows.
  LoadFromSettings();
  m_grid.SetExtendedStyle(m_grid.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  LayOutColumns();
  HideSeparators(this, 1);
  return TRUE;
}

// Gives the two colour columns equal widths and the name column the rest, so that together they
// fill the grid exactly. With a width of 400 and a name text of 110, the colours get (400 - 110) /
// 2 = 145 each and the names 110; with 500, the 195 is cut to 150 and the names get 200.
void CQTColorPage::LayOutColumns() {
  CRect client;
  m_grid.GetClientRect(&client);
  int w = client.Width();
  const int rowsHeight = m_grid.GetRowHeight() * m_grid.GetItemCount() + m_grid.GetHeaderHeight();
  // If the rows will not fit but the scroll bar is not there yet, its room is set aside now, so
  // that its appearance does not cover the last column.
  if (rowsHeight > client.Height() && !(m_grid.GetStyle() & WS_VSCROLL))
    w -= GetSystemMetrics(SM_CXHSCROLL);
  int first = 0;
  {
    CClientDC dc(&m_grid);
    CFont* old = m_grid.GetFont() ? dc.SelectObject(m_grid.GetFont()) : nullptr;
    first = dc.GetTextExtent(kNameMeasure).cx;
    // The old font has to go back before the DC is released at the end of this block.
    if (old) dc.SelectObject(old);
  }
  const int c = std::min((w - first) / 2, kMaxColorColumn);
  m_grid.SetColumnWidth(0, w - 2 * c);
  m_grid.SetColumnWidth(1, c);
  m_grid.SetColumnWidth(2, c);
}

void CQTColorPage::LoadFromSettings() {
  CQTSetting3* s = Settings();
  if (!s) return;
  if (s->GetSizeMode() >= 0 && s->GetSizeMode() < m_sizes.GetCount()) {
    m_nSizeMode = s->GetSizeMode();
    m_sizes.SetCurSel(m_nSizeMode);
  }
  std::vector<UINT> numbers;
  // All or nothing: a text without exactly 28 numbers gives every row white and black, and no part
  // of it is used. The check also keeps the indexes 2 * i and 2 * i + 1, at most 27, in range.
  const bool valid = ParseQTColorText(s->GetColorText(), numbers) != FALSE;
  m_records.clear();
  for (int i = 0; i < kRowCount; ++i) {
    ColorRecord r;
    r.name = Str(kRowName0 + static_cast<UINT>(i));
    r.nRowID = i;
    r.nFirst = valid ? static_cast<int>(numbers[static_cast<std::size_t>(2 * i)]) : 0xFFFFFF;
    r.nSecond = valid ? static_cast<int>(numbers[static_cast<std::size_t>(2 * i + 1)]) : 0;
    m_records.push_back(r);
  }
  if (!m_grid.GetSafeHwnd()) return;
  m_grid.DeleteAllItems();
  for (const ColorRecord& r : m_records) {
    // Rows are inserted in record order, so a grid row number is also the index into m_records.
    // OnCommand relies on this, and sorting the grid would break it.
    const int item = m_grid.InsertItem(r.nRowID, r.name.c_str());
    m_grid.SetCellValue(item, 1, r.nFirst);
    m_grid.SetCellValue(item, 2, r.nSecond);
  }
  m_grid.Invalidate();
}

BOOL CQTColorPage::SaveToSettings() {
  // First and second colour alternate row by row, the order in which LoadFromSettings takes them
  // apart: 14 rows make the 28 numbers that the parser demands.
  std::vector<UINT> numbers;
  for (const ColorRecord& r : m_records) {
    numbers.push_back(static_cast<UINT>(r.nFirst));
    numbers.push_back(static_cast<UINT>(r.nSecond));
  }
  if (m_sizes.GetSafeHwnd() && m_sizes.GetCurSel() >= 0) m_nSizeMode = m_sizes.GetCurSel();
  if (CQTSetting3* s = Settings()) {
    s->SetSizeMode(m_nSizeMode);
    // With no records loaded the stored colours are left alone; a text made from an empty list
    // would be refused on the next read.
    if (!m_records.empty()) s->SetColorText(QTColorText(numbers));
  }
  return TRUE;
}

BOOL CQTColorPage::OnApply() { return SaveToSettings() ? CPropertyPage::OnApply() : FALSE; }

// Unlike the order page's reset, this writes the defaults into the settings at once and then
// reloads from them, which rebuilds both records and grid. Edits made to the cells before it are
// lost.
void CQTColorPage::ResetDefaults() {
  m_nSizeMode = 1;
  if (m_sizes.GetSafeHwnd()) m_sizes.SetCurSel(1);
  if (CQTSetting3* s = Settings()) {
    s->SetColorText(DefaultQTColorText());
    s->SetSizeMode(1);
  }
  LoadFromSettings();
}

BOOL CQTColorPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == kGrid && code == static_cast<int>(CColorCellListCtrl::kCellChanged)) {
    const int row = m_grid.GetCurrentRow(), column = m_grid.GetCurrentColumn();
    int value = 0;
    // The edited cell is copied into its record because saving reads the records and not the grid.
    // Column 0 holds the name and has no colour to take over.
    if (row >= 0 && row < static_cast<int>(m_records.size()) && (column == 1 || column == 2) &&
        m_grid.GetCellValue(row, column, value)) {
      ColorRecord& r = m_records[static_cast<std::size_t>(row)];
      (column == 1 ? r.nFirst : r.nSecond) = value;
    }
    return TRUE;
  }
  if (id == kSizeList && code == CBN_SELENDOK) {
    m_nSizeMode = m_sizes.GetCurSel();
    return TRUE;
  }
  if (id == kDefaults && code == BN_CLICKED) {
    ResetDefaults();
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CQTColorPage::OnPaint() {
  CPaintDC dc(this);
  DrawDialogSeparator(&dc, this, kSeparator0, kSeparatorStyle);
}

// ---- The sheet ----

CQTSettingDlg::CQTSettingDlg(const std::string& caption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(caption.c_str(), pParentWnd, iSelectPage) {
  // Has to be set before the sheet window is created. Without an Apply button, the pages' OnApply
  // runs when the customer presses OK.
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  // The order of adding fixes the indexes for iSelectPage: 0 is the order page, 1 the colour page.
  // The pages are members of the sheet, so it must outlive its window.
  AddPage(&m_orderPage);
  AddPage(&m_colorPage);
}

CQTSettingDlg::~CQTSettingDlg() = default;

// ---- The generation-1 dialog ----

namespace qtsettingdlg {
constexpr char kQuantityOverLimit[] = "委託數量超過上限";
constexpr int kDialog1Width = 230;
constexpr int kDialog1Height = 160;
}  // namespace qtsettingdlg

CQTSettingDlg1::CQTSettingDlg1(CWnd* pParentWnd) : CDialog(kTemplate, pParentWnd) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kDialog1Width, kDialog1Height,
              Str(59700));
}

CQTSettingDlg1::~CQTSettingDlg1() = default;

BOOL CQTSettingDlg1::OnInitDialog() {
  CDialog::OnInitDialog();
  AddOrderControls(this, m_controls);
  Add<CButton>(m_controls)
      .Create(win::kOkText, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, Dlu(this, 112, 138, 164, 152),
              this, IDOK);
  Add<CButton>(m_controls)
      .Create(win::kCancelText, kChild | WS_TABSTOP, Dlu(this, 170, 138, 222, 152), this, IDCANCEL);
  // Without settings the dialog still opens, with eight zeros and double click chosen, and OK then
  // closes it without saving anything.
  if (m_pSettings) {
    m_pSettings->GetQuantities(m_quantities);
    m_nRightButton = m_pSettings->GetRightButton();
    m_nClickMode = m_pSettings->GetClickMode();
    m_nSendOption = m_pSettings->GetSendOption();
  }
  ShowQuantityBoxes(this, m_quantities);
  CheckDlgButton(CQTOrderPage::kRightButton, m_nRightButton ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(CQTOrderPage::kSendOption, m_nSendOption ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(CQTOrderPage::kSingleClick, m_nClickMode == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(CQTOrderPage::kDoubleClick, m_nClickMode == 0 ? BST_UNCHECKED : BST_CHECKED);
  // This generation places no multi-orders: the choice stays off and its lists empty.
  for (int id : {CQTOrderPage::kCountList, CQTOrderPage::kMultiOrder, CQTOrderPage::kIntervalList})
    Enable(this, id, FALSE);
  m_nMultiOrder = 0;
  HideSeparators(this, 4);
  return TRUE;
}

BOOL CQTSettingDlg1::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (id) {
      case CQTOrderPage::kSingleClick:
        m_nClickMode = 0;
        return TRUE;
      case CQTOrderPage::kDoubleClick:
        m_nClickMode = 1;
        return TRUE;
      case CQTOrderPage::kRightButton:
        m_nRightButton = IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0;
        return TRUE;
      case CQTOrderPage::kSendOption:
        m_nSendOption = IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0;
        return TRUE;
      case CQTOrderPage::kMultiOrder:
        m_nMultiOrder = IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0;
        Enable(this, CQTOrderPage::kCountList, m_nMultiOrder);
        Enable(this, CQTOrderPage::kIntervalList, m_nMultiOrder);
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CQTSettingDlg1::OnOK() {
  int bad = -1;
  // A quantity of 500 or more stops here: the dialog stays open, the settings are untouched and
  // nothing reaches the registry. The failed read empties m_quantities, but the boxes keep their
  // text and the next OK reads them afresh.
  if (!ReadQTQuantityBoxes(QuantityBoxTexts(this), kQuantityLimit, m_quantities, bad)) {
    qoShowMessageStr(GetSafeHwnd(), kQuantityOverLimit, MB_OK | MB_ICONEXCLAMATION);
    if (CWnd* box = GetDlgItem(CQTOrderPage::kFirstQuantityBox + bad)) box->SetFocus();
    return;
  }
  if (m_pSettings) {
    m_pSettings->SetQuantities(m_quantities);
    m_pSettings->SetRightButton(m_nRightButton);
    m_pSettings->SetSendOption(m_nSendOption);
    m_pSettings->SetClickMode(m_nClickMode);
    m_pSettings->SetMultiOrderMode(m_nMultiOrder);
    // Both lists stay empty here: no selection, so both become 0.
    auto* interval = static_cast<CComboBox*>(GetDlgItem(CQTOrderPage::kIntervalList));
    auto* count = static_cast<CComboBox*>(GetDlgItem(CQTOrderPage::kCountList));
    m_pSettings->SetMultiOrderInterval(interval ? interval->GetCurSel() + 1 : 0);
    m_pSettings->SetMultiOrderCount(count ? count->GetCurSel() + 1 : 0);
    // Comes after all the setters, since Save builds its text from the object's current values.
    // The registry is therefore written before the dialog closes.
    m_pSettings->Save();
  }
  // Called last because it ends the dialog, while the code above still reads its controls.
  CDialog::OnOK();
}

void CQTSettingDlg1::OnPaint() {
  CPaintDC dc(this);
  for (int i = 0; i < 4; ++i) DrawDialogSeparator(&dc, this, kSeparator0 + i, kSeparatorStyle);
}
