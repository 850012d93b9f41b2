#include "qo/dockpane/NewsModeData.h"

#include "qo/mode/ModeAttrText.h"
#include "qoUtil/AttrSet.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNCREATE(CNewsModeData, CModeData)

CNewsModeData::CNewsModeData() : CModeData(kModeId) {}

void CNewsModeData::CopyFrom(const CModeData& src) {
  Assign(src);
  const auto* other = DYNAMIC_DOWNCAST(CNewsModeData, const_cast<CModeData*>(&src));
  if (!other || other == this) return;
  m_nType = other->m_nType;
  m_nSpeed = other->m_nSpeed;
  m_nTopSize = other->m_nTopSize;
  m_nDownSize = other->m_nDownSize;
  m_nShowTitle = other->m_nShowTitle;
  m_nShowDetailWnd = other->m_nShowDetailWnd;
  m_nFilterSymbol = other->m_nFilterSymbol;
  m_nFilterProvider = other->m_nFilterProvider;
  m_nFilterCat = other->m_nFilterCat;
  m_providers = other->m_providers;
  m_categories = other->m_categories;
  m_listID = other->m_listID;
}

BOOL CNewsModeData::SaveAttrs(IAttrSet* pSet, int /*nFlags*/) const {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    if (HasPaneSettings()) SaveFontAttrs(pSet);
    h.SetAttr("Type", m_nType);
    h.SetAttr("Speed", m_nSpeed);
    h.SetAttr("TopSize", m_nTopSize);
    h.SetAttr("DownSize", m_nDownSize);
    h.SetAttr("ShowTitle", m_nShowTitle);
    h.SetAttr("ShowDetailWnd", m_nShowDetailWnd);
    h.SetAttr("FilterSymbol", m_nFilterSymbol);
    h.SetAttr("FilterProvider", m_nFilterProvider);
    h.SetAttr("FilterCat", m_nFilterCat);
    h.SetAttr("arProvider", JoinAttrList(m_providers));
    h.SetAttr("arCat", JoinAttrList(m_categories));
    h.SetAttr("WatchListID", m_listID.GetText());
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}

BOOL CNewsModeData::LoadAttrs(IAttrSet* pSet, int /*nFlags*/) {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    LoadFontAttrs(pSet);
    h.GetOptionalAttr("Type", m_nType, 1);
    h.GetOptionalAttr("Speed", m_nSpeed, 2);
    h.GetOptionalAttr("TopSize", m_nTopSize, 0);
    h.GetOptionalAttr("DownSize", m_nDownSize, 0);
    h.GetOptionalAttr("ShowTitle", m_nShowTitle, 1);
    h.GetOptionalAttr("ShowDetailWnd", m_nShowDetailWnd, 0);
    h.GetOptionalAttr("FilterSymbol", m_nFilterSymbol, 0);
    h.GetOptionalAttr("FilterProvider", m_nFilterProvider, 0);
    h.GetOptionalAttr("FilterCat", m_nFilterCat, 0);
    std::string text;
    h.GetOptionalAttr("arProvider", text, std::string());
    m_providers = win::Split(text, ',', win::SplitEmpty::Drop);
    h.GetOptionalAttr("arCat", text, std::string());
    m_categories = win::Split(text, ',', win::SplitEmpty::Drop);
    h.GetOptionalAttr("WatchListID", text, std::string());
    CListID list;
    if (!text.empty() && !list.FromString(text)) throw CAttrSetException("WatchListID");
    m_listID = list;
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}
