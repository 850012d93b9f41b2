// The frame manager's mini mode (a small quote window instead of the main frames) and hidden mode
// (nothing on the screen), switched by two hot keys, and the alert popup beside the mini window.
//
// The keyboard hook sees the keys only while one of the program's windows has the focus (see
// platform/ZKHOOK): hidden mode is left by a second start of the program. The mini window comes
// from the mini application; when it cannot make one, mini mode stays off.
#include <cstring>
#include <memory>
#include <string>

#include "QoAlert/QoAlertMgr.h"
#include "ZKHOOK/ZKHook.h"
#include "miniVexaApp/MiniVexa.h"
#include "qo/app/ActReportPopup.h"
#include "qo/app/AppDetail.h"
#include "qo/app/FrameMgr.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/app/MiniAlertDlg.h"
#include "qo/app/qoApp.h"
#include "qo/base/AppLog.h"
#include "qo/base/SharedUtil.h"
#include "qo/document/UserFolders.h"
#include "qo/frame/MainFrame.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/session/MgrAlert.h"
#include "qo/session/MgrMv.h"
#include "qo/session/SessionHost.h"
#include "qo/trade/WinActReportDlg.h"
#include "qoCommon/QoCommon.h"
#include "toolkit/CommandBars.h"
#include "toolkit/ToolTipContext.h"
#include "toolkit/TrayIcon.h"
#include "win/Module.h"
#include "win/Monitor.h"

void CPeripheryDelete::operator()(IMiniVexaWnd* p) const { delete p; }
void CPeripheryDelete::operator()(CMiniAlertDlg* p) const { delete p; }

namespace {
constexpr int kMiniMode = CFrameMgr::kModeMini;
constexpr int kHiddenMode = CFrameMgr::kModeHidden;
constexpr int kNormalMode = CFrameMgr::kModeNormal;
constexpr int kHotkeyFileFlag = 1;

void SetAlertMessagesShown(int bShow) {
  if (CMgrAlert* alerts = GetAlertMgr()) alerts->SetShowAletMsg(bShow);
}
}  // namespace

// ---- Hot keys ----

std::string CFrameMgr::GetHotkeyFile() const {
  // Below the installation folder: "\User\<user folder>\Data\minimode.xml".
  CUserFolders* folders = GetUserFolders();
  if (folders && !folders->GetRootFolder().empty())
    return folders->GetRootFolder() + folders->GetMiniModeFile();
  return GetModuleFolder() + "\\User\\Data\\minimode.xml";
}

int CFrameMgr::GetHotkey(int nIndex) const {
  return nIndex == 0 || nIndex == 1 ? m_arrHotkeys[nIndex] : 0;
}

void CFrameMgr::InstallKeyboardHook() {
  const std::string file = GetHotkeyFile();
  for (int i = 0; i < 2; ++i) {
    // The file is outside input: a missing or unusable key keeps the one the program has.
    if (const int key = ::GetHotkey(i, file.c_str(), kHotkeyFileFlag))
      m_arrHotkeys[i] = key;
    else
      QoLog().Write(QOLOG_TRACE, "CFrameMgr: hot key %d not read from %s: %d kept", i, file.c_str(),
                    m_arrHotkeys[i]);
  }
  ZKHookSetWindow(m_hWnd);
  ZKHookAddKey(m_arrHotkeys[0], 1, 0);
  ZKHookAddKey(m_arrHotkeys[1], 1, 0);
  ZKHookStart();
  m_bHookInstalled = TRUE;
}

void CFrameMgr::ReloadHotkeys() {
  ZKHookRemoveKey(m_arrHotkeys[0], 1, 0);
  ZKHookRemoveKey(m_arrHotkeys[1], 1, 0);
  InstallKeyboardHook();
}

void CFrameMgr::RemoveKeyboardHook() {
  if (!m_bHookInstalled) return;
  ZKHookStop();
  m_bHookInstalled = FALSE;
}

