/*
 * Turns the strategy view's legs into XML and back, for strategy files and the page layout,
 * through one shared pair of section functions. Saving runs from the host's row orders through
 * WriteStrategyLegs; loading runs through ReadStrategyLegs, which gathers the orders in a vector
 * before anything touches the view. Refusing and skipping are separate stages: a malformed entry
 * rejects the whole section, while a readable order that is no leg of the view is dropped later in
 * SfAddKeptLegs. The grid, the box and the buttons are reached through IStrategyViewHost.
 */
#include "qo/order/StrategyFile.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "qo/base/AppWnd.h"
#include "qo/base/SharedUtil.h"
#include "qo/order/OrderBasketFile.h"
#include "qoCommon/QoModal.h"
#include "qoTrade/TradeLog.h"
#include "toolkit/PropExchange.h"
#include "win/Controls.h"
#include "win/FileDialog.h"
#include "win/MessageBox.h"
#include "win/Messages.h"
#include "win/Path.h"

namespace {

constexpr const char* kSfFilter = "Orders Data(*.xml)|*.xml||";
constexpr const char* kSfDefaultExt = "*.xml";
constexpr DWORD kSfOfnExplorer = 0x00080000;
// Prices above this are no prices of any market (and the file writes ten digits).
constexpr double kSfMaxPrice = 1e9;

// The initializer swaps the cursor at construction and the destructor puts the old one back, so
// each return path of the enclosing scope restores it.
struct CSfWaitCursor {
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  ~CSfWaitCursor() { SetCursor(previous); }
};

bool SfIsLegKind(int dealType) { return dealType == DEAL_FUTURE || dealType == DEAL_OPTION; }

// Why an entry does not read as an order, null when it does.
const char* SfUnreadableEntry(const COrder& o) {
  // A blank symbol would be written as a blank element, which reads back as none.
  if (o.m_strSymbol.find_first_not_of(" \t\r\n") == std::string::npos)
    return "an order without symbol";
  // NaN would pass both comparisons, so isfinite has to be part of the test; a price of 0 is
  // accepted.
  if (!std::isfinite(o.m_dPrice) || o.m_dPrice < 0 || o.m_dPrice > kSfMaxPrice)
    return "an order without a price";
  if (o.m_nDealType < DEAL_STOCK || o.m_nDealType > DEAL_FUT_SPREAD)
    return "an order of no known kind";
  // Other kinds are done here: they never become rows, so volume, time in force and price type are
  // not held against them and cannot refuse the file.
  if (!SfIsLegKind(o.m_nDealType)) return nullptr;
  if (o.m_nVolume < 1 || o.m_nVolume > kStrategyMaxLegVolume)
    return "a leg's volume outside 1 to 1000";
  if (o.m_nCond != NX_COND_ROD && o.m_nCond != NX_COND_IOC && o.m_nCond != NX_COND_FOK)
    return "a leg without a time in force";
  if (o.m_nPriceType != NX_PT_LIMIT && o.m_nPriceType != NX_PT_MARKET)
    return "a leg's price type is neither limit nor market";
  return nullptr;
}

// One "Order" entry both ways: the order's own exchange and the leg's own values.
void SfExchangeEntry(CXTPPropExchange* item, COrder& order) {
  order.DoPropExchange(item);
  // An order without a time in force is stored as R. On loading, this text is only the buffer that
  // PX_String fills, with "R" as the default for a missing "Cond".
  std::string cond(1, static_cast<char>(order.m_nCond ? order.m_nCond : NX_COND_ROD));
  PX_String(item, "Cond", cond, "R");
  // A text of any length other than one becomes 0, which SfUnreadableEntry refuses for a leg: "RI"
  // does not pass as R.
  if (item->IsLoading()) order.m_nCond = cond.size() == 1 ? cond[0] : 0;
  PX_Int(item, "Flags", order.m_nOrderFlags, 0);
  PX_String(item, "Name", order.m_strSymbolName, "");
}

// The last section of that name: a layout written again into the same node keeps the older ones.
std::unique_ptr<CXTPPropExchange> SfLastSection(CXTPPropExchange* pPX, const char* name) {
  std::vector<std::unique_ptr<CXTPPropExchange>> all = pPX->GetSections(name);
  if (all.empty()) return nullptr;
  return std::move(all.back());
}

bool SfRefused(std::string* pError, const std::string& why) {
  if (pError) *pError = why;
  TradeLog().Write(QOLOG_ERROR, "CViewStrategyDeal: strategy refused: %s", why.c_str());
  return false;
}

// The kept legs of a read section into the view.
void SfAddKeptLegs(std::vector<COrder>& legs, IStrategyViewHost& host) {
  // The test comes before the move, since the order's contents are handed over by it.
  // OnStoredLegsAdded follows once for the whole section, also when no leg was kept.
  for (COrder& leg : legs) {
    if (!IsStoredStrategyLeg(leg, host)) continue;
    host.AddStoredLeg(std::make_unique<COrder>(std::move(leg)));
  }
  host.OnStoredLegsAdded();
}

}  // namespace

