#include "qo/formula/TABar.h"

double TABar::GetPrice(int selector) const {
  double v;
  switch (selector) {
    case 0:
      v = close;
      break;
    case 1:
      v = high;
      break;
    case 2:
      v = low;
      break;
    case 3:
      v = (static_cast<double>(high) + low + close) / 3.0;
      break;
    case 4:
      v = (static_cast<double>(high) + low + 2.0 * close) / 4.0;
      break;
    case 5:
      v = (static_cast<double>(open) + high + low + close) / 4.0;
      break;
    case 7:
      v = volume;
      break;
    default:
      return 0.0;
  }
  return v == TA_NO_VALUE ? 0.0 : v;
}
