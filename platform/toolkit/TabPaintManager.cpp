#include "toolkit/TabPaintManager.h"

#include <cstring>

#include "toolkit/DrawDefaults.h"
#include "win/Dc.h"
#include "win/TextMetrics.h"

namespace {

constexpr int kItemPadding = 6;  // on each side of the caption

LOGFONT IconTitleFont() {
  LOGFONT lf{};
  if (!::SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof lf, &lf, 0))
    lf = toolkit::detail::DefaultFont();
  return lf;
}

LOGFONT Turned(LOGFONT lf) {
  lf.lfEscapement = 2700;
  lf.lfOrientation = 2700;
  return lf;
}

LOGFONT Upright(LOGFONT lf) {
  lf.lfEscapement = 0;
  lf.lfOrientation = 0;
  return lf;
}

int TextLength(const LOGFONT& upright, const std::u32string& text) {
  int w = 0;
  for (int a : win::GetCharAdvances(upright, text)) w += a;
  return w;
}

}  // namespace

std::string XTPGetVerticalFontFace() {
  LOGFONT lf = toolkit::detail::DefaultFont();
  return std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
}

void XTPDrawVerticalText(CDC* pDC, const std::string& text, const CRect& rc, const LOGFONT& lf,
                         UINT nFormat) {
  const bool ellipsis = (nFormat & DT_END_ELLIPSIS) != 0;
  const bool centre = (nFormat & DT_CENTER) != 0;
  CFont font;
  font.CreateFontIndirect(&lf);
  CFont* old = pDC->SelectObject(&font);
  const int esc = static_cast<int>(((lf.lfEscapement % 3600) + 3600) % 3600);
  if (esc != 900 && esc != 2700) {
    CRect r = rc;
    pDC->DrawText(text, &r,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (centre ? DT_CENTER : 0) |
                      (ellipsis ? DT_END_ELLIPSIS : 0));
    pDC->SelectObject(old);
    return;
  }
  const LOGFONT up = Upright(lf);
  std::u32string run = win::DecodeUtf8(text);
  const int room = rc.Height();
  if (ellipsis && TextLength(up, run) > room) {
    const std::u32string dots = U"...";
    while (!run.empty() && TextLength(up, run) + TextLength(up, dots) > room) run.pop_back();
    run += dots;
  }
  const int length = TextLength(up, run);
  const int cell = win::GetFontMetrics(up).tmHeight;
  const UINT align = pDC->SetTextAlign(TA_LEFT | TA_TOP);
  // 2700 puts the cell left of the reference point and runs down; 900 puts it right and runs up.
  const int x = esc == 2700 ? rc.left + (rc.Width() + cell) / 2 : rc.left + (rc.Width() - cell) / 2;
  const int lead = centre ? (room - length) / 2 : 0;
  const int y = esc == 2700 ? rc.top + lead : rc.bottom - lead;
  const std::string out = win::EncodeUtf8(run);
  pDC->ExtTextOut(x, y, ETO_CLIPPED, &rc, out, nullptr);
  pDC->SetTextAlign(align);
  pDC->SelectObject(old);
}

CXTPTabPaintManager::CXTPTabPaintManager() { CXTPTabPaintManager::RefreshMetrics(); }

CXTPTabPaintManager::~CXTPTabPaintManager() = default;

void CXTPTabPaintManager::SetColor(int nColor) {
  m_nColor = nColor;
  RefreshMetrics();
}

void CXTPTabPaintManager::SetFontIndirect(const LOGFONT* pLogFont) {
  m_bUseStandardFont = pLogFont == nullptr;
  m_lfNormal = pLogFont ? *pLogFont : IconTitleFont();
  MakeDerivedFonts();
}

void CXTPTabPaintManager::MakeDerivedFonts() {
  m_lfBold = m_lfNormal;
  m_lfBold.lfWeight = FW_BOLD;
  m_lfVertical = Turned(m_lfNormal);
  m_lfVerticalBold = Turned(m_lfBold);
}

const LOGFONT& CXTPTabPaintManager::GetItemFont(BOOL bBold) const {
  if (IsVerticalPosition()) return GetVerticalFont(bBold);
  return bBold ? m_lfBold : m_lfNormal;
}

void CXTPTabPaintManager::CopyFonts(const CXTPTabPaintManager& from) {
  m_bUseStandardFont = from.m_bUseStandardFont;
  m_lfNormal = from.m_lfNormal;
  m_lfBold = from.m_lfBold;
  m_lfVertical = from.m_lfVertical;
  m_lfVerticalBold = from.m_lfVerticalBold;
}

void CXTPTabPaintManager::RefreshMetrics() {
  if (m_bUseStandardFont) {
    m_lfNormal = IconTitleFont();
    MakeDerivedFonts();
  }
  m_colorSet.clrHeaderFace = GetSysColor(COLOR_3DFACE);
  m_colorSet.clrButtonNormal = GetSysColor(COLOR_3DFACE);
  m_colorSet.clrButtonPushed = GetSysColor(COLOR_3DSHADOW);
  m_colorSet.clrButtonHighlighted = GetSysColor(COLOR_3DLIGHT);
  m_colorSet.clrButtonSelected = GetSysColor(COLOR_WINDOW);
  m_colorSet.clrFrameBorder = GetSysColor(COLOR_3DSHADOW);
  m_colorSet.clrText = GetSysColor(COLOR_BTNTEXT);
  m_colorSet.clrSelectedText = GetSysColor(COLOR_WINDOWTEXT);
  m_colorSet.clrDisabledText = GetSysColor(COLOR_GRAYTEXT);
  if (m_nColor != 0) {
    // Every styled colour set starts from a lighter face than the plain system one.
    m_colorSet.clrHeaderFace = RGB(227, 239, 255);
    m_colorSet.clrButtonNormal = RGB(200, 218, 243);
    m_colorSet.clrButtonSelected = RGB(255, 255, 255);
    m_colorSet.clrFrameBorder = RGB(127, 157, 185);
  }
}

int CXTPTabPaintManager::GetHeaderThickness() const {
  const CRect& m = m_appearanceSet.m_rcHeaderMargin;
  const BOOL vertical = IsVerticalPosition();
  const int extra = vertical ? m.left + m.right : m.top + m.bottom;
  return win::GetFontMetrics(Upright(GetItemFont(m_bBoldNormal))).tmHeight + 8 + extra;
}

int CXTPTabPaintManager::GetItemLength(const std::string& caption) const {
  const LOGFONT up = Upright(GetItemFont(m_bBoldNormal));
  return TextLength(up, win::DecodeUtf8(caption)) + 2 * kItemPadding;
}
