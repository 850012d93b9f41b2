/*
 * Turns a history frequency code into the unit and length of its bars, by table for the minute
 * codes and by a switch for the longer ones.
 */
#include "MVSim/SimTypes.h"

namespace mvsim {

BarShape FrequencyToBarShape(int frequency) {
  static const int kMinutes[] = {1, 5, 10, 15, 30, 60};       // codes 2..7
  static const int kMoreMinutes[] = {2, 3, 20, 45, 90, 120};  // codes 17..22
  // Code 4 reads kMinutes[2], 10 minutes; code 20 reads kMoreMinutes[3], 45 minutes.
  if (frequency >= 2 && frequency <= 7) return {BarUnit::Minute, kMinutes[frequency - 2]};
  if (frequency >= 17 && frequency <= 22) return {BarUnit::Minute, kMoreMinutes[frequency - 17]};
  switch (frequency) {
    case 8:
    case 11:
    case 24:
    case 27:
      return {BarUnit::Day, 0};
    case 9:
    case 12:
    case 25:
    case 28:
      return {BarUnit::Week, 0};
    case 10:
    case 13:
    case 26:
    case 29:
      return {BarUnit::Month, 0};
    case 14:
      return {BarUnit::Quarter, 0};
    case 15:
      return {BarUnit::HalfYear, 0};
    case 16:
      return {BarUnit::Year, 0};
    // Ticks (code 1) and unknown codes end here, with BarUnit::None and 0 minutes.
    default:
      return {};
  }
}

}  // namespace mvsim
