#pragma once
// The account's stock quota as the broker's quota page gives it (the trading model's quota
// record): the page's values by name ("TDate", "Quota", "Used", "Left" on the broker here).

#include <map>
#include <string>

struct StockQuotaData {
  std::map<std::string, std::string> values;

  // The value of the name; empty when the page gave none.
  std::string Get(const std::string& name) const {
    auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
  }
};
