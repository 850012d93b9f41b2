#pragma once
// The settings of the user pane (pane type 13): the address of its web page, its scroll bars,
// the warrant search filter the page keeps, and the extended window's state (the chosen
// shortcut-bar entry, collapsed or not, the rectangle before collapsing).

#include <string>

#include "qo/mode/ModeData.h"
#include "win/Geometry.h"

class CUserPaneModeData : public CModeData {
  DECLARE_DYNCREATE(CUserPaneModeData)

 public:
  static constexpr int kModeId = 13;
  static constexpr int kWebPageItem = 25220;
  static constexpr int kListsItem = 25221;
  // The token of the broker's campaign page, and the address it replaced.
  static constexpr const char kBrokerAdToken[] = "[BrokerAD]";
  // The action of the trading service's settings that holds the broker's campaign address.
  static constexpr int kBrokerAdAction = 9001;
  static constexpr const char kFormerCampaignAddress[] = "http://www.broker.invalid/campaign/";

  CUserPaneModeData();

  void CopyFrom(const CModeData& src) override;
  BOOL SaveAttrs(IAttrSet* pSet, int nFlags) const override;
  BOOL LoadAttrs(IAttrSet* pSet, int nFlags) override;

  const std::string& GetLinkAddr() const { return m_strLinkAddr; }
  void SetLinkAddr(const std::string& address) { m_strLinkAddr = address; }
  int GetShowScroll() const { return m_nShowScroll; }
  void SetShowScroll(int nShow) { m_nShowScroll = nShow; }
  const std::string& GetWFilterParam() const { return m_strWFilterParam; }
  // An empty value changes nothing.
  void SetWFilterParam(const std::string& param);
  int GetActiveItem() const { return m_nActiveItem; }
  void SetActiveItem(int nItem) { m_nActiveItem = nItem; }
  int GetCollapse() const { return m_nCollapse; }
  void SetCollapse(int nCollapse) { m_nCollapse = nCollapse; }
  const CRect& GetPreClient() const { return m_rcPreClient; }
  void SetPreClient(const CRect& rect) { m_rcPreClient = rect; }

 private:
  std::string m_strLinkAddr = "about:blank";
  int m_nShowScroll = 1;
  std::string m_strWFilterParam;
  int m_nActiveItem = kWebPageItem;
  int m_nCollapse = 0;
  CRect m_rcPreClient;
};
