#include "qo/document/NavGridPanel.h"

#include "win/Module.h"

void CNavGridWnd::ShowMessage(const std::string& text) {
  ClearItemNames();
  ClearItemAddresses();
  m_names.push_back(text);
  m_bMessageMode = TRUE;
}

CNavGridPanel::CNavGridPanel() : CLinkGridPanelBase(std::make_unique<CNavGridWnd>()) {}

void CNavGridPanel::ShowMessage(const std::string& text) {
  GetNavGrid()->ShowMessage(text.empty() ? win::LoadStringText(kNavGridDefaultMessageId) : text);
}

BOOL CNavGridPanel::HasSameItems(const std::vector<std::string>& names,
                                 const std::vector<std::string>& addresses) const {
  const CLinkGridBase* grid = GetGrid();
  return grid->GetNames() == names && grid->GetAddresses() == addresses ? TRUE : FALSE;
}
