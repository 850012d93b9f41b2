/*
 * Keeps a table of child bars and lets one of them show at a time. Select turns a command into a
 * table index, hides the current bar, makes the wanted one if it has none yet and shows it. Bars
 * switched away from stay in the table, hidden, so switching back finds the same object until Free
 * runs. OnCmdMsg drives the same switch from commands and keeps their check marks in step.
 */
#include "qo/quicktrade/QuickBarSlots.h"

#include "qoTrade/QuickBar3.h"
#include "win/CmdUI.h"

CQuickBarSlots::CQuickBarSlots(UINT nFirstCommand, UINT nLastCommand)
    : m_nFirst(nFirstCommand), m_nLast(nLastCommand) {}

CQuickBarSlots::~CQuickBarSlots() { Free(); }

void CQuickBarSlots::Fill(const std::vector<QuickBarSlotDef>& defs) {
  Free();
  for (const QuickBarSlotDef& def : defs) m_slots.push_back({def.nControlID, def.pClass, nullptr});
}

void CQuickBarSlots::Free() {
  for (Slot& slot : m_slots) {
    if (slot.pBar && slot.pBar->GetSafeHwnd()) slot.pBar->DestroyWindow();
    delete slot.pBar;
    slot.pBar = nullptr;
  }
  m_slots.clear();
}

CQuickBarBase3* CQuickBarSlots::Current() const {
  if (m_nCurrent < 0 || m_nCurrent >= static_cast<int>(m_slots.size())) return nullptr;
  return m_slots[static_cast<size_t>(m_nCurrent)].pBar;
}

std::vector<CQuickBarBase3*> CQuickBarSlots::Bars() const {
  std::vector<CQuickBarBase3*> out;
  for (const Slot& slot : m_slots)
    if (slot.pBar) out.push_back(slot.pBar);
  return out;
}

BOOL CQuickBarSlots::Select(UINT nID, CWnd* pHost) {
  if (!InRange(nID) || m_slots.empty() || !pHost) return FALSE;
  // InRange has passed, so the unsigned subtraction cannot wrap: with first command 1020, id 1021
  // gives index 1. The range and the table are set separately, hence the check that follows.
  const size_t index = nID - m_nFirst;
  if (index >= m_slots.size()) return FALSE;
  if (CQuickBarBase3* bar = Current(); bar && bar->GetSafeHwnd()) bar->ShowWindow(SW_HIDE);
  Slot& slot = m_slots[index];
  // An empty slot leaves the hidden bar hidden and the current slot as it was.
  if (!slot.pClass) return FALSE;
  m_nCurrent = static_cast<int>(index);
  if (!slot.pBar) {
    CObject* made = slot.pClass->CreateObject();
    auto* bar = dynamic_cast<CQuickBarBase3*>(made);
    if (!bar || !bar->CtxCreate(slot.nControlID, pHost)) {
      // Deleting made covers both failures: an object of another class, for which bar is null, and
      // a bar whose window could not be created.
      delete made;
      return FALSE;
    }
    slot.pBar = bar;
    CRect rc;
    pHost->GetClientRect(&rc);
    bar->MoveWindow(&rc, FALSE);
    bar->Init();
  }
  slot.pBar->ShowWindow(SW_SHOW);
  return TRUE;
}

void CQuickBarSlots::SizeBars(int cx, int cy) {
  for (Slot& slot : m_slots)
    if (slot.pBar && slot.pBar->GetSafeHwnd()) slot.pBar->MoveWindow(0, 0, cx, cy, TRUE);
}

BOOL CQuickBarSlots::OnCmdMsg(UINT id, int code, void* extra, CWnd* pHost) {
  if (!InRange(id)) return FALSE;
  const bool current = static_cast<int>(id - m_nFirst) == m_nCurrent;
  if (code == CN_UPDATE_COMMAND_UI) {
    if (auto* ui = static_cast<CCmdUI*>(extra)) {
      ui->Enable(TRUE);
      ui->SetCheck(current ? 1 : 0);
    }
    return TRUE;
  }
  if (code == CN_COMMAND) {
    // The id is consumed either way; choosing the slot already current does nothing.
    if (!current && Select(id, pHost)) pHost->Invalidate();
    return TRUE;
  }
  return FALSE;
}
