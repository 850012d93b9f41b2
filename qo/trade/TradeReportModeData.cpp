#include "qo/trade/TradeReportModeData.h"
