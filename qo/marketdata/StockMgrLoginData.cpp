// What each login hands the hub: authorised exchanges, trade sources, the report service's mode
// and the sales account ids, with the report-service subscriptions and the information records
// of kind 17.

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <pugixml.hpp>

#include "KELProxy/KELProxy.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppLog.h"
#include "qo/base/KELService.h"
#include "qo/marketdata/ReportServerInfo.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/marketdata/StockMgrHost.h"
#include "qo/session/MgrMsg.h"
#include "qo/session/SessionHost.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "qoUtil/XmlDoc.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/TextUtil.h"

namespace {

constexpr int kUserInfoSource = 24;
constexpr int kSourceBufferSize = 5120;
constexpr int kReportPageTab = 3;
constexpr int kInfoKind = 17;
constexpr size_t kAuthRecordSize = sizeof(QOV_AUTHINFO);
constexpr size_t kAuthFlagOffset = 84;
constexpr size_t kMaxRequestText = 10;
constexpr size_t kAIDBytes = 10;

std::string KelFieldText(const char* p, size_t size) { return std::string(p, strnlen(p, size)); }

void CopyCutText(char* dest, size_t size, const std::string& text, size_t maxChars) {
  const size_t n = std::min({text.size(), maxChars, size - 1});
  std::memcpy(dest, text.data(), n);
}

const StockInfoArray& KindInfoRecords() {
  static const StockInfoArray s_none;
  const StockInfoArray* records = CStockKey::GetInfoArray(kInfoKind);
  return records ? *records : s_none;
}

// A flag field that reads as the number 1 ("1", " 1", "1.0").
bool InfoFlagIsOne(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return end != text.c_str() && value == 1.0;
}

void FillTradeSources(const pugi::xml_node& node, std::map<std::string, std::string>& out) {
  out.clear();
  for (const pugi::xml_node& child : node.children()) {
    const pugi::xml_attribute id = child.attribute("TradeID");
    const pugi::xml_attribute name = child.attribute("TradeName");
    if (id && name) out[id.value()] = name.value();
  }
}

}  // namespace

// ---- free functions of the hub's module ----

BOOL GetReportServerInfo(std::string& bid, std::string& text2, int nServerId, BOOL bLoginRequired) {
  if (bLoginRequired && !QOVIsLogin()) return FALSE;
  QOV_KELINFO info{};
  const BOOL read = QOVGetKELInfo(&info);
  if (!read) {
    QOVFreeKELInfo(&info);
    return FALSE;
  }
  text2 = KelFieldText(info.szText2, sizeof info.szText2);
  BOOL result = read;
  if (nServerId == 0) {
    bid = KelFieldText(info.szBID, sizeof info.szBID);
  } else {
    bid.clear();
    result = FALSE;
    for (int i = 0; i < info.nServerCount; ++i)
      if (info.pServers[i].nId == nServerId) {
        bid = KelFieldText(info.pServers[i].szName, sizeof info.pServers[i].szName);
        result = TRUE;
        break;
      }
  }
  QOVFreeKELInfo(&info);
  return result;
}

BOOL SetReportSubscription(const std::string& msgId, const std::string& msgKey, BOOL bAdd) {
  if (msgId.empty() || msgKey.empty()) return FALSE;
  if (bAdd)
    GetMgrMsg()->AddRef(msgId, msgKey, 0);
  else
    GetMgrMsg()->RemoveRef(msgId, msgKey);
  return TRUE;
}

// ---- authorised exchanges ----