BOOL CFrameMgr::ChangeHotkey(int nIndex, int nKey) {
  const std::string file = GetHotkeyFile();
  if (nIndex != 0 && nIndex != 1) {
    SetHotkey(nIndex, nKey, file.c_str(), kHotkeyFileFlag);
    return FALSE;
  }
  if (nKey < 1 || nKey > 254) {
    QoLog().Write(QOLOG_ERROR, "CFrameMgr::ChangeHotkey(%d): key %d refused", nIndex, nKey);
    return FALSE;
  }
  ZKHookRemoveKey(m_arrHotkeys[nIndex], 1, 0);
  m_arrHotkeys[nIndex] = nKey;
  ZKHookAddKey(nKey, 1, 0);
  SetHotkey(nIndex, nKey, file.c_str(), kHotkeyFileFlag);
  // In mini mode the menus are out of sight: they change on the way back.
  if (m_nMiniMode == kMiniMode) {
    m_bHotkeysChanged = TRUE;
  } else {
    UpdateHotkeyMenus();
    m_bHotkeysChanged = FALSE;
  }
  return TRUE;
}

void CFrameMgr::UpdateHotkeyMenus() {
  for (CMainFrame* frame : m_arrMainFrames) frame->SetHotkeyTexts(m_arrHotkeys[0], m_arrHotkeys[1]);
}

LRESULT CFrameMgr::OnHotkey(WPARAM wParam) {
  const int key = static_cast<int>(wParam);
  if (key == m_arrHotkeys[0]) {
    if (m_nMiniMode == kHiddenMode) return 0;
    m_nPrevMiniMode = m_nMiniMode;
    m_nMiniMode = m_nMiniMode == kNormalMode ? kMiniMode : kNormalMode;
  } else if (key == m_arrHotkeys[1]) {
    if (m_nMiniMode == kHiddenMode) {
      m_nMiniMode = m_nPrevMiniMode;
      m_nPrevMiniMode = kHiddenMode;
    } else {
      m_nPrevMiniMode = m_nMiniMode;
      m_nMiniMode = kHiddenMode;
    }
  } else {
    return 0;
  }
  ApplyMiniMode();
  return 0;
}

// ---- The mode machine ----

void CFrameMgr::SetMiniMode(int nMode) {
  if (nMode == kNormalMode) HideMiniQuoteDlg();
  m_nPrevMiniMode = m_nMiniMode;
  m_nMiniMode = nMode;
  ApplyMiniMode();
}

BOOL CFrameMgr::IsQuoteSessionConnected() {
  CMgrMv* mv = GetMgrMv();
  return mv && mv->GetState() == CMgrMv::kConnected;
}

void CFrameMgr::ApplyMiniMode() {
  // Off line the mode is only remembered.
  if (!IsQuoteSessionConnected()) return;
  const int mode = m_nMiniMode;
  const int prev = m_nPrevMiniMode;
  auto showTray = [this](BOOL bShow) {
    for (CXTPTrayIcon* tray : {m_pTrayIcon.get(), m_pTradeTrayIcon.get()})
      if (tray) bShow ? tray->ShowIcon() : tray->HideIcon();
  };
  if (mode == kNormalMode) {
    if (prev == kHiddenMode) {
      showTray(TRUE);
      SetAlertMessagesShown(1);
      ShowMainFramesForMode();
    } else if (prev == kMiniMode) {
      SetAlertMessagesShown(1);
      CloseMiniWindow();
      ShowMainFramesForMode();
      CancelFrameToolTips();
    }
    if (m_bHotkeysChanged) {
      UpdateHotkeyMenus();
      m_bHotkeysChanged = FALSE;
    }
    return;
  }
  if (mode == prev) return;
  if (mode == kMiniMode) {
    if (!MakeMiniWindow()) {
      // Without its window mini mode would leave nothing on the screen: the program stays (or
      // comes back) in normal mode.
      QoLog().Write(QOLOG_INFO, "CFrameMgr: the mini window is not available; mini mode stays off");
      m_nMiniMode = kNormalMode;
      m_nPrevMiniMode = prev;
      if (prev == kHiddenMode) {
        showTray(TRUE);
        SetAlertMessagesShown(1);
        ShowMainFramesForMode();
      }
      return;
    }
    if (prev == kHiddenMode) {
      showTray(TRUE);
      m_pMiniWnd->Show(1);
    } else {
      // The other windows go first, then the mini window comes up once: hidden already, it is
      // not hidden with them, and a window shown, hidden and shown again at once can stay off
      // the screen under the desktop's window manager.
      HideModePopups();
      SetAlertMessagesShown(0);
      HideMainFramesForMode();
      m_pMiniWnd->Show(1);
      CancelFrameToolTips();
    }
    return;
  }
  // Hidden mode.
  if (prev == kMiniMode) {
    showTray(FALSE);
    CloseMiniWindow();
    for (CMainFrame* frame : m_arrMainFrames) frame->SetPageActivity(FALSE);
  } else {
    HideModePopups();
    SetAlertMessagesShown(0);
    HideMainFramesForMode();
    showTray(FALSE);
  }
}

