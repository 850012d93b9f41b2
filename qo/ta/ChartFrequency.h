#pragma once
// The frequency rules every analysis chart shares: which frequency the settings' chart shows, and
// the history frequency that reads the exchange's own K data.

class CStockKey;
class IKChartSettings;

// The settings' frequency, day bars for a tick frequency charted as dual-symbol or three-line
// break, and the unadjusted D/W/M frequency when the key has no adjusted data; 8 without
// settings.
int GetChartFrequency(const IKChartSettings* pSettings, CStockKey* pKey);

// The exchange's own K data of frequency codes 8-10 and 14-16 (24-29); any other code as it is.
// Callers decide whether the symbol and the user's switch call for it.
int GetTSEKHistFrequency(int nCode);