int CStockMgr::LoadAuthorizedExch() {
  FreeAuthorizedExch();
  QOV_AUTHINFO* auth = nullptr;
  int authCount = 0;
  void* exch = nullptr;
  int exchCount = 0;
  const BOOL haveAuth = QOVGetLoginInfoAuth(QOV_AUTH_EXCH, &auth, &authCount);
  const BOOL haveExch = MVGetExch(&exch, &exchCount, 1);
  int result = 0;
  if (haveAuth && haveExch && auth && exch) {
    const auto* exchanges = static_cast<const MVExchRecord*>(exch);
    for (int a = 0; a < authCount; ++a) {
      const int16_t number =
          static_cast<int16_t>(std::atoi(KelFieldText(auth[a].szId, sizeof auth[a].szId).c_str()));
      for (int e = 0; e < exchCount; ++e) {
        if (exchanges[e].nExchID != number) continue;
        const auto* bytes = reinterpret_cast<const BYTE*>(&auth[a]);
        m_authExch[KelFieldText(exchanges[e].szCode, sizeof exchanges[e].szCode)] =
            std::vector<BYTE>(bytes, bytes + kAuthRecordSize);
      }
    }
    result = 1;
  }
  std::free(auth);
  std::free(exch);
  return result;
}

void CStockMgr::FreeAuthorizedExch() { m_authExch.clear(); }

int CStockMgr::GetExchAuth(const std::string& exchange, int* out) const {
  if (!out) return 1;
  *out = 0;
  if (exchange.empty()) return 1;
  CSymbolTableMgr* table = GetSymbolTableMgr();
  *out = table && table->IsAuthorizedExch(exchange) ? 1 : 0;
  const auto it = m_authExch.find(exchange);
  if (*out && it != m_authExch.end()) {
    int32_t flag = 0;
    std::memcpy(&flag, it->second.data() + kAuthFlagOffset, sizeof flag);
    *out = flag != 0 ? 1 : 0;
  }
  return 1;
}

int CStockMgr::IsAnyExchAuth(const std::string& commaList, int* out) const {
  if (out) *out = 0;
  if (commaList.empty()) return 0;
  for (const std::string& exchange : win::Split(commaList, ',', win::SplitEmpty::Drop)) {
    int granted = 0;
    GetExchAuth(exchange, &granted);
    if (granted) {
      if (out) *out = granted;
      break;
    }
  }
  return 1;
}

// ---- trade sources ----

BOOL CStockMgr::LoadTradeSources() {
  std::vector<char> buffer(kSourceBufferSize, '\0');
  if (!QOVGetUserInfo(kUserInfoSource, buffer.data(), "Source")) return FALSE;
  const std::string text(buffer.data(), strnlen(buffer.data(), buffer.size()));
  if (text.empty()) return FALSE;
  CXmlDoc doc;
  if (!doc.LoadStringA(text) || !doc.GetRootElement()) return FALSE;
  FillTradeSources(doc.GetDocument().select_node("/Source/Stock").node(), m_tradeSources[0]);
  FillTradeSources(doc.GetDocument().select_node("/Source/Future").node(), m_tradeSources[1]);
  return TRUE;
}

BOOL CStockMgr::GetTradeName(int nKind, const std::string& tradeId, std::string& out) const {
  if (nKind != 0 && nKind != 1) return FALSE;
  const auto it = m_tradeSources[nKind].find(tradeId);
  if (it == m_tradeSources[nKind].end()) return FALSE;
  out = it->second;
  return TRUE;
}

void CStockMgr::SetTradeSources(int nKind, std::map<std::string, std::string> names) {
  if (nKind == 0 || nKind == 1) m_tradeSources[nKind] = std::move(names);
}

// ---- report-service mode and sales account ids ----

void CStockMgr::ReadKELMode() { m_nKELMode = GetKELServiceMode(); }

int CStockMgr::OnReportModeChange(int nMode) {
  IStockMgrHost* host = GetStockMgrHost();
  if (!host) return 0;
  if (nMode == 2) {
    host->ShowReportTabs(TRUE, m_nKELMode);
    RefreshSalesAIDs(0);
  } else if (nMode == 0) {
    host->ShowReportTabs(FALSE, m_nKELMode);
    if (!m_aidMap.empty()) {
      RegisterAIDs(0);
      m_aidMap.clear();
    }
  }
  return 1;
}

