/*
 * Carries out the chart pane's commands, each an object whose Execute receives the target window
 * and quietly does nothing when that is not a suitable pane. Commands that change the chart's
 * make-up edit a copy of the settings and hand it to ApplyToPane, so a cancelled dialog leaves the
 * pane as it was. Simple display switches change the live settings and repaint the chart. The rest
 * call the pane directly or send a command message on. MakeCodeCommand turns a number into the
 * matching object, and the dialog commands share PaneSettingsEdit for their checks, guard and
 * copy.
 */
#include "qo/chart/KChartCommand.h"

#include <algorithm>
#include <memory>

#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/MainFrameHost.h"
#include "qo/chart/ChartDetail.h"
#include "qo/chart/KChartListChoiceDlg.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartModeSheet.h"
#include "qo/chart/KChartParamDlg.h"
#include "qo/chart/KChartPaneIds.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/SubChartIndicatorDlg.h"
#include "qo/chart/TABaseWnd.h"
#include "qo/chart/ToolMgr.h"
#include "qoCommon/QoCommon.h"
#include "qoCommon/QoModal.h"
#include "win/Messages.h"

namespace {

using chart::detail::kInspectorTool;
// The range of frame commands that CSelectToolCommand accepts; every entry of kToolCommands lies
// within it.
constexpr UINT kFirstToolCommand = 6231;
constexpr UINT kLastToolCommand = 6250;
using kchart::ids::kHideMainChart;
using kchart::ids::kSymbolSearch;
using kchart::ids::kZoomReset;
constexpr UINT kMsgRemoveRefused = 43525;
constexpr UINT kMsgAddRefused = 43526;
using kchart::ids::kMsgNotAvailable;
constexpr int kMainSheetKind = 3;
using chart::detail::kNewsSlot;
// The slots that adding a sub-chart may fill or rearrange; the news panel's slot comes after them
// and stays put.
constexpr int kFirstFiveSlots = 5;

// Null for a window of another class, which each Execute treats as nothing to do.
CKChartPaneWnd* PaneOf(CWnd* pTarget) { return DYNAMIC_DOWNCAST(CKChartPaneWnd, pTarget); }

using chart::detail::IsOwnChartType;

// A copy of the pane's settings that a dialog may edit.
void CopySettings(CKChartModeData& copy, const CKChartModeData& data) {
  copy.Assign(data);
  copy.CopyFrom(data);
}

// Counts for the current frequency only, with the news panel counted like any other sub-chart.
int CountShownAreas(const CKChartModeData& data) {
  const int freq = data.GetFreq();
  int n = data.IsMainChartShown(freq) ? 1 : 0;
  for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i)
    if (data.IsSubChartShown(freq, i)) ++n;
  return n;
}

void TellNotAvailable(CWnd* pOwner) {
  qoShowMessage(pOwner ? pOwner->GetSafeHwnd() : nullptr, kMsgNotAvailable, MB_ICONINFORMATION);
}

// The K-line settings sheet at the main-chart page, on a copy that is applied on OK.
void RunMainChartSheet(CKChartPaneWnd* pane, CKChartModeData& copy) {
  // The sheet works on settings of its own, so the caller's copy is not changed even on OK; the
  // result goes straight to the pane and the caller has nothing left to apply.
  CKChartModeSheet sheet(pane, kMainSheetKind);
  CopySettings(sheet.GetWorkingData(), copy);
  if (qoDoModal(&sheet, 0, 1, 0) != IDOK) return;
  CKChartModeData taken;
  CopySettings(taken, sheet.GetWorkingData());
  kchart::ApplyToPane(pane, &taken);
}

// The indicator dialog on slot nSlot of the copy; true when it was closed with OK (the copy then
// holds the chosen indicator in that slot).
bool RunIndicatorDialog(CKChartPaneWnd* pane, CKChartModeData& copy, int nSlot) {
  CSubChartIndicatorDlg dialog(pane);
  dialog.SetupFromModeData(&copy, nSlot);
  if (qoDoModal(&dialog, 0, 1, 0) != IDOK) return false;
  // Reached only on OK, so after a cancel the copy still holds what the slot had before.
  dialog.StoreToModeData(&copy);
  return true;
}

