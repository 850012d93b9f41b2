#include "qo/trade/TradePaneManager.h"

#include "qo/base/AppLog.h"
#include "qoTrade/DealMgr.h"
#include "toolkit/PropExchange.h"

namespace {

constexpr char kLayoutRoot[] = "GroupDocs";
constexpr char kWrapper[] = "ZWConfig";

}  // namespace

CTradePaneManager::CTradePaneManager() = default;
CTradePaneManager::~CTradePaneManager() = default;

void CTradePaneManager::NotAvailable(const char* what) const {
  if (m_loggedMissing.insert(what).second)
    QoLog().Write(QOLOG_INFO, "CTradePaneManager: %s not available", what);
}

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

std::string CTradePaneManager::GetActiveServiceId() const {
  CDealMgr* deals = DealMgr();
  return deals ? deals->GetActServiceTSID() : std::string();
}

BOOL CTradePaneManager::IsKnownService(const std::string& tsid) const {
  CDealMgr* deals = DealMgr();
  return !tsid.empty() && deals && deals->GetTradeService(tsid) != nullptr;
}

void CTradePaneManager::ShowServicePane(const std::string&, int) {
  NotAvailable("the trade service panes");
}

BOOL CTradePaneManager::RunCommand(UINT nID, void*) {
  QoLog().Write(QOLOG_INFO, "CTradePaneManager: pane command %u not available", nID);
  return FALSE;
}

LRESULT CTradePaneManager::HandleTradeNotice(WPARAM wParam, LPARAM) {
  QoLog().Write(QOLOG_TRACE, "CTradePaneManager: trade notice %d not available",
                static_cast<int>(static_cast<intptr_t>(wParam)));
  return 1;
}

int CTradePaneManager::InsertTradeMenus(CXTPCommandBar*, int) {
  NotAvailable("the trade menus of the services");
  return 0;
}

BOOL CTradePaneManager::FillTradeMenu(CMenu&) {
  NotAvailable("the trade menu items");
  return FALSE;
}

BOOL CTradePaneManager::RunTradeMenuItem(UINT, const std::string&, DWORD_PTR* pTag) {
  if (pTag) *pTag = 0;
  NotAvailable("the trade menu commands");
  return FALSE;
}

UINT CTradePaneManager::GetFieldCommand(int) const { return 0; }

BOOL CTradePaneManager::IsKnownSymbol(const std::string&) const {
  NotAvailable("the order panes");
  return FALSE;
}

void* CTradePaneManager::MakeOrderItem(int, int, const std::string&, int) {
  NotAvailable("the order panes");
  return nullptr;
}

BOOL CTradePaneManager::SetSymbolPrice(int, int, const std::string&, double) {
  NotAvailable("the order panes");
  return FALSE;
}
