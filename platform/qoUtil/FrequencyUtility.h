#pragma once
// Classes of the chart frequency codes: 1 tick; 2 to 7 and 17 to 22 minutes; 8, 9, 10 daily,
// weekly, monthly; 11, 12, 13 their adjusted (ex-rights) forms; 14, 15, 16 quarter, half year,
// year; 24 to 29 the alternative history codes of 8, 9, 10, 14, 15, 16.
// The daily, weekly and monthly classes hold the plain, adjusted and alternative codes alike.

#include <string>

class CFrequencyUtility {
 public:
  // The chart period codes (the frequency type).
  enum FrequencyType {
    FREQ_TICK = 1,
    FREQ_MIN1 = 2,
    FREQ_MIN5 = 3,
    FREQ_MIN10 = 4,
    FREQ_MIN15 = 5,
    FREQ_MIN30 = 6,
    FREQ_MIN60 = 7,
    FREQ_DAY = 8,
    FREQ_WEEK = 9,
    FREQ_MONTH = 10,
    FREQ_ADJ_DAY = 11,
    FREQ_ADJ_WEEK = 12,
    FREQ_ADJ_MONTH = 13,
    FREQ_QUARTER = 14,
    FREQ_HALF_YEAR = 15,
    FREQ_YEAR = 16,
    FREQ_MIN2 = 17,
    FREQ_MIN3 = 18,
    FREQ_MIN20 = 19,
    FREQ_MIN45 = 20,
    FREQ_MIN90 = 21,
    FREQ_MIN120 = 22,
    FREQ_END = 23,
  };
  // A period a chart can show: the codes 1 to 22 and the alternative history codes 24 to 29.
  static bool IsValid(int c) { return (c >= FREQ_TICK && c < FREQ_END) || (c >= 24 && c <= 29); }
  static bool IsYear(int c) { return c == FREQ_YEAR || c == 29; }
  // How many period codes there are: 1 to 22, and with the alternative history codes 24 to 29.
  static int size(bool bWithAlternative) { return FREQ_END - 1 + (bWithAlternative ? 6 : 0); }
  // The period's name in settings dialogs ("5 分鐘", "日線"); empty for an invalid code.
  static std::string GetDlgString(int c) {
    const std::string k = GetKChartString(c);
    if (IsMin(c)) return k.substr(0, k.size() - std::string("分").size()) + " 分鐘";
    return k;
  }
  // The period's short name on a chart ("5分", "日線"); empty for an invalid code.
  static std::string GetKChartString(int c) {
    switch (c) {
      case FREQ_TICK:
        return "分時";
      case FREQ_MIN1:
        return "1分";
      case FREQ_MIN2:
        return "2分";
      case FREQ_MIN3:
        return "3分";
      case FREQ_MIN5:
        return "5分";
      case FREQ_MIN10:
        return "10分";
      case FREQ_MIN15:
        return "15分";
      case FREQ_MIN20:
        return "20分";
      case FREQ_MIN30:
        return "30分";
      case FREQ_MIN45:
        return "45分";
      case FREQ_MIN60:
        return "60分";
      case FREQ_MIN90:
        return "90分";
      case FREQ_MIN120:
        return "120分";
      case FREQ_DAY:
      case 24:
        return "日線";
      case FREQ_WEEK:
      case 25:
        return "週線";
      case FREQ_MONTH:
      case 26:
        return "月線";
      case FREQ_ADJ_DAY:
        return "還原日線";
      case FREQ_ADJ_WEEK:
        return "還原週線";
      case FREQ_ADJ_MONTH:
        return "還原月線";
      case FREQ_QUARTER:
      case 27:
        return "季線";
      case FREQ_HALF_YEAR:
      case 28:
        return "半年線";
      case FREQ_YEAR:
      case 29:
        return "年線";
      default:
        return {};
    }
  }

  // The frequency commands 8602-8623 of the chart menus (menu 8600) and the codes they stand for.
  static constexpr unsigned kFirstFreqCommand = 8602;
  static constexpr unsigned kLastFreqCommand = 8623;
  // The code of a frequency command; -1 outside 8602-8623.
  static int SwitchFrequencyType(unsigned nId) {
    if (nId < kFirstFreqCommand || nId > kLastFreqCommand) return -1;
    return kFreqOfCommand[nId - kFirstFreqCommand];
  }
  // The frequency command whose menu item stands for a code; 0 when none does.
  static unsigned SwitchKChartPopupID(int c) {
    for (unsigned id = kFirstFreqCommand; id <= kLastFreqCommand; ++id)
      if (SwitchFrequencyType(id) == c) return id;
    return 0;
  }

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

 private:
  static constexpr int kFreqOfCommand[kLastFreqCommand - kFirstFreqCommand + 1] = {
      1, 2, 3, 4, 5, 6, 17, 7, 18, 19, 20, 21, 22, 8, 9, 10, 11, 12, 13, 14, 15, 16};
};
