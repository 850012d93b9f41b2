#include "qo/chart/SubChartIndicatorDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "qo/chart/IndicatorRowLayouts.h"
#include "qo/chart/KChartListChoiceDlg.h"
#include "qo/chart/KChartModeData.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/session/SymbolSearch.h"
#include "qo/ta/IndicatorCatalog.h"
#include "qo/ta/IndicatorFactory.h"
#include "qoUI/QOSpinBox.h"
#include "win/Module.h"

namespace {

constexpr UINT kTitleNew = 47435;
constexpr UINT kTitleEdit = 47436;
constexpr UINT kTextOK = 36041;
constexpr UINT kTextCancel = 36042;
// The labels 200s and 3500s entries carry before their names.
constexpr UINT kLabel200 = 64608;
constexpr UINT kLabel3500 = 64609;
constexpr int kFamilies[] = {1000, 2000, 0, 100, 200, 3500};
// The value a hidden row keeps, so that a saved setting holds what every range accepts.
constexpr int kHiddenRowValue = 2;

constexpr UINT kDlgText1033 = 63838;
constexpr UINT kDlgPickerTip = 43610;
constexpr UINT kDlgPickerBitmap = 55;
constexpr int kDlgPickerImage = 2;
constexpr COLORREF kDlgPickerMask = RGB(192, 192, 192);
// The captions of the commodity-indicator search of data items of kind 24.
constexpr UINT kDlgCommCaption1 = 41450;
constexpr UINT kDlgCommCaption2 = 41451;
// The info kinds of the text rows: a symbol (0), then the data items' kinds.
constexpr int kDlgSymbolKind = 0;
constexpr int kDlgFinKind = 8;
constexpr int kDlgOptionKind = 11;
// The keys whose entries show an option control, and the indicators that read them.
constexpr int kDlgKeyRadio = 131;
constexpr int kDlgKey1033 = 134;
constexpr int kDlgKey1034 = 19;
constexpr int kDlgKey1036 = 136;
// Parameter 2 of these may not lie below parameter 1.
constexpr int kDlgOrderedParams[] = {1004, 1009};

// Pixels of the dialog's layout.
constexpr int kMargin = 8;
constexpr int kListWidth = 200;
constexpr int kRowHeight = 26;
constexpr int kLabelWidth = 96;
constexpr int kSpinWidth = 72;
constexpr int kCompanionWidth = 40;
constexpr int kPickerWidth = 22;
constexpr int kButtonWidth = 72;
constexpr int kButtonHeight = 24;

bool IsBuilt(int id) {
  const std::string cls = GetTAIndicatorClassName(id);
  return !cls.empty() && FindTAIndicatorClass(cls) != nullptr;
}

}  // namespace

CSubChartIndicatorDlg::CSubChartIndicatorDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 300, 180,
              win::LoadStringText(kTitleEdit));
}

std::vector<CSubChartIndicatorDlg::Entry> CSubChartIndicatorDlg::ListEntries() {
  std::vector<Entry> out;
  for (int family : kFamilies) {
    const int count = GetTAFamilyInfo(family).count;
    for (int p = 0; p < count; ++p) {
      const TAIndicatorInfo info = GetTAIndicatorInfo(family, p);
      if (info.id == 0 || !IsBuilt(info.id)) continue;
      const Entry entry{family, p, info.id};
      if (!FindIndicatorRowLayout(EntryKey(entry))) continue;
      out.push_back(entry);
    }
  }
  return out;
}

int CSubChartIndicatorDlg::EntryKey(const Entry& entry) {
  return IndicatorRowKey(GetTAFamilyIndex(entry.family) + 1, entry.position + 1);
}

void CSubChartIndicatorDlg::SetupFromModeData(CKChartModeData* pData, int nIndex) {
  m_pData = pData;
  m_nIndex = nIndex;
  if (!pData) return;
  m_nFreq = pData->GetFreq();
  if (const CKChartSubSetting* sub = pData->GetSubSetting(m_nFreq, nIndex)) m_sub = *sub;
  m_bNew = !m_sub.IsShown();
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 300, 180,
              win::LoadStringText(m_bNew ? kTitleNew : kTitleEdit));
}

