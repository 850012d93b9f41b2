#pragma once
// One entry of a code list built from a symbol's tick series 9 (a participant or broker code with
// a value and a price): its names from the symbol library's information tables, its texts and its
// colours against the symbol's quote. The quote table and bid/ask detail windows hold arrays of
// these and draw them.

#include <string>

#include "win/Types.h"

class CStockAttr;
class CStockKey;
class IColorScheme;

class CQuoteInfoItem {
 public:
  // The information table of names (a short name is cut to four double-byte characters).
  static constexpr int kNameInfoType = 5;
  static constexpr int kShortNameChars = 4;

  CQuoteInfoItem() = default;
  virtual ~CQuoteInfoItem() = default;

  void Reset();
  void SetInfoType(int nType) { m_nInfoType = nType; }
  int GetInfoType() const { return m_nInfoType; }
  void SetData(const std::string& code, double value, int price);
  std::string GetCode() const { return m_strCode; }
  double GetValue() const { return m_dValue; }
  int GetPrice() const { return m_nPrice; }
  const std::string& GetName() const { return m_strName; }
  const std::string& GetShortName() const { return m_strShortName; }
  const std::string& GetText2() const { return m_strText2; }
  const std::string& GetText3() const { return m_strText3; }

  // Looks the code up in the information table of the item's type; bFull also takes the
  // record's further texts.
  void LoadInfo(CStockAttr* pSymbol, BOOL bFull);
  // The texts of one drawn row into out (at least four entries).
  void GetTexts(std::string out[], BOOL bFull, CStockAttr* pSymbol) const;
  // The price in the symbol's decimals; empty without a price.
  std::string GetPriceText(std::string* pOut, CStockAttr* pSymbol) const;
  // Text and background colours: limit prices on their own backgrounds, else rise and fall
  // against the reference price.
  void GetColors(const IColorScheme* pColors, CStockKey* pSymbol, COLORREF* pText,
                 COLORREF* pBack) const;

  // The text cut right after its nth non-ASCII (double-byte) character.
  static std::string CutAfterWideChars(const std::string& text, int nChars);

 private:
  std::string ValueText(CStockAttr* pSymbol) const;

  std::string m_strCode;
  std::string m_strName;
  std::string m_strShortName;
  std::string m_strText2;
  std::string m_strText3;
  double m_dValue = 0.0;
  int m_nPrice = INT32_MIN;
  int m_nInfoType = 1;
};
