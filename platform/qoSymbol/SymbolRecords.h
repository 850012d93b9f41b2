#pragma once
// Records the symbol list library shares with the engine and its callers; their bytes are fixed.

#include <cstdint>

#pragma pack(push, 1)
// Base record of a symbol (the engine's base-attribute records begin with it).
struct SymbolInfo {
  int16_t nExch;    // exchange id, 0 = not known
  char szID[20];    // symbol id with its exchange suffix, zero-terminated
  char szCode[20];  // second symbol code, zero-terminated
  char szName[50];  // symbol name (at most 48 characters used)
  int16_t nKind;    // symbol kind
};
static_assert(sizeof(SymbolInfo) == 94);

// A list as the manager describes it.
struct QOSymbolListInfo {
  char szID[37];    // at most 36 characters
  char szName[65];  // at most 64 characters
};
static_assert(sizeof(QOSymbolListInfo) == 102);

// One entry of a group level.
struct GroupInfo {
  int16_t nKind;    // group kind
  char szKey[17];   // key (id text), at most 16 characters
  char szName[53];  // display name
};
static_assert(sizeof(GroupInfo) == 72);

// An alert definition of a market (base records of kind 21).
struct AlertDefRecord {
  int16_t nMarket;      // market code (1 Taiwan, 7 Hong Kong, 8 and 9 mainland)
  char szID[40];        // alert id with its market suffix ("AL000001.TW"), zero-terminated
  char szName[52];      // display name, zero-terminated
  int16_t nCategory;    // 0, 1 or 2 (how the lists colour it)
  char reserved[1012];  // the rest of the record, not read here
};
static_assert(sizeof(AlertDefRecord) == 1108);
#pragma pack(pop)

// Handle of a group of the manager; valid until the manager's groups are rebuilt.
typedef const struct QOSymbolGroup* HSYMGROUP;
