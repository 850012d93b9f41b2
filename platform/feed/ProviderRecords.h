#pragma once
// Records that both feed providers fill and the engine reads. Byte layouts are fixed: the
// engine and the program read them at the stated offsets.

#include <cstddef>
#include <cstdint>

#include "win/Types.h"

// A symbol's attributes: filled by the database symbol object (GetBaseAttr) and then overlaid by
// the real-time side (IRTItem::GetBaseAttr, IRTProxy::FillBaseAttr). The first 94 bytes have the
// layout of the engine's SymbolInfoRecord. 277 four-byte cells in all.
struct ProviderSymbolRecord {
  int16_t nExchID;          // 0
  char szID[20];            // 2: symbol id, "2330.TW"
  char szFeedID[20];        // 22: the name towards the real-time feed; may be empty
  char szName[50];          // 42
  int16_t nSymNo2;          // 92: second symbol number
  BYTE reserved94[6];       // 94
  int32_t nSpan1;           // 100 (cell 25): first trading span hhmm * 10000 + hhmm, -1 none
  int32_t nSpan2;           // 104 (cell 26): second trading span, same form
  BYTE reserved108[402];    // 108
  int16_t nBaseLen;         // 510: bytes of the base quote
  BYTE reserved512[50];     // 512
  int16_t anFieldKind[24];  // 562: field kinds of the quote fields
  int16_t anFieldLen[24];   // 610: their lengths in bytes
  BYTE reserved658[450];    // 658
};
static_assert(sizeof(ProviderSymbolRecord) == 1108);
static_assert(offsetof(ProviderSymbolRecord, nSpan1) == 25 * 4);
static_assert(offsetof(ProviderSymbolRecord, nSpan2) == 26 * 4);
static_assert(offsetof(ProviderSymbolRecord, nBaseLen) == 510);
static_assert(offsetof(ProviderSymbolRecord, anFieldKind) == 562);
static_assert(offsetof(ProviderSymbolRecord, anFieldLen) == 610);

// The request of a minute-data merge: the database symbol object fills it, the real-time item
// merges with it. Only passes between the engine and the providers, so the data cell is a full
// pointer here (its block is allocated with malloc and freed by the engine afterwards).
struct MergeMinRequest {
  int32_t nHead = 0;      // left to the database side
  int32_t nKind = 0;      // low byte of the caller's sixth value
  void* pData = nullptr;  // block filled by the database side; freed by the engine
  int32_t nCount = 0;
  int32_t nSize = 0;
};
