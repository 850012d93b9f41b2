#include "qo/optionboard/OptionProductGroups.h"

#include <algorithm>
#include <strings.h>

namespace optiongroups {

namespace {

constexpr size_t kMinFields = 5;
constexpr size_t kHideField = 5;

bool Usable(const InfoRecord& r) { return r.size() >= kMinFields; }
bool Hidden(const InfoRecord& r) { return r.size() > kHideField && r[kHideField] == "1"; }
bool SameNoCase(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

int IndexOf(const std::vector<std::string>& list, const std::string& text, bool noCase) {
  for (size_t i = 0; i < list.size(); ++i)
    if (noCase ? SameNoCase(list[i], text) : list[i] == text) return static_cast<int>(i);
  return -1;
}

std::string Join(const std::string& a, const std::string& b, const std::string& c) {
  return a + "," + b + "," + c;
}

// The first-level entry of a record (both its exchange and key), else 0.
size_t FirstLevelOf(const FirstLevelGroups& groups, const InfoRecord& record) {
  for (size_t i = 0; i < groups.exchanges.size(); ++i)
    if (groups.exchanges[i] == record[0] && groups.keys[i] == record[1]) return i;
  return 0;
}

}  // namespace

const InfoRecord* FindProductRecord(const InfoRecords& records, const std::string& id) {
  for (const InfoRecord& r : records)
    if (Usable(r) && r[4] == id) return &r;
  return nullptr;
}

FirstLevelGroups GetFirstLevelGroups(const InfoRecords& records) {
  FirstLevelGroups out;
  for (const InfoRecord& r : records) {
    if (!Usable(r) || IndexOf(out.exchanges, r[0], false) >= 0) continue;
    out.exchanges.push_back(r[0]);
    out.keys.push_back(r[1]);
  }
  return out;
}

std::vector<std::string> GetSecondLevelGroups(const InfoRecords& records, const std::string& key) {
  std::vector<std::string> out;
  for (const InfoRecord& r : records)
    if (Usable(r) && r[1] == key && IndexOf(out, r[2], false) < 0) out.push_back(r[2]);
  return out;
}

void GetGroupProducts(const InfoRecords& records, const std::string& first,
                      const std::string& second, std::vector<std::string>& names,
                      std::vector<std::string>& ids) {
  names.clear();
  ids.clear();
  for (const InfoRecord& r : records) {
    if (!Usable(r) || Hidden(r) || r[1] != first || r[2] != second) continue;
    names.push_back(r[3]);
    ids.push_back(r[4]);
  }
}

void FilterEntitledExchanges(FirstLevelGroups& groups, const std::vector<std::string>& entitled) {
  for (size_t i = groups.exchanges.size(); i-- > 0;)
    if (IndexOf(entitled, groups.exchanges[i], false) < 0) {
      groups.exchanges.erase(groups.exchanges.begin() + static_cast<std::ptrdiff_t>(i));
      groups.keys.erase(groups.keys.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool ChooseGroupProducts(const InfoRecords& records, const std::string& productId,
                         ProductChoice& out) {
  out = ProductChoice();
  const InfoRecord* record = FindProductRecord(records, productId);
  if (!record) return false;
  const FirstLevelGroups firsts = GetFirstLevelGroups(records);
  if (firsts.keys.empty()) return false;
  const std::string& key = firsts.keys[FirstLevelOf(firsts, *record)];
  const std::vector<std::string> seconds = GetSecondLevelGroups(records, key);
  if (seconds.empty()) return false;
  const int second = std::max(0, IndexOf(seconds, (*record)[2], false));
  GetGroupProducts(records, key, seconds[static_cast<size_t>(second)], out.names, out.ids);
  if (out.ids.empty() || out.names.size() != out.ids.size()) {
    out = ProductChoice();
    return false;
  }
  out.selected = 0;
  for (size_t i = 0; i < out.ids.size(); ++i)
    if (out.names[i] == (*record)[3] && out.ids[i] == (*record)[4]) {
      out.selected = static_cast<int>(i);
      break;
    }
  return true;
}

std::string DefaultGroupPath(const InfoRecords& records, const FirstLevelGroups& entitled) {
  if (entitled.keys.empty()) return std::string();
  const std::string& key = entitled.keys.front();
  const std::vector<std::string> seconds = GetSecondLevelGroups(records, key);
  if (seconds.empty()) return std::string();
  std::vector<std::string> names, ids;
  GetGroupProducts(records, key, seconds.front(), names, ids);
  if (ids.empty()) return std::string();
  return Join(key, seconds.front(), ids.front());
}

std::string ValidateGroupPath(const InfoRecords& records, const FirstLevelGroups& entitled,
                              const std::string& path) {
  const size_t first = path.find(',');
  const size_t last = path.rfind(',');
  if (first == std::string::npos || first == 0 || last <= first + 1 || last + 1 >= path.size())
    return DefaultGroupPath(records, entitled);
  if (entitled.keys.empty()) return path;
  const std::string key1 = path.substr(0, first);
  const std::string key2 = path.substr(first + 1, last - first - 1);
  const std::string product = path.substr(last + 1);

  int chosenFirst = IndexOf(entitled.keys, key1, true);
  std::string chosenSecond;
  // The second-level key wins: the last first-level key whose groups hold it.
  for (size_t i = 0; i < entitled.keys.size(); ++i) {
    const std::vector<std::string> seconds = GetSecondLevelGroups(records, entitled.keys[i]);
    const int found = IndexOf(seconds, key2, true);
    if (found >= 0) {
      chosenFirst = static_cast<int>(i);
      chosenSecond = seconds[static_cast<size_t>(found)];
    }
  }
  if (chosenSecond.empty()) {
    if (chosenFirst < 0) chosenFirst = 0;
    std::vector<std::string> seconds =
        GetSecondLevelGroups(records, entitled.keys[static_cast<size_t>(chosenFirst)]);
    for (size_t i = 0; seconds.empty() && i < entitled.keys.size(); ++i) {
      seconds = GetSecondLevelGroups(records, entitled.keys[i]);
      if (!seconds.empty()) chosenFirst = static_cast<int>(i);
    }
    if (seconds.empty()) return path;
    chosenSecond = seconds.front();
  }
  const std::string& key = entitled.keys[static_cast<size_t>(chosenFirst)];
  std::vector<std::string> names, ids;
  GetGroupProducts(records, key, chosenSecond, names, ids);
  if (ids.empty()) return path;
  const int kept = IndexOf(ids, product, true);
  return Join(key, chosenSecond, ids[static_cast<size_t>(std::max(0, kept))]);
}

std::string ReplaceGroupPathProduct(const std::string& path, const std::string& productId) {
  if (productId.empty() || std::count(path.begin(), path.end(), ',') != 2) return path;
  return path.substr(0, path.rfind(',') + 1) + productId;
}

std::string GroupPathProduct(const std::string& path) {
  const size_t last = path.rfind(',');
  return last == std::string::npos ? path : path.substr(last + 1);
}

std::string PaneTitle(const InfoRecords& records, const std::string& productId,
                      const std::string& baseText) {
  const InfoRecord* record = FindProductRecord(records, productId);
  if (!record) return baseText;
  // Only the product itself names the board: a hidden product or one outside its group's
  // shown products would otherwise lend the title of another.
  ProductChoice choice;
  if (!ChooseGroupProducts(records, productId, choice)) return baseText;
  const size_t i = static_cast<size_t>(choice.selected);
  if (choice.ids[i] != productId || choice.names[i].empty()) return baseText;
  return choice.names[i] + " " + baseText;
}

std::string DeriveArbitrageFutureId(const std::string& relatedId, const std::string& monthText) {
  if (relatedId.empty() || monthText.empty()) return std::string();
  const size_t dot = relatedId.find('.');
  if (dot == std::string::npos || dot < 2) return std::string();
  std::string month = monthText.substr(0, 2);
  if (month.size() < 2) month.insert(0, 2 - month.size(), '0');
  return relatedId.substr(0, dot - 2) + month + relatedId.substr(dot);
}

std::vector<std::string> ArbitrageFutures(const InfoRecord& record) {
  std::vector<std::string> out;
  for (size_t i = 1; i < record.size(); ++i) {
    std::vector<std::string> items;
    std::string item;
    for (char c : record[i] + ",") {
      if (c != ',') {
        item += c;
        continue;
      }
      if (!item.empty()) items.push_back(item);
      item.clear();
    }
    if (!items.empty()) out = items;
  }
  return out;
}

}  // namespace optiongroups