// A list-choice dialog over a copy of the settings; true with the copy changed on OK.
bool RunListChoice(CKChartPaneWnd* pane, CKChartChoice& choice, CKChartModeData& copy) {
  // The dialog works on the choice object, and the copy is written only after OK.
  choice.ReadFrom(copy);
  choice.BuildItems();
  CKChartListChoiceDlg dialog(&choice, pane);
  if (qoDoModal(&dialog, 0, 1, 0) != IDOK) return false;
  choice.WriteTo(copy);
  return true;
}

}  // namespace

namespace kchart {

// Returns whether the pane reported a change, and repaints only then. A missing pane, settings or
// copy counts as no change.
bool ApplyToPane(CKChartPaneWnd* pPane, CKChartModeData* pCopy) {
  CKChartModeData* data = pPane ? pPane->GetModeData() : nullptr;
  if (!data || !pCopy) return false;
  const bool changed = pPane->ApplySettings(data, pCopy);
  if (changed) pPane->Invalidate();
  return changed;
}

// Areas number the shown sub-charts from 1, while slots are fixed places that may be hidden. With
// slots 0 and 2 shown, area 1 gives slot 0, area 2 gives slot 2 and area 3 gives -1. Area 0, the
// main chart, has no slot and also gives -1.
int SlotOfArea(const CKChartModeData* pData, int nArea) {
  if (!pData || nArea < 1) return -1;
  const int freq = pData->GetFreq();
  int seen = 0;
  for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i) {
    if (!pData->IsSubChartShown(freq, i)) continue;
    if (++seen == nArea) return i;
  }
  return -1;
}

// Never returns null: an unknown number, or 29 and 30 with a keyboard type other than 1, gives a
// CNullChartCommand, so the caller can run the result without a test.
std::unique_ptr<CKChartCommand> MakeCodeCommand(int nNumber, int nKeyboardType) {
  // Numbers 9 to 28 select the drawing tools in this order of frame commands.
  static constexpr UINT kToolCommands[] = {6231, 6232, 6243, 6233, 6234, 6235, 6236,
                                           6237, 6238, 6239, 6240, 6241, 6242, 6244,
                                           6245, 6246, 6247, 6248, 6249, 6250};
  switch (nNumber) {
    case 0:
      return std::make_unique<CFreqDialogCommand>();
    case 1:
      return std::make_unique<CChartTypeDialogCommand>();
    case 2:
      return std::make_unique<CSubChartIndicatorCommand>();
    case 3:
      return std::make_unique<CSubChartParamCommand>();
    case 4:
      return std::make_unique<CAddSubChartCommand>();
    case 5:
      return std::make_unique<CRemoveAreaCommand>();
    case 6:
      return std::make_unique<CToggleGridCommand>();
    case 7:
      return std::make_unique<CToggleHighLowCommand>();
    case 8:
      return std::make_unique<CToggleInspectorCommand>();
    case 29:
      if (nKeyboardType == 1) return std::make_unique<CToggleOverlaysCommand>();
      break;
    case 30:
      if (nKeyboardType == 1) return std::make_unique<CSearchSymbolCommand>();
      break;
    default:
      // The table starts at number 9, so 9 gives 6231 and 11 gives 6243. It must keep exactly 20
      // entries for the range up to 28.
      if (nNumber >= 9 && nNumber <= 28)
        return std::make_unique<CSelectToolCommand>(kToolCommands[nNumber - 9]);
      break;
  }
  return std::make_unique<CNullChartCommand>();
}

}  // namespace kchart

// ---- Tools ----

void CSelectToolCommand::Execute(CWnd* pTarget) {
  // The command is posted, so the frame switches the tool after this call has returned.
  if (!pTarget || m_nCommand < kFirstToolCommand || m_nCommand > kLastToolCommand) return;
  if (auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(pTarget)))
    frame->PostMessage(WM_COMMAND, m_nCommand, 0);
}

void CToggleInspectorCommand::Execute(CWnd* pTarget) {
  auto* pane = DYNAMIC_DOWNCAST(CPaneWnd, pTarget);
  CKChartPaneWnd* chartPane = PaneOf(pTarget);
  // A K-line pane uses its chart's tool manager, any other pane its own, so the toggle also works
  // outside K-line charts.
  CToolMgr* mgr = chartPane ? chartPane->GetChartToolMgr() : pane ? pane->GetToolMgr() : nullptr;
  CWnd* host = pane ? pane->GetToolHost() : nullptr;
  if (!mgr || !host) return;
  // Read before the tool is cancelled, because the choice of the next tool depends on what was
  // current.
  const UINT current = mgr->GetCurrentToolId();
  mgr->CancelTool(host);
  // The inspector switches to 0, no matter how it was started; any other tool switches to the
  // inspector.
  const UINT next = current == kInspectorTool ? 0 : kInspectorTool;
  mgr->SelectTool(next);
  // The main frame hands the switch on to the active pane of its page.
  CWnd* owner = GetOwnerMainFrame(pTarget);
  // A target without a main frame falls back to the frame manager, so the switch is still
  // announced.
  if (!owner) owner = GetFrameMgrHost();
  if (owner && owner->GetSafeHwnd()) owner->SendMessage(QOM_DRAW_TOOL, next, 1);
}