BOOL CStockMgr::RequestSalesAuth(std::vector<std::string>& ids) {
  if (!QOVIsLogin()) return FALSE;
  std::string bid, text2;
  GetReportServerInfo(bid, text2, 0, TRUE);
  KELParamSalesAuth request{};
  CopyCutText(request.szText2, sizeof request.szText2, text2, kMaxRequestText);
  CopyCutText(request.szBID, sizeof request.szBID, bid, kMaxRequestText);
  IKELAnswer* answer = nullptr;
  if (!KELGetSalesAuth(&request, &answer) || !answer) return FALSE;
  BOOL read = FALSE;
  if (answer->GetKind() == KEL_ANSWER_ACCOUNTS) {
    for (int i = 0; i < answer->GetItemCount(); ++i)
      if (const char* text = answer->GetItemText(i)) ids.emplace_back(text);
    read = TRUE;
  } else if (answer->GetKind() == KEL_ANSWER_NO_SALES) {
    m_nSalesAuthOn = 0;
  }
  answer->Release();
  return read;
}

int CStockMgr::RefreshSalesAIDs(int nAfterConnect) {
  std::vector<std::string> ids;
  BOOL read = FALSE;
  if (nAfterConnect == 0) {
    if (QOVIsLogin()) {
      QOV_KELINFO info{};
      if (QOVGetKELInfo(&info)) {
        read = TRUE;
        if (info.pszAIDs) ids = win::Split(info.pszAIDs, ',', win::SplitEmpty::Drop);
      }
      QOVFreeKELInfo(&info);
    }
  } else {
    read = RequestSalesAuth(ids);
  }
  if (read) {
    BuildAIDMap(ids);
    RegisterAIDs(1);
    LogReportMode(m_nKELMode);
  }
  return 1;
}

void CStockMgr::BuildAIDMap(const std::vector<std::string>& ids) {
  m_aidMap.clear();
  for (const std::string& id : ids) {
    // Short numeric ids are kept in the seven-digit form the reports carry.
    const long number = std::atol(id.c_str());
    if (id.size() < 7 && number != 0) {
      char padded[32];
      std::snprintf(padded, sizeof padded, "%.7ld", number);
      m_aidMap[padded] = 0;
    } else {
      m_aidMap[id] = 0;
    }
  }
}

void CStockMgr::RegisterAIDs(int nRegister) {
  for (const auto& [aid, unused] : m_aidMap) {
    KELParamUniqueAID record{};
    std::memcpy(record.szAID, aid.data(), std::min(aid.size(), kAIDBytes));
    record.nRegister = nRegister;
    KELUniqueAID(&record);
  }
}

std::vector<std::string> CStockMgr::GetSalesAIDs() const {
  std::vector<std::string> out;
  for (const auto& [aid, unused] : m_aidMap) out.push_back(aid);
  return out;
}

void CStockMgr::LogReportMode(int nMode) {
  if (nMode == 0) {
    QoLog().Write(QOLOG_TRACE, "QOZ Mode : Normal");
    return;
  }
  std::string bid, text2;
  GetReportServerInfo(bid, text2, 0, TRUE);
  std::string joined;
  for (const auto& [aid, unused] : m_aidMap) joined += (joined.empty() ? "" : ",") + aid;
  if (joined.empty()) joined = " No AIDs";
  switch (nMode) {
    case 1:
      QoLog().Write(QOLOG_TRACE, "QOZ Mode : Match Report Sales");
      QoLog().Write(QOLOG_TRACE, "AIDs : %s", joined.c_str());
      break;
    case 2:
      QoLog().Write(QOLOG_TRACE, "QOZ Mode : Match Report VIP");
      QoLog().Write(QOLOG_TRACE, "AIDs : %s", joined.c_str());
      break;
    case 4:
      QoLog().Write(QOLOG_TRACE, "QOZ Mode : Match Reprot Lobby");
      break;
    default:
      QoLog().Write(QOLOG_TRACE, "QOZ Mode : Undefined");
      break;
  }
  QoLog().Write(QOLOG_TRACE, "BID : %s", bid.c_str());
}

