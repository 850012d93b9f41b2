#include "qo/ticker/MatchReportBarData.h"