namespace {

// What a command that edits the pane's settings in a dialog holds: the pane and its settings,
// the nest guard while the dialog runs, and the copy the dialog edits.
struct PaneSettingsEdit {
  // FALSE without a pane's settings, or while another dialog is up.
  bool Begin(CWnd* pTarget) {
    pane = PaneOf(pTarget);
    data = pane ? pane->GetModeData() : nullptr;
    if (!data) return false;
    // Held as a member so that it lasts from the check until Execute returns, covering the dialog
    // and the applying of its result.
    guard = std::make_unique<CDialogNestGuard>();
    if (!guard->CanProceed(pane)) return false;
    CopySettings(copy, *data);
    return true;
  }
  // The selected sub-chart's slot for a command that edits one; -1 for the program's own chart
  // kinds and for the news panel, and for the main chart's area, which opens the main chart's
  // sheet instead.
  int EditedSubChartSlot() {
    if (IsOwnChartType(copy.GetChartType(copy.GetFreq()))) return -1;
    // This lookup can itself run a dialog and apply the outcome. The -1 it then returns tells the
    // caller to stop, not that something failed.
    if (copy.GetSelectedArea() == 0) {
      RunMainChartSheet(pane, copy);
      return -1;
    }
    const int slot = kchart::SlotOfArea(&copy, copy.GetSelectedArea());
    // The sixth sub-chart (the news panel) is never edited this way.
    return slot < 0 || slot >= kNewsSlot ? -1 : slot;
  }

  CKChartPaneWnd* pane = nullptr;
  CKChartModeData* data = nullptr;
  std::unique_ptr<CDialogNestGuard> guard;
  CKChartModeData copy;
};

}  // namespace

// ---- Dialogs ----

void CFreqDialogCommand::Execute(CWnd* pTarget) {
  PaneSettingsEdit edit;
  if (!edit.Begin(pTarget)) return;
  CKChartPaneWnd* pane = edit.pane;
  CKChartModeData& copy = edit.copy;
  CFreqChoice choice;
  // On OK the copy already carries the chosen frequency; on cancel it is dropped and the pane is
  // not touched.
  if (RunListChoice(pane, choice, copy)) kchart::ApplyToPane(pane, &copy);
}

void CChartTypeDialogCommand::Execute(CWnd* pTarget) {
  PaneSettingsEdit edit;
  if (!edit.Begin(pTarget)) return;
  CKChartPaneWnd* pane = edit.pane;
  CKChartModeData& copy = edit.copy;
  CChartTypeChoice choice;
  if (!RunListChoice(pane, choice, copy)) return;
  // A chart kind whose window is not part of the program would leave the pane without a chart.
  const int type = choice.GetValue();
  // Type 5 is let through without a window class. For other types without one, the copy is dropped
  // after the message and the pane keeps its present chart.
  if (type != 5 && !CKChartPaneWnd::GetChartWndClass(type)) {
    TellNotAvailable(pane);
    return;
  }
  // The selection returns to the main chart's area along with the new chart type.
  copy.SetSelectedArea(0);
  kchart::ApplyToPane(pane, &copy);
}

void CSubChartIndicatorCommand::Execute(CWnd* pTarget) {
  PaneSettingsEdit edit;
  // If Begin fails the slot is not looked up, so the main chart's sheet cannot open without
  // settings or past the guard.
  const int slot = edit.Begin(pTarget) ? edit.EditedSubChartSlot() : -1;
  if (slot >= 0 && RunIndicatorDialog(edit.pane, edit.copy, slot))
    kchart::ApplyToPane(edit.pane, &edit.copy);
}

