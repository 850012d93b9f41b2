#include "qo/quote/SymbolListSelector.h"

#include <strings.h>

#include <cstring>
#include <exception>

#include "qo/marketdata/StockMgr.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "toolkit/ControlComboBox.h"
#include "win/Module.h"

namespace {

constexpr UINT IDS_USER_LISTS = 46001;
constexpr UINT IDS_KIND6_LISTS = 46004;
constexpr int kKind6 = LIST_TYPE_TRADE;

template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

bool SameText(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

BOOL OffersFamilies(int nPaneType) {
  switch (nPaneType) {
    case 1:
    case 5:
    case 8:
    case 10:
    case 11:
    case 12:
    case 16:
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

CQOSymbolListMgr* CSymbolListSelector::GetListMgr() const {
  if (m_pListMgr) return m_pListMgr;
  return g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
}

BOOL CSymbolListSelector::Init(CXTPControlComboBox* pFamily, CXTPControlComboBox* pList) {
  m_pFamily = pFamily;
  m_pList = pList;
  ReloadGroups(1, FALSE);
  ReloadGroups(3, FALSE);
  ReloadUserLists(FALSE);
  ReloadKind6Lists(FALSE);
  FillFamilies(0);
  return TRUE;
}

BOOL CSymbolListSelector::HasKind6Lists() const {
  CQOSymbolListMgr* mgr = GetListMgr();
  return mgr && mgr->GetQOSymbolListCount(kKind6) != 0;
}

void CSymbolListSelector::ClearCombo(CXTPControlComboBox* pCombo) {
  if (!pCombo) return;
  pCombo->ResetContent();
  pCombo->SetCurSel(-1);
}

void CSymbolListSelector::AddGroupFamilies(int nGroupType) {
  CQOSymbolListMgr* mgr = GetListMgr();
  std::vector<GroupInfo>& groups = nGroupType == 1 ? m_groups1 : m_groups3;
  for (GroupInfo& group : groups) {
    HSYMGROUP handle = nullptr;
    if (!mgr->GetGroupHandle(nGroupType, Text(group.szKey), &handle, 0) || !handle) continue;
    if (mgr->GetGroupCount(nGroupType, handle) <= 0) continue;
    const int index = m_pFamily->AddString(Text(group.szName).c_str());
    m_pFamily->SetItemData(index, reinterpret_cast<DWORD_PTR>(&group));
  }
}

void CSymbolListSelector::FillFamilies(int nPaneType) {
  m_nPaneType = nPaneType;
  if (!m_pFamily) return;
  ClearCombo(m_pFamily);
  if (!GetListMgr()) return;
  const BOOL quoteList = nPaneType == 4;
  if (!quoteList && !OffersFamilies(nPaneType)) return;
  m_pFamily->SetItemData(m_pFamily->AddString(win::LoadStringText(IDS_USER_LISTS).c_str()),
                         kUserListsItem);
  if (HasKind6Lists())
    m_pFamily->SetItemData(m_pFamily->AddString(win::LoadStringText(IDS_KIND6_LISTS).c_str()),
                           kKind6ListsItem);
  AddGroupFamilies(1);
  if (quoteList) AddGroupFamilies(3);
}

const GroupInfo* CSymbolListSelector::FamilyGroup(int nIndex) const {
  if (!m_pFamily || nIndex < 0 || nIndex >= m_pFamily->GetCount()) return nullptr;
  const DWORD_PTR data = m_pFamily->GetItemData(nIndex);
  if (data == kUserListsItem || data == kKind6ListsItem || data == 0) return nullptr;
  return reinterpret_cast<const GroupInfo*>(data);
}

std::vector<GroupInfo>& CSymbolListSelector::Subgroups(int nGroupType) {
  return nGroupType == 3 ? m_subgroups3 : m_subgroups1;
}

void CSymbolListSelector::FillListCombo() {
  const int family = m_pFamily->GetCurSel();
  const DWORD_PTR data = family >= 0 ? m_pFamily->GetItemData(family) : 0;
  ClearCombo(m_pList);
  auto addLists = [this](std::vector<QOSymbolListInfo>& lists) {
    for (QOSymbolListInfo& list : lists)
      m_pList->SetItemData(m_pList->AddString(Text(list.szName).c_str()),
                           reinterpret_cast<DWORD_PTR>(&list));
  };
  if (family == 0 && data == kUserListsItem) {
    addLists(m_userLists);
  } else if (family == 1 && data == kKind6ListsItem) {
    addLists(m_kind6Lists);
  } else if (const GroupInfo* group = FamilyGroup(family)) {
    const int type = group->nKind == 3 ? 3 : 1;
    // A group gone from the library offers nothing, not the last group's subgroups.
    if (LoadSubgroups(type, Text(group->szKey), FALSE))
      for (GroupInfo& sub : Subgroups(type))
        m_pList->SetItemData(m_pList->AddString(Text(sub.szName).c_str()),
                             reinterpret_cast<DWORD_PTR>(&sub));
  }
  if (m_pList->GetCount() > 0) m_pList->SetCurSel(0);
  m_nLastFamily = family;
}

BOOL CSymbolListSelector::OnFamilyChanged(CXTPControlComboBox* pCombo, BOOL bForce) {
  if (!pCombo || pCombo != m_pFamily || !m_pList) return TRUE;
  if (m_pFamily->GetCurSel() != m_nLastFamily || m_pList->GetCount() == 0 || bForce)
    FillListCombo();
  return TRUE;
}

BOOL CSymbolListSelector::SelectFamily(int nIndex) {
  if (!m_pFamily || nIndex < 0 || nIndex >= m_pFamily->GetCount()) return FALSE;
  m_pFamily->SetCurSel(nIndex);
  OnFamilyChanged(m_pFamily, FALSE);
  return TRUE;
}

BOOL CSymbolListSelector::SelectList(int nIndex) {
  if (!m_pList || nIndex < 0 || nIndex >= m_pList->GetCount()) return FALSE;
  m_pList->SetCurSel(nIndex);
  return TRUE;
}

void CSymbolListSelector::GetListID(CListID* pOut) const {
  if (!pOut || !m_pFamily || !m_pList) return;
  const int row = m_pList->GetCurSel();
  const int family = m_nLastFamily;
  const DWORD_PTR data =
      family >= 0 && family < m_pFamily->GetCount() ? m_pFamily->GetItemData(family) : 0;
  auto listKey = [this, row] {
    if (row < 0) return std::string();
    const auto* list = reinterpret_cast<const QOSymbolListInfo*>(m_pList->GetItemData(row));
    return list ? Text(list->szID) : std::string();
  };
  if (row < 0 || (family == 0 && data == kUserListsItem)) {
    pOut->SetData(LIST_TYPE_USER, listKey(), 1);
  } else if (family == 1 && data == kKind6ListsItem) {
    pOut->SetData(LIST_TYPE_TRADE, listKey(), 1);
  } else if (family != -1) {
    const GroupInfo* group = FamilyGroup(family);
    const auto* sub = reinterpret_cast<const GroupInfo*>(m_pList->GetItemData(row));
    if (!group || !sub || (group->nKind != 1 && group->nKind != 3)) return;
    pOut->SetData(group->nKind == 1 ? LIST_TYPE_GROUP : LIST_TYPE_SPECIAL,
                  Text(group->szKey) + "," + Text(sub->szKey), 1);
  } else {
    pOut->SetData(LIST_TYPE_DEFAULT, std::string(), 1);
  }
}

void CSymbolListSelector::SelectListByKey(const std::vector<QOSymbolListInfo>& lists,
                                          const std::string& key) {
  for (int i = 0; i < m_pList->GetCount(); ++i) {
    const auto* list = reinterpret_cast<const QOSymbolListInfo*>(m_pList->GetItemData(i));
    if (list && SameText(Text(list->szID), key)) {
      m_pList->SetCurSel(i);
      return;
    }
  }
  (void)lists;
  m_pList->SetCurSel(-1);
}

void CSymbolListSelector::SyncToPane(int nPaneType, const CListID* pPaneList) {
  FillFamilies(nPaneType);
  if (!m_pFamily || !m_pList) return;
  if (!pPaneList) {
    m_pFamily->SetCurSel(-1);
    m_pList->SetCurSel(-1);
    return;
  }
  auto chooseFamily = [this](int index) {
    if (index >= m_pFamily->GetCount()) return false;
    m_pFamily->SetCurSel(index);
    FillListCombo();
    return true;
  };
  const std::string id = pPaneList->GetID();
  switch (pPaneList->GetType()) {
    case LIST_TYPE_DEFAULT: {
      if (!chooseFamily(0)) break;
      CQOSymbolListMgr* mgr = GetListMgr();
      const int index = mgr ? mgr->GetDefaultListIdx() : -1;
      m_pList->SetCurSel(index >= 0 && index < m_pList->GetCount() ? index : -1);
      break;
    }
    case LIST_TYPE_USER:
    case LIST_TYPE_ALL:
      if (chooseFamily(0)) SelectListByKey(m_userLists, id);
      break;
    case LIST_TYPE_TRADE:
      if (m_pFamily->GetCount() > 1 && m_pFamily->GetItemData(1) == kKind6ListsItem &&
          chooseFamily(1))
        SelectListByKey(m_kind6Lists, id);
      else
        m_pFamily->SetCurSel(-1);
      break;
    case LIST_TYPE_GROUP:
    case LIST_TYPE_SPECIAL: {
      const int wanted = pPaneList->GetType() == LIST_TYPE_GROUP ? 1 : 3;
      const size_t comma = id.find(',');
      const std::string groupId = comma == std::string::npos ? std::string() : id.substr(0, comma);
      const std::string subId = comma == std::string::npos ? id : id.substr(comma + 1);
      const BOOL kind6 = HasKind6Lists();
      int foundFamily = -1;
      int foundList = -1;
      for (int i = kind6 ? 2 : 1; i < m_pFamily->GetCount(); ++i) {
        const GroupInfo* group = FamilyGroup(i);
        if (!group || group->nKind != wanted || !SameText(Text(group->szKey), groupId)) continue;
        m_pFamily->SetCurSel(i);
        FillListCombo();
        for (int k = 0; k < m_pList->GetCount(); ++k) {
          const auto* sub = reinterpret_cast<const GroupInfo*>(m_pList->GetItemData(k));
          if (sub && SameText(Text(sub->szKey), subId)) {
            m_pList->SetCurSel(k);
            foundFamily = i;
            foundList = k;
          }
        }
      }
      if (foundFamily < 0) {
        m_pFamily->SetCurSel(-1);
        ClearCombo(m_pList);
      } else if (m_pFamily->GetCurSel() != foundFamily) {
        m_pFamily->SetCurSel(foundFamily);
        FillListCombo();
        m_pList->SetCurSel(foundList);
      }
      break;
    }
    default:
      m_pFamily->SetCurSel(-1);
      break;
  }
}

BOOL CSymbolListSelector::ReloadGroups(int nGroupType, BOOL bKeep) {
  if (nGroupType != 1 && nGroupType != 3) return FALSE;
  CQOSymbolListMgr* mgr = GetListMgr();
  if (!mgr) return FALSE;
  CListID saved;
  if (bKeep) GetListID(&saved);
  std::vector<GroupInfo> groups;
  // A reload that cannot finish leaves the drop-downs and the old records as they were.
  try {
    const int count = mgr->GetGroupCount(nGroupType, nullptr);
    for (int i = 0; i < count; ++i) {
      GroupInfo info{};
      if (mgr->GetGroupInfo(nGroupType, nullptr, i, &info)) groups.push_back(info);
    }
  } catch (const std::exception&) {
    return FALSE;
  }
  // The drop-downs may point at the old records: they are emptied before those go.
  ClearCombo(m_pFamily);
  ClearCombo(m_pList);
  (nGroupType == 1 ? m_groups1 : m_groups3) = std::move(groups);
  if (bKeep) SyncToPane(m_nPaneType, &saved);
  return TRUE;
}

BOOL CSymbolListSelector::LoadSubgroups(int nGroupType, const std::string& groupId, BOOL bKeep) {
  CQOSymbolListMgr* mgr = GetListMgr();
  if (!mgr) return FALSE;
  if (!bKeep) {
    HSYMGROUP handle = nullptr;
    if (!mgr->GetGroupHandle(nGroupType, groupId, &handle, 0) || !handle) return FALSE;
    std::vector<GroupInfo> subs;
    try {
      const int count = mgr->GetGroupCount(nGroupType, handle);
      for (int i = 0; i < count; ++i) {
        GroupInfo info{};
        if (mgr->GetGroupInfo(nGroupType, handle, i, &info)) subs.push_back(info);
      }
    } catch (const std::exception&) {
      return FALSE;
    }
    Subgroups(nGroupType) = std::move(subs);
    return TRUE;
  }
  CListID current;
  GetListID(&current);
  const int type = nGroupType == 1 ? LIST_TYPE_GROUP : LIST_TYPE_SPECIAL;
  const std::string id = current.GetID();
  const size_t comma = id.find(',');
  if (current.GetType() != type || comma == std::string::npos ||
      !SameText(id.substr(0, comma), groupId))
    return FALSE;
  FillListCombo();
  const std::string subId = id.substr(comma + 1);
  for (int k = 0; k < m_pList->GetCount(); ++k) {
    const auto* sub = reinterpret_cast<const GroupInfo*>(m_pList->GetItemData(k));
    if (sub && SameText(Text(sub->szKey), subId)) m_pList->SetCurSel(k);
  }
  return TRUE;
}

BOOL CSymbolListSelector::ReloadLists(int nKind, std::vector<QOSymbolListInfo>& lists, BOOL bKeep) {
  CQOSymbolListMgr* mgr = GetListMgr();
  if (!mgr) return FALSE;
  std::string key;
  const int family = m_pFamily ? m_pFamily->GetCurSel() : -1;
  const BOOL shown = m_pFamily && m_pList && family >= 0 &&
                     (nKind == 1 ? family == 0 && m_pFamily->GetItemData(0) == kUserListsItem
                                 : family == 1 && m_pFamily->GetItemData(1) == kKind6ListsItem);
  if (shown && m_pList->GetCurSel() >= 0)
    if (const auto* list =
            reinterpret_cast<const QOSymbolListInfo*>(m_pList->GetItemData(m_pList->GetCurSel())))
      key = Text(list->szID);
  std::vector<QOSymbolListInfo> fresh;
  try {
    const int count = mgr->GetQOSymbolListCount(nKind);
    for (int i = 0; i < count; ++i) {
      QOSymbolListInfo info{};
      if (mgr->GetQOSymbolListInfo(i, &info, nKind)) fresh.push_back(info);
    }
  } catch (const std::exception&) {
    return FALSE;
  }
  if (shown) ClearCombo(m_pList);
  lists = std::move(fresh);
  if (shown && bKeep) {
    FillListCombo();
    SelectListByKey(lists, key);
  }
  return TRUE;
}

BOOL CSymbolListSelector::ReloadUserLists(BOOL bKeep) {
  return ReloadLists(LIST_TYPE_USER, m_userLists, bKeep);
}

BOOL CSymbolListSelector::ReloadKind6Lists(BOOL bKeep) {
  return ReloadLists(kKind6, m_kind6Lists, bKeep);
}
