/*
 * Builds and runs a dialog that edits one indicator's settings on the copy in m_sub. OnInitDialog
 * creates the controls in code, loads m_values, m_lineFlags and m_strText from m_sub, finds the
 * indicator's row layout and lets RunSetup arrange the controls. From then on the spins and line
 * boxes hold the numbers and flags until DoDataExchange reads them back, while CheckTypedSymbol
 * and Pick keep m_strText current. OnOK validates and then writes the results into m_sub. The
 * owner calls LoadFromSettings before the dialog opens and SaveToSettings after OK.
 */
#include "qo/chart/KChartParamDlg.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "qo/chart/IndicatorRowLayouts.h"
#include "qo/chart/KChartModeData.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/session/SymbolSearch.h"
#include "qo/ta/IndicatorCatalog.h"
#include "win/Messages.h"
#include "win/Module.h"

namespace {

constexpr UINT kPdNameSuffix = 47412;
constexpr UINT kPdNoParams = 47413;
constexpr UINT kPdPickerTip = 43610;
constexpr UINT kPdPickerBitmap = 55;
constexpr int kPdPickerImage = 2;
constexpr COLORREF kPdPickerMask = RGB(192, 192, 192);
constexpr UINT kPdCommCaption1 = 41450;
constexpr UINT kPdCommCaption2 = 41451;
constexpr UINT kPdTextOK = 36041;
constexpr UINT kPdTextCancel = 36042;
constexpr UINT kPdText1033 = 63838;
// The value a hidden row keeps.
constexpr int kPdHiddenRowValue = 2;
// The indicator id whose text parameter is a symbol. CheckTypedSymbol acts for this id alone, and
// Pick opens the symbol search for it instead of an item search.
constexpr int kPdSymbolIndicator = 37;

// Pixels of the dialog's layout.
constexpr int kPdMargin = 10;
// Rows start at 10, 38, 66 and 94, and the option band follows at 10 + 4 * 28 = 122. Row controls
// end 22 pixels below the row's top, which leaves 6 pixels free.
constexpr int kPdRowHeight = 28;
constexpr int kPdLabelWidth = 110;
constexpr int kPdSpinWidth = 80;
constexpr int kPdCompanionWidth = 40;
constexpr int kPdButtonWidth = 76;
constexpr int kPdButtonHeight = 24;

// Ids whose second parameter has the first as its lower bound; DoDataExchange applies this on
// save.
bool PdOrdered(int id) { return id == 1004 || id == 1009; }

}  // namespace

CKChartParamDlg::CKChartParamDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 200, 150, std::string());
}

// The index is stored even when nothing can be copied. With null settings or no sub setting at
// that index, m_sub keeps what it held.
void CKChartParamDlg::LoadFromSettings(const CKChartModeData* pData, int nIndex) {
  m_nIndex = nIndex;
  if (!pData) return;
  // The cast drops const for the lookup alone; the result is held through a const pointer and
  // copied.
  if (const CKChartSubSetting* sub =
          const_cast<CKChartModeData*>(pData)->GetSubSetting(pData->GetFreq(), nIndex))
    m_sub = *sub;
}

// The frequency is asked for again here, so it must still be the one that was current at
// LoadFromSettings for the copy to return to its own place. With null settings or no such sub
// setting the edit is dropped without a message.
void CKChartParamDlg::SaveToSettings(CKChartModeData* pData) const {
  if (!pData) return;
  if (CKChartSubSetting* sub = pData->GetSubSetting(pData->GetFreq(), m_nIndex)) *sub = m_sub;
}