void CSubChartParamCommand::Execute(CWnd* pTarget) {
  PaneSettingsEdit edit;
  const int slot = edit.Begin(pTarget) ? edit.EditedSubChartSlot() : -1;
  if (slot < 0) return;
  CKChartParamDlg dialog(edit.pane);
  // The slot is passed only here, so loading has to come before SaveToSettings.
  dialog.LoadFromSettings(&edit.copy, slot);
  if (qoDoModal(&dialog, 0, 1, 0) != IDOK) return;
  dialog.SaveToSettings(&edit.copy);
  kchart::ApplyToPane(edit.pane, &edit.copy);
}

void CAddSubChartCommand::Execute(CWnd* pTarget) {
  PaneSettingsEdit edit;
  if (!edit.Begin(pTarget)) return;
  CKChartPaneWnd* pane = edit.pane;
  CKChartModeData* data = edit.data;
  CKChartModeData& copy = edit.copy;
  const int freq = copy.GetFreq();
  if (IsOwnChartType(copy.GetChartType(freq))) return;
  int shown = 0;
  for (int i = 0; i < kFirstFiveSlots; ++i)
    if (copy.IsSubChartShown(freq, i)) ++shown;
  // With all five slots in use there is no room. The news panel is not counted, so it does not
  // block adding.
  if (shown == kFirstFiveSlots) {
    qoShowMessage(pane->GetSafeHwnd(), kMsgAddRefused, MB_ICONINFORMATION);
    return;
  }
  // The shown sub-charts of the first five slots move to the front, in order.
  int next = 0;
  for (int i = 0; i < kFirstFiveSlots; ++i) {
    // Reads from the live settings while writing the copy, so no write can disturb a slot that is
    // still to be read.
    const CKChartSubSetting* from = data->GetSubSetting(freq, i);
    if (from && from->IsShown()) *copy.GetSubSetting(freq, next++) = *from;
  }
  // The slots behind the moved ones are reset, otherwise a sub-chart that moved forward would also
  // remain in its old place.
  for (; next < kFirstFiveSlots; ++next) *copy.GetSubSetting(freq, next) = CKChartSubSetting();
  // The new sub-chart goes right after the selected area; with the main chart selected it becomes
  // area 1.
  int s = copy.GetSelectedArea() + 1;
  const int subAreas = CountShownAreas(copy) - (copy.IsMainChartShown(freq) ? 1 : 0);
  // If the news panel, which is the last area, is selected, the new one takes its number and
  // pushes it down. With two other sub-charts and the news panel as area 3, the new one becomes
  // area 3 and the news panel area 4.
  if (copy.IsSubChartShown(freq, kNewsSlot) && copy.GetSelectedArea() == subAreas)
    s = copy.GetSelectedArea();
  // After the closing up, area n lies in slot n - 1. The clamp keeps an out-of-range selection
  // within the first five slots.
  const int t = std::clamp(s - 1, 0, kFirstFiveSlots - 1);
  // Makes room from the back, so each sub-chart is copied before its slot is overwritten. With A
  // in slot 0, B in slot 2 and A selected, closing up gives A, B; then t is 1, B moves to slot 2
  // and slot 1 is cleared for the new one. At most four are shown here, so none falls off the end.
  if (copy.IsSubChartShown(freq, t))
    for (int k = kFirstFiveSlots - 1; k >= t; --k)
      if (copy.IsSubChartShown(freq, k) && k + 1 < kFirstFiveSlots)
        *copy.GetSubSetting(freq, k + 1) = *copy.GetSubSetting(freq, k);
  *copy.GetSubSetting(freq, t) = CKChartSubSetting();
  // A cancel also discards the closing up and shifting, since all of it happened in the copy.
  if (!RunIndicatorDialog(pane, copy, t)) return;
  // The cleared slot is marked as shown only once an indicator has been chosen.
  copy.GetSubSetting(freq, t)->SetShown(true);
  copy.SetSelectedArea(s);
  kchart::ApplyToPane(pane, &copy);
}

