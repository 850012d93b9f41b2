#pragma once
// The library's own resources: its string table and text files live in the resource folder
// "tsRuvo.res" beside the library (strings.txt, textfile/<id>.textfile), loaded once and kept
// for the life of the process.

#include <string>

#include "win/Types.h"

// The resource module of the library; null when its folder is missing.
HINSTANCE TradeSrvResourceModule();
// String id of the library's table; empty when missing.
std::string TradeSrvLoadString(UINT id);
