// The K-line pane's commands: frequency, chart type, main-chart overlays, sub-chart indicators,
// zoom, fonts and symbol stepping, with the enable and check states the frame's menus and bars
// show for them.

#include <memory>
#include <string>
#include <vector>

#include "qo/base/AppWnd.h"
#include "qo/chart/ChartDetail.h"
#include "qo/chart/KChartCommand.h"
#include "qo/chart/KChartPaneIds.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/session/SymbolSearch.h"
#include "qoCommon/QoCommon.h"
#include "qoSymbol/SymbolListMgr.h"
#include "toolkit/CommandBars.h"
#include "win/Menu.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/TABaseWnd.h"
#include "qo/chart/TAChartWnd.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/qoDoc.h"
#include "qo/base/MainFrameHost.h"
#include "qo/marketdata/StockList.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/ta/IndicatorDefaults.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/CmdUI.h"
#include "win/TextUtil.h"

namespace {

// Ids 6105 to 6107 form one command range. OnFontSizeCommand names the two ends, and 6106 between
// them falls to its last branch, the smaller size.
constexpr UINT kFontLarger = 6105;
constexpr UINT kFontDefault = 6107;
constexpr UINT kEditSettingsCommand = 6115;
constexpr UINT kResetPage = 6121;
constexpr UINT kResetSystemPage = 6122;
constexpr UINT kFirstFreq = CFrequencyUtility::kFirstFreqCommand;
constexpr UINT kLastFreq = CFrequencyUtility::kLastFreqCommand;
// Seven consecutive ids up to 8630. The distance from 8624 is the index into kTypeOfCommand, so
// the range and that table must keep the same length.
constexpr UINT kFirstChartType = 8624;
constexpr UINT kLastChartType = 8630;
// Six consecutive ids for the moving averages: the distance from 8631 is the average's index, 0 to
// 5.
constexpr UINT kFirstMA = 8631;
constexpr UINT kLastMA = 8636;
constexpr UINT kAlligator = 8637;
constexpr UINT kMAChannel = 8638;
constexpr UINT kBBand = 8639;
constexpr UINT kSAR = 8640;
constexpr UINT kCDP = 8641;
constexpr UINT kIKH = 8642;
// Lies inside the range registered for the overlays but has no switch of its own, so toggling it
// changes no overlay.
constexpr UINT kNoOverlay = 8643;
constexpr UINT kPVHAccum = 8645;
constexpr UINT kZigZag = 8646;
// The range up to 8883 has gaps, such as 8704 to 8720. An id in a gap still reaches
// OnSubChartIndicator, where the lookup gives -1 for both values.
constexpr UINT kFirstIndicator = 8651;
constexpr UINT kLastIndicator = 8883;
using chart::detail::kInspectorTool;
constexpr UINT kHighLowLabels = 8989;
constexpr UINT kIndicatorCommand = 8991;
constexpr UINT kParamCommand = 8992;
constexpr UINT kAddSubChart = 8993;
constexpr UINT kRemoveSubChart = 8994;
using kchart::ids::kCompareSearch;
using kchart::ids::kInspectorCommand;
using kchart::ids::kSymbolSearch;
constexpr UINT kFrameInspectorTool = 6244;
using kchart::ids::kAddToGroup;
using kchart::ids::kAddToList;
using kchart::ids::kMsgNotAvailable;
using kchart::ids::kNextSymbol;
using kchart::ids::kPrevSymbol;
constexpr int kSettingsPage2 = 2;
// The sheet's pages that the sub-chart commands need, by the settings' "ShowPan" marks.
constexpr int kPanWithSubCharts = 3;
constexpr int kPanWithoutSubCharts = 2;

// Frequency codes of the commands 8602-8623 in menu order: tick, the minute frequencies, day,
// week, month, their adjusted forms, quarter, half year and year.
constexpr int kTypeOfCommand[kLastChartType - kFirstChartType + 1] = {0, 1, 2, 3, 4, 6, 5};

// One run of sub-chart menu ids: menu ids first..last stand for indicator ids from firstId on.
struct IndicatorRun {
  // Both ends are inclusive, and the ids inside a run rise in step with the indicator ids.
  UINT first;
  UINT last;
  int firstId;
  // Stored beside the indicator id in the sub-chart's setting, as its id 0. Neighbouring runs are
  // split where this value changes, even if their ids continue.
  int family;
};

// Up to 8703 the indicator id is the menu id less 8650; beyond that each run has its own offset.
// Neither the menu ids nor the indicator ids of two runs overlap, so the first match is the only
// one in both directions. A new run must keep that.
constexpr IndicatorRun kIndicatorRuns[] = {
    {8651, 8659, 1, 0},       {8660, 8661, 10, 100},    {8662, 8671, 12, 0},
    {8672, 8676, 22, 100},    {8677, 8680, 27, 0},      {8681, 8683, 31, 200},
    {8684, 8685, 34, 100},    {8686, 8703, 36, 0},      {8721, 8727, 101, 100},
    {8751, 8768, 201, 200},   {8801, 8836, 1001, 1000}, {8851, 8867, 2001, 2000},
    {8871, 8883, 3501, 3500},
};

using chart::detail::IsOwnChartType;

// The overlay a main-chart command toggles.
struct OverlaySwitch {
  // Getter and setter of the same switch, as member pointers, so that the check state and the
  // toggle read one table and cannot disagree about which overlay an id means.
  bool (CKChartMainSetting::*get)() const;
  void (CKChartMainSetting::*set)(bool);
};

// Covers only overlays with a single switch. The moving averages take an index and are handled by
// the callers first. On false, out is left as it was.
bool OverlayOfCommand(UINT id, OverlaySwitch& out) {
  switch (id) {
    case kAlligator:
      out = {&CKChartMainSetting::GetAlligator, &CKChartMainSetting::SetAlligator};
      return true;
    case kMAChannel:
      out = {&CKChartMainSetting::GetMAChannelShown, &CKChartMainSetting::SetMAChannelShown};
      return true;
    case kBBand:
      out = {&CKChartMainSetting::GetBBandShown, &CKChartMainSetting::SetBBandShown};
      return true;
    case kSAR:
      out = {&CKChartMainSetting::GetSARShown, &CKChartMainSetting::SetSARShown};
      return true;
    case kCDP:
      out = {&CKChartMainSetting::GetCDPShown, &CKChartMainSetting::SetCDPShown};
      return true;
    case kIKH:
      out = {&CKChartMainSetting::GetIKHShown, &CKChartMainSetting::SetIKHShown};
      return true;
    case kPVHAccum:
      out = {&CKChartMainSetting::GetPVHAccumShown, &CKChartMainSetting::SetPVHAccumShown};
      return true;
    case kZigZag:
      out = {&CKChartMainSetting::GetZigZagShown, &CKChartMainSetting::SetZigZagShown};
      return true;
    default:
      return false;
  }
}

// Whether the overlay of a main-chart command is shown; false for 8643, which has none.
bool IsOverlayOn(const CKChartMainSetting* main, UINT id) {
  if (!main) return false;
  // For example 8633 asks for average 2.
  if (id >= kFirstMA && id <= kLastMA) return main->IsMAShown(static_cast<int>(id - kFirstMA));
  OverlaySwitch sw{};
  // The lookup has to come first: when it fails, sw still holds null member pointers, and the
  // short circuit keeps them from being called.
  return OverlayOfCommand(id, sw) && (main->*sw.get)();
}

// Toggles it; false when the command has no overlay.
bool ToggleOverlay(CKChartMainSetting* main, UINT id) {
  if (!main) return false;
  if (id >= kFirstMA && id <= kLastMA) {
    const int i = static_cast<int>(id - kFirstMA);
    main->SetMAShown(i, !main->IsMAShown(i));
    return true;
  }
  OverlaySwitch sw{};
  // Leaves before the null member pointers of an unfilled sw could be called.
  if (!OverlayOfCommand(id, sw)) return false;
  (main->*sw.set)(!(main->*sw.get)());
  return true;
}

using chart::detail::MainFrameOf;

}  // namespace

