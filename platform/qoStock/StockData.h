#pragma once
// The symbol key's own data store: named values kept per symbol (an int, a string array and an
// int array under each name), which windows use for per-symbol choices such as benchmark lists.
// The store is read from its file in the user's configuration folder at first use
// ($XDG_CONFIG_HOME/qozRuvo/stockdata, else ~/.config/...) and written back by fnUpdateStockFile,
// so choices outlast the program. File: one value per line, tab-separated: symbol id, name,
// kind ("i" int, "s" string array, "n" int array), then the value(s); tab, newline, carriage
// return and backslash inside a text are written as \t, \n, \r and \\.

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
// Writes the store to its file (replaced atomically, private to the user). FALSE for a null key
// or when the file cannot be written (logged).
BOOL fnUpdateStockFile(CStockKey* pKey);
// Drops the values in memory and reads the store files again, as a new start of the program does.
void fnReloadStockFile();

// Values kept per symbol type (the key's), such as the intraday chart's indicator last chosen
// for a kind of symbol; in their own file beside the store's ("symboltypedata"), same format.
void fnSymbolTypeSetInt(CStockKey* pKey, const std::string& name, int value);
// FALSE when the key's symbol type holds no int under the name.
BOOL fnSymbolTypeGetInt(CStockKey* pKey, const std::string& name, int* pValue);
BOOL fnUpdateSymbolFile();
