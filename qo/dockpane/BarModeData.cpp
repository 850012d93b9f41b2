#include "qo/dockpane/BarModeData.h"

#include <string>

#include "qo/mode/ModeAttrText.h"
#include "qoUtil/AttrSet.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNCREATE(CBarModeData, CModeData)

namespace {

// An absent list keeps the default; an unreadable entry fails the load.
void ReadBarCodes(IAttrSet* pSet, const char* name, std::vector<int>& codes) {
  std::string text;
  if (!pSet->GetAttrText(name, text)) {
    codes = {3};
    return;
  }
  std::vector<int> parsed;
  if (!text.empty()) {
    for (const std::string& part : win::Split(text, ',')) {
      int value = 0;
      if (!qoutil::ParseInt(part, value)) throw CAttrSetException(name);
      parsed.push_back(value);
    }
  }
  codes = std::move(parsed);
}

}  // namespace

CBarModeData::CBarModeData() : CModeData(kModeId) {}

void CBarModeData::Copy(const CBarModeData& src) {
  if (&src == this) return;
  Assign(src);
  m_nShowTitle = src.m_nShowTitle;
  m_barIDs = src.m_barIDs;
  m_selected = src.m_selected;
}

void CBarModeData::CopyFrom(const CModeData& src) {
  if (const auto* other = DYNAMIC_DOWNCAST(CBarModeData, const_cast<CModeData*>(&src)))
    Copy(*other);
  else
    Assign(src);
}

BOOL CBarModeData::SaveAttrs(IAttrSet* pSet, int /*nFlags*/) const {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    if (HasPaneSettings()) SaveFontAttrs(pSet);
    h.SetAttr("ShowTitle", m_nShowTitle);
    h.SetAttr("BarID", JoinAttrList(m_barIDs));
    h.SetAttr("Select", JoinAttrList(m_selected));
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}

BOOL CBarModeData::LoadAttrs(IAttrSet* pSet, int /*nFlags*/) {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    LoadFontAttrs(pSet);
    h.GetOptionalAttr("ShowTitle", m_nShowTitle, 1);
    ReadBarCodes(pSet, "BarID", m_barIDs);
    ReadBarCodes(pSet, "Select", m_selected);
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}
