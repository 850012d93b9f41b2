// The symbol table's exchange codes for a list of exchange ids (the user value "RMENUEXCHAUTH").

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qoSymbol/SymbolTableMgr.h"

namespace {

// Fills just the parts the mapping depends on: the id, the exchange number and its code.
SymbolTableEntry Entry(const char* id, int16_t exch, const char* code) {
  SymbolTableEntry entry;
  std::strncpy(entry.info.szID, id, sizeof entry.info.szID - 1);
  entry.info.nExch = exch;
  entry.exchCode = code;
  return entry;
}

TEST(SymbolTableMgrExch, IdsBecomeExchangeCodesInListOrder) {
  CSymbolTableMgr table;
  table.AddEntry(Entry("2330.TW", 1, "TW"));
  table.AddEntry(Entry("2317.TW", 1, "TW"));
  // Hong Kong has the number 20 here, so "HK" for "20" must come from the added entries.
  table.AddEntry(Entry("0700.HK", 20, "HK"));
  const struct {
    const char* ids;
    BOOL result;
    const char* names;
  } cases[] = {{"20,1", TRUE, "HK,TW"},
               {"1,,7", TRUE, "TW"},
               {"7", TRUE, ""},
               {"", FALSE, "old"},
               {",", FALSE, "old"}};
  for (const auto& c : cases) {
    // The preset text separates two outcomes: a list without any id fails and keeps "old", while
    // the unknown id 7 succeeds and leaves an empty text.
    std::string names = "old";
    EXPECT_EQ(table.MapExchIDsToExchName(c.ids, names), c.result) << c.ids;
    EXPECT_EQ(names, c.names) << c.ids;
  }
}

}  // namespace
