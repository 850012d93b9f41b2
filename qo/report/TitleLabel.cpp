/*
 * Gives a static label a font made from style bits and a height, and in CTitleLabelKind its own
 * colours. OnCreate calls ApplyFont once the window exists, so the style and height have to be set
 * before creation, as CTitleLabelKind's constructor does, or ApplyFont called again. m_font has to
 * outlive the window's use of it, because SetFont passes only its handle.
 */
#include "qo/report/TitleLabel.h"

#include "win/Dc.h"

CTitleLabel::CTitleLabel() = default;
CTitleLabel::~CTitleLabel() = default;

int CTitleLabel::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CStatic::OnCreate(lpCreateStruct) == -1) return -1;
  ApplyFont(FALSE);
  return 0;
}

void CTitleLabel::ApplyFont(BOOL bRedraw) {
  if (!m_hWnd) return;
  if (m_nSetStyle == 0 && m_nClearStyle == 0 && m_nFontHeight == 0) {
    if (m_font.GetSafeHandle()) SetFont(&m_font, bRedraw);
    return;
  }
  LOGFONT lf{};
  if (m_font.GetSafeHandle()) {
    m_font.GetLogFont(&lf);
    // The old font is read into lf first, since CreateFontIndirect needs m_font without a handle.
    m_font.DeleteObject();
  } else {
    CFont* windowFont = GetFont();
    if (!windowFont || !windowFont->GetLogFont(&lf)) return;
  }
  if (m_nSetStyle & kBold) lf.lfWeight = FW_BOLD;
  if (m_nSetStyle & kItalic) lf.lfItalic = TRUE;
  if (m_nSetStyle & kUnderline) lf.lfUnderline = TRUE;
  if (m_nSetStyle & kStrikeOut) lf.lfStrikeOut = TRUE;
  // Clearing comes after setting, so a bit in both masks ends up off.
  if (m_nClearStyle & kBold) lf.lfWeight = FW_NORMAL;
  if (m_nClearStyle & kItalic) lf.lfItalic = FALSE;
  if (m_nClearStyle & kUnderline) lf.lfUnderline = FALSE;
  if (m_nClearStyle & kStrikeOut) lf.lfStrikeOut = FALSE;
  if (m_nFontHeight) lf.lfHeight = m_nFontHeight;
  if (!m_font.CreateFontIndirect(&lf)) return;
  SetFont(&m_font, bRedraw);
}

CTitleLabelKind::CTitleLabelKind(int nSetStyle, int nFontHeight)
    : m_clrText(GetSysColor(COLOR_BTNTEXT)), m_clrBack(GetSysColor(COLOR_BTNFACE)) {
  m_nSetStyle = nSetStyle;
  m_nFontHeight = nFontHeight;
}

int CTitleLabelKind::SetLabelText(const std::string& text) {
  CWnd* parent = m_hWnd ? GetParent() : nullptr;
  if (!m_hWnd || !parent || !parent->m_hWnd) return 0;
  SetWindowText(text.c_str());
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  // The label paints no background of its own, so the parent erases that area; otherwise the old
  // text could stay under the new. GetWindowRect gives screen coordinates, hence the conversion.
  CRect rc;
  GetWindowRect(&rc);
  parent->ScreenToClient(&rc);
  return parent->RedrawWindow(&rc, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CTitleLabelKind::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_CTLCOLORSTATIC)
    return CTitleLabel::OnChildNotify(message, wParam, lParam, pResult);
  CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
  if (!pDC) return FALSE;
  pDC->SetTextColor(m_clrText);
  pDC->SetBkColor(m_clrBack);
  pDC->SetBkMode(TRANSPARENT);
  if (pResult) *pResult = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
  return TRUE;
}
