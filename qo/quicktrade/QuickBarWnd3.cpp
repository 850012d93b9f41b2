/*
 * Hosts the futures and options bars of a trading window, one shown at a time, and passes what
 * they report to the window through m_pHost. Creation, commands and ChangeSymbol all go through
 * SelectBar, which makes the bar if needed, shows it, hands it the quantities and lays it out.
 * Notices from the bars come in through WindowProc and become host calls, some of which also move
 * the focus to the ladder. Host, settings and bar state are borrowed pointers, checked before use,
 * and order values move between the current bar and the state on request.
 */
#include "qo/quicktrade/QuickBarWnd3.h"

#include "qo/quicktrade/QTSetting.h"
#include "qo/quicktrade/QuickTradeHost3.h"
#include "qoTrade/Order.h"
#include "qoTrade/QuickBar3.h"
#include "win/CmdUI.h"
#include "win/Dc.h"

IMPLEMENT_DYNCREATE(CQuickBarWnd3, CWnd)

namespace {

// The bars of the slots: futures, options, and an empty third slot.
constexpr UINT kFutBarID = 1015;
constexpr UINT kOptBarID = 1016;

// Market kinds of ChangeSymbol and the slots they choose.
constexpr int kKindFutures = 1;
constexpr int kKindOptions = 2;

}  // namespace

CQuickBarWnd3::CQuickBarWnd3() = default;

CQuickBarWnd3::~CQuickBarWnd3() {
  if (GetSafeHwnd()) DestroyWindow();
  FreeSlots();
}

// These three pointers are not deleted here. OnCreate already lays out the first bar, so settings
// and state set after creation take effect only at the next ApplyLayout.
void CQuickBarWnd3::SetHost(IQuickTradeHost3* pHost) { m_pHost = pHost; }
void CQuickBarWnd3::SetSettings(CQTSetting3* pSettings) { m_pSettings = pSettings; }
void CQuickBarWnd3::SetBarState(CQTBarState* pState) { m_pState = pState; }

int CQuickBarWnd3::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  FillSlots();
  SelectBar(kFirstCommand);
  return 0;
}

void CQuickBarWnd3::FillSlots() {
  FreeSlots();
  // The position in the table is the command's offset: ChangeSymbol relies on futures at 0 and
  // options at 1. The third entry keeps its defaults.
  m_slots.resize(3);
  m_slots[0].nControlID = kFutBarID;
  m_slots[0].pClass = RUNTIME_CLASS(CQTBarFut3);
  m_slots[1].nControlID = kOptBarID;
  m_slots[1].pClass = RUNTIME_CLASS(CQTBarOpt3);
}

void CQuickBarWnd3::FreeSlots() {
  for (BarSlot& slot : m_slots) {
    if (slot.pBar && slot.pBar->GetSafeHwnd()) slot.pBar->DestroyWindow();
    delete slot.pBar;
    slot.pBar = nullptr;
  }
  m_slots.clear();
}

void CQuickBarWnd3::OnDestroy() {
  FreeSlots();
  CWnd::OnDestroy();
}

CQuickBarBase3* CQuickBarWnd3::GetCurrentBar() const {
  if (m_nCurrent < 0 || m_nCurrent >= static_cast<int>(m_slots.size())) return nullptr;
  return m_slots[static_cast<std::size_t>(m_nCurrent)].pBar;
}

