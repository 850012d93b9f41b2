#include "qo/app/UserValues.h"

#include <cstdlib>
#include <vector>

#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/app/Placeholders.h"
#include "qo/marketdata/StockMgr.h"
#include "qoSymbol/SymbolTableMgr.h"

namespace {

constexpr int kValueSize = 1024;
// Login service user information items without a name of their own there.
constexpr int kItemKeyTime = 12;

std::string TrimRight(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

std::string UserInfo(int item) {
  char buffer[kValueSize] = {};
  if (!QOVGetUserInfo(item, buffer, "")) return std::string();
  return buffer;
}

std::string ExtraValue(const char* name) {
  char buffer[kValueSize] = {};
  if (!QOVGetUserExtraValue("", name, buffer, sizeof buffer)) return std::string();
  return buffer;
}

int RealtimeExchOf(const std::string& exchId) {
  char buffer[64] = {};
  if (!QOVGetLoginInfo(QOV_INFO_EXCH_LEVEL, buffer, sizeof buffer, exchId.c_str())) return 0;
  return std::atoi(buffer);
}

std::vector<std::string> SplitNonEmpty(const std::string& text, char separator) {
  std::vector<std::string> items;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) items.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

}  // namespace

std::string MapFeatures(const std::string& value) {
  if (value.empty()) return value;
  std::string out = "@";
  size_t start = 0;
  for (;;) {
    const size_t end = value.find(';', start);
    std::string item = value.substr(start, end == std::string::npos ? end : end - start);
    if (item == "ZK09") item = "ZK10";
    out += item + "@";
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

std::string MapHtmlKey(const std::string& value) { return ReplaceAllText(value, "CN", "SZ;SH"); }

std::string MapExchAuth(const std::string& exchAuth,
                        const std::function<int(const std::string&)>& realtimeExchOf,
                        bool bRealtimeOnly) {
  std::string out;
  for (const std::string& item : SplitNonEmpty(exchAuth, ',')) {
    const int mapped = realtimeExchOf ? realtimeExchOf(item) : 0;
    std::string kept = mapped ? std::to_string(mapped) : item;
    if (bRealtimeOnly) {
      const int id = std::atoi(item.c_str());
      const bool delayedFeed = id == 10 || id == 11 || id == 12;
      if (delayedFeed != (mapped != 0)) continue;
    }
    out += kept + ",";
  }
  while (!out.empty() && out.back() == ',') out.pop_back();
  return out;
}

std::string GetFeatures(BOOL bMap) {
  const std::string value = TrimRight(ExtraValue("Features"));
  return bMap ? MapFeatures(value) : value;
}

std::string GetHtmlKey(BOOL bKeep) {
  const std::string value = ExtraValue("HtmlKey");
  return bKeep ? value : MapHtmlKey(value);
}

std::string GetUserValue(const std::string& key) {
  std::string value;
  if (key == "USERIDFULL") {
    value = UserInfo(QOV_INFO_USER_ID_FULL);
  } else if (key == "MVKEY") {
    value = UserInfo(QOV_INFO_MVKEY);
  } else if (key == "FULLMENUKEY") {
    value = ExtraValue("FullMenuKey");
  } else if (key == "MVINITSTRING") {
    value = ExtraValue("MVInitString");
  } else if (key == "HTMLKEY") {
    value = GetHtmlKey(TRUE);
  } else if (key == "NEWSAUTH") {
    value = UserInfo(QOV_INFO_NEWS);
  } else if (key == "FEATURES") {
    value = GetFeatures(FALSE);
  } else if (key == "DATASET") {
    value = ExtraValue("DataSet");
  } else if (key == "RMENUEXCHAUTH") {
    if (CSymbolTableMgr* table = g_pStockMgr ? g_pStockMgr->GetSymbolTableMgr() : nullptr)
      table->MapExchIDsToExchName(UserInfo(QOV_INFO_EXCH), value);
  } else if (key == "EXCHAUTH") {
    value = UserInfo(QOV_INFO_EXCH);
  } else if (key == "RTEXCHAUTH") {
    value = MapExchAuth(UserInfo(QOV_INFO_EXCH), RealtimeExchOf, false);
  } else if (key == "REALTIMEEXCHAUTH") {
    value = MapExchAuth(UserInfo(QOV_INFO_EXCH), RealtimeExchOf, true);
  } else if (key == "KEYTIME") {
    value = UserInfo(kItemKeyTime);
  } else if (key == "NewsEmbedAPI") {
    value = ExtraValue("NewsEmbedAPI");
  }
  return TrimRight(value);
}
