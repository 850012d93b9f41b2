#pragma once
// The part that every match detail of an order shares: action code, creation date and time.
// The order record owns its details and frees each through this virtual destructor; the stock
// and futures order queries derive their details from it.

#include <string>

class CTradeSrvMatchDetailBase {
 public:
  virtual ~CTradeSrvMatchDetailBase() = default;

  std::string m_strAction;      // 1
  std::string m_strCreateDate;  // 2
  std::string m_strCreateTime;  // 3
};