// ---- Command tables ----

UINT CKChartPaneWnd::ChartTypeCommand(int nType) {
  // Searches the table backwards from type to id, because the types are not in menu order: type 6
  // gives 8629 and type 5 gives 8630.
  for (UINT i = 0; i <= kLastChartType - kFirstChartType; ++i)
    if (kTypeOfCommand[i] == nType) return kFirstChartType + i;
  // An unknown type counts as type 1, command 8625, which matches the fallback of
  // ChartTypeOfCommand.
  return kFirstChartType + 1;
}

// An id outside the range gives type 1 and never indexes the table. Inside it, 8630 is entry 6,
// which holds type 5.
int CKChartPaneWnd::ChartTypeOfCommand(UINT nID) {
  if (nID < kFirstChartType || nID > kLastChartType) return 1;
  return kTypeOfCommand[nID - kFirstChartType];
}

// Either pointer may be null when the caller wants one value only. An id in no run gives -1 for
// both.
void CKChartPaneWnd::IndicatorOfCommand(UINT nID, int* pFamily, int* pIndicator) {
  int family = -1, indicator = -1;
  for (const IndicatorRun& run : kIndicatorRuns) {
    if (nID >= run.first && nID <= run.last) {
      family = run.family;
      // For 8674 the run starting at 8672 applies: indicator 22 + 2 = 24, family 100.
      indicator = run.firstId + static_cast<int>(nID - run.first);
      break;
    }
  }
  if (pFamily) *pFamily = family;
  if (pIndicator) *pIndicator = indicator;
}

