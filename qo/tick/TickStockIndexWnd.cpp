#include "qo/tick/TickStockIndexWnd.h"

#include "win/Menu.h"
#include "win/RuntimeClass.h"

IMPLEMENT_DYNCREATE(CTickStockIndexWnd, CTickIndexWnd)

void CTickStockIndexWnd::OnSymbolChanged() {
  OnActivate(TRUE);
  if (m_nSelected >= m_nGroupCount + m_nFilteredCount) m_nSelected = kFallbackEntry;
}

BOOL CTickStockIndexWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == kButtonId) {
    ShowIndexMenu();
    return TRUE;
  }
  if (SelectEntryCommand(id)) return TRUE;
  return CTickIndexWnd::OnCommand(wParam, lParam);
}

void CTickStockIndexWnd::ShowIndexMenu() {
  if (!m_pGroupList && !m_pRelatedList) return;
  TrackEntryMenu(EntryKeys(), TPM_RIGHTBUTTON);
}
