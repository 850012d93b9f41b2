#include "qo/mode/ModeData.h"

#include "qoUtil/AttrSet.h"

namespace {

constexpr int kFirstMode = 1;
constexpr int kLastMode = 16;

}  // namespace

BOOL CModeData::SaveInit(IAttrSet* pSet) const {
  if (pSet) pSet->SetAttrInt("Init", m_bPaneSettings ? 1 : 0);
  return TRUE;
}

BOOL CModeData::Load(IAttrSet* pSet, int nVersion) {
  if (!pSet) return FALSE;
  std::vector<std::pair<std::string, std::string>> attrs;
  if (!pSet->GetAttrList(attrs)) return FALSE;
  m_keptAttrs.clear();
  for (auto& attr : attrs) {
    // "Index" is the key of the element, written with it.
    if (attr.first != "Init" && attr.first != "Index") m_keptAttrs.push_back(std::move(attr));
  }
  return TRUE;
}

BOOL CModeData::Save(IAttrSet* pSet, int nVersion) const {
  if (!pSet) return FALSE;
  for (const auto& [name, text] : m_keptAttrs) {
    if (!pSet->SetAttrText(name, text)) return FALSE;
  }
  return TRUE;
}

CModeData* CreateModeData(int nModeId) {
  if (nModeId < kFirstMode || nModeId > kLastMode) return nullptr;
  return new CModeData(nModeId);
}