// The inverse of IndicatorOfCommand; 0 means that no menu command stands for the indicator.
UINT CKChartPaneWnd::CommandOfIndicator(int nIndicator) {
  for (const IndicatorRun& run : kIndicatorRuns) {
    // The run's last indicator id follows from its length. The run 8721 to 8727 starts at 101 and
    // so ends at 107; indicator 105 gives command 8725.
    const int lastId = run.firstId + static_cast<int>(run.last - run.first);
    if (nIndicator >= run.firstId && nIndicator <= lastId)
      return run.first + static_cast<UINT>(nIndicator - run.firstId);
  }
  return 0;
}

// Turns the selected area, a position among the shown sub-charts, into a slot index. With slots 0,
// 2 and 4 shown, area 2 gives slot 2. An area that matches no position, such as 0 or 5, gives the
// last shown slot, 4. With none shown, or without settings, the result is -1.
int CKChartPaneWnd::LastShownSubChart() const {
  CKChartModeData* data = GetModeData();
  if (!data) return -1;
  const int freq = data->GetFreq();
  const int wanted = data->GetSelectedArea();
  int seen = 0, last = -1;
  for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i) {
    if (!data->IsSubChartShown(freq, i)) continue;
    last = i;
    // Counts before comparing, so the first shown sub-chart is area 1.
    if (++seen == wanted) return i;
  }
  return last;
}

bool CKChartPaneWnd::HasActivePage() const {
  CPageViewWnd* view = GetPageViewWnd();
  return view && view->GetActivePage();
}

// Does nothing while the pane has no frame or the frame no document. The handlers here pass level
// 1 for zooming and level 2 for changed settings.
void CKChartPaneWnd::MarkPageModified(int nLevel) {
  if (CPaneFrame* frame = GetPaneFrame())
    if (CqoDoc* doc = frame->GetDocument()) doc->SetPageModified(nLevel, TRUE, FALSE);
}

// ---- Routing ----