void WriteStrategyLegs(CXTPPropExchange* pPX, const std::vector<const COrder*>& legs) {
  if (!pPX || !pPX->IsStoring()) return;
  std::unique_ptr<CXTPPropExchange> section(pPX->GetSection(kStrategyFileSection));
  if (!section) return;
  section->SetCompactMode(FALSE);
  for (const COrder* leg : legs) {
    if (!leg) continue;
    std::unique_ptr<CXTPPropExchange> item(section->GetSection(kStrategyFileOrder));
    if (!item) continue;
    item->SetCompactMode(FALSE);
    // The exchange takes a mutable order in both directions, so it gets a copy and the view's
    // order stays untouched.
    COrder copy = *leg;
    SfExchangeEntry(item.get(), copy);
  }
}

bool ReadStrategyLegs(CXTPPropExchange* pPX, std::vector<COrder>& legs, std::string* pError) {
  // Emptied first and filled only by the last step, so after a refusal the caller holds no part of
  // the section.
  legs.clear();
  if (!pPX || pPX->IsStoring()) return SfRefused(pError, "no strategy to read");
  std::unique_ptr<CXTPPropExchange> section = SfLastSection(pPX, kStrategyFileSection);
  // A node without the section is a valid empty strategy, not a refusal.
  if (!section) return true;
  std::vector<std::unique_ptr<CXTPPropExchange>> items = section->GetSections(kStrategyFileOrder);
  // Checked before any entry is parsed, so the limit also bounds the work and the reserve below:
  // 1000 entries pass, 1001 are refused.
  if (items.size() > kStrategyFileMaxLegs) return SfRefused(pError, "too many orders");
  std::vector<COrder> read;
  read.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    COrder order;
    SfExchangeEntry(items[i].get(), order);
    if (const char* why = SfUnreadableEntry(order))
      return SfRefused(pError, std::string(why) + " (order " + std::to_string(i + 1) + ")");
    read.push_back(std::move(order));
  }
  legs = std::move(read);
  return true;
}

std::string FormatStrategyText(const std::vector<const COrder*>& legs) {
  CXTPPropExchangeXMLNode root(FALSE, kStrategyFileRoot);
  WriteStrategyLegs(&root, legs);
  root.SetCompactMode(FALSE);
  return root.GetXML();
}

bool ParseStrategyText(const std::string& xml, std::vector<COrder>& legs, std::string* pError) {
  legs.clear();
  CXTPPropExchangeXMLNode root(TRUE, kStrategyFileRoot);
  if (!root.LoadFromString(xml)) return SfRefused(pError, "no strategy document");
  return ReadStrategyLegs(&root, legs, pError);
}

bool ReadStrategyFile(const std::string& path, std::vector<COrder>& legs, std::string* pError) {
  legs.clear();
  std::string text;
  switch (ReadBig5File(path, kStrategyFileMaxBytes, text)) {
    case Big5FileRead::kUnreadable:
      return SfRefused(pError, "cannot read " + path);
    case Big5FileRead::kTooLarge:
      return SfRefused(pError, "file too large: " + path);
    case Big5FileRead::kRead:
      break;
  }
  return ParseStrategyText(text, legs, pError);
}

bool WriteStrategyFile(const std::string& path, const std::vector<const COrder*>& legs) {
  return WriteBig5XmlFile(path, FormatStrategyText(legs));
}

bool IsStoredStrategyLeg(const COrder& order, IStrategyViewHost& host) {
  return SfIsLegKind(order.m_nDealType) && (order.m_nOrderFlags & ORDER_FLAG_ALT_BASKET) &&
         host.IsLegSymbol(order.m_strSymbol);
}

