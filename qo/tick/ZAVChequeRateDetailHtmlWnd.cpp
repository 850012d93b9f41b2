/*
 * Runs a filter panel that shows either a browser page or the inherited form, with both working on
 * the same three strings in m_params. InitView makes the choice once the window exists: an address
 * loads the page, no address fills the form. Parts come in from the navigation text through
 * RestoreChartParams, which reports them to the parent, or from the user through SubmitParams,
 * which reports them to m_hTarget. The page reads them back through OnPageReadsParams. Font
 * commands, focus, scrolling and page messages are offered to the browser first and fall back to
 * the base class.
 */
#include "qo/tick/ZAVChequeRateDetailHtmlWnd.h"

#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PaneShared.h"
#include "qo/tick/TickChartChequeRateView.h"
#include "qo/tick/TickTSModuleWnd.h"
#include "qoUI/QOHtmlCtrl.h"
#include "win/CmdUI.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/MessageBox.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(ZAVChequeRateDetailHtmlWnd, CChequeFilterForm)

namespace {

}  // namespace

// All three parts start non-empty, so GetParamsText succeeds before anything has been stored.
ZAVChequeRateDetailHtmlWnd::ZAVChequeRateDetailHtmlWnd()
    : CChequeFilterForm(chequerate::kTSModuleForm), m_params{"10,1,180", "1,2,3,4,5", "1,2,1"} {}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and deleting them needs the complete types.
ZAVChequeRateDetailHtmlWnd::~ZAVChequeRateDetailHtmlWnd() = default;

std::string ZAVChequeRateDetailHtmlWnd::BuildPageUrl(const std::string& htmlServer) {
  return chequerate::ExpandPageUrl(kPageUrl, htmlServer);
}

int ZAVChequeRateDetailHtmlWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChequeFilterForm::OnCreate(lpCreateStruct) == -1) return -1;
  m_fontSize.ResetSize();
  if (!pane::shared::ColorsOf(this) && !GetParent()) return -1;
  // m_bNoticeJoined remembers the outcome for LeaveNotices in OnDestroy. Returning -1 makes the
  // window creation fail.
  return chequerate::JoinNotices(this, &m_bNoticeJoined) ? 0 : -1;
}

std::string ZAVChequeRateDetailHtmlWnd::GetHtmlServer() { return chequerate::CurrentHtmlServer(); }

void ZAVChequeRateDetailHtmlWnd::InitView() {
  const std::string url = BuildPageUrl(GetHtmlServer());
  if (url.empty() || !GetSafeHwnd()) {
    // No page to load: the form shows the kept parts.
    RestoreChartParams();
    std::string text;
    if (GetParamsText(&text)) ShowFilter(text);
    Invalidate();
    return;
  }
  // The browser is created once; a later call reuses it and only prepares and loads the page
  // again. If creation fails, m_pHtml stays null, the form is not hidden, and the next call tries
  // again.
  if (!m_pHtml) {
    m_pExternal = std::make_unique<chequerate::CParamsExternal<ZAVChequeRateDetailHtmlWnd, &ZAVChequeRateDetailHtmlWnd::SubmitParams>>(this);
    m_pHtml = chequerate::MakePageBrowser(this, m_pExternal.get());
    if (!m_pHtml) return;
    ShowForm(FALSE);
  }
  m_strUrl = url;
  chequerate::PreparePage(m_pHtml.get(), this, m_fontSize, m_strUrl, &m_strStyle);
  // Must come before LoadPage, so that a page asking for the parts while it loads gets the
  // restored ones.
  RestoreChartParams();
  chequerate::LoadPage(m_pHtml.get(), m_strUrl);
}

BOOL ZAVChequeRateDetailHtmlWnd::RestoreChartParams() {
  const BOOL taken = chequerate::SplitChartParams(chequerate::NavParamText(this), m_params);
  // The initial parts give "10,1,180-1,2,3,4,5-1,2,1". The message carries the address of this
  // local string, which works because SendMessage returns only after the parent has handled it; a
  // posted message would arrive with a dangling pointer.
  std::string joined = m_params[0] + "-" + m_params[1] + "-" + m_params[2];
  if (CWnd* parent = GetParent())
    parent->SendMessage(QOM_CHEQUE_FILTER, 0, reinterpret_cast<LPARAM>(&joined));
  return taken;
}

void ZAVChequeRateDetailHtmlWnd::SetChartParams(const std::string& a, const std::string& b,
                                                const std::string& c) {
  m_params[0] = a;
  m_params[1] = b;
  m_params[2] = c;
}

BOOL ZAVChequeRateDetailHtmlWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  // The code is tested first because pExtra is a CCmdUI only for CN_UPDATE_COMMAND_UI.
  if (nCode == CN_UPDATE_COMMAND_UI &&
      chequerate::UpdateFontCommand(m_fontSize, nID, static_cast<CCmdUI*>(pExtra)))
    return TRUE;
  return CChequeFilterForm::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CDC* ZAVChequeRateDetailHtmlWnd::GetBufferDC(int nWidth, int nHeight, BOOL bFlag) {
  return chequerate::GetPageBufferDC(nWidth, nHeight, bFlag);
}

