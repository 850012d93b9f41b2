#include "qo/quote/SymbolGroupSelector.h"

#include <algorithm>
#include <cstring>

#include "qo/marketdata/StockMgr.h"
#include "qoSymbol/SymbolListMgr.h"
#include "toolkit/ControlComboBox.h"

int CSymbolGroupSelector::Attach(CXTPControlComboBox* pCategory, CXTPControlComboBox* pGroup) {
  if (!pCategory || !pGroup) return 0;
  m_pCategory = pCategory;
  m_pGroup = pGroup;
  m_groups.clear();
  LoadKind(1);
  LoadKind(3);
  RefreshCombos();
  return 1;
}

int CSymbolGroupSelector::Reload(int nKind, BOOL bRefresh) {
  if (nKind != 1 && nKind != 3) return 0;
  LoadKind(nKind);
  if (bRefresh) RefreshCombos();
  return 1;
}

void CSymbolGroupSelector::LoadKind(int nKind) {
  std::erase_if(m_groups, [nKind](const CGroup& g) { return g.nKind == nKind; });
  CQOSymbolListMgr* lists = g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
  if (!lists) return;
  const int count = lists->GetGroupCount(nKind, nullptr);
  for (int i = 0; i < count; ++i) {
    GroupInfo info{};
    if (!lists->GetGroupInfo(nKind, nullptr, i, &info)) continue;
    m_groups.push_back({nKind, std::string(info.szKey, strnlen(info.szKey, sizeof(info.szKey))),
                        std::string(info.szName, strnlen(info.szName, sizeof(info.szName)))});
  }
}

void CSymbolGroupSelector::RefreshCombos() {
  if (m_bSuspended || !m_pCategory || !m_pGroup) return;
  m_pCategory->ResetContent();
  m_pGroup->ResetContent();
  // The categories: the top-level groups; the groups: those below the chosen category.
  for (size_t i = 0; i < m_groups.size(); ++i) {
    const CGroup& group = m_groups[i];
    const int index =
        m_pCategory->AddString(group.name.empty() ? group.key.c_str() : group.name.c_str());
    m_pCategory->SetItemData(index, static_cast<DWORD_PTR>(i));
  }
  if (m_pCategory->GetCount() == 0) return;
  m_pCategory->SetCurSel(0);
  const CGroup& chosen = m_groups.front();
  CQOSymbolListMgr* lists = g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
  HSYMGROUP handle = nullptr;
  if (!lists || !lists->GetGroupHandle(chosen.nKind, chosen.key, &handle, 0) || !handle) return;
  const int count = lists->GetGroupCount(chosen.nKind, handle);
  for (int i = 0; i < count; ++i) {
    GroupInfo info{};
    if (lists->GetGroupInfo(chosen.nKind, handle, i, &info))
      m_pGroup->AddString(
          std::string(info.szName, strnlen(info.szName, sizeof(info.szName))).c_str());
  }
  if (m_pGroup->GetCount() > 0) m_pGroup->SetCurSel(0);
}