void CSubChartIndicatorDlg::StoreToModeData(CKChartModeData* pData) const {
  if (!pData) return;
  if (CKChartSubSetting* sub = pData->GetSubSetting(pData->GetFreq(), m_nIndex)) *sub = m_sub;
}

BOOL CSubChartIndicatorDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  const int buttonTop = client.bottom - kMargin - kButtonHeight;
  m_list.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY,
                CRect(kMargin, kMargin, kMargin + kListWidth, buttonTop - kMargin), this, kList);
  const int x = 2 * kMargin + kListWidth;
  for (int i = 0; i < kRows; ++i) {
    const int y = kMargin + i * kRowHeight;
    const UINT n = static_cast<UINT>(i);
    m_labels[i].Create("", WS_CHILD | SS_LEFT, CRect(x, y + 4, x + kLabelWidth, y + 22), this,
                       kFirstLabel + n);
    m_spins[i].Create(WS_CHILD | WS_TABSTOP,
                      CRect(x + kLabelWidth, y, x + kLabelWidth + kSpinWidth, y + 22), this,
                      kFirstSpin + n);
    m_lines[i].Create("", WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX,
                      CRect(x, y, x + kLabelWidth, y + 22), this, kFirstLine + n);
    const int cx = x + kLabelWidth + kSpinWidth + 4;
    m_companions[i].Create("", WS_CHILD | SS_LEFT, CRect(cx, y + 4, cx + kCompanionWidth, y + 22),
                           this, kFirstCompanion + n);
  }
  // The text row takes the place of the parameter rows.
  {
    const int y = kMargin;
    const int ex = x + kLabelWidth;
    const int bx = ex + kSpinWidth + kCompanionWidth;
    m_textName.Create("", WS_CHILD | SS_LEFT, CRect(x, y + 4, ex, y + 22), this, kTextName);
    m_edtText.Create(WS_CHILD | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, CRect(ex, y, bx, y + 22),
                     this, kTextEdit);
    m_btnPicker.Create("", WS_CHILD | WS_TABSTOP, CRect(bx + 2, y, bx + 2 + kPickerWidth, y + 22),
                       this, kPicker);
    m_textNote.Create("", WS_CHILD | SS_LEFT,
                      CRect(x, y + kRowHeight + 4, bx + 2 + kPickerWidth, y + kRowHeight + 22),
                      this, kTextNote);
    m_btnPicker.SetBitmap(kDlgPickerBitmap, 16, 16, kDlgPickerImage, kDlgPickerMask);
    if (m_toolTip.Create(this))
      m_toolTip.AddTool(&m_btnPicker, win::LoadStringText(kDlgPickerTip).c_str());
  }
  const int optionTop = kMargin + kRows * kRowHeight;
  m_radio1.Create("1", WS_CHILD | WS_TABSTOP | BS_AUTORADIOBUTTON | WS_GROUP,
                  CRect(x, optionTop, x + kLabelWidth / 2, optionTop + 22), this, kRadio1);
  m_radio2.Create("2", WS_CHILD | WS_TABSTOP | BS_AUTORADIOBUTTON,
                  CRect(x + kLabelWidth / 2, optionTop, x + kLabelWidth, optionTop + 22), this,
                  kRadio2);
  m_check1033.Create(win::LoadStringText(kDlgText1033).c_str(), WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX,
                     CRect(x, optionTop, x + kLabelWidth + kSpinWidth, optionTop + 22), this,
                     kCheck1033);
  m_check1034.Create("", WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX,
                     CRect(x, optionTop, x + kLabelWidth + kSpinWidth, optionTop + 22), this,
                     kCheck1034);
  m_check1036.Create("", WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX,
                     CRect(x, optionTop, x + kLabelWidth + kSpinWidth, optionTop + 22), this,
                     kCheck1036);
  m_btnOK.Create(win::LoadStringText(kTextOK).c_str(),
                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 CRect(client.right - 2 * (kButtonWidth + kMargin), buttonTop,
                       client.right - kButtonWidth - 2 * kMargin, buttonTop + kButtonHeight),
                 this, IDOK);
  m_btnCancel.Create(win::LoadStringText(kTextCancel).c_str(),
                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                     CRect(client.right - kButtonWidth - kMargin, buttonTop, client.right - kMargin,
                           buttonTop + kButtonHeight),
                     this, IDCANCEL);

  m_entries = ListEntries();
  m_list.ResetContent();
  int selected = 0;
  const int current = m_sub.GetIndicatorId(1);
  for (size_t i = 0; i < m_entries.size(); ++i) {
    const Entry& e = m_entries[i];
    std::string name = GetTAIndicatorInfo(e.family, e.position).name;
    if (e.family == 200 || e.family == 3500) {
      char text[256];
      std::snprintf(text, sizeof text, "(%s)%s",
                    win::LoadStringText(e.family == 200 ? kLabel200 : kLabel3500).c_str(),
                    name.c_str());
      name = text;
    }
    m_list.AddString(KChartListItemText(static_cast<int>(i) + 1, name).c_str());
    if (e.id == current) selected = static_cast<int>(i);
  }
  // The sub-chart's own values stand for its indicator.
  if (!m_bNew && current > 0) {
    Values own;
    for (int k = 0; k < kRows; ++k) {
      own.params[k] = m_sub.GetParam(k);
      own.lines[k] = m_sub.IsLineShown(k);
    }
    if (current == 1033 || current == 1034) own.option = m_sub.GetParamText() == "1";
    if (current == 1036) own.option = own.lines[1];
    own.text = m_sub.GetParamText();
    own.extra = m_nExtra;
    m_edits[current] = own;
  }
  if (m_entries.empty()) selected = -1;
  m_list.SetCurSel(selected);
  Dispatch(selected);
  m_list.SetFocus();
  return FALSE;
}

