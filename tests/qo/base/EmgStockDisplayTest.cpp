// The display helpers of emerging-stock symbols: the display field, the field formats, the
// symbol's own format and unit, and the neutral answers for every other symbol.

#include <gtest/gtest.h>

#include <string>

#include "qo/base/EmgStockDisplay.h"
#include "qo/base/SymbolDisplayField.h"
#include "qoStock/StockKey.h"

namespace {

TEST(EmgStockDisplay, TheDisplayFieldOfTheSymbolsType) {
  // A null symbol gives the smallest int, whereas a symbol that merely lacks the field gives
  // FIELD_NO_VALUE.
  EXPECT_EQ(GetSymbolDisplayField(nullptr), static_cast<int>(0x80000000));
  CStockKey emerging("6499", SYMBOL_TYPE_EMERGING, 0);
  // Both symbols carry both fields with different values, so the answer shows which one was read:
  // 1000 and not 7 here, 500 and not 1000 for the listed one.
  emerging.SetField(176, 1000);
  emerging.SetField(FIELD_LOT_SIZE, 7);
  EXPECT_EQ(GetSymbolDisplayField(&emerging), 1000) << "field 176";
  CStockKey listed("2330", 1, 0);
  listed.SetField(176, 1000);
  listed.SetField(FIELD_LOT_SIZE, 500);
  EXPECT_EQ(GetSymbolDisplayField(&listed), 500) << "field 128";
  CStockKey none("2331", 1, 0);
  EXPECT_EQ(GetSymbolDisplayField(&none), FIELD_NO_VALUE) << "a symbol without the field";
}

TEST(EmgStockDisplay, FieldFormats) {
  struct Case {
    // Kind 602 gives "%.0f" even for field 53, which has no format under kind 0, and for 180,
    // which otherwise has two decimals. Type 1 gets no format under either kind.
    int type, kind, field;
    // For field 52 the value picks the decimals: 12.5 gives three, 12.0 none. Field 180 ignores
    // it, so 3.0 still gets "%.2f".
    double value;
    const char* want;
  } cases[] = {
      {12, 0, 52, 12.5, "%.3f"},   {12, 0, 52, 12.0, "%.0f"},   {12, 0, 13, 0.001, "%.3f"},
      {12, 0, 24, 3.0004, "%.0f"},  // a fraction past the third decimal does not count
      {12, 0, 677, 1.25, "%.3f"},  {12, 0, 689, 2.0, "%.0f"},   {12, 0, 680, 1.25, ""},
      {12, 0, 180, 3.0, "%.2f"},   {12, 0, 181, 3.456, "%.2f"}, {12, 0, 53, 12.5, ""},
      {12, 602, 53, 12.5, "%.0f"}, {12, 602, 180, 1.5, "%.0f"}, {1, 0, 52, 12.5, ""},
      {1, 602, 52, 12.5, ""},      {12, 0, 52, -1.5, "%.3f"},
  };
  for (const Case& c : cases) {
    // The old text shows that "no format" clears the string instead of leaving it.
    std::string out = "old";
    GetEMGFieldFormat(out, c.type, c.kind, c.field, c.value);
    EXPECT_EQ(out, c.want) << c.type << "/" << c.kind << "/" << c.field << "/" << c.value;
  }
}

TEST(EmgStockDisplay, TheSymbolsFormatAndUnitOnlyForEmergingStocks) {
  CStockAttr emerging("6499", SYMBOL_TYPE_EMERGING, 0);
  CStockAttr listed("2330", 1, 0);
  std::string out = "old";
  FormatNumberWithFormat(out, &emerging, 51, 12.5);
  // The expected text comes from the symbol itself, so this checks the forwarding, not the
  // wording. The check for emptiness below rules out two empty strings matching.
  EXPECT_EQ(out, emerging.GetEMGStockFormat(51, 12.5));
  EXPECT_FALSE(out.empty());
  const CStockAttr* others[] = {nullptr, &listed};
  for (const CStockAttr* symbol : others) {
    out = "old";
    FormatNumberWithFormat(out, symbol, 51, 12.5);
    EXPECT_EQ(out, "");
    out = "old";
    GetEMGTitleUnit(out, symbol);
    EXPECT_EQ(out, "");
  }
  GetEMGTitleUnit(out, &emerging);
  EXPECT_EQ(out, emerging.GetEMGStockTitleUnit());
  EXPECT_FALSE(out.empty());
}

}  // namespace