void CQuickBarWnd3::SelectBar(UINT nID) {
  if (nID < kFirstCommand || nID > kLastCommand || m_slots.empty()) return;
  const std::size_t index = nID - kFirstCommand;
  if (index >= m_slots.size()) return;
  if (CQuickBarBase3* bar = GetCurrentBar(); bar && bar->GetSafeHwnd()) bar->ShowWindow(SW_HIDE);
  BarSlot& slot = m_slots[index];
  if (!slot.pClass) return;
  m_nCurrent = static_cast<int>(index);
  if (!slot.pBar) {
    CObject* made = slot.pClass->CreateObject();
    auto* bar = dynamic_cast<CQuickBarBase3*>(made);
    if (!bar || !bar->CtxCreate(slot.nControlID, this)) {
      // Deleting made rather than bar also frees an object of the wrong class, for which bar is
      // null.
      delete made;
      return;
    }
    slot.pBar = bar;
    CRect rc;
    GetClientRect(&rc);
    bar->MoveWindow(&rc, FALSE);
    bar->Init();
  }
  slot.pBar->ShowWindow(SW_SHOW);
  // A bar made just now has missed earlier SetBarQuantities calls, so it gets the kept list here.
  slot.pBar->SetVolArray(m_quantities);
  ApplyLayout();
  Invalidate();
}

BOOL CQuickBarWnd3::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
  if (id >= kFirstCommand && id <= kLastCommand) {
    const bool current = static_cast<int>(id - kFirstCommand) == m_nCurrent;
    if (code == CN_UPDATE_COMMAND_UI) {
      if (auto* ui = static_cast<CCmdUI*>(extra)) {
        ui->Enable(TRUE);
        ui->SetCheck(current ? 1 : 0);
      }
      return TRUE;
    }
    if (code == CN_COMMAND) {
      if (!current) SelectBar(id);
      return TRUE;
    }
  }
  return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

void CQuickBarWnd3::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A zero width or height leaves the bars at their last size. Hidden bars are sized below too,
  // because SelectBar places a bar only when it makes it.
  if (cx <= 0 || cy <= 0) return;
  for (BarSlot& slot : m_slots)
    if (slot.pBar && slot.pBar->GetSafeHwnd()) slot.pBar->MoveWindow(0, 0, cx, cy, TRUE);
}

// Nothing is drawn, but the update region must still be validated, or WM_PAINT would keep coming.
void CQuickBarWnd3::OnPaint() { ValidateRect(nullptr); }

// Reporting the background as erased stops the default fill, which could flicker behind the bars.
BOOL CQuickBarWnd3::OnEraseBkgnd(CDC*) { return TRUE; }

void CQuickBarWnd3::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  if ((nChar == VK_ESCAPE || nChar == VK_HOME || nChar == VK_INSERT) && m_pHost)
    m_pHost->HandleKey(nChar);
}

LRESULT CQuickBarWnd3::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case QB3_NOTIFY:
      return OnBarNotify(wParam);
    case QB3_TOGGLE_LIST:
      if (m_pHost) {
        m_pHost->ToggleProductList();
        m_pHost->FocusLadderIfKeyboard();
      }
      return 1;
    case QB3_FOCUS_LADDER:
      if (m_pHost) m_pHost->FocusLadderIfKeyboard();
      return 1;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

LRESULT CQuickBarWnd3::OnBarNotify(WPARAM wParam) {
  // Without a host there is no one to tell, yet the notice still counts as handled.
  if (!m_pHost) return 1;
  switch (wParam) {
    case QB3_NOTIFY_SYMBOL: {
      CQuickBarBase3* bar = GetCurrentBar();
      std::string id;
      int kind = 0;
      if (bar && bar->GetSymbol(id, kind)) {
        m_pHost->ChangeSymbol(id, kind);
        if (m_pSettings && m_pSettings->GetKeyboardTrading()) m_pHost->SetLadderFocus(1);
      }
      break;
    }
    case QB3_NOTIFY_VALUES:
      m_pHost->FocusLadderIfKeyboard();
      break;
    case QB3_NOTIFY_ACCOUNT:
      m_pHost->Requery();
      m_pHost->FocusLadderIfKeyboard();
      break;
    default:
      break;
  }
  return 1;
}

