/*
 * Hosts a futures and an options bar in one child window and links them to agents registered from
 * outside. OnCreate makes the agent registry, fills the slot table and shows the first bar; after
 * that, bar notices arrive in WindowProc and go out as calls on the symbol or trade agent. Calls
 * such as ChangeSymbol and FillOrder go to the current bar, while quantities and trade state go to
 * all bars made so far. Registration works only while the window exists, since the registry lives
 * from OnCreate to OnDestroy.
 */
#include "qo/quicktrade/QuickBarWnd.h"

#include "QOLog/QOLog.h"
#include "qo/base/AppLog.h"
#include "qo/base/QoAgent.h"
#include "qo/quicktrade/QuickTradeAgents.h"
#include "qoTrade/QuickBar.h"
#include "win/Dc.h"

namespace {
constexpr UINT kQb1FutBarID = 1010;
constexpr UINT kQb1OptBarID = 1011;
constexpr int kQb1KindFutures = 1;
constexpr int kQb1KindOptions = 2;
}  // namespace

CQuickBarWnd::CQuickBarWnd() = default;

CQuickBarWnd::~CQuickBarWnd() {
  if (GetSafeHwnd()) DestroyWindow();
  m_slots.Free();
}

int CQuickBarWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_pAgents) m_pAgents = std::make_unique<CAgentMgr>();
  // ChangeSymbol and OnBarNotify take the options bar to be kFirstCommand + 1, so the order of
  // these entries matters.
  m_slots.Fill({{kQb1FutBarID, RUNTIME_CLASS(CQTBarFut)},
                {kQb1OptBarID, RUNTIME_CLASS(CQTBarOpt)},
                {0, nullptr}});
  // Called directly rather than as a command: index 0 counts as current from the start, so
  // OnCmdMsg would take the first bar for already shown.
  SelectBar(kFirstCommand);
  return 0;
}

void CQuickBarWnd::OnDestroy() {
  m_slots.Free();
  if (m_pAgents) {
    // The agents take themselves out of their window's list before they go.
    m_pAgents->NotifyAll();
    m_pAgents->RemoveAll();
    m_pAgents.reset();
  }
  CWnd::OnDestroy();
}

int CQuickBarWnd::RegisterAgent(CQoAgent* pAgent) {
  if (!pAgent || !m_pAgents) return 0;
  return m_pAgents->Add(pAgent) ? 1 : 0;
}

CTradeAgent* CQuickBarWnd::FindTradeAgent() {
  return m_pAgents ? dynamic_cast<CTradeAgent*>(m_pAgents->Find(CTradeAgent::kId)) : nullptr;
}

CSymbolAgent* CQuickBarWnd::FindSymbolAgent() {
  return m_pAgents ? dynamic_cast<CSymbolAgent*>(m_pAgents->Find(CSymbolAgent::kId)) : nullptr;
}

void CQuickBarWnd::SelectBar(UINT nID) {
  if (!m_slots.Select(nID, this)) return;
  // A bar made just now has missed earlier SetBarQuantities calls, which reach only existing bars,
  // so the kept list is handed over here.
  if (CQuickBarBase3* bar = m_slots.Current()) bar->SetVolArray(m_quantities);
  Invalidate();
}

BOOL CQuickBarWnd::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
  if (m_slots.InRange(id)) {
    // A real switch goes through SelectBar, so the new bar also gets the quantities; updates and
    // the command of the current slot need only the table.
    if (code == CN_COMMAND && static_cast<int>(id - kFirstCommand) != m_slots.CurrentIndex()) {
      SelectBar(id);
      return TRUE;
    }
    return m_slots.OnCmdMsg(id, code, extra, this);
  }
  return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

void CQuickBarWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (cx > 0 && cy > 0) m_slots.SizeBars(cx, cy);
}

void CQuickBarWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, kBackColor);
}

LRESULT CQuickBarWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == QB3_NOTIFY) return OnBarNotify(wParam);
  if (message == QB3_TOGGLE_LIST) {
    CSymbolAgent* agent = FindSymbolAgent();
    if (!agent) return 0;
    agent->ToggleProductList(0);
    return 1;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CQuickBarWnd::OnBarNotify(WPARAM wParam) {
  switch (wParam) {
    case QB3_NOTIFY_SYMBOL: {
      auto* bar = dynamic_cast<CQuickBarBase*>(m_slots.Current());
      std::string id, name;
      if (!bar || !bar->GetSymbol(id, name)) break;
      CSymbolAgent* agent = FindSymbolAgent();
      if (!agent) break;
      QoLog().Write(QOLOG_TRACE, "QuickBarSymbolChange ID = %s Name = %s", id.c_str(),
                    name.c_str());
      // With command 1001 current the symbol goes out as kind 2, otherwise as kind 1.
      agent->ChangeSymbol(
          id, m_slots.CurrentCommand() == kFirstCommand + 1 ? kQb1KindOptions : kQb1KindFutures);
      break;
    }
    case QB3_NOTIFY_VALUES:
      if (CTradeAgent* agent = FindTradeAgent()) agent->Requery(0);
      break;
    case QB3_NOTIFY_ACCOUNT:
      if (CTradeAgent* agent = FindTradeAgent()) agent->Requery(1);
      break;
    default:
      break;
  }
  return 1;
}

int CQuickBarWnd::ChangeSymbol(int nMarketKind, const std::string& symbolId) {
  UINT command = 0;
  if (nMarketKind == kQb1KindFutures)
    command = kFirstCommand;
  else if (nMarketKind == kQb1KindOptions)
    command = kFirstCommand + 1;
  else
    return 0;
  if (m_slots.CurrentCommand() != command) SelectBar(command);
  CQuickBarBase3* bar = m_slots.Current();
  // The switch can fail and leave no bar or another slot current; the symbol must not go to the
  // wrong bar.
  if (!bar || m_slots.CurrentCommand() != command) return 0;
  return bar->SetSymbol(symbolId) ? 1 : 0;
}

int CQuickBarWnd::FillOrder(COrder* pOrder) {
  CQuickBarBase3* bar = m_slots.Current();
  return bar ? bar->FillOrder(pOrder) : 0;
}

int CQuickBarWnd::GetAccount(AccInfo* pAccount) {
  CQuickBarBase3* bar = m_slots.Current();
  return bar ? bar->GetAccount(pAccount) : 0;
}

int CQuickBarWnd::ResetBar() {
  CQuickBarBase3* bar = m_slots.Current();
  return bar ? bar->Reset() : 0;
}

void CQuickBarWnd::SetBarQuantities(const std::vector<UINT>& quantities) {
  m_quantities = quantities;
  for (CQuickBarBase3* bar : m_slots.Bars()) bar->SetVolArray(m_quantities);
}

void CQuickBarWnd::NotifyTradeState(int nFirst, int bLoggedIn) {
  for (CQuickBarBase3* bar : m_slots.Bars()) bar->OnTradeStateNotify(nFirst, bLoggedIn, 0);
}
