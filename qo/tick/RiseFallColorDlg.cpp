/*
 * Runs a dialog that picks the colours for rising and falling prices: red and green, the reverse,
 * or a custom pair. Two pairs of colours are kept: the custom pair is what the boxes show, and
 * m_crRise and m_crFall are what GetColors reports. Radio clicks reach ChooseMode through
 * OnCommand, and opening a box starts OpenPalette instead of a list. The palette answers with a
 * message that OnMessage passes to OnPaletteClosed, and OnOK finally sets the reported pair from
 * the mode.
 */
#include "qo/tick/RiseFallColorDlg.h"

#include <algorithm>
#include <cstdio>

#include "qoUI/MyXTColorPopup3.h"
#include "win/ButtonTexts.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/ListCtrl.h"
#include "win/Messages.h"
#include "win/Module.h"

namespace {
constexpr UINT kTextCaption = 68800;
constexpr UINT kTextRedRise = 68801;
constexpr UINT kTextGreenRise = 68802;
constexpr UINT kTextCustom = 68803;
constexpr UINT kTextRise = 68804;
constexpr UINT kTextFall = 68805;

// Only digits and capital letters count, the form ColorToText writes; other characters read as 0.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}
}  // namespace

// ---- The colour box ----

void CRiseFallColorCombo::SetColor(COLORREF color) {
  m_color = color;
  // The colour may be set before the box has a window; it is then kept until the first drawing.
  if (GetSafeHwnd()) Invalidate();
}

void CRiseFallColorCombo::MeasureItem(MEASUREITEMSTRUCT* lpMeasureItemStruct) {
  // Adds to the height already filled in, leaving room for the frame and the gap around the
  // swatch.
  if (lpMeasureItemStruct) lpMeasureItemStruct->itemHeight += 4;
}

// Draws the swatch from m_color and ignores which item is asked for, as the box holds one blank
// item.
void CRiseFallColorCombo::DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) {
  if (!lpDrawItemStruct) return;
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  if (!pDC) return;
  CRect rc(lpDrawItemStruct->rcItem);
  pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_3DHIGHLIGHT), ::GetSysColor(COLOR_3DSHADOW));
  rc.DeflateRect(2, 2);
  pDC->FillSolidRect(&rc, m_color);
  CBrush black(RGB(0, 0, 0));
  pDC->FrameRect(&rc, &black);
}

// ---- The dialog ----

CRiseFallColorDlg::CRiseFallColorDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 200, 120,
              win::LoadStringText(kTextCaption));
}

// Writes red first, although a COLORREF keeps red in its lowest byte: RGB(255, 128, 0) gives
// "FF8000". The six digits and the terminator fit the buffer.
std::string CRiseFallColorDlg::ColorToText(COLORREF color) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(color), GetGValue(color),
                GetBValue(color));
  return text;
}

// The inverse of ColorToText: "FF8000" is read in pairs as 255, 128 and 0. Text under six
// characters gives kBadColor, and characters after the sixth are ignored.
COLORREF CRiseFallColorDlg::TextToColor(const std::string& text) {
  if (text.size() < 6) return kBadColor;
  auto byte = [&](size_t at) { return HexDigit(text[at]) * 16 + HexDigit(text[at + 1]); };
  return RGB(byte(0), byte(2), byte(4));
}

BOOL CRiseFallColorDlg::SetFieldRecords(int nCount, const FieldRecord* pRecords) {
  if (nCount <= 0 || !pRecords) return FALSE;
  m_fields.assign(pRecords, pRecords + nCount);
  return TRUE;
}

// Copies the colours, so the caller's array need not outlive the call. A rejected call leaves the
// table as it was.
BOOL CRiseFallColorDlg::SetColorTable(int nIndex, int nCount, const COLORREF* pColors,
                                      COLORREF crDefault) {
  if (nIndex < 0 || nIndex > 2 || nCount <= 0 || !pColors) return FALSE;
  ColorTable& table = m_tables[static_cast<size_t>(nIndex)];
  table.colors.assign(pColors, pColors + nCount);
  table.crDefault = crDefault;
  return TRUE;
}

void CRiseFallColorDlg::SetCustomColors(const std::string& rise, const std::string& fall) {
  // The pair is taken as a whole: if either text is empty, neither colour changes.
  if (rise.empty() || fall.empty()) return;
  m_crCustomRise = TextToColor(rise);
  m_crCustomFall = TextToColor(fall);
  ShowCustomColors();
}

void CRiseFallColorDlg::GetColors(std::string* pRise, std::string* pFall) const {
  if (pRise) *pRise = ColorToText(m_crRise);
  if (pFall) *pFall = ColorToText(m_crFall);
}

// The presets overwrite the custom pair so that the boxes show them. Choosing custom leaves the
// pair alone, so editing starts from the colours last shown. The reported colours do not change
// here.
void CRiseFallColorDlg::ChooseMode(int nButton) {
  switch (nButton) {
    case kRedRise:
      m_nMode = 0;
      m_crCustomRise = kRed;
      m_crCustomFall = kGreen;
      break;
    case kGreenRise:
      m_nMode = 1;
      m_crCustomRise = kGreen;
      m_crCustomFall = kRed;
      break;
    case kCustom:
      m_nMode = 2;
      break;
    default:
      return;
  }
  ShowCustomColors();
}

void CRiseFallColorDlg::ShowCustomColors() {
  m_comboRise.SetColor(m_crCustomRise);
  m_comboFall.SetColor(m_crCustomFall);
}

