#include "qo/trade/TradeLayout.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include <pugixml.hpp>

#include "qo/document/UserRegConfig.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/LayoutBuilder.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeSetting.h"
#include "win/Codec.h"
#include "win/Path.h"
#include "win/TextCase.h"

namespace {

constexpr char kTradeLayoutRoot[] = "GroupDocs";
constexpr char kTradeMenuRoot[] = "TradeMenu";
constexpr char kOrdersRoot[] = "XTConfig";
constexpr char kOrdersSection[] = "TradeAppProp";
constexpr char kOrdersValue[] = "Property";
constexpr char kOrdersFile[] = "QotOrders";
// The trade bar's products whose template orders are blanked; "TradeEmerge" keeps its own.
const char* const kBlankedProducts[] = {"TradeStock", "TradeFutures", "TradeOption", "TradeOptionM",
                                        "TradeHK"};

BOOL Parse(const std::string& text, pugi::xml_document& doc) {
  return !text.empty() &&
         doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
}

std::string DocText(const pugi::xml_document& doc, unsigned flags) {
  std::ostringstream out;
  doc.save(out, "\t", flags, pugi::encoding_utf8);
  return out.str();
}

// An order element written by the order model's exchange.
void WriteOrder(pugi::xml_node element, COrder& order) {
  CXTPPropExchangeXMLNode node(FALSE, "Order");
  node.SetCompactMode(TRUE);
  order.DoPropExchange(&node);
  pugi::xml_document written;
  if (!Parse(node.GetXML(), written)) return;
  while (element.first_attribute()) element.remove_attribute(element.first_attribute());
  for (pugi::xml_attribute a : written.document_element().attributes())
    element.append_attribute(a.name()) = a.value();
}

BOOL ReadOrder(const pugi::xml_node& element, COrder& order) {
  pugi::xml_document one;
  one.append_copy(element);
  CXTPPropExchangeXMLNode node(TRUE, "Order");
  if (!node.LoadFromString(DocText(one, pugi::format_raw))) return FALSE;
  order.DoPropExchange(&node);
  return TRUE;
}

// Every view element of the layout's groups with its saved-orders name ("View-2-500").
template <typename Fn>
void ForEachView(pugi::xml_node root, Fn fn) {
  for (pugi::xml_node group : root.children("GroupDoc")) {
    const int id = group.attribute("ID").as_int(0);
    const int count = group.attribute("ViewCount").as_int(-1);
    for (int n = 0; n < count; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "%s%d", "View-", n);
      pugi::xml_node view = group.child(name);
      if (!view) continue;
      char saved[48];
      std::snprintf(saved, sizeof saved, "%s-%d", name, id);
      fn(view, std::string(saved));
    }
  }
}

void BlankTemplateOrders(pugi::xml_node view, int nSide) {
  pugi::xml_node bar = view.child("TradeBar");
  if (!bar) return;
  for (const char* product : kBlankedProducts) {
    pugi::xml_node node = bar.child(product);
    if (!node) continue;
    pugi::xml_node order = node.child("Order");
    if (!order) order = node.append_child("Order");
    COrder blank;
    blank.m_dPrice = 0.0;
    blank.m_nVolume = 0;
    blank.m_nPriceType = 0;
    blank.m_strSymbol.clear();
    blank.m_strSymbol2.clear();
    blank.m_nSide = nSide;
    WriteOrder(order, blank);
  }
}

// Restored orders keep their price type when they are futures or options rows (market types 1,
// 2, 3 and 6), as the words say; the "market type 4" beside them names the sub-brokerage rows
// and is not followed.
bool IsFuturesOrOptions(int nDealType) {
  return nDealType == DEAL_FUTURE || nDealType == DEAL_OPTION || nDealType == DEAL_OPT_SPREAD ||
         nDealType == DEAL_FUT_SPREAD;
}

}  // namespace

CTradeLayout::CTradeLayout(BOOL bLoading)
    : CXTPPropExchangeXMLNode(bLoading, kTradeLayoutRoot),
      m_pMenuDoc(std::make_unique<CXTPPropExchangeXMLNode>(bLoading, kTradeMenuRoot)) {}

CTradeLayout::~CTradeLayout() = default;

std::string CTradeLayout::GetLayoutText(int nFlags, const std::string& tsid) {
  return CLayoutBuilder::GetLayoutXML(nFlags, tsid);
}

std::string CTradeLayout::GetMenuText(int nFlags, const std::string& tsid) {
  return CLayoutBuilder::GetMenuXML(nFlags, tsid);
}

BOOL CTradeLayout::GetServiceAccounts(std::vector<std::string>& accounts) {
  accounts.clear();
  CDealMgr* deals = DealMgr();
  const CTradeService* service = deals ? deals->GetTradeService() : nullptr;
  if (!service) return FALSE;
  for (const NXP_ACCOUNT_RECORD& account : service->GetAccounts())
    accounts.emplace_back(account.szAccount);
  return TRUE;
}

