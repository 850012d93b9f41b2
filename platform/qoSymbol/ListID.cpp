#include "qoSymbol/ListID.h"

#include "qoSymbol/SymbolListMgr.h"

CListID::CListID() = default;
CListID::CListID(int type, const std::string& id) : m_nType(type), m_strID(id) {}
CListID::~CListID() = default;

int CListID::GetType() const { return m_nType; }
const std::string& CListID::GetID() const { return m_strID; }

void CListID::SetData(int type, const std::string& id, int flag) {
  if (flag && (type != m_nType || id != m_strID)) {
    m_strName.clear();
    m_strSymbols.clear();
  }
  m_nType = type;
  m_strID = id;
}

BOOL CListID::FromString(const std::string& text) {
  if (text.size() < 2 || text[0] < '0' || text[0] > '9' || text[1] != ',') return FALSE;
  SetData(text[0] - '0', text.substr(2), 1);
  return TRUE;
}

BOOL CListID::FromStringForList(const std::string& text) {
  if (FromString(text)) return TRUE;
  if (text.empty()) return FALSE;
  SetData(LIST_TYPE_USER, text, 1);
  return TRUE;
}

std::string CListID::GetText() const { return std::to_string(m_nType) + "," + m_strID; }

void CListID::SetNameAndList(const std::string& name, const std::string& symbols) {
  m_strName = name;
  m_strSymbols = symbols;
}

BOOL CListID::SetNameAndList(CQOSymbolListMgr* pMgr) {
  if (!pMgr) return FALSE;
  std::string name, symbols;
  switch (m_nType) {
    case LIST_TYPE_DEFAULT:
    case LIST_TYPE_USER:
    case LIST_TYPE_TRADE: {
      int type = m_nType == LIST_TYPE_TRADE ? LIST_TYPE_TRADE : LIST_TYPE_USER;
      std::string id = m_strID;
      if (m_nType == LIST_TYPE_DEFAULT) {
        QOSymbolListInfo info{};
        int idx = pMgr->GetDefaultListIdx();
        if (idx < 0 || !pMgr->GetQOSymbolListInfo(idx, &info, LIST_TYPE_USER)) return FALSE;
        id = info.szID;
      }
      if (!pMgr->GetQOSymbolListName(id, type, name)) return FALSE;
      pMgr->GetSymbolListIDs(type, id, symbols, nullptr);
      break;
    }
    case LIST_TYPE_GROUP:
    case LIST_TYPE_SPECIAL: {
      int kind = m_nType == LIST_TYPE_SPECIAL ? 3 : 1;
      if (!pMgr->GetGroupName(kind, m_strID, name, 0)) return FALSE;
      HSYMGROUP h = nullptr;
      if (pMgr->GetGroupHandle(kind, m_strID, &h, 1)) pMgr->GetGroupListIDs(h, symbols);
      break;
    }
    case LIST_TYPE_IDS:
      symbols = m_strID;
      break;
    default:
      return FALSE;
  }
  SetNameAndList(name, symbols);
  return TRUE;
}

std::string CListID::GetGroupPart() const {
  if (m_nType != LIST_TYPE_GROUP && m_nType != LIST_TYPE_SPECIAL) return std::string();
  return m_strID.substr(0, m_strID.find(','));
}

BOOL CListID::IsEqualGroup(const CListID& other) const {
  auto family = [](int t) { return t == LIST_TYPE_DEFAULT ? LIST_TYPE_USER : t; };
  if (family(m_nType) != family(other.m_nType)) return FALSE;
  if (m_nType == LIST_TYPE_GROUP || m_nType == LIST_TYPE_SPECIAL)
    return GetGroupPart() == other.GetGroupPart();
  return TRUE;
}

bool CListID::operator==(const CListID& other) const {
  return m_nType == other.m_nType && m_strID == other.m_strID;
}
