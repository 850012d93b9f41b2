#pragma once
// CTradeViewParser: reads the rows of a broker's answer (the "Row" elements anywhere in the
// answer's XML, their columns as attributes) into row objects of the columns a caller names.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "win/Types.h"

#pragma pack(push, 1)
// One column to take (268 bytes); a list of them ends with an entry of an empty name.
struct ViewFieldDef {
  int32_t nIndex;     // 0: the column's index in the row
  char szName[256];   // 4: the attribute name in the answer
  int32_t nReserved;  // 260: a flag of the page's table (0 or 1), not read
  int32_t nColumn;    // 264: 1 for a column, 0 in the closing entry
};
#pragma pack(pop)
static_assert(sizeof(ViewFieldDef) == 268);

// One row: its column values by index (empty for a column the answer row lacks).
class CTradeViewRow {
 public:
  virtual ~CTradeViewRow() = default;
  const std::string& GetValue(int index) const;
  std::vector<std::string> m_values;
};

class CTradeViewParser {
 public:
  // The rows of the answer in their order; FALSE when the text is no XML (rows stays empty).
  // strings, when given, receives the names of the columns taken.
  static BOOL ParseXml(const std::string& answer, const ViewFieldDef* fields,
                       std::vector<std::unique_ptr<CTradeViewRow>>& rows,
                       std::vector<std::string>* strings);
  // The order type (NX_OT) of a broker's order-type code ("0" cash, "1"/"3" margin buying,
  // "2"/"4" short selling, "16" or "G" day trade); cash for an empty or unknown code.
  static int ParseOT(const std::string& text);
  // The side of a broker's side text: 'B' for "B", 'S' for "S", 'N' for any other text.
  static int ParseBS(const std::string& text);
  // The trade type the Hong Kong pages ask symbols of (the foreign market's trade-date type).
  static constexpr int kHKPageTradeType = 100;
  // The program's symbol of a broker's product code of the trade type's market ("2330" of
  // trade type 0 is "2330.TW", "00700" of kHKPageTradeType "0700.HK"); empty for an empty code.
  static std::string GetVexaID(const std::string& code, int tradeType);
  // The date (yyyymmdd) and time (hhmmss) of a broker's "yyyymmdd hhmmss..." create time (the
  // separators may differ or be missing; a text of the date alone gives time 0); FALSE, both 0,
  // when the text holds no valid date.
  static BOOL ParseCreateDT(const std::string& text, int* pDate, int* pTime);
};