// An id outside the four cases does not fail: it yields m_check1036.
CButton& CKChartParamDlg::GetOption(UINT nID) {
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

// Creates the full set of controls whatever the indicator is and leaves the choice of visible ones
// to the layout methods. Several controls share a place: a row's label and its line box, the
// radios and the three option boxes, the text row and the first two parameter rows. Code that
// shows one of such a set must hide the others.
void CKChartParamDlg::CreateControls() {
  CRect client;
  GetClientRect(&client);
  const int x = kPdMargin;
  for (int i = 0; i < kRows; ++i) {
    const int y = kPdMargin + i * kPdRowHeight;
    const UINT n = static_cast<UINT>(i);
    m_labels[i].Create("", WS_CHILD | WS_VISIBLE | SS_LEFT,
                       CRect(x, y + 4, x + kPdLabelWidth, y + 22), this, kFirstLabel + n);
    m_lines[i].Create("", WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX,
                      CRect(x, y, x + kPdLabelWidth, y + 22), this, kFirstLine + n);
    const int sx = x + kPdLabelWidth;
    m_spins[i].Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(sx, y, sx + kPdSpinWidth, y + 22),
                      this, kFirstSpin + n);
    const int cx = sx + kPdSpinWidth + 4;
    m_companions[i].Create("", WS_CHILD | WS_VISIBLE | SS_LEFT,
                           CRect(cx, y + 4, cx + kPdCompanionWidth, y + 22), this,
                           kFirstCompanion + n);
  }
  const int optionTop = kPdMargin + kRows * kPdRowHeight;
  const int wide = kPdLabelWidth + kPdSpinWidth;
  // WS_GROUP opens the radio group here and m_radio2 goes without it, so checking one radio by
  // hand clears the other.
  m_radio1.Create("1", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | WS_GROUP,
                  CRect(x, optionTop, x + wide / 2, optionTop + 22), this, kRadio1);
  m_radio2.Create("2", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON,
                  CRect(x + wide / 2, optionTop, x + wide, optionTop + 22), this, kRadio2);
  m_check1033.Create(win::LoadStringText(kPdText1033).c_str(),
                     WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX,
                     CRect(x, optionTop, x + wide, optionTop + 22), this, kCheck1033);
  m_check1034.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                     CRect(x, optionTop, x + wide, optionTop + 22), this, kCheck1034);
  m_check1036.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                     CRect(x, optionTop, x + wide, optionTop + 22), this, kCheck1036);
  // The text row takes the place of the first parameter rows.
  const int ty = kPdMargin;
  m_textLabel.Create("", WS_CHILD | SS_LEFT, CRect(x, ty + 4, x + kPdLabelWidth, ty + 22), this,
                     kTextLabel);
  // With x = 10 and wide = 190 the edit runs from 120 to 216 and the picker from 220 to 240, a gap
  // of 4 pixels.
  m_edtText.Create(WS_CHILD | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                   CRect(x + kPdLabelWidth, ty, x + wide + kPdCompanionWidth - 24, ty + 22), this,
                   kTextEdit);
  m_btnPicker.Create("", WS_CHILD | WS_TABSTOP,
                     CRect(x + wide + kPdCompanionWidth - 20, ty, x + wide + kPdCompanionWidth,
                           ty + 22),
                     this, kPicker);
  m_textLabel2.Create("", WS_CHILD | SS_LEFT,
                      CRect(x, ty + kPdRowHeight + 4, x + wide, ty + kPdRowHeight + 22), this,
                      kTextLabel2);
  const int nameTop = optionTop + kPdRowHeight;
  m_name.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT,
                CRect(x, nameTop, client.right - kPdMargin, nameTop + 18), this, kName);
  const int buttonTop = client.bottom - kPdMargin - kPdButtonHeight;
  m_btnOK.Create(win::LoadStringText(kPdTextOK).c_str(),
                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 CRect(client.right - 2 * (kPdButtonWidth + kPdMargin), buttonTop,
                       client.right - kPdButtonWidth - 2 * kPdMargin, buttonTop + kPdButtonHeight),
                 this, IDOK);
  m_btnCancel.Create(win::LoadStringText(kPdTextCancel).c_str(),
                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                     CRect(client.right - kPdButtonWidth - kPdMargin, buttonTop,
                           client.right - kPdMargin, buttonTop + kPdButtonHeight),
                     this, IDCANCEL);
}

