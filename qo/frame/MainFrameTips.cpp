// The main frame's tool tips: the texts of the status bar's page-tab strip and clock.

#include <string>

#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/ValueFormat.h"
#include "qo/frame/MainFrame.h"
#include "win/Module.h"
#include "win/TextMetrics.h"
#include "win/Time.h"
#include "win/ToolTips.h"

namespace {
constexpr UINT_PTR kTabStripTool = 5061;
constexpr UINT_PTR kClockTool = 5066;
constexpr UINT kTabStripTip = 43770;
constexpr UINT kClockTip = 43777;  // the data time, "%04d/%02d/%02d %02d:%02d:%02d"
constexpr size_t kTipChars = 80;
}  // namespace

BOOL CMainFrame::OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult) {
  if (!pNMHDR) return FALSE;
  const bool wide = pNMHDR->code == TTN_NEEDTEXTW;
  auto* a = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
  auto* w = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
  const UINT_PTR id = win::GetToolTipRequestId(pNMHDR);
  std::string text;
  if (id == kTabStripTool) {
    text = win::LoadStringText(kTabStripTip);
  } else if (id == kClockTool) {
    CFrameMgrHost* host = GetFrameMgrHost();
    const std::time_t t = host ? host->GetDataTime(1) : 0;
    // No data time yet: the framework's tip of the pane.
    if (t <= 0) return CXTPMDIFrameWnd::OnToolTipText(nID, pNMHDR, pResult);
    const CTime time(static_cast<int64_t>(t));
    text = FormatResourceText(win::LoadStringText(kClockTip),
                              {time.GetYear(), time.GetMonth(), time.GetDay(), time.GetHour(),
                               time.GetMinute(), time.GetSecond()});
  } else {
    return CXTPMDIFrameWnd::OnToolTipText(nID, pNMHDR, pResult);
  }
  // At most 80 characters; the text lives here until the tip has read it.
  std::u32string chars = win::DecodeUtf8(text);
  if (chars.size() > kTipChars) chars.resize(kTipChars);
  m_strToolTipA = win::EncodeUtf8(chars);
  if (wide) {
    m_strToolTipW = win::Utf8ToUtf16(m_strToolTipA);
    w->lpszText = m_strToolTipW.data();
  } else {
    a->lpszText = m_strToolTipA.data();
  }
  if (pResult) *pResult = 0;
  ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return TRUE;
}
