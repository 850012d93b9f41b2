// The texts a sector's key gives its grid row: missing and out-of-range values show "--", a
// change of 0 shows "0.00", the time drops its seconds beside a national index.

#include <gtest/gtest.h>

#include <string>

#include "feed/Fields.h"
#include "qo/sector/SectorGridWnd.h"
#include "qoStock/StockKey.h"

// Each case puts raw integers into a fresh key, and BuildRowTexts scales them to hundredths: 65043
// becomes "650.43", a ratio of -50 becomes "-0.50". Each field is judged alone, so a blanked
// change of -100001 leaves its neighbours shown.
TEST(SectorGridTexts, MissingAndOutOfRangeValuesShowAsMissing) {
  struct Case {
    const char* what;
    bool valid;
    int32_t price, change, ratio;
    const char *wantPrice, *wantChange, *wantRatio;
  };
  // The ratio limit is inclusive: -1000 still shows, 1001 does not.
  const Case cases[] = {
      {"a change of 0", true, 65043, 0, 0, "650.43", "0.00", "0.00"},
      {"a change far below any price", true, 65043, -100001, -50, "650.43", "--", "-0.50"},
      {"a ratio above 10 %", true, 65043, 408, 1001, "650.43", "4.08", "--"},
      {"a ratio of exactly -10 %", true, 65043, -408, -1000, "650.43", "-4.08", "-10.00"},
      {"no price yet", true, 0, FIELD_NO_VALUE, FIELD_NO_VALUE, "--", "--", "--"},
      {"a quote not read", false, 65043, 408, 62, "--", "--", "--"},
  };
  for (const Case& c : cases) {
    CStockKey key("IX063.TW", 7, 0);
    key.SetField(FIELD_LAST_PRICE, c.price);
    key.SetField(FIELD_CHANGE, c.change);
    key.SetField(FIELD_CHANGE_RATIO, c.ratio);
    // Seconds since midnight: 36000 + 300 + 7 = 36307.
    key.SetField(FIELD_TIME, 10 * 3600 + 5 * 60 + 7);
    key.SetField(FIELD_TOTAL_VOLUME, 123456);
    key.SetQuoteValid(c.valid);
    CSectorGridWnd::SectorRow row;
    CSectorGridWnd::BuildRowTexts(&key, FALSE, row);
    EXPECT_EQ(row.price, c.wantPrice) << c.what;
    EXPECT_EQ(row.change, c.wantChange) << c.what;
    EXPECT_EQ(row.changeRatio, c.wantRatio) << c.what;
    // Time and volume are expected in the unread case too, so an invalid quote blanks the price,
    // change and ratio but not these two.
    EXPECT_EQ(row.time, "10:05:07") << c.what;
    EXPECT_EQ(row.volume, 123456) << c.what;
  }
  CStockKey key("IX063.TW", 7, 0);
  key.SetField(FIELD_TIME, 10 * 3600 + 5 * 60 + 7);
  CSectorGridWnd::SectorRow row;
  CSectorGridWnd::BuildRowTexts(&key, TRUE, row);
  EXPECT_EQ(row.time, "10:05") << "beside a national index";
  // A null key is allowed and yields a row of missing values.
  CSectorGridWnd::BuildRowTexts(nullptr, TRUE, row);
  EXPECT_EQ(row.name, "--");
  EXPECT_EQ(row.volume, FIELD_NO_VALUE);
}