// The controls must exist before they are hidden, given a bitmap or registered with the tooltip,
// and the values must be loaded before RunSetup hands them to the spins. Returning FALSE tells the
// dialog manager that the focus has been set here.
BOOL CKChartParamDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CreateControls();
  for (CButton* b : {&m_radio1, &m_radio2, &m_check1034, &m_check1036}) b->ShowWindow(SW_HIDE);
  m_btnPicker.ShowWindow(SW_HIDE);
  m_btnPicker.SetBitmap(kPdPickerBitmap, 16, 16, kPdPickerImage, kPdPickerMask);
  if (m_toolTip.Create(this)) m_toolTip.AddTool(&m_btnPicker, win::LoadStringText(kPdPickerTip).c_str());

  for (int k = 0; k < kRows; ++k) {
    m_values[k] = m_sub.GetParam(k);
    m_lineFlags[k] = m_sub.IsLineShown(k) ? 1 : 0;
  }
  m_strText = m_sub.GetParamText();
  // LayParams asks the map for this id through GetParams, so the map is filled before RunSetup.
  m_paramMap.SetParams(m_sub.GetIndicatorId(1), m_values[0], m_values[1], m_values[2], m_values[3],
                       m_strText, 0,
                       {m_lineFlags[0], m_lineFlags[1], m_lineFlags[2], m_lineFlags[3]});

  // The catalogue: the family of the first id, the indicator's place in it.
  const int family = m_sub.GetIndicatorId(0);
  const int id = m_sub.GetIndicatorId(1);
  const int familyIndex = GetTAFamilyIndex(family);
  m_nKey = 0;
  // m_nKey stays 0 when the family index is 6 or more, and also when the family is known but does
  // not list the id. Both parts of the key count from 1: the first indicator of family index 0
  // gets IndicatorRowKey(1, 1).
  if (familyIndex < 6) {
    const TAFamilyInfo info = GetTAFamilyInfo(family);
    m_strFamilyName = info.name;
    for (int p = 0; p < info.count; ++p) {
      const TAIndicatorInfo entry = GetTAIndicatorInfo(family, p);
      if (entry.id != id) continue;
      m_strIndicatorName = entry.name;
      m_nKey = IndicatorRowKey(familyIndex + 1, p + 1);
      break;
    }
  }
  if (m_nKey != 0) {
    RunSetup(FindIndicatorRowLayout(m_nKey));
    SetWindowText(m_strFamilyName.c_str());
    m_name.SetWindowText((m_strIndicatorName + win::LoadStringText(kPdNameSuffix)).c_str());
  } else {
    // Without a key no layout runs: the rows stay visible as created, with blank labels and the
    // value 2, and neither title nor indicator name is set here.
    for (int k = 0; k < kRows; ++k) m_spins[k].SetValue(kPdHiddenRowValue);
    ShowTextRow(false);
  }
  GotoDlgCtrl(&m_spins[0]);
  return FALSE;
}

// Leaves the row's line box alone, so callers handle m_lines themselves.
void CKChartParamDlg::ShowRow(int k, bool bShown) {
  const int show = bShown ? SW_SHOW : SW_HIDE;
  m_labels[k].ShowWindow(show);
  m_spins[k].ShowWindow(show);
  m_companions[k].ShowWindow(show);
}

// These controls lie over the first two parameter rows, so a caller that shows them has to hide
// those rows as well.
void CKChartParamDlg::ShowTextRow(bool bShown) {
  const int show = bShown ? SW_SHOW : SW_HIDE;
  for (CWnd* w : {static_cast<CWnd*>(&m_textLabel), static_cast<CWnd*>(&m_edtText),
                  static_cast<CWnd*>(&m_btnPicker), static_cast<CWnd*>(&m_textLabel2)})
    w->ShowWindow(show);
}

// Resets the line boxes, arranges the rows by the layout's kind, then shows the option controls by
// indicator id. A null layout ends after the reset, with the option controls still hidden from
// OnInitDialog.
void CKChartParamDlg::RunSetup(const IndicatorRowLayout* pLayout) {
  for (int k = 0; k < kRows; ++k) {
    m_lines[k].SetCheck(BST_UNCHECKED);
    m_lines[k].ShowWindow(SW_HIDE);
  }
  if (!pLayout) return;
  switch (pLayout->kind) {
    case IndicatorRowLayout::kParams:
      LayParams(*pLayout);
      break;
    case IndicatorRowLayout::kText:
      LayText(*pLayout);
      break;
    case IndicatorRowLayout::kGeneric:
      LayNone();
      break;
  }
  const int id = m_sub.GetIndicatorId(1);
  // atoi gives 0 for an empty or non-numeric text, which leaves the box unchecked; "1", as OnOK
  // writes it, checks it.
  if (id == 1034)
    m_check1034.SetCheck(std::atoi(m_strText.c_str()) == 1 ? BST_CHECKED : BST_UNCHECKED);
  // An id matches at most one of the four values tested here, so controls that share the option
  // band do not show together.
  m_radio1.ShowWindow(id == 1030 ? SW_SHOW : SW_HIDE);
  m_radio2.ShowWindow(id == 1030 ? SW_SHOW : SW_HIDE);
  m_check1033.ShowWindow(id == 1033 ? SW_SHOW : SW_HIDE);
  m_check1034.ShowWindow(id == 1034 ? SW_SHOW : SW_HIDE);
  m_check1036.ShowWindow(id == 1036 ? SW_SHOW : SW_HIDE);
}

