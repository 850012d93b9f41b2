#pragma once
// The connector's two logs: the general log (network details, parser notes) and the trade log
// (one line per page post). Both live as long as the library; the trading-server object opens
// them in its Init. Lines written before that are dropped. Nothing secret is ever written.

class CQOLog;

CQOLog& TradeSrvGeneralLog();
CQOLog& TradeSrvTradeLog();
