#include "toolkit/ToolTipContext.h"

#include "toolkit/Control.h"

CXTPToolTipContext::CXTPToolTipContext() = default;

void CXTPToolTipContext::ShowTitleAndDescription(BOOL bShow, XTPToolTipIcon icon) {
  m_bShowTitleAndDescription = bShow;
  m_titleIcon = icon;
}

void CXTPToolTipContext::SetFont(CFont* pFont) {
  LOGFONT lf{};
  if (pFont && pFont->GetLogFont(&lf)) SetFontIndirect(lf);
}

void CXTPToolTipContext::SetFontIndirect(const LOGFONT& lf) {
  m_lfFont = lf;
  m_bFontSet = TRUE;
}

void CXTPToolTipContext::GetTipText(const CXTPControl* pControl, std::string& strTitle,
                                    std::string& strText) const {
  strTitle.clear();
  strText.clear();
  if (!pControl || !m_bShowToolTips) return;
  std::string tip = pControl->GetTooltip();
  if (tip.empty()) tip = pControl->GetCaption();
  if (m_bShowTitleAndDescription) {
    strTitle = tip;
    strText = pControl->GetDescription();
    if (strText == strTitle) strText.clear();
  } else {
    strText = tip;
  }
}
