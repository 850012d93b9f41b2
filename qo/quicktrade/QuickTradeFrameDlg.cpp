#include "qo/quicktrade/QuickTradeFrameDlg.h"

namespace {
// 1: the first generation's notice has not been accepted since the start or the last log-out.
int g_nQTNoticePending1 = 1;
constexpr UINT kQtf1Title = 74402;
}  // namespace

CQuickTradeFrameDlg::CQuickTradeFrameDlg(CWnd* pParent)
    : CQuickTradeFrameOf<CQuickTradeWnd>(IDD, pParent, kQtf1Title) {}

int& CQuickTradeFrameDlg::NoticeFlag() { return g_nQTNoticePending1; }

int CQuickTradeFrameDlg::ShowQuickTradeNotice(CWnd* pParent, int) {
  return ShowNotice(pParent, g_nQTNoticePending1);
}

void CQuickTradeFrameDlg::SetNoticePending(int bLoggedIn) {
  if (!bLoggedIn) g_nQTNoticePending1 = 1;
}

int CQuickTradeFrameDlg::IsNoticePending() { return g_nQTNoticePending1; }
