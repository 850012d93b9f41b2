#pragma once
// Classes of the chart frequency codes: 1 tick; 2 to 7 and 17 to 22 minutes; 8, 9, 10 daily,
// weekly, monthly; 11, 12, 13 their adjusted (ex-rights) forms; 14, 15, 16 quarter, half year,
// year; 24 to 29 the alternative history codes of 8, 9, 10, 14, 15, 16.
// The daily, weekly and monthly classes hold the plain, adjusted and alternative codes alike.

class CFrequencyUtility {
 public:
  static bool IsTick(int c) { return c == 1; }
  static bool IsMin(int c) { return (c >= 2 && c <= 7) || (c >= 17 && c <= 22); }
  static bool IsDWM(int c) { return (c >= 8 && c <= 10) || (c >= 24 && c <= 26); }
  static bool IsAdjustDWM(int c) { return c >= 11 && c <= 13; }
  static bool IsDAdjustD(int c) { return c == 8 || c == 11 || c == 24; }
  static bool IsWAdjustW(int c) { return c == 9 || c == 12 || c == 25; }
  static bool IsMAdjustM(int c) { return c == 10 || c == 13 || c == 26; }
  static bool IsQHY(int c) { return (c >= 14 && c <= 16) || (c >= 27 && c <= 29); }
  // Daily and longer (every code that is not tick or minute).
  static bool IsDayOrLonger(int c) { return !IsTick(c) && !IsMin(c) && c > 0; }
  // Months of a quarter, half-year or year code; 0 for others.
  static int QHYMonths(int c) {
    switch (c) {
      case 14:
      case 27:
        return 3;
      case 15:
      case 28:
        return 6;
      case 16:
      case 29:
        return 12;
      default:
        return 0;
    }
  }
};