BOOL CRiseFallColorDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  const UINT texts[3] = {kTextRedRise, kTextGreenRise, kTextCustom};
  // The button ids must run in the order of the modes, because id kRedRise + i stands for mode i
  // here and in CheckRadioButton. Only the first button opens a group, which makes the three
  // exclude one another.
  for (int i = 0; i < 3; ++i) {
    const DWORD style =
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0);
    m_btnMode[i].Create(win::LoadStringText(texts[i]).c_str(), style,
                        CRect(12, 10 + i * 26, w - 12, 32 + i * 26), this, kRedRise + i);
  }
  const int top = 10 + 3 * 26;
  m_labelRise.Create(win::LoadStringText(kTextRise).c_str(), WS_CHILD | WS_VISIBLE,
                     CRect(30, top + 4, 80, top + 24), this, static_cast<UINT>(-1));
  // The 120-pixel height covers the drop-down list as well as the closed box.
  m_comboRise.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                     CRect(80, top, 150, top + 120), this, kRiseCombo);
  m_labelFall.Create(win::LoadStringText(kTextFall).c_str(), WS_CHILD | WS_VISIBLE,
                     CRect(170, top + 4, 220, top + 24), this, static_cast<UINT>(-1));
  m_comboFall.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                     CRect(220, top, 290, top + 120), this, kFallCombo);
  for (CRiseFallColorCombo* pCombo : {&m_comboRise, &m_comboFall}) {
    // One blank item, selected, gives the owner-drawn box something to paint.
    pCombo->AddString("");
    pCombo->SetCurSel(0);
  }
  const int buttonTop = client.bottom - 36;
  m_btnOK.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 CRect(w - 170, buttonTop, w - 90, buttonTop + 26), this, IDOK);
  m_btnCancel.Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                     CRect(w - 85, buttonTop, w - 10, buttonTop + 26), this, IDCANCEL);
  ShowCustomColors();
  // The mode is clamped so that one of the three buttons is checked; a mode above 2 counts as
  // custom, as it does in OnOK.
  CheckRadioButton(kRedRise, kCustom, kRedRise + std::clamp(m_nMode, 0, 2));
  return TRUE;
}

// The mode alone decides the reported pair, so a preset replaces whatever m_crRise and m_crFall
// held before.
void CRiseFallColorDlg::OnOK() {
  switch (m_nMode) {
    case 0:
      m_crRise = kRed;
      m_crFall = kGreen;
      break;
    case 1:
      m_crRise = kGreen;
      m_crFall = kRed;
      break;
    default:
      m_crRise = m_crCustomRise;
      m_crFall = m_crCustomFall;
      break;
  }
  EndDialog(IDOK);
}

BOOL CRiseFallColorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == CBN_DROPDOWN && (id == kRiseCombo || id == kFallCombo)) {
    // Handled here and not passed on, so the base class sees neither this nor the radio clicks; OK
    // and Cancel still go to it.
    OpenPalette(id);
    return TRUE;
  }
  if (code == BN_CLICKED && id >= kRedRise && id <= kCustom) {
    ChooseMode(id);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CRiseFallColorDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_QO_COLOR_SELENDOK || message == WM_QO_COLOR_SELENDCANCEL) {
    // The palette's message carries the chosen colour in wParam, and its code tells a choice from
    // a cancel.
    OnPaletteClosed(message, static_cast<COLORREF>(wParam));
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CDialog::OnMessage(message, wParam, lParam, pResult);
}

void CRiseFallColorDlg::OpenPalette(int nComboId) {
  CRiseFallColorCombo& combo = nComboId == kRiseCombo ? m_comboRise : m_comboFall;
  // The box's own list stays shut: the palette takes its place.
  combo.ShowDropDown(FALSE);
  // Remembered before the palette is created, because its closing message does not say which box
  // it belongs to.
  m_nPopupCombo = nComboId;
  CRect rc;
  combo.GetWindowRect(&rc);
  rc.DeflateRect(1, 1);
  const ColorTable& table = m_tables[0];
  auto* pPopup = new CMyXTColorPopup3(TRUE, nComboId);
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  // The rectangle comes from the box on screen, so the palette opens next to it. An empty table is
  // passed as a null pointer with a count of 0.
  if (!pPopup->Create(rc, this, QO_CPS_CUSTOMCOLORS, combo.GetColor(), table.crDefault,
                      static_cast<int>(table.colors.size()),
                      table.colors.empty() ? nullptr : table.colors.data())) {
    // After a failed Create the popup is deleted here and the box forgotten. After a successful
    // one this dialog keeps no pointer to it.
    delete pPopup;
    m_nPopupCombo = -1;
    return;
  }
  pPopup->SetFocus();
}

void CRiseFallColorDlg::OnPaletteClosed(UINT nCode, COLORREF color) {
  if (nCode == WM_QO_COLOR_SELENDOK) {
    if (m_nPopupCombo == kRiseCombo) {
      // Both pairs take the colour before the parent is told, so a parent that calls GetColors
      // while handling the message already gets the new choice.
      m_crRise = m_crCustomRise = color;
    } else if (m_nPopupCombo == kFallCombo) {
      m_crFall = m_crCustomFall = color;
    }
    ShowCustomColors();
  }
  // The parent hears of a cancel too, with the dialog's control id in the low word and the code in
  // the high word. MAKEWPARAM keeps only the low 16 bits of that code.
  if (CWnd* pParent = GetParent()) {
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode),
                         reinterpret_cast<LPARAM>(GetSafeHwnd()));
  }
}
