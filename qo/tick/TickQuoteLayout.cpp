/*
 * Supplies the static data behind the quote detail table: field ids by symbol type, the choice of
 * drawing type, and field titles. The id table is built on first request and then shared by
 * reference, so callers read it and keep no copy. A symbol type may be mapped to another type's
 * entry before the lookup; the drawing type is chosen separately by a switch. Titles are looked up
 * by field id, and for some fields by the symbol type too, and come from string resources at call
 * time.
 */
#include "qo/tick/TickQuoteLayout.h"

#include <initializer_list>

#include "win/Module.h"

namespace {

// Writes the upper ids from index 0 and the lower ids from index 16, with no bounds check. An
// upper list longer than 16, such as the 20 ids of type 6, runs into the lower area and so needs
// an empty lower list. A lower list has room for 14 ids.
TickQuoteLayoutEntry MakeEntry(std::initializer_list<int> upper, std::initializer_list<int> lower) {
  TickQuoteLayoutEntry e;
  int i = 0;
  for (int id : upper) e.ids[i++] = id;
  e.nUpperCount = static_cast<int>(upper.size());
  i = kQuoteLowerStart;
  for (int id : lower) e.ids[i++] = id;
  e.nLowerCount = static_cast<int>(lower.size());
  return e;
}

TickQuoteLayoutTable BuildQuoteLayoutTable() {
  // Zero initialisation gives unassigned types, such as 0 or 5, counts of 0, so they lay out no
  // rows.
  TickQuoteLayoutTable t{};
  // The list is read in halves: with 12 ids, row 0 pairs 48 with 47 and row 1 pairs 78 with 51.
  // Inserting one id shifts the pairing of the rows, so ids are added in twos, one per half.
  const std::initializer_list<int> basic = {48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7};
  const std::initializer_list<int> shortRows = {48, 78, 79, 8, 47, 6, 7, 9};
  const std::initializer_list<int> optionLower = {54, 55, 58, 56, 57, 59, 14, 15, 65, 61, 62, 60};
  t[1] = MakeEntry({48, 78, 79, 8, 9, 77, 225, 14, 96, 47, 51, 52, 13, 6, 7, 158, 15, 206}, {});
  t[2] = MakeEntry({48, 78, 79, 8, 9, 77, 96, 47, 51, 52, 13, 6, 7, 217},
                   {56, 57, 58, 40, 42, 115, 97, 14, 15, 117, 118, 1000});
  t[3] = MakeEntry(basic, optionLower);
  t[4] = MakeEntry(basic, optionLower);
  t[6] = MakeEntry({48, 78, 79, 217, 8, 9, 77, 40, 41, 117, 47, 51, 52, 13, 37, 6, 7, 42, 43, 118},
                   {});
  t[7] = MakeEntry(shortRows, {});
  t[8] = MakeEntry({48, 78, 79, 217, 8, 9, 77, 47, 51, 52, 13, 37, 6, 7}, {});
  t[9] = MakeEntry({48, 78, 79, 114, 8, 9, 77, 40, 41, 117, 47, 51, 52, 13, 37, 6, 7, 42, 43, 118},
                   {});
  t[10] = MakeEntry(shortRows, {});
  t[11] = MakeEntry(basic, {54, 55, 58, 56, 57, 40, 14, 15, 65, 61, 62, 42});
  t[12] = MakeEntry(basic, {});
  t[13] = MakeEntry({48, 49, 78, 79, 217, 8, 9, 77, 47, 50, 51, 52, 13, 37, 6, 7}, {});
  t[14] = MakeEntry(shortRows, {});
  t[15] = MakeEntry(basic, {});
  t[16] = MakeEntry({48, 78, 79, 8, 9, 77, 22, 47, 51, 52, 13, 6, 7, 32}, {17, 22, 27, 32});
  t[17] = MakeEntry({48, 49, 78, 79, 104, 8, 9, 77, 47, 50, 99, 51, 52, 13, 6, 7}, {});
  t[18] = MakeEntry({48, 49, 78, 79, 217, 8, 9, 77, 22, 47, 50, 51, 52, 13, 37, 6, 7, 32}, {});
  t[19] = MakeEntry({48, 78, 79, 8, 9, 47, 6, 7}, {});
  t[26] = MakeEntry(basic, {});
  t[27] = MakeEntry(basic, {});
  return t;
}

std::string Res(unsigned id) { return win::LoadStringText(id); }

std::string Joined(unsigned a, unsigned b) { return Res(a) + "/" + Res(b); }

}  // namespace

