#pragma once
// The quote engine's calls as the symbol lists and the hub use them. They go to the engine's
// client API; tests put their own calls in place to watch them. A call left null goes to the
// engine.

struct QuoteEngineCalls {
  // Subscribes a comma-separated id list; the subscription handle, 0 on failure.
  int (*AddQuote)(const char* ids, int flag, int value);
  // Replaces a subscription's ids; 1 on success.
  int (*UpdateQuote)(int handle, const char* ids, int flag, int value);
  // Ends a subscription.
  void (*RemoveQuote)(int handle, int flag, int value);
  // 1108-byte base-attribute records of the ids in list order (new block, the caller free()s
  // it); 1 on success.
  int (*GetBaseAttrs)(const char* ids, char** records, int* count, int flag);
  // Fills the data areas of a quote buffer (123-byte headers, each followed by its data); 1 on
  // success.
  int (*GetQuote)(char* buffer, int size, int count, const char* dataSet) = nullptr;
  // 130-byte extended-attribute records of the ids (the caller free()s them); 1 on success.
  int (*GetExtendAttr)(const char* ids, int kind, void** records, int* count) = nullptr;
  // A symbol's benchmark records (100 bytes), related symbols of a kind (94-byte base records)
  // and related ids (19-byte fields), the caller free()s them; 0 when the engine does not know
  // the symbol or refuses.
  int (*GetSymbolBenchmark)(const char* id, void** records, int* count) = nullptr;
  int (*GetSymbolRelation)(const char* id, int kind, void** records, int* count) = nullptr;
  int (*GetSymbolRelationID)(const char* id, int kind, void** records, int* count) = nullptr;
};

// Size of one base-attribute record; its first 94 bytes are the SymbolInfo.
inline constexpr int kBaseAttrRecordSize = 1108;
// Size of one benchmark record; the int at byte 96 is the row's extra value.
inline constexpr int kBenchmarkRecordSize = 100;
// Size of one extended-attribute record; its text starts at byte 2.
inline constexpr int kExtendAttrRecordSize = 130;
// Size of one related-id field.
inline constexpr int kRelationIDSize = 19;

// The calls in place, for tests to replace.
QuoteEngineCalls& GetQuoteEngineCalls();
// The calls to use: those in place, the engine's where one is null.
QuoteEngineCalls QuoteEngine();
// Puts the engine's own calls back.
void ResetQuoteEngineCalls();