// The rows are filled from params, a copy of m_values that GetParams may change, so m_values stays
// as loaded until the exchange.
void CKChartParamDlg::LayParams(const IndicatorRowLayout& layout) {
  const int id = m_sub.GetIndicatorId(1);
  int params[kRows] = {m_values[0], m_values[1], m_values[2], m_values[3]};
  std::string text;
  int extra = 0;
  std::vector<int> flags;
  m_paramMap.GetParams(id, params[0], params[1], params[2], params[3], text, extra, flags);
  for (int k = 0; k < kRows; ++k) {
    const IndicatorSlotLayout& slot = layout.slots[k];
    CQOSpinBox& box = m_spins[k];
    box.SetDP(slot.dp);
    box.SetUsePrecision(slot.dp ? TRUE : FALSE);
    // Label id 0 marks an unused row, whose min and max are not read. The hidden spin still takes
    // part in DoDataExchange, which passes 1 and 90, so it is given a value between the two.
    if (slot.labelId == 0) {
      m_labels[k].SetWindowText("");
      ShowRow(k, false);
      box.SetValue(kPdHiddenRowValue);
      box.SetUseInnerMinMax(FALSE);
      continue;
    }
    const std::string label = win::LoadStringText(slot.labelId);
    ShowRow(k, true);
    if (layout.slotsAsLineBoxes) {
      // The row's line box names it and switches its line.
      m_labels[k].SetWindowText("");
      // ShowRow has just made the label visible, so it has to be hidden after that call; otherwise
      // it would lie under the line box.
      m_labels[k].ShowWindow(SW_HIDE);
      m_lines[k].SetWindowText(label.c_str());
      m_lines[k].SetCheck(m_lineFlags[k] ? BST_CHECKED : BST_UNCHECKED);
      m_lines[k].ShowWindow(SW_SHOW);
    } else {
      m_labels[k].SetWindowText(label.c_str());
    }
    box.SetRange(slot.min, slot.max);
    box.SetUseInnerMinMax(TRUE);
    box.SetValue(params[k]);
  }
  // The fourth line box can carry its own label even when the fourth row is unused, because
  // ShowRow does not touch it.
  if (layout.lineBox3Label) {
    m_lines[3].SetWindowText(win::LoadStringText(layout.lineBox3Label).c_str());
    m_lines[3].ShowWindow(SW_SHOW);
  }
  // All four boxes take their flags, hidden ones included, because DoDataExchange reads all four
  // back on OK and an unchecked hidden box would turn its flag off.
  if (layout.lineBox3Label || layout.lineBoxesShowFlags)
    for (int k = 0; k < kRows; ++k)
      m_lines[k].SetCheck(m_lineFlags[k] ? BST_CHECKED : BST_UNCHECKED);
  if (id == 1030) {
    // The radios stand for 1 and 2 in the fourth parameter. For another value neither is checked,
    // and OnOK then keeps the number from the exchange.
    m_radio1.SetCheck(m_values[3] == 1 ? BST_CHECKED : BST_UNCHECKED);
    m_radio2.SetCheck(m_values[3] == 2 ? BST_CHECKED : BST_UNCHECKED);
  }
  if (id == 1033) m_check1033.SetCheck(std::atoi(m_strText.c_str()) == 1 ? BST_CHECKED : 0);
  // 1036 keeps its option in the second line flag, whereas 1033 reads it from the text parameter.
  if (id == 1036) m_check1036.SetCheck(m_lineFlags[1] ? BST_CHECKED : BST_UNCHECKED);
  ShowTextRow(false);
}

void CKChartParamDlg::LayNone() {
  for (int k = 0; k < kRows; ++k) {
    ShowRow(k, false);
    m_spins[k].SetValue(kPdHiddenRowValue);
    m_spins[k].SetUseInnerMinMax(FALSE);
  }
  ShowTextRow(false);
  // The message borrows the first row's label, so it is shown again after the loop has hidden the
  // whole row.
  m_labels[0].SetWindowText(win::LoadStringText(kPdNoParams).c_str());
  m_labels[0].ShowWindow(SW_SHOW);
}