void CFrameMgr::HideModePopups() {
  // Hidden before the program's windows are put away, so that the way back does not bring
  // stale warning cards and the account notices up again.
  for (const auto& popup : m_arrPopups1)
    if (popup->GetSafeHwnd()) popup->ShowWindow(SW_HIDE);
  if (m_pActReportDlg && m_pActReportDlg->GetSafeHwnd()) m_pActReportDlg->ShowWindow(SW_HIDE);
}

void CFrameMgr::CancelFrameToolTips() {
  // A tip left over a bar would stay on the screen across the switch.
  for (CMainFrame* frame : m_arrMainFrames) {
    CXTPCommandBars* bars = frame && frame->GetSafeHwnd() ? frame->GetCommandBars() : nullptr;
    if (bars) bars->GetToolTipContext()->CancelToolTips();
  }
}

void CFrameMgr::ShowMainFramesForMode() {
  for (CMainFrame* frame : m_arrMainFrames) {
    if (!frame->GetSafeHwnd()) continue;
    frame->SetPageActivity(TRUE);
    frame->ShowWindow(SW_SHOW);
  }
  qoShowTopWindow(1);
}

void CFrameMgr::HideMainFramesForMode() {
  for (CMainFrame* frame : m_arrMainFrames) {
    if (!frame->GetSafeHwnd()) continue;
    frame->EndPageActivity();
    frame->SetPageActivity(FALSE);
    frame->ShowWindow(SW_HIDE);
  }
  if (CWnd* focus = CWnd::GetFocus()) focus->SendMessage(WM_KILLFOCUS, 0, 0);
  qoShowTopWindow(0);
}

// ---- The mini window ----

namespace {

void FillMiniRecord(MiniVexaRecord& record, HWND hFrameMgr, HWND hFirstFrame, BOOL bCreate) {
  record.hFrameMgr = hFrameMgr;
  record.hFirstFrame = hFirstFrame;
  if (CqoApp* app = GetQoApp())
    std::strncpy(record.szAppId, app->GetAppId().c_str(), sizeof record.szAppId - 1);
  std::strncpy(record.szAppTitle, win::LoadStringText(app::detail::kAppTitleText).c_str(),
               sizeof record.szAppTitle - 1);
  record.nCreateFlag = bCreate ? 3 : 0;
}

}  // namespace

BOOL CFrameMgr::MakeMiniWindow() {
  if (m_pMiniWnd) return TRUE;
  CMainFrame* first = GetMainFrame(0);
  if (!first || !first->GetSafeHwnd()) return FALSE;
  MiniVexaRecord record;
  FillMiniRecord(record, m_hWnd, first->GetSafeHwnd(), TRUE);
  std::strncpy(record.szHotkeyFile, GetHotkeyFile().c_str(), sizeof record.szHotkeyFile - 1);
  record.pHotkeySink = this;
  m_pMiniWnd.reset(mCreateMiniVexa(&record));
  if (!m_pMiniWnd) return FALSE;
  if (g_pStockMgr) g_pStockMgr->AddNotifyWnd(m_pMiniWnd->GetWindow());
  return TRUE;
}

