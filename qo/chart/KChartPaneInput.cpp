// The K-line pane's keys and typed codes: with a drawing tool the keys go to the tool, otherwise
// the pane acts on a few itself and hands the rest to its chart window. The system parameter
// "KeyBoardType" chooses between the two keyboard layouts. Also the pane commands of the page and
// the mouse wheel.

#include <memory>

#include "qo/chart/ChartDetail.h"
#include "qo/chart/KChartCommand.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneIds.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/TABaseWnd.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/qoDoc.h"
#include "qo/pane/FieldCodeMap.h"
#include "qo/pane/PaneFrame.h"
#include "qo/services/SysParam.h"
#include "win/Messages.h"

namespace {

using kchart::ids::kNextSymbol;
using kchart::ids::kPrevSymbol;
using kchart::ids::kZoomIn;
using kchart::ids::kZoomOut;
using kchart::ids::kZoomReset;
// MapToolKey hands this one code to the tool in place of several different keys.
constexpr UINT kToolKey = 0x5B;
constexpr UINT kFirstShowAreas = 9242;
constexpr UINT kLastShowAreas = 9250;
constexpr UINT kToggleCoord = 9251;
constexpr UINT kSwitchFreqPair = 9252;
// A wheel notch.
constexpr int kWheelDelta = 120;
// Upper end of the function key range HandleTypedKey accepts.
constexpr UINT kVkF24 = 0x87;

// GetKeyState sets the high bit of its short result while the key is held, so a held key reads as
// negative.
bool CtrlDown() { return ::GetKeyState(static_cast<int>(VK_CONTROL)) < 0; }
bool AltDown() { return ::GetKeyState(static_cast<int>(VK_MENU)) < 0; }

// Without a system parameter object the pane falls back to layout 0.
int KeyboardType() {
  CSysParam* param = GetSysParam();
  return param ? param->GetKeyBoardType() : 0;
}

}  // namespace

void CKChartPaneWnd::RunCommand(std::unique_ptr<CKChartCommand> pCommand) {
  // An empty pointer leaves the previous command in place and runs nothing.
  if (!pCommand) return;
  // The pane keeps the command until the next one replaces it.
  m_pCommand = std::shared_ptr<CKChartCommand>(std::move(pCommand));
  // Execute may lead back into RunCommand, which replaces m_pCommand. This second reference keeps
  // the running command alive until its Execute returns.
  const std::shared_ptr<CKChartCommand> running = m_pCommand;
  running->Execute(this);
}

// TRUE means the code was found in the map, whether or not a command came of it.
BOOL CKChartPaneWnd::OnPageCommand(const std::string& code) {
  int index = -1;
  if (!m_pCodeMap || !m_pCodeMap->Lookup(code, &index)) return FALSE;
  RunCommand(kchart::MakeCodeCommand(index, KeyboardType()));
  return TRUE;
}

// Serves both key codes and characters, since OnChar passes its character through here too. The
// replacement applies only while the current frequency shows chart type 0; otherwise the code
// comes back unchanged.
UINT CKChartPaneWnd::MapToolKey(UINT nKey) const {
  CKChartModeData* data = GetModeData();
  if (!data || !m_pChartWnd || data->GetChartType(data->GetFreq()) != 0) return nKey;
  if (nKey == VK_PRIOR || nKey == VK_NEXT || nKey == VK_RIGHT || nKey == VK_APPS) return kToolKey;
  // As characters these are A, Q, a and q. They are replaced only during a tool drag or with Ctrl
  // held, so ordinary typing reaches the tool as it is.
  if (nKey == 0x41 || nKey == 0x51 || nKey == 0x61 || nKey == 0x71)
    if (m_pChartWnd->IsToolDragging() || CtrlDown()) return kToolKey;
  return nKey;
}