void CKChartPaneWnd::InstallCommands() {
  // Makes OnCmdMsg fill the tables once only, on the first command or update that reaches the
  // pane.
  m_bCommandsInstalled = true;
  InstallStyleCommands();
  m_commands.OnCommandRange(kFontLarger, kFontDefault, [this](UINT id) { OnFontSizeCommand(id); });
  m_commands.OnCommand(kEditSettingsCommand, [this] { OnEditSettings(1); });
  // Posted, not sent: this handler has returned before the frame acts on the command.
  m_commands.OnCommand(kResetPage, [this] {
    if (CWnd* frame = GetOwnerMainFrame(this)) frame->PostMessage(WM_COMMAND, kResetSystemPage, 0);
  });
  m_commands.OnCommandRange(kPrevSymbol, kNextSymbol, [this](UINT id) {
    // The frame and the window handle are fetched into locals before the command runs, because the
    // pane may no longer exist afterwards. Past that point only these locals may be used, not the
    // pane's members.
    CMainFrameHost* frame = MainFrameOf(this);
    const HWND self = GetSafeHwnd();
    RunCommand(std::make_unique<CStepSymbolCommand>(id));
    // A symbol with a page of its own replaced the page, and this pane with it.
    if (!::IsWindow(self)) return;
    if (frame) frame->HideExtraBar();
  });
  // Stepping needs a list with at least one symbol and a symbol that is not locked.
  m_commands.OnUpdateRange(kPrevSymbol, kNextSymbol, [this](CCmdUI* ui) {
    CKChartModeData* data = GetModeData();
    ui->Enable(data && !data->IsSymbolLocked() && m_pStockList && m_pStockList->GetCount() > 0);
  });
  m_commands.OnCommandRange(kZoomOutId, kZoomResetId, [this](UINT id) { OnZoomCommand(id); });
  m_commands.OnCommand(kSettingsButtonId, [this] { OnEditSettings(kSettingsPage2); });
  m_commands.OnCommand(kFreqButtonId, [this] { OnFreqMenuButton(); });
  m_commands.OnCommand(kIndicatorCommand,
                       [this] { RunCommand(std::make_unique<CSubChartIndicatorCommand>()); });
  m_commands.OnCommand(kParamCommand,
                       [this] { RunCommand(std::make_unique<CSubChartParamCommand>()); });
  m_commands.OnCommand(kAddSubChart,
                       [this] { RunCommand(std::make_unique<CAddSubChartCommand>()); });
  m_commands.OnCommand(kRemoveSubChart,
                       [this] { RunCommand(std::make_unique<CRemoveAreaCommand>()); });
  m_commands.OnUpdateRange(kIndicatorCommand, kRemoveSubChart,
                           [this](CCmdUI* ui) { UpdateSubChartCommand(ui); });
  m_commands.OnCommand(kSymbolSearch, [this] { OnSearchSymbol(); });
  m_commands.OnCommand(kCompareSearch, [this] { OnSearchCompareSymbol(); });
  // Without settings the command stays enabled, in line with OnSearchSymbol, which turns back only
  // for a locked symbol.
  m_commands.OnUpdate(kSymbolSearch, [this](CCmdUI* ui) {
    CKChartModeData* data = GetModeData();
    ui->Enable(!data || !data->IsSymbolLocked());
  });
  m_commands.OnCommand(kAddToList, [this] { OnAddToList(); });
  m_commands.OnCommand(kAddToGroup, [this] { OnAddToList(); });
  m_commands.OnCommandRange(kFirstFreq, kLastFreq, [this](UINT id) { OnFreqCommand(id); });
  m_commands.OnUpdateRange(kFirstFreq, kLastFreq, [this](CCmdUI* ui) { UpdateFreqCommand(ui); });
  m_commands.OnCommandRange(kFirstChartType, kLastChartType,
                            [this](UINT id) { OnChartTypeCommand(id); });
  m_commands.OnUpdateRange(kFirstChartType, kLastChartType,
                           [this](CCmdUI* ui) { UpdateChartTypeCommand(ui); });
  // 8644 between them is the compare-symbol search, not an overlay.
  m_commands.OnCommandRange(kFirstMA, kNoOverlay, [this](UINT id) { OnOverlayCommand(id); });
  m_commands.OnCommandRange(kPVHAccum, kZigZag, [this](UINT id) { OnOverlayCommand(id); });
  m_commands.OnUpdateRange(kFirstMA, kNoOverlay, [this](CCmdUI* ui) { UpdateOverlayCommand(ui); });
  m_commands.OnUpdateRange(kPVHAccum, kZigZag, [this](CCmdUI* ui) { UpdateOverlayCommand(ui); });
  // One handler serves every id of the range; IndicatorOfCommand sorts out which indicator is
  // meant.
  m_commands.OnCommandRange(kFirstIndicator, kLastIndicator,
                            [this](UINT id) { OnSubChartIndicator(id); });
  m_commands.OnCommand(kHighLowLabels,
                       [this] { RunCommand(std::make_unique<CToggleHighLowCommand>()); });
  m_commands.OnUpdate(kHighLowLabels, [this](CCmdUI* ui) {
    CKChartModeData* data = GetModeData();
    ui->SetCheck(data && data->GetShowHighLowPrice() ? 1 : 0);
  });
  m_commands.OnCommand(kInspectorCommand, [this] {
    if (CWnd* frame = GetOwnerMainFrame(this))
      frame->PostMessage(WM_COMMAND, kFrameInspectorTool, 0);
  });
  // Both states come from the frame's tool manager and not from the pane, so the check follows a
  // tool switched elsewhere.
  m_commands.OnUpdate(kInspectorCommand, [this](CCmdUI* ui) {
    CToolMgr* mgr = GetChartToolMgr();
    // Only a frame that has the inspector tool can switch to it.
    ui->Enable(mgr && mgr->GetTool(kInspectorTool) ? TRUE : FALSE);
    ui->SetCheck(mgr && mgr->GetCurrentToolId() == kInspectorTool ? 1 : 0);
  });
}