void CFrameMgr::CloseMiniWindow() {
  if (m_pAlertPopup && m_pAlertPopup->GetSafeHwnd() && m_pAlertPopup->IsWindowVisible())
    m_pAlertPopup->ShowWindow(SW_HIDE);
  // The mini quote window sits beside the mini window as well: on top of the main frames it
  // would outlive the mode on the hot key's way back too.
  HideMiniQuoteDlg();
  if (!m_pMiniWnd) return;
  m_pMiniWnd->Show(0);
  m_pMiniWnd->Close();
}

void CFrameMgr::RebindMiniWindow(CMainFrame* pClosed) {
  if (!m_pMiniWnd || !m_pMiniWnd->GetWindow() || !pClosed) return;
  if (m_pMiniWnd->GetFrameWindow() != pClosed->GetSafeHwnd() || m_arrMainFrames.empty()) return;
  CMainFrame* first = GetMainFrame(0);
  if (!first) return;
  MiniVexaRecord record;
  FillMiniRecord(record, m_hWnd, first->GetSafeHwnd(), FALSE);
  m_pMiniWnd->Rebind(&record);
}

// ---- The alert popup beside the mini window ----

CWnd* CFrameMgr::GetAlertPopup() const { return m_pAlertPopup.get(); }

void CFrameMgr::ShowMiniAlert(MiniAlertRecord* pRecord) {
  if (!pRecord) return;
  switch (pRecord->nKind) {
    case MiniAlertRecord::kShow: {
      if (!m_pAlertPopup) {
        auto popup = std::unique_ptr<CMiniAlertDlg, CPeripheryDelete>(new CMiniAlertDlg);
        if (!popup->CreateHidden(this)) return;
        m_pAlertPopup = std::move(popup);
        m_bAlertPopupPlaced = FALSE;
      }
      pRecord->szText[sizeof pRecord->szText - 1] = '\0';
      m_pAlertPopup->SetAlertText(pRecord->szText);
      pRecord->nValue = 255;
      BOOL place = !m_bAlertPopupPlaced;
      if (m_pMiniWnd && m_pMiniWnd->NeedsAlertPlacement()) {
        m_pMiniWnd->ResetPlacement(0);
        m_pAlertPopup->ClearSecondText();
        place = TRUE;
      }
      if (place) {
        const CPoint wanted(pRecord->x, pRecord->y);
        MONITORINFO info{};
        info.cbSize = sizeof info;
        ::GetMonitorInfo(::MonitorFromPoint(POINT{wanted.x, wanted.y}, MONITOR_DEFAULTTONEAREST),
                         &info);
        CRect mini;
        if (m_pMiniWnd && m_pMiniWnd->GetWindow()) ::GetWindowRect(m_pMiniWnd->GetWindow(), &mini);
        const CPoint at = PlaceMiniAlert(CSize(CMiniAlertDlg::kWidth, CMiniAlertDlg::kHeight),
                                         wanted, CRect(info.rcMonitor), mini, pRecord->nSide);
        m_pAlertPopup->SetWindowPos(nullptr, at.x, at.y, 0, 0,
                                    SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_bAlertPopupPlaced = TRUE;
      }
      ::SetWindowPos(m_pAlertPopup->GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
      return;
    }
    case MiniAlertRecord::kHide:
      if (m_pAlertPopup && m_pAlertPopup->GetSafeHwnd()) m_pAlertPopup->ShowWindow(SW_HIDE);
      return;
    case MiniAlertRecord::kUpdate0:
    case MiniAlertRecord::kUpdate4:
      if (m_pAlertPopup && m_pAlertPopup->GetSafeHwnd() && m_pAlertPopup->IsWindowVisible())
        m_pAlertPopup->SetDisplayValues(pRecord->nDisplay1, pRecord->nDisplay2);
      return;
    default:
      return;
  }
}