CSubChartIndicatorDlg::Values CSubChartIndicatorDlg::ValuesFor(int nId) const {
  auto it = m_edits.find(nId);
  if (it != m_edits.end()) return it->second;
  Values v;
  if (!m_pData) return v;
  std::string text;
  int labelType = 0;
  int lines[kRows] = {};
  m_pData->GetSubChartParams(m_nFreq, m_nIndex, nId, v.params[0], v.params[1], v.params[2],
                             v.params[3], text, labelType, lines);
  for (int k = 0; k < kRows; ++k) v.lines[k] = lines[k] != 0;
  v.text = text;
  return v;
}

void CSubChartIndicatorDlg::KeepRows() {
  if (m_nShown < 0 || m_nShown >= static_cast<int>(m_entries.size())) return;
  const Entry& e = m_entries[static_cast<size_t>(m_nShown)];
  Values v = ValuesFor(e.id);
  const IndicatorRowLayout* layout = FindIndicatorRowLayout(EntryKey(e));
  for (int k = 0; k < kRows; ++k) {
    if (layout && layout->slots[k].labelId != 0) v.params[k] = m_spins[k].GetValue();
    if (m_lines[k].IsWindowVisible()) v.lines[k] = m_lines[k].GetCheck() == BST_CHECKED;
  }
  if (e.id == 1030) {
    if (m_radio1.GetCheck() == BST_CHECKED) v.params[3] = 1;
    if (m_radio2.GetCheck() == BST_CHECKED) v.params[3] = 2;
  }
  if (e.id == 1033) v.option = v.lines[2] = m_check1033.GetCheck() == BST_CHECKED;
  if (e.id == 1034) v.option = v.lines[1] = m_check1034.GetCheck() == BST_CHECKED;
  if (e.id == 1036) v.option = v.lines[1] = m_check1036.GetCheck() == BST_CHECKED;
  if (layout && layout->kind == IndicatorRowLayout::kText) {
    v.text = m_strText;
    v.extra = m_nExtra;
  }
  m_edits[e.id] = v;
}

