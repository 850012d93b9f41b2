#pragma once
// A key of the trading model's symbol pool held for one operation: looked up, added when
// missing, and let go again at the end when this added it.

#include <string>

class CStockKey;

class CPooledStockKey {
 public:
  explicit CPooledStockKey(const std::string& symbol);
  ~CPooledStockKey();
  CPooledStockKey(const CPooledStockKey&) = delete;
  CPooledStockKey& operator=(const CPooledStockKey&) = delete;

  CStockKey* Get() const { return m_pKey; }

 private:
  std::string m_symbol;
  CStockKey* m_pKey = nullptr;
  bool m_bAdded = false;
};
