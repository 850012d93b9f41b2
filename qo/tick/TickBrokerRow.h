#pragma once
// One row of a broker list of the single-stock page: a broker's code and names, its volume and
// price, and the information kind (1 or 5) its names are read with. The quote detail table keeps
// two sides of them for emerging stocks and Hong Kong symbols.

#include <string>
#include <vector>

#include "win/Types.h"

class CColorScheme;
class CStockKey;

class CTickBrokerRow {
 public:
  virtual ~CTickBrokerRow() = default;

  // Price none, volume 0, texts empty, kind 1.
  void Reset();
  void SetKind(int nKind) { m_nKind = nKind; }
  int GetKind() const { return m_nKind; }
  void Set(const std::string& code, double volume, int price);
  // Fills the names from the information records of the row's kind whose first text is the
  // code; kind 5 keeps at most 4 double-byte characters of the name.
  void CompleteNames(const CStockKey* pKey);
  // Code (or name with bName), price text, volume text.
  void GetTexts(std::vector<std::string>& out, BOOL bName, const CStockKey* pKey) const;
  // "%.0f" of the price, or the emerging-stock format for symbol type 12; "--" without a price.
  std::string GetPriceText(const CStockKey* pKey) const;
  double GetVolume() const { return m_dVolume; }
  int GetPrice() const { return m_nPrice; }
  const std::string& GetCode() const { return m_strCode; }
  const std::string& GetName() const { return m_strName; }
  // Limit prices give their backgrounds (31 and 33) and texts (347, 348); otherwise up, down or
  // flat against the reference price.
  void GetColors(const CColorScheme* pScheme, const CStockKey* pKey, COLORREF& crText,
                 COLORREF& crBack) const;

 private:
  std::string m_strCode;
  std::string m_strName;
  std::string m_strText3;
  std::string m_strText4;
  double m_dVolume = 0;
  int m_nPrice = INT32_MIN;
  int m_nKind = 1;
};