// The static local is built once, on the first call, and the reference stays valid until the
// program ends.
const TickQuoteLayoutTable& GetTickQuoteLayoutTable() {
  static const TickQuoteLayoutTable table = BuildQuoteLayoutTable();
  return table;
}

int GetTickQuoteQdt(int nSymbolType, int nSubType) {
  switch (nSymbolType) {
    case 1:
    case 6:
    case 9:
      return 4;
    case 2:
    case 3:
    case 4:
    case 11:
      return 3;
    case 7:
    case 8:
    case 10:
    case 14:
    case 17:
    case 18:
    case 19:
    case 26:
      return 1;
    case 12:
      return 5;
    case 13:
      return 2;
    case 15:
      return nSubType == 1 || nSubType == 2 ? 3 : 1;
    case 16:
      return 6;
    case 27:
      return 7;
    default:  // 5, 20 to 25, 0 and below, above 27
      return 0;
  }
}

// The result is not range-checked; a caller must test it against kQuoteLayoutTypes before using it
// as an index.
int GetTickQuoteLayoutType(int nSymbolType, int nSubType) {
  if (nSymbolType == 15 && (nSubType == 1 || nSubType == 2)) return 4;
  return nSymbolType;
}

// A true result does not promise a drawing type: type 0 passes here while GetTickQuoteQdt gives 0
// for it.
bool IsTickQuoteDrawable(int nSymbolType) {
  return nSymbolType != 5 && !(nSymbolType >= 20 && nSymbolType <= 25) && nSymbolType != 28;
}

std::string GetTickQuoteFieldTitle(int nField, int nSymbolType) {
  switch (nField) {
    case 6: return Res(40008);
    case 7: return Res(40010);
    case 8: return Res(40004);
    case 9: return Res(40005);
    case 13: return Res(40007);
    case 14: return Res(40012);
    case 15: return Res(40014);
    case 17:
    case 49: return Res(39007);
    case 22: return Res(39011);
    case 27:
    case 50: return Res(39008);
    case 32: return Res(39012);
    case 37: return Res(40009);
    case 40:
    case 72:
      // The symbol type decides the title: field 40 of type 11 reads the same string as field 22,
      // while types without a case of their own fall through to 39127.
      if (nSymbolType == 4) return Res(40022);
      if (nSymbolType == 6 || nSymbolType == 9) return Res(40040);
      if (nSymbolType == 11) return Res(39011);
      return Res(39127);
    case 41: return Res(40027);
    case 42:
    case 74:
      if (nSymbolType == 4) return Res(40024);
      if (nSymbolType == 6 || nSymbolType == 9) return Res(40041);
      if (nSymbolType == 11) return Res(39012);
      return Res(39128);
    case 43: return Res(40028);
    case 47: return Res(39003);
    case 48:
      switch (nSymbolType) {
        case 2: case 3: case 4: case 8: case 11: return Res(39004);
        default: return Res(39001);
      }
    case 51: return Res(39005);
    case 52: return Res(39006);
    case 54: return Res(40011);
    case 55: return Res(40013);
    case 56: return nSymbolType == 2 ? Joined(40045, 40021) : Res(40017);
    case 57: return nSymbolType == 2 ? Joined(40046, 40023) : Res(40019);
    case 58: return Res(40015);
    case 59: return Res(40021);
    case 60: return Res(40023);
    case 61: return Res(40018);
    case 62: return Res(40020);
    case 65: return Res(40016);
    case 66: return Res(40003);
    case 77: return Res(40006);
    case 78: return Res(40001);
    case 79: return Res(40002);
    case 96: return Res(39130);
    case 97: return Res(39129);
    case 99: return Res(39017);
    case 104: return Res(40036);
    case 114: return Res(43344);
    case 115: return Res(40053);
    case 117: return Res(40029);
    case 118: return Res(40030);
    case 119: return Res(40044);
    case 130: return Res(40047);
    case 158: return Res(40052);
    case 186: return Res(40048);
    case 206: return Res(40058);
    case 217: return Res(40050);
    case 225: return Res(40051);
    // Type 2 is the one entry that lists id 1000, and its title joins the strings of fields 22 and
    // 32.
    case 1000: return nSymbolType == 2 ? Joined(39011, 39012) : std::string();
    default: return {};
  }
}
