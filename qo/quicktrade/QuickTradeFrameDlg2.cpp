#include "qo/quicktrade/QuickTradeFrameDlg2.h"

namespace {
// 1: the second generation's notice has not been accepted since the start or the last log-out.
int g_nQTNoticePending2 = 1;
constexpr UINT kQtf2Title = 74402;
}  // namespace

CQuickTradeFrameDlg2::CQuickTradeFrameDlg2(CWnd* pParent)
    : CQuickTradeFrameOf<CQuickTradeWnd2>(IDD, pParent, kQtf2Title) {}

int& CQuickTradeFrameDlg2::NoticeFlag() { return g_nQTNoticePending2; }

int CQuickTradeFrameDlg2::ShowQuickTradeNotice(CWnd* pParent, int) {
  return ShowNotice(pParent, g_nQTNoticePending2);
}

void CQuickTradeFrameDlg2::SetNoticePending(int bLoggedIn) {
  if (!bLoggedIn) g_nQTNoticePending2 = 1;
}

int CQuickTradeFrameDlg2::IsNoticePending() { return g_nQTNoticePending2; }
