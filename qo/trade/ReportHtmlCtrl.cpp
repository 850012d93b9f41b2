/*
 * Shows a report body as a styled HTML page. SetText only stores the body; ShowText, ShowEmptyPage
 * and ClearContent load a page through ShowPage, which needs the window made by Create. The style
 * block is rebuilt on each load, so changed colours or font sizes appear with the next page shown.
 */
#include "qo/trade/ReportHtmlCtrl.h"

#include "qo/base/AppWnd.h"
#include "qo/base/FontSizes.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/trade/ReportViewBase.h"

CReportHtmlCtrl::CReportHtmlCtrl() {
  // Report pages are outside input: no page of theirs may reach the host object.
  SetBridgeOrigins({});
}

CReportHtmlCtrl::~CReportHtmlCtrl() = default;

BOOL CReportHtmlCtrl::Create(CWnd* pParent, UINT nID, const RECT& rect) {
  if (!CQOHtmlCtrl::Create(rect, pParent, nID, 3, 0, WS_CHILD | WS_VISIBLE, nullptr)) return FALSE;
  std::string page = "<html><head>" + BuildStyleText() + "</head><body></body></html>";
  SetHTML(page.c_str(), TRUE, nullptr);
  SetContextMenu(FALSE);
  SetSelection(FALSE);
  Navigate2("about:blank");
  SetNoFocus(TRUE);
  SetNoKeyDown(TRUE);
  Set3DBorder(TRUE);
  SetMustHaveScroll(TRUE, TRUE);
  UseHostUIHander(TRUE);
  ShowWindow(SW_SHOW);
  return TRUE;
}

std::string CReportHtmlCtrl::ReplaceFontSizes(const std::string& templ, int nSize) {
  std::string out = templ;
  ReplaceText(&out, "[FONTSIZE_SMALL]", std::to_string(StepFontSize(nSize, -1)));
  ReplaceText(&out, "[FONTSIZE_NORMAL]", std::to_string(nSize));
  ReplaceText(&out, "[FONTSIZE_LARGE]", std::to_string(StepFontSize(nSize, 1)));
  return out;
}

// The report view is looked for two levels up: the control's parent is the hosted window, whose
// parent is the view. A missing or different window there gives 12.
int CReportHtmlCtrl::GetViewFontSize() {
  CWnd* parent = GetParent();
  CWnd* view = parent ? parent->GetParent() : nullptr;
  if (!view) return kDefaultFontSize;
  auto* report = DYNAMIC_DOWNCAST(CReportViewBase, view);
  return report ? report->GetReportFontSize() : kDefaultFontSize;
}

std::string CReportHtmlCtrl::BuildStyleText() {
  std::string templ;
  // Without a colour scheme the template stays empty, and so does the style text.
  if (CColorScheme* scheme = GetFrameColorTable(this)) scheme->GetStyleSheet(templ);
  return ReplaceFontSizes(templ, GetViewFontSize());
}

void CReportHtmlCtrl::ShowPage(const std::string& body, bool bFocusView) {
  // The page is built into the member, so the text handed to SetHTML stays alive after this call,
  // until the next page replaces it.
  BuildHtmlPage(BuildStyleText(), body, &m_strShown);
  SetHTML(m_strShown.c_str(), TRUE, nullptr);
  if (!bFocusView) return;
  // The report view keeps the keyboard, so its keys keep scrolling the page.
  CWnd* parent = GetParent();
  CWnd* view = parent ? parent->GetParent() : nullptr;
  if (view && view->GetSafeHwnd() && view->IsWindowVisible()) view->SetFocus();
}

void CReportHtmlCtrl::ShowText() {
  // The body starts as kEmptyBody, which is not an empty string, so ShowText before SetText loads
  // a blank page. After SetText("") it returns here and the previous page stays up.
  if (!GetSafeHwnd() || m_strBody.empty()) return;
  ShowPage(m_strBody, true);
}

void CReportHtmlCtrl::ShowEmptyPage() {
  if (!GetSafeHwnd()) return;
  ShowPage(kEmptyBody, true);
}

void CReportHtmlCtrl::ClearContent() {
  if (GetSafeHwnd()) ShowPage(kEmptyBody, false);
}

BOOL CReportHtmlCtrl::PreTranslateMessage(MSG* pMsg) {
  return CQOHtmlCtrl::PreTranslateMessage(pMsg);
}