int CTradeLayout::GetDefaultSide() {
  CDealMgr* deals = DealMgr();
  TradeDefaultSetting setting;
  setting.Prepare();
  if (!deals || !deals->GetTradeDefault(&setting)) return NX_SIDE_NONE;
  const int side = setting.nKind;
  return side == 'B' || side == 'S' ? side : NX_SIDE_NONE;
}

std::string CTradeLayout::GetOrdersFilePath() { return win::GetModuleFolder() + "/" + kOrdersFile; }

BOOL CTradeLayout::Load(int nFlags, const std::string& tsid) {
  if (nFlags == m_nLayoutKind && tsid == m_strServiceId) return TRUE;
  if (!m_pMenuDoc) return FALSE;
  CXTPPropExchangeXMLNode layout(TRUE, kTradeLayoutRoot);
  const std::string layoutText = GetLayoutText(nFlags, tsid);
  if (layoutText.empty() || !layout.LoadFromString(layoutText)) return FALSE;
  int support = -1;
  PX_Int(&layout, "SupportTrade", support, -1);
  const int flags = support != -1 ? support : nFlags;
  auto menu = std::make_unique<CXTPPropExchangeXMLNode>(m_pMenuDoc->IsLoading(), kTradeMenuRoot);
  const std::string menuText = GetMenuText(flags, tsid);
  if (menuText.empty() || !menu->LoadFromString(menuText)) return FALSE;
  if (!LoadFromString(layoutText)) return FALSE;
  m_pMenuDoc = std::move(menu);
  m_nSupportTrade = support;
  m_nLayoutKind = flags;
  m_strServiceId = tsid;
  return TRUE;
}

BOOL CTradeLayout::ExchangeOrders(BOOL bRestore, CUserRegConfig* pConfig) {
  return bRestore ? RestoreOrders(pConfig) : SaveOrders(pConfig);
}

BOOL CTradeLayout::SaveOrders(CUserRegConfig* pConfig) {
  std::vector<std::string> accounts;
  if (!GetServiceAccounts(accounts) || accounts.empty()) return FALSE;
  pugi::xml_document layout;
  if (!Parse(GetXML(), layout) || !layout.document_element()) return FALSE;
  pugi::xml_document saved;
  pugi::xml_node root = saved.append_child(kOrdersRoot);
  ForEachView(layout.document_element(), [&](pugi::xml_node view, const std::string& name) {
    BlankTemplateOrders(view, NX_SIDE_NONE);
    if (pugi::xml_node orders = view.child("Orders"))
      root.append_child(name.c_str()).append_copy(orders);
  });
  // The layout keeps its basket rows; only the template orders change in it.
  LoadFromString(DocText(layout, pugi::format_raw));

  pugi::xml_node decl = saved.prepend_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "big5";
  const std::string text = DocText(saved, pugi::format_default);
  if (pConfig) return pConfig->SaveString(kOrdersSection, kOrdersValue, text);
  std::ofstream out(GetOrdersFilePath(), std::ios::binary | std::ios::trunc);
  if (!out) return FALSE;
  out << win::Utf8ToBig5(text);
  return out.good() ? TRUE : FALSE;
}

BOOL CTradeLayout::RestoreOrders(CUserRegConfig* pConfig) {
  std::vector<std::string> accounts;
  if (!GetServiceAccounts(accounts) || accounts.empty()) return FALSE;
  pugi::xml_document saved;
  if (pConfig) {
    const std::string text = pConfig->LoadString(kOrdersSection, kOrdersValue, "");
    if (!text.empty() && !Parse(text, saved)) return FALSE;
  } else {
    std::ifstream in(GetOrdersFilePath(), std::ios::binary);
    if (!in) return FALSE;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!Parse(win::Big5ToUtf8(bytes), saved)) return FALSE;
  }
  // An empty stored text passes: the template orders are still blanked.
  const pugi::xml_node savedRoot = saved.child(kOrdersRoot);
  if (saved.document_element() && !savedRoot) return FALSE;

  pugi::xml_document layout;
  if (!Parse(GetXML(), layout) || !layout.document_element()) return FALSE;
  const int side = GetDefaultSide();
  ForEachView(layout.document_element(), [&](pugi::xml_node view, const std::string& name) {
    BlankTemplateOrders(view, side);
    pugi::xml_node kept = savedRoot ? savedRoot.child(name.c_str()) : pugi::xml_node();
    if (!kept) return;
    pugi::xml_node orders = view.child("Orders");
    if (orders)
      while (orders.first_child()) orders.remove_child(orders.first_child());
    else
      orders = view.append_child("Orders");
    for (pugi::xml_node element : kept.child("Orders").children("Order")) {
      COrder order;
      if (!ReadOrder(element, order)) continue;
      bool known = false;
      for (const std::string& account : accounts)
        known = known || win::EqualNoCase(order.m_strAccountID, account);
      if (!known) continue;
      order.m_dPrice = 0.0;
      order.m_nVolume = 0;
      if (!IsFuturesOrOptions(order.m_nDealType)) order.m_nPriceType = 0;
      WriteOrder(orders.append_child("Order"), order);
    }
  });
  LoadFromString(DocText(layout, pugi::format_raw));
  return TRUE;
}
