#include "qo/trade/TradePaneManager.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

#include "NXObj/NXObj.h"
#include "NXProxy2/NXProxy2.h"
#include "qo/base/AppLog.h"
#include "qo/trade/TradeLayout.h"
#include "qoTrade/DealMgr.h"
#include "toolkit/PropExchange.h"

namespace {

constexpr char kLayoutRoot[] = "GroupDocs";
constexpr char kWrapper[] = "ZWConfig";
constexpr int kHomeGroupId = 508;

}  // namespace

BOOL CTradePaneManager::LoadLayout(const std::string& xml) {
  auto layout = std::make_unique<CXTPPropExchangeXMLNode>(TRUE, kLayoutRoot);
  if (layout->LoadFromString(xml)) {
    m_pLayout = std::move(layout);
    return TRUE;
  }
  // The service's configuration wraps its "GroupDocs" in an element of its own.
  auto whole = std::make_unique<CXTPPropExchangeXMLNode>(TRUE, kWrapper);
  if (!whole->LoadFromString(xml)) return FALSE;
  std::unique_ptr<CXTPPropExchange> section(whole->GetSection(kLayoutRoot));
  auto* node = dynamic_cast<CXTPPropExchangeXMLNode*>(section.get());
  if (!node) return FALSE;
  section.release();
  m_pLayout.reset(node);
  return TRUE;
}

CXTPPropExchangeXMLNode* CTradePaneManager::GetLayoutRoot() const {
  if (m_pLayout) return m_pLayout.get();
  return GetActiveTradeLayout();
}

CTradeLayout* CTradePaneManager::GetActiveTradeLayout() const {
  if (CTradeLayout* layout = GetServiceLayout(GetActiveServiceId())) return layout;
  return GetServiceLayout(m_strFirstService);
}

CTradeLayout* CTradePaneManager::GetServiceLayout(const std::string& tsid) const {
  auto it = m_layouts.find(tsid);
  return it == m_layouts.end() ? nullptr : it->second.get();
}

void CTradePaneManager::SetServiceLayout(std::unique_ptr<CTradeLayout> pLayout,
                                         const std::string& tsid) {
  if (pLayout)
    m_layouts[tsid] = std::move(pLayout);
  else
    m_layouts.erase(tsid);
}

std::unique_ptr<CTradeLayout> CTradePaneManager::NewTradeLayout() const {
  return std::make_unique<CTradeLayout>(TRUE);
}

BOOL CTradePaneManager::EnsureServiceLayout(const std::string& tsid) {
  if (tsid.empty()) return FALSE;
  CDealMgr* deals = DealMgr();
  const int flags = deals ? static_cast<int>(deals->GetSupportTrade(tsid)) : 0;
  CTradeLayout* current = GetServiceLayout(tsid);
  if (current && current->GetLayoutKind() == flags) return TRUE;
  try {
    std::unique_ptr<CTradeLayout> layout = NewTradeLayout();
    if (!layout || !layout->Load(flags, tsid)) return FALSE;
    NXSetTSServiceType(tsid.c_str(), layout->GetSupportTrade());
    SetServiceLayout(std::move(layout), tsid);
  } catch (...) {
    QoLog().Write(QOLOG_ERROR, "CTradePaneManager::EnsureServiceLayout() %s fails.", tsid.c_str());
    return FALSE;
  }
  return TRUE;
}

BOOL CTradePaneManager::MergeHomeLayout(const std::string& tsid) {
  if (tsid.empty()) return FALSE;
  CDealMgr* deals = DealMgr();
  const std::string home = deals ? deals->GetHomeLayout(tsid) : std::string();
  if (home.empty()) return TRUE;
  return MergeHomeGroup(GetServiceLayout(tsid), home);
}

BOOL CTradePaneManager::MergeHomeGroup(CXTPPropExchangeXMLNode* pLayout, const std::string& home) {
  if (!pLayout) return FALSE;
  pugi::xml_document group;
  if (!group.load_string(home.c_str()) ||
      std::string(group.document_element().name()) != "GroupDoc")
    return FALSE;
  pugi::xml_document layout;
  if (!layout.load_string(pLayout->GetXML().c_str())) return FALSE;
  pugi::xml_node root = layout.document_element();
  // The whole home group goes in, its views with it, as the layout's group 508.
  pugi::xml_node entry = root.append_copy(group.document_element());
  pugi::xml_attribute id = entry.attribute("ID");
  if (!id) id = entry.append_attribute("ID");
  id.set_value(kHomeGroupId);
  if (group.document_element().attribute("DefaultHome").as_int(1) != 0) {
    pugi::xml_attribute initDoc = root.attribute("InitDoc");
    if (!initDoc) initDoc = root.append_attribute("InitDoc");
    initDoc.set_value(kHomeGroupId);
  }
  std::ostringstream out;
  layout.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
  const BOOL loading = pLayout->IsLoading();
  if (!pLayout->LoadFromString(out.str())) return FALSE;
  pLayout->SetLoading(loading);
  return TRUE;
}

std::string CTradePaneManager::LoadFirstServiceLayout() {
  const int count = NXPGetTSCount();
  for (int i = 0; i < count; ++i) {
    NXP_TSINFO info{};
    if (!NXPGetTSInfo(i, &info)) continue;
    const std::string tsid = info.szID;
    if (!EnsureServiceLayout(tsid)) continue;
    MergeHomeLayout(tsid);
    m_strFirstService = tsid;
    return tsid;
  }
  QoLog().Write(QOLOG_INFO, "CTradePaneManager: no trading service gives a trade layout");
  return std::string();
}