void CSubChartIndicatorDlg::Dispatch(int nIndex) {
  KeepRows();
  m_nShown = nIndex;
  m_strText.clear();
  m_nExtra = 0;
  ShowTextRow(false);
  for (int k = 0; k < kRows; ++k) {
    m_labels[k].ShowWindow(SW_HIDE);
    m_spins[k].ShowWindow(SW_HIDE);
    m_companions[k].ShowWindow(SW_HIDE);
    m_lines[k].ShowWindow(SW_HIDE);
    m_lines[k].SetWindowText("");
  }
  for (CButton* b : {&m_radio1, &m_radio2, &m_check1033, &m_check1034, &m_check1036})
    b->ShowWindow(SW_HIDE);
  if (nIndex < 0 || nIndex >= static_cast<int>(m_entries.size())) return;
  const Entry& e = m_entries[static_cast<size_t>(nIndex)];
  const IndicatorRowLayout* layout = FindIndicatorRowLayout(EntryKey(e));
  if (!layout) return;
  const Values v = ValuesFor(e.id);
  for (int k = 0; k < kRows; ++k) m_lines[k].SetCheck(v.lines[k] ? BST_CHECKED : BST_UNCHECKED);
  if (layout->kind == IndicatorRowLayout::kText) {
    for (int k = 0; k < kRows; ++k) {
      m_spins[k].SetValue(kHiddenRowValue);
      m_spins[k].SetUseInnerMinMax(FALSE);
    }
    m_textName.SetWindowText(GetTAIndicatorInfo(e.family, e.position).name.c_str());
    LayText(*layout, v);
    return;
  }
  for (int k = 0; k < kRows; ++k) {
    const IndicatorSlotLayout& slot = layout->slots[k];
    CQOSpinBox& box = m_spins[k];
    if (slot.labelId == 0) {
      box.SetValue(kHiddenRowValue);
      box.SetUseInnerMinMax(FALSE);
      continue;
    }
    const std::string label = win::LoadStringText(slot.labelId);
    if (layout->slotsAsLineBoxes) {
      // The row's line box names it and switches its line.
      m_lines[k].SetWindowText(label.c_str());
      m_lines[k].SetCheck(v.lines[k] ? BST_CHECKED : BST_UNCHECKED);
      m_lines[k].ShowWindow(SW_SHOW);
    } else {
      m_labels[k].SetWindowText(label.c_str());
      m_labels[k].ShowWindow(SW_SHOW);
    }
    box.SetDP(slot.dp);
    box.SetUsePrecision(slot.dp ? TRUE : FALSE);
    box.SetRange(slot.min, slot.max);
    box.SetUseInnerMinMax(TRUE);
    box.SetValue(v.params[k] >= slot.min && v.params[k] <= slot.max ? v.params[k] : slot.def);
    box.ShowWindow(SW_SHOW);
    m_companions[k].ShowWindow(SW_SHOW);
  }
  if (layout->lineBox3Label) {
    // The fourth line has its own switch below the parameters.
    m_lines[3].SetWindowText(win::LoadStringText(layout->lineBox3Label).c_str());
    m_lines[3].SetCheck(v.lines[3] ? BST_CHECKED : BST_UNCHECKED);
    m_lines[3].ShowWindow(SW_SHOW);
  }
  ShowOption(EntryKey(e), v);
}

void CSubChartIndicatorDlg::ShowOption(int nKey, const Values& v) {
  switch (nKey) {
    case kDlgKeyRadio:
      m_radio1.SetCheck(v.params[3] == 1 ? BST_CHECKED : BST_UNCHECKED);
      m_radio2.SetCheck(v.params[3] == 2 ? BST_CHECKED : BST_UNCHECKED);
      m_radio1.ShowWindow(SW_SHOW);
      m_radio2.ShowWindow(SW_SHOW);
      break;
    case kDlgKey1033:
      m_check1033.SetCheck(v.option ? BST_CHECKED : BST_UNCHECKED);
      m_check1033.ShowWindow(SW_SHOW);
      break;
    case kDlgKey1034:
      m_check1034.SetCheck(v.option ? BST_CHECKED : BST_UNCHECKED);
      m_check1034.ShowWindow(SW_SHOW);
      break;
    case kDlgKey1036:
      // Its second line is switched here instead of by the line box.
      m_lines[1].ShowWindow(SW_HIDE);
      m_check1036.SetCheck(v.option ? BST_CHECKED : BST_UNCHECKED);
      m_check1036.ShowWindow(SW_SHOW);
      break;
    default:
      break;
  }
}

CButton& CSubChartIndicatorDlg::GetOption(UINT nID) {
  switch (nID) {
    case kRadio1:
      return m_radio1;
    case kRadio2:
      return m_radio2;
    case kCheck1033:
      return m_check1033;
    case kCheck1034:
      return m_check1034;
    default:
      return m_check1036;
  }
}