void CRemoveAreaCommand::Execute(CWnd* pTarget) {
  CKChartPaneWnd* pane = PaneOf(pTarget);
  CKChartModeData* data = pane ? pane->GetModeData() : nullptr;
  if (!data) return;
  const int freq = data->GetFreq();
  const int selected = data->GetSelectedArea();
  const bool mainShown = data->IsMainChartShown(freq);
  const int areas = CountShownAreas(*data);
  // True when two areas are shown, one is the news panel and the other is selected: removing it
  // would leave only the news panel. Removing the news panel itself from such a pair is allowed.
  const bool leavesNewsAlone = data->IsSubChartShown(freq, kNewsSlot) && areas == 2 &&
                               ((selected == 0 && mainShown) || (selected == 1 && !mainShown));
  if (areas <= 1 || IsOwnChartType(data->GetChartType(freq)) || leavesNewsAlone) {
    qoShowMessage(pane->GetSafeHwnd(), kMsgRemoveRefused, MB_ICONINFORMATION);
    return;
  }
  if (selected == 0) {
    // Hiding the main chart is left to the pane's own command and does not go through a settings
    // copy.
    pane->SendMessage(WM_COMMAND, kHideMainChart, 0);
    return;
  }
  CKChartModeData copy;
  CopySettings(copy, *data);
  const int slot = kchart::SlotOfArea(&copy, selected);
  // The selection may match no shown sub-chart; then nothing is removed.
  if (slot < 0) return;
  copy.GetSubSetting(freq, slot)->SetShown(false);
  kchart::ApplyToPane(pane, &copy);
}

// ---- Display flags ----

void CToggleGridCommand::Execute(CWnd* pTarget) {
  CKChartPaneWnd* pane = PaneOf(pTarget);
  CKChartModeData* data = pane ? pane->GetModeData() : nullptr;
  if (!data) return;
  // Changes the live settings directly; the grid needs no new calculation, only a repaint.
  data->SetShowGrid(!data->GetShowGrid());
  if (CTABaseWnd* chart = pane->GetChartWnd()) chart->Invalidate(FALSE);
}

void CToggleHighLowCommand::Execute(CWnd* pTarget) {
  CKChartPaneWnd* pane = PaneOf(pTarget);
  CKChartModeData* data = pane ? pane->GetModeData() : nullptr;
  if (!data) return;
  const int type = data->GetChartType(data->GetFreq());
  // Chart types 3 and 6 ignore this switch, so the setting is left alone too.
  if (type == 3 || type == 6) return;
  data->SetShowHighLowPrice(!data->GetShowHighLowPrice());
  if (CTABaseWnd* chart = pane->GetChartWnd()) {
    int changed = 0;
    // The chart is recalculated before the repaint, unlike for the grid. The changed flag is not
    // looked at, since the chart is repainted either way.
    chart->CalcKChartInfo(true, &changed);
    chart->Invalidate(FALSE);
  }
}

void CToggleCoordCommand::Execute(CWnd* pTarget) {
  CKChartPaneWnd* pane = PaneOf(pTarget);
  CKChartModeData* data = pane ? pane->GetModeData() : nullptr;
  if (!data) return;
  CKChartModeData before;
  // ApplyModeData takes both the old and the new settings, so the old ones must be copied before
  // the change.
  CopySettings(before, *data);
  const CKChartMainSetting* main = data->GetMainSetting(data->GetFreq());
  // Coordinate 1 becomes 2; any other value, or a missing main setting, becomes 1. The value is
  // read at the current frequency but written to all, which brings them into line.
  data->SetCoordForAllFreqs(main && main->GetCoord() == 1 ? 2 : 1);
  if (CTABaseWnd* chart = pane->GetChartWnd()) chart->ApplyModeData(&before, data, 1);
}

void CToggleScaleStripCommand::Execute(CWnd* pTarget) {
  CKChartPaneWnd* pane = PaneOf(pTarget);
  CKChartModeData* data = pane ? pane->GetModeData() : nullptr;
  if (!data) return;
  data->SetScaleStripShown(!data->IsScaleStripShown());
  // Neither window changes size, so each is sent WM_SIZE with its present client size to make it
  // lay itself out again, the pane before its chart.
  for (CWnd* w : {static_cast<CWnd*>(pane), static_cast<CWnd*>(pane->GetChartWnd())}) {
    if (!w || !w->GetSafeHwnd()) continue;
    CRect rc;
    w->GetClientRect(&rc);
    w->SendMessage(WM_SIZE, SIZE_RESTORED,
                   MAKELPARAM(static_cast<WORD>(rc.Width()), static_cast<WORD>(rc.Height())));
  }
  // Posted, so it is handled after both windows have taken the size messages sent above.
  pane->PostMessage(WM_COMMAND, kZoomReset, 0);
}