// The edit shows a readable name while m_strText keeps the stored key, so the edit's text must not
// be saved as the parameter. infoKind picks the lookup; for kind 0 a symbol that the lookup cannot
// resolve is shown as stored.
void CKChartParamDlg::LayText(const IndicatorRowLayout& layout) {
  for (int k = 0; k < kRows; ++k) {
    ShowRow(k, false);
    m_spins[k].SetValue(kPdHiddenRowValue);
    m_spins[k].SetUseInnerMinMax(FALSE);
  }
  ShowTextRow(true);
  m_textLabel.SetWindowText(m_strFamilyName.c_str());
  m_edtText.SetReadOnly(layout.editable ? FALSE : TRUE);
  std::string shown;
  if (layout.infoKind == 0) {
    if (!m_strText.empty() && !GetSymbolInfoText(m_strText, shown)) shown = m_strText;
  } else if (layout.infoKind == 8) {
    GetInfoItemName8(shown, m_strText);
  } else {
    GetInfoItemName(shown, m_strText, layout.infoKind);
  }
  m_edtText.SetWindowText(shown.c_str());
}

// Passes at once for other indicators or a hidden edit. Otherwise the text must equal the current
// symbol's display text or lead to a hit in the search. After a failed search m_strText keeps the
// old symbol and the focus returns to the edit.
BOOL CKChartParamDlg::CheckTypedSymbol(bool bEmptyPasses) {
  if (m_sub.GetIndicatorId(1) != kPdSymbolIndicator || !m_edtText.IsWindowVisible()) return TRUE;
  std::string typed;
  m_edtText.GetWindowText(typed);
  if (typed.empty()) {
    // An accepted empty text clears the parameter, so OK stores an empty one; a refused one leaves
    // m_strText alone.
    if (bEmptyPasses) m_strText.clear();
    return bEmptyPasses ? TRUE : FALSE;
  }
  std::string shown;
  // Comparing display texts recognises unchanged input without a new search. A hit below writes
  // that same display text into the edit, so when leaving the edit has already checked a symbol,
  // the check in OnOK passes here.
  if (!m_strText.empty() && GetSymbolInfoText(m_strText, shown) && shown == typed) return TRUE;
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

// Opens the search that fits the id. A cancelled search or an empty result returns before
// m_strText or the edit changes, so the two stay in step.
void CKChartParamDlg::Pick() {
  const int id = m_sub.GetIndicatorId(1);
  std::string out1, out2, out3, name;
  switch (id) {
    case kPdSymbolIndicator: {
      std::string typed, symbol, info;
      m_edtText.GetWindowText(typed);
      if (!SearchSymbolUI(GetSafeHwnd(), typed, symbol) || symbol.empty()) return;
      if (!GetSymbolInfoText(symbol, info)) return;
      m_strText = symbol;
      m_edtText.SetWindowText(info.c_str());
      return;
    }
    case 38:
      if (!SearchFinIndicator(GetSafeHwnd(), m_strText, out1, out2) || out1.empty()) return;
      GetInfoItemName8(name, out1);
      break;
    case 39:
      if (!SearchCommIndicator(GetSafeHwnd(), m_strText, out1, out2, "", "", 10) ||
          out1.empty())
        return;
      // The number is the one given to the search above, as with 24 for id 46; change the two
      // together.
      GetInfoItemName(name, out1, 10);
      break;
    case 40:
      if (!SearchOptionIndicator(GetSafeHwnd(), m_strText, out1, out2, out3) || out1.empty())
        return;
      GetInfoItemName(name, out1, 11);
      break;
    case 46:
      if (!SearchCommIndicator(GetSafeHwnd(), m_strText, out1, out2,
                               win::LoadStringText(kPdCommCaption1),
                               win::LoadStringText(kPdCommCaption2), 24) ||
          out1.empty())
        return;
      GetInfoItemName(name, out1, 24);
      break;
    default:
      return;
  }
  m_strText = out1;
  m_edtText.SetWindowText(name.c_str());
}

// Works in two passes: all four values are exchanged first, because the second row's lower bound
// depends on m_values[0], and validation follows with that bound in place.
void CKChartParamDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int k = 0; k < kRows; ++k)
    DDX_SpinBox(pDX, kFirstSpin + k, m_spins[k], 1, 90, 0, m_values[k]);
  if (pDX->m_bSaveAndValidate && PdOrdered(m_sub.GetIndicatorId(1))) {
    // The second parameter may not lie below the first.
    int lo = 0, hi = 0;
    m_spins[1].GetRange(lo, hi);
    // With 20 in the first row and a lower bound of 1, the second spin's range now starts at 20. A
    // first value at or below the bound leaves the range as it is.
    if (m_values[0] > lo) m_spins[1].SetRange(m_values[0], hi);
  }
  for (int k = 0; k < kRows; ++k) {
    DDV_MinMaxSpinBox(pDX, kFirstSpin + k, m_spins[k], 1, 90, 0, m_values[k]);
    // The first failing row ends the exchange, so the line flags keep their old values.
    if (pDX->m_bFail) return;
  }
  for (int k = 0; k < kRows; ++k) DDX_Check(pDX, kFirstLine + k, m_lineFlags[k]);
}

