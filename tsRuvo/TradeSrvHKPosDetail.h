#pragma once
// What the Hong Kong list pages (order list, positions, transactions, withdrawals) share beyond
// the family's rules (TradeSrvHKDetail.h): the code of a product type.

#include <string>

#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvHKDetail.h"
#include "tsRuvo/TradeSrvResultRecord.h"

namespace hkpos {

// "FS" 1, "PT" 2, "BD" 3 in any letter case; empty for any other type.
inline std::string ProductCode(const std::string& type) {
  if (type.size() != 2) return std::string();
  auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
  const std::string t{upper(type[0]), upper(type[1])};
  if (t == "FS") return "1";
  if (t == "PT") return "2";
  if (t == "BD") return "3";
  return std::string();
}

}  // namespace hkpos
