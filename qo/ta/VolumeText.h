#pragma once
// The volume as the chart's titles and tips show it.

#include <string>

class CStockAttr;

// The volume and its reference (the largest volume in view) are multiplied by the trading-unit
// size; the volume is then shortened with K, M, B and T once it or the reference reaches
// 100000, else written whole. Types 15 (sub-types other than 1, 2, 101 and 201) and 16
// (sub-types other than 1) always get the whole number. Nothing without attr.
void FormatVolumeText(const CStockAttr* pAttr, double volume, double reference, int lotSize,
                      std::string* pOut);