// m_sub is written after both the symbol check and UpdateData have succeeded, so a refused OK
// leaves the dialog open and m_sub unchanged.
void CKChartParamDlg::OnOK() {
  if (!CheckTypedSymbol(true)) return;
  if (!UpdateData(TRUE)) return;
  for (int k = 0; k < kRows; ++k) m_sub.SetParam(k, m_values[k]);
  // Runs after the loop so that the chosen radio overrides the fourth spin's value.
  if (m_radio1.GetCheck() == BST_CHECKED) m_sub.SetParam(3, 1);
  if (m_radio2.GetCheck() == BST_CHECKED) m_sub.SetParam(3, 2);
  const int id = m_sub.GetIndicatorId(1);
  // For 1033 and 1034 the option is stored twice, as the text "1" or "0" and as a line flag: the
  // third flag for 1033, the second for 1034. 1036 uses the second flag and leaves the text
  // parameter unwritten.
  if (id == 1033) {
    const bool on = m_check1033.GetCheck() == BST_CHECKED;
    m_lineFlags[2] = on ? 1 : 0;
    m_sub.SetParamText(on ? "1" : "0");
  } else if (id == 1034) {
    const bool on = m_check1034.GetCheck() == BST_CHECKED;
    m_lineFlags[1] = on ? 1 : 0;
    m_sub.SetParamText(on ? "1" : "0");
  } else if (id == 1036) {
    m_lineFlags[1] = m_check1036.GetCheck() == BST_CHECKED ? 1 : 0;
  } else {
    m_sub.SetParamText(m_strText);
  }
  // Comes after the option branches because they change m_lineFlags.
  for (int k = 0; k < kRows; ++k) m_sub.SetLineShown(k, m_lineFlags[k] != 0);
  CDialog::OnOK();
}

BOOL CKChartParamDlg::PreTranslateMessage(MSG* pMsg) {
  if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(pMsg);
  // Enter in the edit checks the symbol and is swallowed, so it does not trigger the default
  // button and close the dialog.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN &&
      pMsg->hwnd == m_edtText.GetSafeHwnd()) {
    CheckTypedSymbol(false);
    return TRUE;
  }
  // Alt+X acts as a click on the picker, provided the picker is visible and enabled, so layouts
  // without a text row ignore it.
  if (pMsg->message == WM_SYSKEYDOWN && (pMsg->wParam == 'X' || pMsg->wParam == 'x') &&
      m_btnPicker.IsWindowVisible() && m_btnPicker.IsWindowEnabled()) {
    Pick();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

BOOL CKChartParamDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kPicker && code == BN_CLICKED) {
    Pick();
    return TRUE;
  }
  // Leaving the edit checks the symbol, except on the way to Cancel, where a search would stand
  // between the user and closing the dialog.
  if (id == kTextEdit && code == EN_KILLFOCUS) {
    CWnd* to = CWnd::GetFocus();
    if (!m_bChecking && (!to || to->GetSafeHwnd() != m_btnCancel.GetSafeHwnd())) {
      // The check can open a search and move the focus, which may send EN_KILLFOCUS again; the
      // flag keeps that from starting a second check inside this one.
      m_bChecking = true;
      CheckTypedSymbol(true);
      m_bChecking = false;
    }
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}
