// The mini quote windows' rules: the strip's and the tab container's geometry, the places a tab
// shows, the symbol box's price look, change direction and trading-state marks.

#include <gtest/gtest.h>

#include "feed/Fields.h"
#include "qo/quicktrade/MiniQuoteFields.h"
#include "qo/quicktrade/MiniQuoteLayout.h"

namespace {

TEST(MiniQuoteLayout, TheStripPutsTheBoxOverTheContainer) {
  const MiniQuoteStripRects withBox = LayOutMiniQuoteStrip(CRect(0, 0, 300, 100), 18, true);
  // The box ends at 3 + 18 + 2 = 23 and the container starts there, without a gap. Without a box
  // the container moves up to 3.
  EXPECT_EQ(withBox.box, CRect(2, 3, 298, 23)) << "2 in at the sides, 1 + 2 at the top, h + 2";
  EXPECT_EQ(withBox.container, CRect(2, 23, 298, 99));
  const MiniQuoteStripRects noBox = LayOutMiniQuoteStrip(CRect(0, 0, 300, 100), 18, false);
  EXPECT_TRUE(noBox.box.IsRectEmpty());
  EXPECT_EQ(noBox.container, CRect(2, 3, 298, 99));

  EXPECT_EQ(MiniQuoteBoxHeight(13, 15, true), 19) << "the larger font plus 4";
  // The larger font gives 10 + 4 = 14, which is raised to 16. Without settings the font sizes are
  // ignored, so 30 also gives 16.
  EXPECT_EQ(MiniQuoteBoxHeight(8, 10, true), 16) << "at least 16";
  EXPECT_EQ(MiniQuoteBoxHeight(30, 30, false), 16) << "no settings";
}

TEST(MiniQuoteLayout, ASelectedTabHidesThePlacesOfItsLayout) {
  struct Case {
    int layout, index;
    bool ok;
    int hidden[kMKTabPlaces];
  } cases[] = {
      {1, 0, true, {0, 1, 1, 1}},  {1, 2, true, {1, 1, 0, 1}},
      {2, 0, true, {0, 0, 1, 1}},  // the first child stays above the second
      {2, 1, true, {0, 1, 0, 1}},  {2, 3, true, {0, 1, 1, 1}},  // no fifth place
      {1, 4, false, {7, 7, 7, 7}}, {2, -1, false, {7, 7, 7, 7}},
  };
  for (const Case& c : cases) {
    // The 7s show that a refused index leaves the caller's array untouched.
    int hidden[kMKTabPlaces] = {7, 7, 7, 7};
    EXPECT_EQ(MKTabHiddenFlags(c.layout, c.index, hidden), c.ok) << c.layout << "/" << c.index;
    for (int i = 0; i < kMKTabPlaces; ++i)
      EXPECT_EQ(hidden[i], c.hidden[i]) << c.layout << "/" << c.index << " place " << i;
  }
}

TEST(MiniQuoteLayout, TheTabStripTakesEighteenPixelsAboveOrBelow) {
  struct Case {
    CRect client;
    bool tabs;
    int align;
    CRect area, strip;
    bool room;
  } cases[] = {
      {{0, 0, 200, 100}, true, 1, {1, 19, 199, 99}, {1, 1, 199, 19}, true},
      {{0, 0, 200, 100}, true, 2, {1, 1, 199, 81}, {1, 81, 199, 99}, true},
      {{0, 0, 200, 100}, false, 2, {1, 1, 199, 99}, {1, 1, 199, 99}, true},
      // 18 pixels high with the strip below: the tab rectangle is 17 high, no room.
      {{0, 0, 200, 18}, true, 2, {1, 1, 199, -1}, {1, 0, 199, 17}, false},
      {{0, 0, 200, 20}, true, 2, {1, 1, 199, 1}, {1, 1, 199, 19}, true},
  };
  // The client is first taken in by one pixel, giving 1 to 99 for a height of 100; a strip below
  // then starts at 99 - 18 = 81. At a height of 18 it would start at -1 and is held at 0. At 20
  // the area has no height left but there is still room, because the strip alone decides that.
  for (const Case& c : cases) {
    const MKTabAreas areas = LayOutMKTabAreas(c.client, c.tabs, c.align);
    EXPECT_EQ(areas.area, c.area) << c.client.Height() << " align " << c.align;
    EXPECT_EQ(areas.tabs, c.strip) << c.client.Height() << " align " << c.align;
    EXPECT_EQ(areas.bRoom, c.room) << c.client.Height() << " align " << c.align;
  }
  EXPECT_FALSE(MKTabStripFits(CRect(0, 0, 200, 18)));
  EXPECT_TRUE(MKTabStripFits(CRect(0, 0, 200, 19)));

  // The lower child takes its 60 pixels from the bottom, 199 - 60 = 139, and the upper one ends 10
  // before that, at 129.
  const MKTabStack stack = LayOutMKTabStack(CRect(1, 1, 199, 199), 60);
  EXPECT_EQ(stack.lower, CRect(1, 139, 199, 199));
  EXPECT_EQ(stack.upper, CRect(1, 1, 199, 129)) << "10 pixels between them";
}

TEST(MiniQuoteFields, TheLastPriceShowsLimitsRisesAndFalls) {
  struct Case {
    int32_t price, upper, lower, reference;
    int text, back;
    bool dash;
  } cases[] = {
      {FIELD_NO_VALUE, 110, 90, 100, MQS_FLAT, 0, true},
      {0, 110, 90, 100, MQS_FLAT, 0, true},
      {110, 110, 90, 100, MQS_UPPER_TEXT, MQS_UPPER_BACK, false},
      {90, 110, 90, 100, MQS_LOWER_TEXT, MQS_LOWER_BACK, false},
      {105, 110, 90, 100, MQS_UP, 0, false},
      {95, 110, 90, 100, MQS_DOWN, 0, false},
      {100, 110, 90, 100, MQS_FLAT, 0, false},
      {105, 110, 90, 0, MQS_FLAT, 0, false},  // no reference price
  };
  // The limits are tested before the reference: 110 is also above 100 but gets the limit colours,
  // not the plain rise. Zero counts as no price, the same as FIELD_NO_VALUE, and a background slot
  // of 0 means none.
  for (const Case& c : cases) {
    const MiniQuotePriceLook look = GetMiniQuotePriceLook(c.price, c.upper, c.lower, c.reference);
    EXPECT_EQ(look.nTextSlot, c.text) << c.price;
    EXPECT_EQ(look.nBackSlot, c.back) << c.price;
    EXPECT_EQ(look.bDash, c.dash) << c.price;
  }
  EXPECT_EQ(GetMiniQuoteChangeDirection(5), 1);
  EXPECT_EQ(GetMiniQuoteChangeDirection(-5), -1);
  EXPECT_EQ(GetMiniQuoteChangeDirection(0), 0);
  // A missing value is a marker, not a number, so its sign must not be read as a direction.
  EXPECT_EQ(GetMiniQuoteChangeDirection(FIELD_NO_VALUE), 0);
}

TEST(MiniQuoteFields, TheFirstRuleThatAppliesGivesTheStateMark) {
  using K = MiniQuoteMarkKind;
  // The price is fixed at 100, so the previous price alone decides the arrow: 101 before means a
  // fall, 99 a rise, and 0 means there was none.
  auto in = [](int32_t state, int32_t prev, bool simulated = false) {
    MiniQuoteMarkInput i;
    i.nState = state;
    i.nPrevPrice = prev;
    i.nPrice = 100;
    i.bSimulated = simulated;
    return i;
  };
  struct Case {
    const char* name;
    MiniQuoteMarkInput input;
    K kind;
    const char* text;
    int slot;
  } cases[] = {
      {"normal, prev above", in(0, 101), K::Down, "", MQS_DOWN},
      {"normal, prev below", in(0, 99), K::Up, "", MQS_UP},
      {"normal, prev equal", in(0, 100), K::Flat, "", MQS_FLAT},
      {"normal, no prev", in(0, 0), K::None, "", 0},
      {"state 49", in(49, 99), K::Text, "s", MQS_FLAT},
      {"state 50", in(50, 99), K::Text, "!", MQS_MARK_ALERT},
      {"state 52", in(52, 99), K::Text, "*", MQS_MARK_STAR},
      {"state 53", in(53, 99), K::Text, "#", MQS_MARK_STAR},
      {"simulated", in(0, 99, true), K::Text, "*", MQS_MARK_STAR},
      {"simulated 57", in(57, 99, true), K::Text, "#", MQS_MARK_STAR},
  };
  for (const Case& c : cases) {
    // In the rows for states 49 to 53 the previous price of 99 would give an upward arrow; the
    // text shows that the state goes first. The simulated flag gives a star even in state 0.
    const MiniQuoteMark mark = ChooseMiniQuoteMark(c.input);
    EXPECT_EQ(mark.kind, c.kind) << c.name;
    EXPECT_STREQ(mark.pText, c.text) << c.name;
    EXPECT_EQ(mark.nSlot, c.slot) << c.name;
  }
  // The exchange's state comes first, only in trading time.
  MiniQuoteMarkInput eod = in(50, 99);
  // All three flags are set at once on top of state 50. Clearing them one after another uncovers
  // the order: "e", then "d", then "c", each ahead of the "!" that state 50 would give.
  eod.bEOD = eod.bDelay = eod.bTWClose = true;
  EXPECT_STREQ(ChooseMiniQuoteMark(eod).pText, "!") << "outside trading time";
  eod.bInTrading = true;
  EXPECT_STREQ(ChooseMiniQuoteMark(eod).pText, "e");
  eod.bEOD = false;
  EXPECT_STREQ(ChooseMiniQuoteMark(eod).pText, "d");
  eod.bDelay = false;
  EXPECT_STREQ(ChooseMiniQuoteMark(eod).pText, "c");
}

}  // namespace
