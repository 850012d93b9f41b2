#pragma once
// One name/value row of the inspect column, as the chart model fills it for the bar under the
// cursor and the inspect window shows it.

#include <string>

#include "win/Types.h"

struct InspectRow {
  std::string strCaption;
  std::string strValue;
  COLORREF clrValue = 0;
  std::string strExtra;
};