int CQuickBarWnd3::ChangeSymbol(int nMarketKind, const std::string& symbolId) {
  UINT command = 0;
  if (nMarketKind == kKindFutures)
    command = kFirstCommand;
  else if (nMarketKind == kKindOptions)
    command = kFirstCommand + 1;
  else
    return 0;
  // Runs even when the bar is already current, which hides and shows it again and renews its
  // quantities and layout.
  SelectBar(command);
  CQuickBarBase3* bar = GetCurrentBar();
  // SelectBar reports no failure, so the outcome is checked here: with no bar, or another slot
  // still current, the symbol is not set.
  if (!bar || m_nCurrent != static_cast<int>(command - kFirstCommand)) return 0;
  return bar->SetSymbol(symbolId) ? 1 : 0;
}

BOOL CQuickBarWnd3::ResolveSymbol(std::string& symbolId, int& nMarketKind) {
  CQuickBarBase3* bar = GetCurrentBar();
  return bar ? bar->ResolveSymbol(symbolId, nMarketKind) : FALSE;
}

int CQuickBarWnd3::FillOrder(COrder* pOrder) {
  CQuickBarBase3* bar = GetCurrentBar();
  return bar ? bar->FillOrder(pOrder) : 0;
}

int CQuickBarWnd3::GetAccount(AccInfo* pAccount) {
  CQuickBarBase3* bar = GetCurrentBar();
  return bar ? bar->GetAccount(pAccount) : 0;
}

int CQuickBarWnd3::ResetBar() {
  CQuickBarBase3* bar = GetCurrentBar();
  return bar ? bar->Reset() : 0;
}

int CQuickBarWnd3::GetReportWidth() {
  CQuickBarBase3* bar = GetCurrentBar();
  return m_pSettings && bar ? bar->GetShowReportWidth(m_pSettings->GetSizeMode()) : 0;
}

void CQuickBarWnd3::SetBarQuantities(const std::vector<UINT>& quantities) {
  m_quantities = quantities;
  for (BarSlot& slot : m_slots) {
    if (!slot.pBar) continue;
    slot.pBar->SetVolArray(m_quantities);
    ApplyLayout();
  }
}

void CQuickBarWnd3::NotifyTradeState(int nFirst, int bLoggedIn) {
  // Hidden bars hear it as well, since they are shown again later without being remade.
  for (BarSlot& slot : m_slots) {
    if (!slot.pBar) continue;
    slot.pBar->OnTradeStateNotify(nFirst, bLoggedIn, 0);
    ApplyLayout();
  }
}

// The counterpart of StoreBarValues: state to bar here, bar to state there. Both work on the
// current bar and do nothing without a bar or a state. SelectBar calls neither, so values to be
// carried over have to be stored before a switch and loaded after it.
void CQuickBarWnd3::LoadBarValues() {
  CQuickBarBase3* bar = GetCurrentBar();
  if (!bar || !m_pState) return;
  int quantity = 0, offset = 0, condition = 0;
  m_pState->GetBarValues(quantity, offset, condition);
  bar->SetOrderValues(quantity, offset, condition);
}

void CQuickBarWnd3::StoreBarValues() {
  CQuickBarBase3* bar = GetCurrentBar();
  if (!bar || !m_pState) return;
  int quantity = 0, offset = 0, condition = 0;
  bar->GetOrderValues(quantity, offset, condition);
  m_pState->SetBarValues(quantity, offset, condition);
}

// Only the current bar is laid out; a hidden one gets its layout when SelectBar shows it. Without
// a state or settings the matching argument is 1.
void CQuickBarWnd3::ApplyLayout() {
  CQuickBarBase3* bar = GetCurrentBar();
  if (!bar) return;
  bar->ChangeFontAndShowHide(m_pState ? m_pState->GetProductListShown() : 1,
                             m_pSettings ? m_pSettings->GetSizeMode() : 1);
}

// The result tells only whether there was a bar, not what PassValue did with the number.
int CQuickBarWnd3::PassToBar(int nValue) {
  CQuickBarBase3* bar = GetCurrentBar();
  if (!bar) return 0;
  bar->PassValue(nValue);
  return 1;
}