// The pane's own table is asked first and the base class gets whatever it does not handle. Updates
// take a separate path because an update handler can ask for the routing to go on.
BOOL CKChartPaneWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (!m_bCommandsInstalled) InstallCommands();
  if (nCode == CN_UPDATE_COMMAND_UI && pExtra) {
    auto* ui = static_cast<CCmdUI*>(pExtra);
    // Cleared before the dispatch, so that a set flag afterwards can only come from this pane's
    // handler.
    ui->m_bContinueRouting = FALSE;
    if (m_commands.Dispatch(nID, nCode, pExtra, pHandlerInfo) && !ui->m_bContinueRouting)
      return TRUE;
    // Cleared again, so that the base class does not start with a request left by the handler
    // above.
    ui->m_bContinueRouting = FALSE;
    return CPaneWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
  if (m_commands.Dispatch(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CPaneWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- Handlers ----

void CKChartPaneWnd::OnFontSizeCommand(UINT nID) {
  CKChartModeData* data = GetModeData();
  if (!data || !IsUpdatePending()) return;
  BOOL changed = FALSE;
  if (nID == kFontLarger)
    changed = data->IncreaseFontSize();
  else if (nID == kFontDefault)
    changed = data->ResetFontSize();
  else
    changed = data->DecreaseFontSize();
  // The chart window is told only when the step reports a changed size.
  if (changed && m_pChartWnd) m_pChartWnd->OnFontChanged();
  // UpdateWindow makes the repaint happen at once instead of with the next paint message.
  if (IsInspectorShown() && !IsEODRestricted()) {
    Invalidate();
    UpdateWindow();
  }
  MarkPageModified(2);
}

void CKChartPaneWnd::OnZoomCommand(UINT nID) {
  if (m_pChartWnd) m_pChartWnd->OnZoom(static_cast<int>(nID));
  // Returns the keyboard to the pane after a click on one of the zoom buttons.
  SetFocus();
  MarkPageModified(1);
}

void CKChartPaneWnd::OnFreqCommand(UINT nID) {
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  if (!data || !key) return;
  const int freq = CFrequencyUtility::SwitchFrequencyType(nID);
  // Compares with the effective frequency, the one UpdateFreqCommand checks in the menu, so
  // choosing the checked entry does nothing.
  if (freq < 0 || freq == GetEffectiveFreq(key, data)) return;
  // Must precede the steps below: the history request reads the frequency back from the settings,
  // and the chart window is told only once they hold the new one.
  data->SetFreq(freq);
  // Only a CTAChartWnd has this model. For another chart window, or none, the cast gives null and
  // the step is skipped.
  if (auto* chart = dynamic_cast<CTAChartWnd*>(m_pChartWnd))
    if (CTAObj* model = chart->GetTAObj()) model->UpdateTickForFreq(key, freq, 0, 0);
  if (m_pChartWnd) m_pChartWnd->OnFreqChanged();
  RequestHistory(key, data->GetFreq(), -1);
  AddKChartQuoteData(key, -1);
  MarkPageModified(2);
}

void CKChartPaneWnd::OnChartTypeCommand(UINT nID) {
  CKChartModeData* data = GetModeData();
  if (!data) return;
  const int freq = data->GetFreq();
  // Comes before the early returns, so choosing the type already shown still restores the areas of
  // this frequency.
  data->RestoreAreas(freq);
  data->SetLayoutLoaded(false);
  const int type = ChartTypeOfCommand(nID);
  // Without its window a chart kind would leave the pane without a chart.
  if (type != 5 && !GetChartWndClass(type)) {
    qoShowMessage(GetSafeHwnd(), kMsgNotAvailable, MB_ICONINFORMATION);
    return;
  }
  m_nChartType = type;
  // The window is tested too: with the type already stored but no window yet, the code goes on and
  // creates one.
  if (m_pChartWnd && data->GetChartType(freq) == type) return;
  MarkPageModified(2);
  CToolMgr* mgr = GetChartToolMgr();
  // A tool at work on the present chart window has its drag cancelled before CreateChartWnd puts
  // another window in place. Below, the manager is pointed at the new one.
  if (m_pChartWnd && mgr && mgr->IsToolActive() && mgr->GetActivePane() == m_pChartWnd) {
    m_pChartWnd->CancelToolDrag();
    m_pChartWnd->ActivateTool();
  }
  // A failure leaves the type in the settings as it was, since they are written only after this
  // call. From here on m_pChartWnd is used without a test.
  if (!CreateChartWnd(type)) return;
  // Every frequency, so that a later frequency change keeps the type.
  data->SetTypeForAllFreqs(type);
  CRect rc;
  GetClientRect(&rc);
  LayoutInspectWnd(rc);
  ExtendForDispModeTwo(rc, type == 3);
  // Taken after the inspector and the extension for type 3 have been laid out, and before
  // InitChart; the window is moved into it only after that.
  const CRect chart = CalcChartRect(rc);
  LayoutControls(rc);
  m_pChartWnd->InitChart();
  MoveChart(chart);
  if (mgr) {
    mgr->ActivateOnPane(m_pChartWnd, TRUE);
    // The new window knows nothing of the tool chosen before, so the inspector's cursor has to be
    // switched on again.
    if (mgr->GetCurrentToolId() == kInspectorTool) m_pChartWnd->ShowInspectorCursor(true);
  }
  m_pChartWnd->Invalidate();
  m_pChartWnd->UpdateWindow();
}

void CKChartPaneWnd::OnOverlayCommand(UINT nID) {
  CKChartModeData* data = GetModeData();
  if (!data) return;
  // Changes the live settings of the current frequency only, unlike a chart type, which is set for
  // every frequency.
  ToggleOverlay(data->GetMainSetting(data->GetFreq()), nID);
  if (m_pChartWnd) m_pChartWnd->OnChartSettingChanged();
  MarkPageModified(2);
}

void CKChartPaneWnd::OnSubChartIndicator(UINT nID) {
  CKChartModeData* data = GetModeData();
  if (!data) return;
  // The command carries no sub-chart, so it applies to the selected one or else to the last one
  // shown. This can be -1 when none is shown; sub is tested before it is used.
  const int index = LastShownSubChart();
  m_nShownSubChart = index;
  CKChartSubSetting* sub = data->GetSubSetting(data->GetFreq(), index);
  int family = -1, indicator = -1;
  IndicatorOfCommand(nID, &family, &indicator);
  if ((family == -1 && indicator == -1) || !sub) return;
  // Id 0 takes the family and id 1 the indicator: command 8674 stores 100 and 24. Both must be in
  // place before ApplySubChartDefaults, which receives this setting.
  sub->SetIndicatorId(0, family);
  sub->SetIndicatorId(1, indicator);
  data->ApplySubChartDefaults(data->GetFreq(), sub);
  if (m_pChartWnd) m_pChartWnd->OnChartSettingChanged();
  MarkPageModified(2);
}

void CKChartPaneWnd::OnFreqMenuButton() {
  // Builds the whole chart menu and uses only the first submenu of its first popup. The pointer
  // owns the menu, so it has to live until the tracking is over.
  std::unique_ptr<CMenu> menu = BuildChartMenu(CPoint(-1, -1));
  CMenu* popup = menu ? menu->GetSubMenu(0) : nullptr;
  CMenu* freqs = popup ? popup->GetSubMenu(0) : nullptr;
  if (!freqs) return;
  CRect rc;
  m_btn[0].GetWindowRect(&rc);
  // TPM_RETURNCMD makes the call return the chosen id instead of sending a command, 0 when the
  // menu is dismissed. The button's corner is in screen coordinates, as the call expects.
  const UINT chosen = CXTPCommandBars::TrackPopupMenu(freqs, TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                                      rc.left, rc.top, this);
  RunMenuCommand(chosen);
}

void CKChartPaneWnd::OnSearchSymbol() {
  CKChartModeData* data = GetModeData();
  // Repeats the test of the update handler, because a command can also arrive without the menu
  // state having been asked for.
  if (data && data->IsSymbolLocked()) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  // The message below carries a pointer into this string. SendMessage returns only after the
  // message is handled, so the buffer lasts long enough; a posted message would outlive it.
  std::string symbol;
  if (!SearchSymbolUI(GetSafeHwnd(), std::string(), symbol) || symbol.empty()) return;
  // The pane's caption follows its symbol (message 1537 sets it and loads the symbol).
  SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(symbol.c_str()), 0);
  if (CPaneFrame* frame = GetPaneFrame()) frame->UpdateTitle(1);
}

void CKChartPaneWnd::OnSearchCompareSymbol() {
  CKChartModeData* data = GetModeData();
  if (!data) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  std::string symbol;
  if (!SearchSymbolUI(GetSafeHwnd(), std::string(), symbol)) return;
  // Trimmed before the empty test, so a result of blanks alone does not replace the compare
  // symbol.
  symbol = win::Trim(symbol);
  if (symbol.empty()) return;
  // Set for every frequency, so the comparison stays when the frequency changes.
  data->SetCompareSymbolForAllFreqs(symbol);
  if (m_pChartWnd) m_pChartWnd->OnSymbolChanged();
  // The page keeps the compare symbol: it is saved with the page's settings.
  MarkPageModified(2);
}

void CKChartPaneWnd::OnAddToList() {
  CKChartModeData* data = GetModeData();
  IStockMgrService* service = g_pStockMgr ? g_pStockMgr->GetService() : nullptr;
  CStockKey* key = GetStockKey();
  if (!data || !service || !key) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  CQOSymbolListMgr* lists = service->GetSymbolListMgr();
  CSymbolTableMgr* table = service->GetSymbolTableMgr();
  if (!lists || !table) return;
  std::string symbol, list;
  key->GetID(symbol);
  // Passes the pane's current list to the dialog; without a stock list the name stays empty.
  if (m_pStockList) list = m_pStockList->GetListName();
  lists->DoSymbolAddUI(lists, table, this, symbol, list);
}

// Serves the four commands 8991 to 8994. Adding and removing depend only on the settings and the
// chart type; choosing an indicator or its parameters has further conditions.
void CKChartPaneWnd::UpdateSubChartCommand(CCmdUI* pCmdUI) {
  CKChartModeData* data = GetModeData();
  if (!data || IsOwnChartType(m_nChartType)) {
    pCmdUI->Enable(FALSE);
    return;
  }
  const int freq = data->GetFreq();
  bool any = false;
  // Areas count from 1, so this total is also the number of the last shown area. With three shown,
  // the news panel among them, selecting area 3 disables the indicator and parameter commands,
  // while areas 1 and 2 leave them enabled.
  int shown = 0;
  for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i)
    if (data->IsSubChartShown(freq, i)) {
      any = true;
      ++shown;
    }
  bool enable = true;
  const UINT id = pCmdUI->m_nID;
  if (id == kIndicatorCommand || id == kParamCommand) {
    // Only the indicator command depends on the sheet's page marks; the parameter command does
    // not.
    if (id == kIndicatorCommand)
      enable = data->GetShowPan(any ? kPanWithSubCharts : kPanWithoutSubCharts) != 0;
    // With the news panel shown, the panel alone is no sub-chart to edit.
    if (data->IsSubChartShown(freq, chart::detail::kNewsSlot) && m_nChartType != 5)
      enable = enable && data->GetSelectedArea() != shown;
  }
  pCmdUI->Enable(enable ? TRUE : FALSE);
}

void CKChartPaneWnd::OnToggleHighLow() {
  CKChartModeData* data = GetModeData();
  // The point-and-figure and three-line-break charts draw no high/low labels.
  if (!data || m_nChartType == 3 || m_nChartType == 6) return;
  // Changes a copy and hands it to ApplySettings together with the live settings, instead of
  // writing to them directly as the overlay commands do. The pane is repainted only when that call
  // reports success.
  CKChartModeData changed;
  changed.CopyFrom(*data);
  changed.SetShowHighLowPrice(!data->GetShowHighLowPrice());
  if (ApplySettings(data, &changed)) Invalidate();
}

// ---- Update rules ----

void CKChartPaneWnd::UpdateFreqCommand(CCmdUI* pCmdUI) {
  CKChartModeData* data = GetModeData();
  if (!data || !HasActivePage()) {
    pCmdUI->Enable(FALSE);
    return;
  }
  pCmdUI->Enable(TRUE);
  // The menu shows the effective frequency for the current symbol, which need not be the one
  // stored in the settings.
  const int freq = GetEffectiveFreq(GetStockKey(), data);
  pCmdUI->SetCheck(CFrequencyUtility::SwitchFrequencyType(pCmdUI->m_nID) == freq ? 1 : 0);
}

void CKChartPaneWnd::UpdateChartTypeCommand(CCmdUI* pCmdUI) {
  CKChartModeData* data = GetModeData();
  if (!data || !HasActivePage()) {
    pCmdUI->Enable(FALSE);
    return;
  }
  // Mark 1 belongs to the sheet's chart-type page: where that page is not offered, the type
  // commands are disabled as well.
  bool enable = data->GetShowPan(1) != 0;
  // A chart kind whose window is not part of the program yet is not offered.
  const int type = ChartTypeOfCommand(pCmdUI->m_nID);
  if (type != 5 && !GetChartWndClass(type)) enable = false;
  if (enable && pCmdUI->m_nID == kLastChartType) {
    // Only the sub-charts remain on a type-5 chart: one of the first five must be shown.
    bool any = false;
    // Looks at the current frequency only and stops at the first shown sub-chart. Slots from 5 on
    // do not count.
    for (int i = 0; i < 5 && !any; ++i) any = data->IsSubChartShown(data->GetFreq(), i);
    enable = any;
  }
  pCmdUI->Enable(enable ? TRUE : FALSE);
  // Compares commands, not types, so a type that is not in the table checks 8625.
  pCmdUI->SetCheck(ChartTypeCommand(m_nChartType) == pCmdUI->m_nID ? 1 : 0);
}

void CKChartPaneWnd::UpdateOverlayCommand(CCmdUI* pCmdUI) {
  CKChartModeData* data = GetModeData();
  if (!data || !HasActivePage()) {
    pCmdUI->Enable(FALSE);
    return;
  }
  if (IsOwnChartType(m_nChartType)) {
    // Such a chart has no place for the overlays. The check is cleared too, so that a disabled
    // entry does not look switched on, whatever the settings hold.
    pCmdUI->Enable(FALSE);
    pCmdUI->SetCheck(0);
    return;
  }
  pCmdUI->Enable(TRUE);
  // Stays enabled, and its check is left alone because there is no overlay whose state it could
  // show.
  if (pCmdUI->m_nID == kNoOverlay) return;
  pCmdUI->SetCheck(IsOverlayOn(data->GetMainSetting(data->GetFreq()), pCmdUI->m_nID) ? 1 : 0);
}