int CSubChartIndicatorDlg::ShownId() const {
  if (m_nShown < 0 || m_nShown >= static_cast<int>(m_entries.size())) return 0;
  return m_entries[static_cast<size_t>(m_nShown)].id;
}

void CSubChartIndicatorDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int k = 0; k < kRows; ++k)
    DDX_SpinBox(pDX, kFirstSpin + static_cast<int>(k), m_spins[k], 1, 90, 0, m_values[k]);
  for (int k = 0; k < kRows; ++k) DDX_Check(pDX, kFirstLine + k, m_lineFlags[k]);
  if (!pDX->m_bSaveAndValidate) return;
  const int id = ShownId();
  if (std::find(std::begin(kDlgOrderedParams), std::end(kDlgOrderedParams), id) != std::end(kDlgOrderedParams)) {
    int lo = 0, hi = 0;
    m_spins[1].GetRange(lo, hi);
    m_spins[1].SetRange(m_values[0], hi);
  }
  for (int k = 0; k < kRows; ++k) {
    if (!m_spins[k].IsWindowVisible()) continue;
    DDV_MinMaxSpinBox(pDX, kFirstSpin + k, m_spins[k], 1, 90, 0, m_values[k]);
    if (pDX->m_bFail) return;
  }
}

void CSubChartIndicatorDlg::OnOK() {
  const int sel = m_list.GetCurSel();
  if (sel >= 0 && sel < static_cast<int>(m_entries.size())) {
    if (sel != m_nShown) Dispatch(sel);
    // Pressing OK leaves the symbol edit: its text is checked as when the focus moves on.
    if (!CheckTypedSymbol(true)) return;
    const Entry& e = m_entries[static_cast<size_t>(sel)];
    m_sub.SetIndicatorId(0, e.family);
    m_sub.SetIndicatorId(1, e.id);
    // A value outside its range keeps the dialog open (the exchange told the user).
    if (!UpdateData(TRUE)) return;
    KeepRows();
    const Values v = ValuesFor(e.id);
    for (int k = 0; k < kRows; ++k) {
      m_sub.SetParam(k, m_spins[k].IsWindowVisible() ? m_values[k] : v.params[k]);
      m_sub.SetLineShown(k, v.lines[k]);
    }
    if (e.id == 1030) m_sub.SetParam(3, v.params[3]);
    if (e.id == 1033 || e.id == 1034)
      m_sub.SetParamText(v.option ? "1" : "0");
    else if (e.id != 1036)
      m_sub.SetParamText(ShownTextKind() >= 0 ? m_strText : std::string());
  }
  CDialog::OnOK();
}

BOOL CSubChartIndicatorDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT* pResult) {
  if (message == CNumberJumpListBox::kJumpMessage) {
    Dispatch(m_list.GetCurSel());
    *pResult = 0;
    return TRUE;
  }
  return CDialog::OnMessage(message, wParam, lParam, pResult);
}

