#include "qo/tick/TickStockIndexWnd.h"

#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qo/marketdata/StockList.h"
#include "qoStock/StockKey.h"
#include "toolkit/CommandBars.h"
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
  if (id >= kFirstEntryCommand && id < kFirstEntryCommand + kEntryCommands) {
    m_nSelected = static_cast<int>(id - kFirstEntryCommand);
    Invalidate(TRUE);
    return TRUE;
  }
  return CTickIndexWnd::OnCommand(wParam, lParam);
}

void CTickStockIndexWnd::ShowIndexMenu() {
  if (!m_pGroupList && !m_pRelatedList) return;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  std::vector<CStockKey*> keys;
  for (int i = 0; m_pGroupList && i < m_pGroupList->GetCount(); ++i)
    keys.push_back(m_pGroupList->GetStockKey(i));
  keys.insert(keys.end(), m_arrFiltered.begin(), m_arrFiltered.end());
  for (int i = 0; m_pRelatedList && i < m_pRelatedList->GetCount(); ++i)
    keys.push_back(m_pRelatedList->GetStockKey(i));
  UINT command = kFirstEntryCommand;
  for (CStockKey* key : keys) {
    if (!key) return;  // a symbol without its key: no menu
    std::string name;
    key->GetFieldString(FIELD_SYMBOL_NAME, name);
    menu.AppendMenu(MF_STRING, command++, name.c_str());
  }
  const int count = static_cast<int>(keys.size());
  const UINT checked = kFirstEntryCommand +
                       static_cast<UINT>(m_nSelected >= 0 && m_nSelected < count ? m_nSelected : 0);
  menu.CheckMenuItem(checked, MF_BYCOMMAND | MF_CHECKED);
  CPoint corner(m_rcButton.left, m_rcButton.top);
  ClientToScreen(&corner);
  CXTPCommandBars::TrackPopupMenu(&menu, TPM_RIGHTBUTTON, corner.x, corner.y, this);
  Invalidate(TRUE);
}
