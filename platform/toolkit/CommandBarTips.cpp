// The bars' tool tips: the control under the mouse is the tool of the framework's tip window;
// its text comes from the control with the command bars' tip settings, or from the site
// (TTN_NEEDTEXT through the bar) when the control has none. The status bar's panes likewise.

#include "toolkit/CommandBar.h"
#include "toolkit/CommandBars.h"
#include "toolkit/Control.h"
#include "toolkit/StatusBar.h"
#include "toolkit/ToolTipContext.h"
#include "win/ToolTips.h"

std::string CXTPCommandBar::GetControlTipText(const CXTPControl* pControl) const {
  if (!pControl) return std::string();
  const CXTPToolTipContext* ctx = m_pCommandBars ? m_pCommandBars->GetToolTipContext() : nullptr;
  if (!ctx) return pControl->GetTooltip().empty() ? pControl->GetCaption() : pControl->GetTooltip();
  std::string title;
  std::string text;
  ctx->GetTipText(pControl, title, text);
  if (title.empty()) return text;
  return text.empty() ? title : title + "\n" + text;
}

INT_PTR CXTPCommandBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  const CXTPToolTipContext* ctx = m_pCommandBars ? m_pCommandBars->GetToolTipContext() : nullptr;
  if (ctx && !ctx->IsShowToolTips()) return -1;
  // No tips while a button is held.
  if (m_pPressed) return -1;
  CXTPControl* pControl = HitTest(point);
  if (!pControl) return -1;
  const std::string tip = GetControlTipText(pControl);
  if (pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = static_cast<UINT_PTR>(pControl->GetID());
    pTI->rect = pControl->GetRect();
    if (tip.empty())
      pTI->lpszText = LPSTR_TEXTCALLBACK;
    else
      pTI->text = tip;
  }
  if (ctx) ctx->ApplyTo(win::GetThreadToolTip(), tip.find('\n') != std::string::npos);
  return pControl->GetID();
}

void CXTPToolTipContext::ApplyTo(CToolTipCtrl* pTip, BOOL bMultiLine) const {
  if (!pTip || !pTip->GetSafeHwnd()) return;
  // A title with its description takes two lines, which only a width allows.
  int width = m_nMaxTipWidth > 0 ? m_nMaxTipWidth : -1;
  if (width < 0 && bMultiLine) width = 32767;
  pTip->SetMaxTipWidth(width);
  RECT margin = m_rcMargin;
  pTip->SetMargin(&margin);
}

void CXTPToolTipContext::CancelToolTips() {
  CToolTipCtrl* tip = win::GetThreadToolTip();
  if (!tip) return;
  TOOLINFO ti;
  if (!tip->GetCurrentTool(ti)) return;
  CWnd* wnd = CWnd::FromHandlePermanent(ti.hwnd);
  if (wnd && wnd->IsKindOf(RUNTIME_CLASS(CXTPCommandBar))) tip->Pop();
}

INT_PTR CXTPStatusBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  const INT_PTR child = CControlBar::OnToolHitTest(point, pTI);
  if (child != -1) return child;
  const CXTPStatusBarPane* pane = HitTest(point);
  if (!pane || pane->GetID() == 0) return -1;
  if (pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = pane->GetID();
    CRect rc;
    GetItemRect(CommandToIndex(pane->GetID()), &rc);
    pTI->rect = rc;
    if (pane->GetTooltip().empty())
      pTI->lpszText = LPSTR_TEXTCALLBACK;
    else
      pTI->text = pane->GetTooltip();
  }
  return static_cast<INT_PTR>(pane->GetID());
}