BOOL CSubChartIndicatorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kList && HIWORD(wParam) == LBN_SELCHANGE) {
    Dispatch(m_list.GetCurSel());
    return TRUE;
  }
  if (LOWORD(wParam) == kPicker && HIWORD(wParam) == BN_CLICKED) {
    Pick();
    return TRUE;
  }
  if (LOWORD(wParam) == kTextEdit && HIWORD(wParam) == EN_KILLFOCUS) {
    // Leaving the edit checks the typed symbol, except for Cancel.
    CWnd* to = CWnd::GetFocus();
    if (!m_bChecking && (!to || to->GetSafeHwnd() != m_btnCancel.GetSafeHwnd())) {
      m_bChecking = true;
      CheckTypedSymbol(true);
      m_bChecking = false;
    }
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CSubChartIndicatorDlg::ShowTextRow(bool bShown) {
  const int show = bShown ? SW_SHOW : SW_HIDE;
  for (CWnd* w : {static_cast<CWnd*>(&m_textName), static_cast<CWnd*>(&m_edtText),
                  static_cast<CWnd*>(&m_btnPicker), static_cast<CWnd*>(&m_textNote)})
    w->ShowWindow(show);
}

int CSubChartIndicatorDlg::ShownTextKind() const {
  if (m_nShown < 0 || m_nShown >= static_cast<int>(m_entries.size())) return -1;
  const IndicatorRowLayout* layout =
      FindIndicatorRowLayout(EntryKey(m_entries[static_cast<size_t>(m_nShown)]));
  return layout && layout->kind == IndicatorRowLayout::kText ? layout->infoKind : -1;
}

namespace {

// What the edit shows for a code of the kind: a symbol's information text (the code itself for
// an unknown symbol), a data item's name.
std::string DisplayTextOf(int nKind, const std::string& code) {
  std::string shown;
  if (code.empty()) return shown;
  if (nKind == kDlgSymbolKind) {
    if (!GetSymbolInfoText(code, shown)) shown = code;
  } else if (nKind == kDlgFinKind) {
    GetInfoItemName8(shown, code);
  } else {
    GetInfoItemName(shown, code, nKind);
  }
  return shown;
}

}  // namespace

void CSubChartIndicatorDlg::LayText(const IndicatorRowLayout& layout, const Values& v) {
  ShowTextRow(true);
  m_edtText.SetReadOnly(layout.editable ? FALSE : TRUE);
  // A data item keeps the code the sub-chart holds until another one is chosen, so that OK
  // without a search does not lose it.
  m_strText = v.text;
  m_nExtra = v.extra;
  m_edtText.SetWindowText(DisplayTextOf(layout.infoKind, m_strText).c_str());
}

BOOL CSubChartIndicatorDlg::CheckTypedSymbol(bool bEmptyPasses) {
  if (ShownTextKind() != kDlgSymbolKind) return TRUE;
  std::string typed;
  m_edtText.GetWindowText(typed);
  if (typed.empty()) {
    if (!bEmptyPasses) return FALSE;
    m_strText.clear();
    return TRUE;
  }
  // The text shown for the kept code needs no search.
  if (!m_strText.empty() && DisplayTextOf(kDlgSymbolKind, m_strText) == typed) return TRUE;
  std::string symbol, info;
  if (SearchSymbolUI(GetSafeHwnd(), typed, symbol) && !symbol.empty() &&
      GetSymbolInfoText(symbol, info)) {
    m_strText = symbol;
    m_edtText.SetWindowText(info.c_str());
    return TRUE;
  }
  m_edtText.SetFocus();
  return FALSE;
}

void CSubChartIndicatorDlg::Pick() {
  const int kind = ShownTextKind();
  std::string out1, out2, out3;
  switch (kind) {
    case kDlgSymbolKind: {
      std::string typed, symbol;
      m_edtText.GetWindowText(typed);
      if (!SearchSymbolUI(GetSafeHwnd(), typed, symbol) || symbol.empty()) return;
      out1 = symbol;
      break;
    }
    case kDlgFinKind:
      if (!SearchFinIndicator(GetSafeHwnd(), m_strText, out1, out2)) return;
      break;
    case kDlgOptionKind:
      if (!SearchOptionIndicator(GetSafeHwnd(), m_strText, out1, out2, out3)) return;
      if (!out1.empty()) m_nExtra = std::atoi(out3.c_str());
      break;
    case 24:
      if (!SearchCommIndicator(GetSafeHwnd(), m_strText, out1, out2,
                               win::LoadStringText(kDlgCommCaption1),
                               win::LoadStringText(kDlgCommCaption2), kind))
        return;
      break;
    default:
      if (kind < 0) return;
      if (!SearchCommIndicator(GetSafeHwnd(), m_strText, out1, out2, "", "", kind)) return;
      break;
  }
  if (out1.empty()) return;
  m_strText = out1;
  m_edtText.SetWindowText(DisplayTextOf(kind, out1).c_str());
}

BOOL CSubChartIndicatorDlg::PreTranslateMessage(MSG* pMsg) {
  if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(pMsg);
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN &&
      pMsg->hwnd == m_edtText.GetSafeHwnd() && ShownTextKind() == kDlgSymbolKind) {
    m_bChecking = true;
    CheckTypedSymbol(false);
    m_bChecking = false;
    return TRUE;
  }
  if (pMsg->message == WM_SYSKEYDOWN && (pMsg->wParam == 'X' || pMsg->wParam == 'x') &&
      m_btnPicker.IsWindowVisible() && m_btnPicker.IsWindowEnabled()) {
    Pick();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}