void ZAVChequeRateDetailHtmlWnd::PrintInto(CDC* pDC, int nFlag) {
  // The lambda captures nothing and gets the window as an argument; GetBufferDC is virtual, so a
  // derived class's buffer is used.
  chequerate::PrintPageInto(this, m_pHtml.get(), pDC, nFlag, [](CWnd* w, int cx, int cy, BOOL f) {
    return static_cast<ZAVChequeRateDetailHtmlWnd*>(w)->GetBufferDC(cx, cy, f);
  });
}

BOOL ZAVChequeRateDetailHtmlWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // A zero lParam means a menu or accelerator; control notifications carry the control's handle
  // there. The range test relies on the font command ids being consecutive.
  if (m_pHtml && lParam == 0 && id >= ID_FONT_SIZE_LARGER && id <= ID_FONT_SIZE_RESET) {
    chequerate::StepPageFont(m_pHtml.get(), this, id, &m_fontSize, &m_strStyle);
    return TRUE;
  }
  return CChequeFilterForm::OnCommand(wParam, lParam);
}

void ZAVChequeRateDetailHtmlWnd::OnSetFocus(CWnd* pOldWnd) {
  if (!chequerate::FocusPage(m_pHtml.get())) CChequeFilterForm::OnSetFocus(pOldWnd);
}

void ZAVChequeRateDetailHtmlWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (!chequerate::ScrollPage(m_pHtml.get(), nSBCode))
    CChequeFilterForm::OnVScroll(nSBCode, nPos, pScrollBar);
}

void ZAVChequeRateDetailHtmlWnd::OnPageReadsParams(std::string& out) {
  GetParamsText(&out);
  // Posted, so the layout runs after this call has returned to the page, not inside it.
  if (m_pHtml && m_pHtml->GetSafeHwnd()) m_pHtml->PostMessage(WM_QOHTML_LAYOUT, 0, 0);
}

BOOL ZAVChequeRateDetailHtmlWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                           LRESULT* pResult) {
  if (chequerate::AnswerPageMessage(message, m_pHtml.get(), this, m_fontSize, &m_strStyle)) {
    *pResult = 0;
    return TRUE;
  }
  return CChequeFilterForm::OnMessage(message, wParam, lParam, pResult);
}

void ZAVChequeRateDetailHtmlWnd::FireTradeDate(const std::string& text) {
  // Stored and shown on the form before the browser test, so the date is kept even without a page.
  m_strTradeDate = text;
  SetTradeDateText(text);
  if (!m_pHtml || !m_pHtml->GetSafeHwnd()) return;
  m_pHtml->FireEvent("chgTradeDateChange", {text});
  m_pHtml->Invalidate();
}

BOOL ZAVChequeRateDetailHtmlWnd::GetParamsText(std::string* pText) const {
  if (m_params[0].empty() || m_params[1].empty() || m_params[2].empty()) return FALSE;
  *pText = m_params[0] + "-" + m_params[1] + "-" + m_params[2];
  return TRUE;
}

BOOL ZAVChequeRateDetailHtmlWnd::SubmitParams(const std::string& a, const std::string& b,
                                              const std::string& c) {
  // Storing comes before the check, so refused parts also replace the previous ones and are what
  // GetParamsText then joins. For example, "10,1,60", "1,2" and "1" pass and go out as
  // "10,1,60-1,2-1".
  SetChartParams(a, b, c);
  if (const unsigned problem = CheckParts(a, b, c)) {
    Complain(problem);
    return FALSE;
  }
  // Without a target the parts stay stored, but nothing is sent and the answer is FALSE.
  if (!m_hTarget) return FALSE;
  const std::string joined = a + "-" + b + "-" + c;
  ::SendMessage(m_hTarget, QOM_CHEQUE_FILTER, 0, reinterpret_cast<LPARAM>(&joined));
  return TRUE;
}

void ZAVChequeRateDetailHtmlWnd::OnSize(UINT nType, int cx, int cy) {
  CChequeFilterForm::OnSize(nType, cx, cy);
  // A zero width or height, as when minimized, leaves the page at its last size.
  if (m_pHtml && m_pHtml->GetSafeHwnd() && cx > 0 && cy > 0) m_pHtml->MoveWindow(0, 0, cx, cy);
}

void ZAVChequeRateDetailHtmlWnd::OnDestroy() {
  if (m_pHtml && m_pHtml->GetSafeHwnd()) m_pHtml->DestroyWindow();
  // Released here while m_pExternal, whose raw pointer the browser was given, still exists. Member
  // destruction alone would delete m_pExternal first, since it is declared later.
  m_pHtml.reset();
  chequerate::LeaveNotices(this, &m_bNoticeJoined);
  CChequeFilterForm::OnDestroy();
}