// Returns whether the key was used. Tool id 0 is the selection tool, under which keys belong to
// the chart window; under any other id they go to the tool.
bool CKChartPaneWnd::HandleKeyLayout0(UINT nKey, UINT nRepeat, UINT nFlags) {
  CToolMgr* mgr = GetChartToolMgr();
  if (!mgr || !m_pChartWnd) return false;
  if (mgr->GetCurrentToolId() == 0) {
    // Returns before the chart window sees the arrow, so Ctrl with an arrow zooms and does nothing
    // else.
    if (CtrlDown() && (nKey == VK_LEFT || nKey == VK_RIGHT)) {
      PostMessage(WM_COMMAND, nKey == VK_LEFT ? kZoomIn : kZoomOut, 0);
      return true;
    }
    // Home also goes on to the chart window. The reset is posted, so it waits in the queue while
    // the chart window handles the key.
    if (nKey == VK_HOME) PostMessage(WM_COMMAND, kZoomReset, 0);
    return m_pChartWnd->OnKeyDown(static_cast<int>(nKey), static_cast<int>(nRepeat),
                                  static_cast<int>(nFlags));
  }
  if (CtrlDown() && (nKey == VK_ADD || nKey == VK_SUBTRACT))
    PostMessage(WM_COMMAND, nKey == VK_ADD ? kZoomIn : kZoomOut, 0);
  // The right arrow bypasses MapToolKey, which could turn it into kToolKey, so the tool receives
  // the real arrow.
  const UINT key = nKey == VK_RIGHT ? nKey : MapToolKey(nKey);
  return m_pChartWnd->RouteKeyToTool(WM_KEYDOWN, key, nRepeat, nFlags) != FALSE;
}

bool CKChartPaneWnd::HandleKeyLayout1(UINT nKey, UINT nRepeat, UINT nFlags) {
  // Tested before the tool manager and the chart window, so Page Up and Page Down step the symbol
  // even with a drawing tool selected.
  if (nKey == VK_PRIOR || nKey == VK_NEXT) {
    RunCommand(std::make_unique<CStepSymbolCommand>(nKey == VK_PRIOR ? kPrevSymbol : kNextSymbol));
    return true;
  }
  CToolMgr* mgr = GetChartToolMgr();
  if (!mgr || !m_pChartWnd) return false;
  const bool ctrl = CtrlDown();
  // With a drawing tool the pane's shortcuts don't consume the key: the tool is offered it as
  // well, and either one using it counts as handled.
  if (mgr->GetCurrentToolId() != 0) {
    bool handled = false;
    if (ctrl && nKey == VK_HOME) {
      PostMessage(WM_COMMAND, kZoomReset, 0);
      handled = true;
    } else if (nKey == VK_ADD || nKey == VK_SUBTRACT) {
      PostMessage(WM_COMMAND, nKey == VK_ADD ? kZoomIn : kZoomOut, 0);
      handled = true;
    } else if (nKey == VK_F2) {
      RunCommand(std::make_unique<CToggleInspectorCommand>());
      handled = true;
    }
    const UINT key = nKey == VK_RIGHT ? nKey : MapToolKey(nKey);
    const bool tool = m_pChartWnd->RouteKeyToTool(WM_KEYDOWN, key, nRepeat, nFlags) != FALSE;
    return handled || tool;
  }
  // A Ctrl combination not listed here falls through to the plain keys below. Ctrl+F3 toggles the
  // grid and F3 alone the overlays, but Ctrl+F2 does the same as F2.
  if (ctrl) {
    std::unique_ptr<CKChartCommand> command;
    switch (nKey) {
      case VK_HOME:
        command = std::make_unique<CPanePostCommand>(kZoomReset);
        break;
      case 'D':
        command = std::make_unique<CToggleBottomMarksCommand>();
        break;
      case 'M':
        command = std::make_unique<CToggleMALinesCommand>();
        break;
      case VK_F3:
        command = std::make_unique<CToggleGridCommand>();
        break;
      case VK_F4:
        command = std::make_unique<CToggleHighLowCommand>();
        break;
      case VK_F10:
        command = std::make_unique<CToggleScaleStripCommand>();
        break;
      default:
        break;
    }
    if (command) {
      RunCommand(std::move(command));
      return true;
    }
  }
  std::unique_ptr<CKChartCommand> command;
  switch (nKey) {
    case VK_F6:
      command = std::make_unique<CSearchSymbolCommand>();
      break;
    case VK_MULTIPLY:
      command = std::make_unique<CFreqDialogCommand>();
      break;
    case VK_ADD:
      command = std::make_unique<CPanePostCommand>(kZoomIn);
      break;
    case VK_SUBTRACT:
      command = std::make_unique<CPanePostCommand>(kZoomOut);
      break;
    case VK_F2:
      command = std::make_unique<CToggleInspectorCommand>();
      break;
    case VK_F3:
      command = std::make_unique<CToggleOverlaysCommand>();
      break;
    case VK_F7:
      command = std::make_unique<CAddSubChartCommand>();
      break;
    case VK_F8:
      command = std::make_unique<CSubChartIndicatorCommand>();
      break;
    case VK_F9:
      command = std::make_unique<CMaximizeAreaCommand>();
      break;
    case VK_F12:
      command = std::make_unique<CSubChartParamCommand>();
      break;
    // Keys without a command of their own belong to the chart window, whose answer becomes the
    // result.
    default:
      return m_pChartWnd->OnKeyDown(static_cast<int>(nKey), static_cast<int>(nRepeat),
                                    static_cast<int>(nFlags));
  }
  RunCommand(std::move(command));
  return true;
}

void CKChartPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Delete removes the item the selection tool holds.
  if (nChar == VK_DELETE && m_pChartWnd && GetChartToolMgr() &&
      GetChartToolMgr()->GetCurrentToolId() == 0)
    m_pChartWnd->RouteKeyToTool(WM_KEYDOWN, nChar, nRepCnt, nFlags);
  // Delete continues into the layout after the tool has had it. A keyboard type other than 0 or 1
  // ignores the key, and the layouts' results are not used here.
  switch (KeyboardType()) {
    case 0:
      HandleKeyLayout0(nChar, nRepCnt, nFlags);
      break;
    case 1:
      HandleKeyLayout1(nChar, nRepCnt, nFlags);
      break;
    default:
      break;
  }
}

// Uses layout 1 whatever the keyboard type is. The return value tells whether the key was used,
// while *pResult is set to 1 in either case.
int CKChartPaneWnd::HandleTypedKey(int nChar, int* pResult) {
  if (pResult) *pResult = 1;
  const UINT key = static_cast<UINT>(nChar);
  // F5 is left out, as are navigation keys such as Home and Page Up; these return 0 untouched.
  const bool shortcut = key == VK_ADD || key == VK_SUBTRACT || (key >= VK_F2 && key <= VK_F4) ||
                        (key >= VK_F6 && key <= kVkF24);
  if (!shortcut) return 0;
  return HandleKeyLayout1(key, 1, 0) ? 1 : 0;
}

void CKChartPaneWnd::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CToolMgr* mgr = GetChartToolMgr();
  // Windows also sends this message without Alt, for F10 or when no window has the focus, so Alt
  // is tested separately.
  if (mgr && mgr->GetCurrentToolId() == 0 && nChar == VK_F5 && AltDown()) {
    RunCommand(std::make_unique<CToggleCoordCommand>());
    return;
  }
  CPaneWnd::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CKChartPaneWnd::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The release goes to the tool unmapped. If the tool takes it, the page is marked modified and
  // the base class doesn't see the key.
  if (m_pChartWnd && m_pChartWnd->RouteKeyToTool(WM_KEYUP, nChar, nRepCnt, nFlags)) {
    MarkPageModified(1);
    return;
  }
  CPaneWnd::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CKChartPaneWnd::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (m_pChartWnd && m_pChartWnd->RouteKeyToTool(WM_CHAR, MapToolKey(nChar), nRepCnt, nFlags))
    return;
  CToolMgr* mgr = GetChartToolMgr();
  // While a drawing tool is selected, a character it refuses stops here instead of reaching the
  // base class.
  if (!mgr || mgr->GetCurrentToolId() == 0) CPaneWnd::OnChar(nChar, nRepCnt, nFlags);
}

int CKChartPaneWnd::HandlePaneCommand(int nID) {
  const UINT id = static_cast<UINT>(nID);
  if (id >= kFirstShowAreas && id <= kLastShowAreas) {
    // The command ids count from 9242 but the argument from 1: 9242 gives 1, 9245 gives 4 and 9250
    // gives 9.
    RunCommand(std::make_unique<CShowAreasCommand>(static_cast<int>(id - kFirstShowAreas) + 1));
    return 1;
  }
  if (id == kToggleCoord) {
    RunCommand(std::make_unique<CToggleCoordCommand>());
    return 1;
  }
  if (id == kSwitchFreqPair) {
    RunCommand(std::make_unique<CSwitchFreqPairCommand>());
    return 1;
  }
  return 0;
}

// Only whole notches are accepted: a delta of 60 returns FALSE, and nothing is carried over to the
// next call.
BOOL CKChartPaneWnd::OnMouseWheel(UINT, short zDelta, CPoint) {
  // Each notch away from the user widens the bars, towards the user shows more of them, as the
  // zoom buttons do.
  if (!m_pChartWnd || zDelta == 0 || zDelta % kWheelDelta != 0) return FALSE;
  const UINT command = zDelta > 0 ? kZoomIn : kZoomOut;
  // Counts towards zero from either side: a delta of -240 starts at -2 and zooms out twice.
  // SendMessage completes each step before the next begins.
  for (int n = zDelta / kWheelDelta; n != 0; n += n > 0 ? -1 : 1)
    SendMessage(WM_COMMAND, command, 0);
  return TRUE;
}