namespace {

// Flips one of the settings' display switches and repaints the chart.
template <typename Get, typename Set>
void FlipSwitch(CWnd* pTarget, Get get, Set set) {
  // Get and set must belong to the same switch. The live settings are changed without a copy, and
  // the chart is repainted without being recalculated.
  CKChartPaneWnd* pane = PaneOf(pTarget);
  CKChartModeData* data = pane ? pane->GetModeData() : nullptr;
  if (!data) return;
  (data->*set)(!(data->*get)());
  if (CTABaseWnd* chart = pane->GetChartWnd()) chart->Invalidate(FALSE);
}

}  // namespace

void CToggleBottomMarksCommand::Execute(CWnd* pTarget) {
  FlipSwitch(pTarget, &CKChartModeData::IsBottomMarksShown, &CKChartModeData::SetBottomMarksShown);
}

void CToggleOverlaysCommand::Execute(CWnd* pTarget) {
  FlipSwitch(pTarget, &CKChartModeData::IsOverlayShown, &CKChartModeData::SetOverlayShown);
}

void CToggleMALinesCommand::Execute(CWnd* pTarget) {
  FlipSwitch(pTarget, &CKChartModeData::IsMALinesShown, &CKChartModeData::SetMALinesShown);
}

void CShowAreasCommand::Execute(CWnd* pTarget) {
  CKChartPaneWnd* pane = PaneOf(pTarget);
  CKChartModeData* data = pane ? pane->GetModeData() : nullptr;
  if (!data) return;
  CKChartModeData copy;
  CopySettings(copy, *data);
  copy.SetTypeForAllFreqs(1);
  // m_nAreas includes the main chart: 3 shows slots 0 and 1 and hides the others, while 1 or less
  // hides all sub-charts. The type is set for all frequencies, but the sub-charts only for the
  // current one.
  const int shown = std::min(m_nAreas - 1, static_cast<int>(CKChartModeData::SUB_COUNT));
  const int freq = copy.GetFreq();
  for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i)
    if (CKChartSubSetting* sub = copy.GetSubSetting(freq, i)) sub->SetShown(i < shown);
  copy.SetSelectedArea(0);
  kchart::ApplyToPane(pane, &copy);
}

// ---- Moves and steps ----

void CStepSymbolCommand::Execute(CWnd* pTarget) {
  if (CKChartPaneWnd* pane = PaneOf(pTarget)) pane->StepSymbol(m_nCommand);
}

void CMoveBarsCommand::Execute(CWnd* pTarget) {
  CKChartPaneWnd* pane = PaneOf(pTarget);
  if (!pane) return;
  pane->ScrollBy(m_nBars);
  // Paints at once instead of waiting for the message queue, so quickly repeated moves stay
  // visible.
  if (CTABaseWnd* chart = pane->GetChartWnd()) chart->UpdateWindow();
}

void CMaximizeAreaCommand::Execute(CWnd* pTarget) {
  if (CKChartPaneWnd* pane = PaneOf(pTarget)) pane->ToggleAreaMaximize();
}

void CSelectAreaCommand::Execute(CWnd* pTarget) {
  // Only the low byte of m_nNext counts, so 0x100 is passed on as false.
  if (CKChartPaneWnd* pane = PaneOf(pTarget)) pane->CycleSelectedArea((m_nNext & 0xFF) != 0);
}

void CPanePostCommand::Execute(CWnd* pTarget) {
  // Posted, so the pane handles the command after the current message is finished.
  if (pTarget && pTarget->GetSafeHwnd()) pTarget->PostMessage(WM_COMMAND, m_nCommand, 0);
}

void CSearchSymbolCommand::Execute(CWnd* pTarget) {
  if (pTarget && pTarget->GetSafeHwnd()) pTarget->PostMessage(WM_COMMAND, kSymbolSearch, 0);
}

void CSwitchFreqPairCommand::Execute(CWnd* pTarget) {
  CKChartPaneWnd* pane = PaneOf(pTarget);
  CKChartModeData* data = pane ? pane->GetModeData() : nullptr;
  if (!data) return;
  struct Pair {
    int freq;
    UINT command;
  };
  static constexpr Pair kPairs[] = {{8, 8618},  {9, 8619},  {10, 8620},
                                    {11, 8615}, {12, 8616}, {13, 8617}};
  // Frequency 8 posts 8618 and 11 posts 8615; a frequency outside 8 to 13 matches no entry and
  // nothing happens.
  for (const Pair& p : kPairs)
    if (p.freq == data->GetFreq()) pane->PostMessage(WM_COMMAND, p.command, 0);
}
