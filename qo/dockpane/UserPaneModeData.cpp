/*
 * Copies, saves and loads the user pane's settings, each through its own hand-written list of the
 * six fields, so a new field has to go into all three. Loading also renews the address: the former
 * campaign address becomes the token, and the token becomes the trading service's address when one
 * is found.
 */
#include "qo/dockpane/UserPaneModeData.h"

#include <map>

#include "qoTrade/DealMgr.h"
#include "qoUtil/AttrSet.h"
#include "win/TextCase.h"

IMPLEMENT_DYNCREATE(CUserPaneModeData, CModeData)

CUserPaneModeData::CUserPaneModeData() : CModeData(kModeId) {}

void CUserPaneModeData::SetWFilterParam(const std::string& param) {
  if (!param.empty()) m_strWFilterParam = param;
}

void CUserPaneModeData::CopyFrom(const CModeData& src) {
  if (&src == this) return;
  Assign(src);
  // The base part is taken from whatever data is given; the six fields follow only when the source
  // is of this class. The const_cast is there for the macro, and nothing is written through the
  // pointer.
  const auto* other = DYNAMIC_DOWNCAST(CUserPaneModeData, const_cast<CModeData*>(&src));
  if (!other) return;
  m_strLinkAddr = other->m_strLinkAddr;
  m_nShowScroll = other->m_nShowScroll;
  m_strWFilterParam = other->m_strWFilterParam;
  m_nActiveItem = other->m_nActiveItem;
  m_nCollapse = other->m_nCollapse;
  m_rcPreClient = other->m_rcPreClient;
}

BOOL CUserPaneModeData::SaveAttrs(IAttrSet* pSet, int /*nFlags*/) const {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    h.SetAttr("LinkAddr", m_strLinkAddr);
    h.SetAttr("ShowScroll", m_nShowScroll);
    h.SetAttr("WFilterParam", m_strWFilterParam);
    h.SetAttr("ActiveItem", m_nActiveItem);
    h.SetAttr("Collapse", m_nCollapse);
    h.SetAttr("PreClient", m_rcPreClient);
  } catch (...) {
    return FALSE;
  }
  return TRUE;
}

BOOL CUserPaneModeData::LoadAttrs(IAttrSet* pSet, int /*nFlags*/) {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    h.GetOptionalAttr("LinkAddr", m_strLinkAddr, "about:blank");
    h.GetOptionalAttr("ShowScroll", m_nShowScroll, 1);
    h.GetOptionalAttr("WFilterParam", m_strWFilterParam, "");
    h.GetOptionalAttr("ActiveItem", m_nActiveItem, kWebPageItem);
    h.GetOptionalAttr("Collapse", m_nCollapse, 0);
    h.GetOptionalAttr("PreClient", m_rcPreClient, CRect());
  } catch (...) {
    // A failed read returns before the address is renewed, and fields read by then keep their new
    // values.
    return FALSE;
  }
  // Tested before the token, so a stored former address goes through both steps in one load.
  // Letter case is ignored in both.
  if (win::LowerAscii(m_strLinkAddr) == win::LowerAscii(kFormerCampaignAddress))
    m_strLinkAddr = kBrokerAdToken;
  if (win::LowerAscii(m_strLinkAddr) == win::LowerAscii(kBrokerAdToken)) {
    // The address is action 9001 of the active trading service's settings; without the service
    // or the action the token stays.
    CDealMgr* deals = DealMgr();
    std::map<int, std::string> actions;
    if (deals && deals->GetActionList(deals->GetActServiceTSID(), actions)) {
      auto it = actions.find(kBrokerAdAction);
      if (it != actions.end()) m_strLinkAddr = it->second;
    }
  }
  return TRUE;
}
