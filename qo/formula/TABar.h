#pragma once
// The bar every indicator formula reads (TABar) and the row every indicator writes
// (TAValueRow), with the chart engine's missing value.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// A value that is not available; readers compare against this exact value.
inline constexpr double TA_NO_VALUE = -2147483648.0;
// The 32-bit form of the same (dates, prices).
inline constexpr int32_t TA_NO_INT = INT32_MIN;
// Date used as "no date" by the period tests.
inline constexpr int32_t TA_NO_DATE_MARK = 19700101;

// True for a date above 0 (the smallest integer is not above 0).
inline bool TAIsValidDate(int32_t date) { return date > 0; }

class TABar {
 public:
  TABar() = default;
  TABar(int32_t date, int32_t time, int32_t open, int32_t high, int32_t low, int32_t close,
        double volume)
      : date(date), time(time), open(open), high(high), low(low), close(close), volume(volume) {}
  TABar(int32_t date, int32_t time, int32_t open, int32_t high, int32_t low, int32_t close,
        double volume, std::vector<double> extra)
      : date(date),
        time(time),
        open(open),
        high(high),
        low(low),
        close(close),
        volume(volume),
        extra(std::move(extra)) {}

  void swap(TABar& other) noexcept {
    std::swap(date, other.date);
    std::swap(time, other.time);
    std::swap(open, other.open);
    std::swap(high, other.high);
    std::swap(low, other.low);
    std::swap(close, other.close);
    std::swap(volume, other.volume);
    extra.swap(other.extra);
  }

  int32_t GetDate() const { return date; }
  void SetDate(int32_t v) { date = v; }
  int32_t GetTime() const { return time; }
  void SetTime(int32_t v) { time = v; }
  int32_t GetOpen() const { return open; }
  void SetOpen(int32_t v) { open = v; }
  int32_t GetHigh() const { return high; }
  void SetHigh(int32_t v) { high = v; }
  int32_t GetLow() const { return low; }
  void SetLow(int32_t v) { low = v; }
  int32_t GetClose() const { return close; }
  void SetClose(int32_t v) { close = v; }
  double GetVolume() const { return volume; }
  void SetVolume(double v) { volume = v; }
  const std::vector<double>& GetExtras() const { return extra; }
  void SetExtras(std::vector<double> v) { extra = std::move(v); }
  // Callers ask only for an index below the vector's size.
  double GetExtra(int i) const { return extra[static_cast<size_t>(i)]; }
  // Grows the vector with 0.0 up to index i, then stores.
  void SetExtra(double value, int i) {
    if (i < 0) return;
    if (extra.size() <= static_cast<size_t>(i)) extra.resize(static_cast<size_t>(i) + 1, 0.0);
    extra[static_cast<size_t>(i)] = value;
  }

  // The price a formula reads by selector: 0 close, 1 high, 2 low, 3 (H+L+C)/3, 4 (H+L+2C)/4,
  // 5 (O+H+L+C)/4, 7 volume; any other selector, or a missing result, gives 0.
  double GetPrice(int selector) const;

  int32_t date = 0;
  int32_t time = 0;
  int32_t open = 0;
  int32_t high = 0;
  int32_t low = 0;
  int32_t close = 0;
  double volume = 0.0;
  std::vector<double> extra;
};

inline void swap(TABar& a, TABar& b) noexcept { a.swap(b); }

class TAValueRow {
 public:
  TAValueRow() = default;
  TAValueRow(int32_t date, int32_t time, std::vector<double> values)
      : date(date), time(time), values(std::move(values)) {}

  void swap(TAValueRow& other) noexcept {
    std::swap(date, other.date);
    std::swap(time, other.time);
    values.swap(other.values);
  }

  int32_t GetDate() const { return date; }
  void SetDate(int32_t v) { date = v; }
  int32_t GetTime() const { return time; }
  void SetTime(int32_t v) { time = v; }
  // The missing value when i is outside the vector (not 0).
  double GetValue(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= values.size()) return TA_NO_VALUE;
    return values[static_cast<size_t>(i)];
  }
  // Grows the vector with 0.0 up to i + 1, then stores.
  void SetValue(double value, int i) {
    if (i < 0) return;
    if (values.size() <= static_cast<size_t>(i)) values.resize(static_cast<size_t>(i) + 1, 0.0);
    values[static_cast<size_t>(i)] = value;
  }
  // Grows the vector with 0.0 to the size of v when shorter, then assigns v.
  void SetValues(const std::vector<double>& v) {
    if (values.size() < v.size()) values.resize(v.size(), 0.0);
    values = v;
  }
  const std::vector<double>& GetValues() const { return values; }
  int GetValueCount() const { return static_cast<int>(values.size()); }

  int32_t date = 0;
  int32_t time = 0;
  std::vector<double> values;
};

inline void swap(TAValueRow& a, TAValueRow& b) noexcept { a.swap(b); }
