#pragma once
// The symbol key's own data store: named values kept per symbol (an int, a string array and an
// int array under each name), which windows use for per-symbol choices such as benchmark lists.
// The store lives for the process; writing it to a file (fnUpdateStockFile) needs a store file,
// which this library does not keep yet, so the values do not outlast the program.

#include <string>
#include <vector>

#include "win/Types.h"

class CStockKey;

// Each call does nothing (or answers FALSE) for a null key or a key without an id.
void fnRemoveStockDataInt(CStockKey* pKey, const std::string& name);
void fnRemoveStockDataStrings(CStockKey* pKey, const std::string& name);
void fnRemoveStockDataInts(CStockKey* pKey, const std::string& name);
void fnSetStockDataInt(CStockKey* pKey, const std::string& name, int value);
void fnAppendStockDataString(CStockKey* pKey, const std::string& name, const std::string& value);
void fnAppendStockDataInt(CStockKey* pKey, const std::string& name, int value);
// FALSE when the name holds no such value.
BOOL fnGetStockDataInt(CStockKey* pKey, const std::string& name, int* pValue);
BOOL fnGetStockDataStrings(CStockKey* pKey, const std::string& name,
                           std::vector<std::string>* pValues);
BOOL fnGetStockDataInts(CStockKey* pKey, const std::string& name, std::vector<int>* pValues);
// Writes the key's store to its file: not available here (FALSE, logged once).
BOOL fnUpdateStockFile(CStockKey* pKey);