std::string GetStrategyFolder() { return GetModuleFolder() + "\\" + kStrategySubFolder; }

std::string PickStrategyFile(CWnd* pOwner, BOOL bOpen) {
  const std::string folder = GetStrategyFolder();
  if (!IsDirectory(folder)) {
    // One level, as the program folder's "User" is there already.
    std::error_code ec;
    std::filesystem::create_directory(win::NativePath(folder), ec);
    // Looks at the folder again rather than at ec, so a folder that came into being meanwhile
    // counts as success and only a missing one gives the empty path.
    if (!IsDirectory(folder)) return {};
  }
  const DWORD flags =
      kSfOfnExplorer | OFN_HIDEREADONLY | (bOpen ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
  CFileDialog dialog(bOpen, kSfDefaultExt, nullptr, flags, kSfFilter, pOwner);
  dialog.m_strInitialDir = win::NativePath(folder);
  if (qoDoModal(&dialog) != IDOK) return {};
  return dialog.GetPathName();
}

BOOL ExchangeStrategyOrders(CXTPPropExchange* pPX, IStrategyViewHost& host) {
  if (!pPX) return FALSE;
  if (pPX->IsStoring()) {
    WriteStrategyLegs(pPX, host.GetLegOrders());
    return TRUE;
  }
  std::vector<COrder> legs;
  // A refusal shows no message box on this path: it surfaces only as FALSE and in the log.
  if (!ReadStrategyLegs(pPX, legs, nullptr)) return FALSE;
  SfAddKeptLegs(legs, host);
  return TRUE;
}

BOOL LoadStrategyFile(CWnd* pOwner, const std::string& path, IStrategyViewHost& host) {
  if (path.empty()) return FALSE;
  std::vector<COrder> legs;
  {
    // The inner block ends the wait cursor before the message box below opens; without it the box
    // would come up under the wait cursor.
    CSfWaitCursor wait;
    if (ReadStrategyFile(path, legs, nullptr)) {
      SfAddKeptLegs(legs, host);
      return TRUE;
    }
  }
  ShowMessageBoxId(pOwner, IDS_STRATEGY_FILE_REFUSED, MB_OK | MB_ICONEXCLAMATION);
  return FALSE;
}

BOOL SaveStrategyFile(const std::string& path, IStrategyViewHost& host) {
  if (path.empty()) return FALSE;
  CSfWaitCursor wait;
  return WriteStrategyFile(path, host.GetLegOrders()) ? TRUE : FALSE;
}

void CStrategyViewData::Exchange(CXTPPropExchange* pPX) {
  if (!pPX) return;
  if (CButton* box = m_host.GetKeepOrderBox()) {
    if (pPX->IsStoring()) {
      std::unique_ptr<CXTPPropExchange> ui(pPX->GetSection("UserUI"));
      DWORD keep = box->GetCheck() == BST_CHECKED ? 1 : 0;
      if (ui) PX_DWord(ui.get(), "KeepOrder", keep, 0);
    } else {
      // Starts at 0, so a layout without "UserUI" unchecks the box instead of leaving its last
      // state.
      DWORD keep = 0;
      if (std::unique_ptr<CXTPPropExchange> ui = SfLastSection(pPX, "UserUI"))
        PX_DWord(ui.get(), "KeepOrder", keep, 0);
      box->SetCheck(keep != 0 ? BST_CHECKED : BST_UNCHECKED);
    }
  }
  if (m_host.HasLegGrid()) ExchangeStrategyOrders(pPX, m_host);
  // Buttons are taken only on loading and only into a view that has none, so loading a second
  // layout does not add a second set.
  if (!pPX->IsLoading() || m_host.GetStrategyButtonCount() > 0) return;
  std::unique_ptr<CXTPPropExchange> buttons = SfLastSection(pPX, "StrategyButtons");
  if (!buttons) return;
  for (const auto& entry : buttons->GetSections("StrategyButton")) {
    // The buttons' commands are 760 to 769.
    if (m_host.GetStrategyButtonCount() >= kStrategyMaxButtons) break;
    // -1 marks a missing view reference: such an entry is passed over and does not count toward
    // the ten.
    DWORD ref = static_cast<DWORD>(-1);
    PX_DWord(entry.get(), "RefView", ref, static_cast<DWORD>(-1));
    if (ref != static_cast<DWORD>(-1)) m_host.AddStrategyButton(static_cast<int>(ref));
  }
}