BOOL CStockMgr::IsListedID(const std::string& aid) const {
  if (!m_nSalesAuthOn) return FALSE;
  if (m_aidMap.empty()) return TRUE;
  return m_aidMap.count(aid) ? TRUE : FALSE;
}

BOOL CStockMgr::UpdateReportSubscriptions(const std::vector<std::string>* add,
                                          const std::vector<std::string>* remove, int nServerId,
                                          BOOL bLoginRequired) {
  std::string server, text2;
  if (!GetReportServerInfo(server, text2, nServerId, bLoginRequired) || server.empty())
    return FALSE;
  if ((!add || add->empty()) && (!remove || remove->empty())) return FALSE;
  std::vector<std::string> adds = add ? *add : std::vector<std::string>();
  std::vector<std::string> removes = remove ? *remove : std::vector<std::string>();
  // An id both added and removed stays as it is.
  std::vector<std::string> both;
  for (const std::string& id : adds)
    if (std::find(removes.begin(), removes.end(), id) != removes.end()) both.push_back(id);
  auto inBoth = [&](const std::string& id) {
    return std::find(both.begin(), both.end(), id) != both.end();
  };
  adds.erase(std::remove_if(adds.begin(), adds.end(), inBoth), adds.end());
  removes.erase(std::remove_if(removes.begin(), removes.end(), inBoth), removes.end());
  for (const std::string& id : adds)
    if (!id.empty()) SetReportSubscription(server, id, TRUE);
  for (const std::string& id : removes)
    if (!id.empty()) SetReportSubscription(server, id, FALSE);
  return TRUE;
}

BOOL CStockMgr::ChangeReportSubscription(const std::string& server, const std::string& key) {
  if (server.empty() || key.empty()) return FALSE;
  GetMgrMsg()->RefreshMsg(server, key);
  return TRUE;
}

// ---- information records of kind 17 ----

BOOL CStockMgr::FindInfoRecords(const std::string& text, std::vector<std::string>& out) {
  for (const StockInfoRecord& record : KindInfoRecords())
    if (record.size() >= 5 && record[4] == text) {
      out.insert(out.end(), record.begin(), record.end());
      return TRUE;
    }
  return FALSE;
}

BOOL CStockMgr::GetInfoGroups(std::vector<std::string>& firsts, std::vector<std::string>& seconds) {
  std::vector<std::string> seen;
  for (const StockInfoRecord& record : KindInfoRecords()) {
    if (record.size() < 5 || std::find(seen.begin(), seen.end(), record[0]) != seen.end()) continue;
    seen.push_back(record[0]);
    firsts.push_back(record[0]);
    seconds.push_back(record[1]);
  }
  return TRUE;
}

BOOL CStockMgr::GetInfoItems(const std::string& second, std::vector<std::string>& out) {
  std::vector<std::string> found;
  for (const StockInfoRecord& record : KindInfoRecords())
    if (record.size() >= 5 && record[1] == second &&
        std::find(found.begin(), found.end(), record[2]) == found.end())
      found.push_back(record[2]);
  out.insert(out.end(), found.begin(), found.end());
  return TRUE;
}

BOOL CStockMgr::GetInfoDetails(const std::string& second, const std::string& third,
                               std::vector<std::string>& outA, std::vector<std::string>& outB) {
  for (const StockInfoRecord& record : KindInfoRecords()) {
    if (record.size() < 5) continue;
    if (record.size() >= 6 && !record[5].empty() && InfoFlagIsOne(record[5])) continue;
    if (record[1] != second || record[2] != third) continue;
    outA.push_back(record[3]);
    outB.push_back(record[4]);
  }
  return TRUE;
}
