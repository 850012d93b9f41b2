#pragma once
// The quote engine's subscription and base-attribute calls, as the symbol lists use them. They go
// to the bound engine application; tests put their own calls in place to watch them.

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
};

// Size of one base-attribute record; its first 94 bytes are the SymbolInfo.
inline constexpr int kBaseAttrRecordSize = 1108;

QuoteEngineCalls& GetQuoteEngineCalls();
// Puts the engine's own calls back.
void ResetQuoteEngineCalls();
