#pragma once
// The news of one stock as the simulated market publishes it (MVSim/SimStockNews.h): the
// headlines of a symbol over a number of days up to a date, as 126-byte headline records.
#include <memory>
#include <string>

#include "MVDBSP/DBProxy.h"

namespace mvsim {
class CSimMarket;
}

// Null for a symbol the market does not have, a date that does not read as yyyymmdd, or a day
// count below 1. The object starts without a reference: its first holder AddRefs it, and the
// last Release deletes it.
IDBStockNewsSymbol* NewSimStockNewsSymbol(std::shared_ptr<mvsim::CSimMarket> market,
                                          const char* symbolId, const char* date, int days);
