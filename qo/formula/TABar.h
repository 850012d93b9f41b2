#pragma once
// The bar every indicator formula reads (TABar) and the row every indicator writes
// (TAValueRow), with the chart engine's missing value.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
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

// The values of one row. Up to kInline of them live inside the row itself, so a vector of rows
// keeps its values in one block and preparing a row allocates nothing; a row of more values (the
// band overlays) holds them on the heap.
class TAValues {
 public:
  static constexpr uint32_t kInline = 7;
  using value_type = double;
  using size_type = size_t;
  using iterator = double*;
  using const_iterator = const double*;
  using reference = double&;
  using const_reference = const double&;

  TAValues() = default;
  TAValues(size_t n, double v) { assign(n, v); }
  TAValues(std::initializer_list<double> v) { assign(v.begin(), v.end()); }
  TAValues(const std::vector<double>& v) { assign(v.data(), v.data() + v.size()); }
  TAValues(const TAValues& other) { assign(other.begin(), other.end()); }
  TAValues(TAValues&& other) noexcept { Take(other); }
  TAValues& operator=(const TAValues& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
  }
  TAValues& operator=(TAValues&& other) noexcept {
    if (this != &other) {
      Free();
      Take(other);
    }
    return *this;
  }
  TAValues& operator=(const std::vector<double>& v) {
    assign(v.data(), v.data() + v.size());
    return *this;
  }
  TAValues& operator=(std::initializer_list<double> v) {
    assign(v.begin(), v.end());
    return *this;
  }
  ~TAValues() { Free(); }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  double* data() { return cap_ > kInline ? heap_ : inline_; }
  const double* data() const { return cap_ > kInline ? heap_ : inline_; }
  double* begin() { return data(); }
  double* end() { return data() + size_; }
  const double* begin() const { return data(); }
  const double* end() const { return data() + size_; }
  double& operator[](size_t i) { return data()[i]; }
  double operator[](size_t i) const { return data()[i]; }

  void clear() { size_ = 0; }
  void assign(size_t n, double v) {
    Reserve(n);
    double* d = data();
    for (size_t i = 0; i < n; ++i) d[i] = v;
    size_ = static_cast<uint32_t>(n);
  }
  void assign(const double* first, const double* last) {
    const size_t n = static_cast<size_t>(last - first);
    Reserve(n);
    double* d = data();
    for (size_t i = 0; i < n; ++i) d[i] = first[i];
    size_ = static_cast<uint32_t>(n);
  }
  // Grows (filling with v) or shrinks to n.
  void resize(size_t n, double v = 0.0) {
    Reserve(n);
    double* d = data();
    for (size_t i = size_; i < n; ++i) d[i] = v;
    size_ = static_cast<uint32_t>(n);
  }
  void push_back(double v) {
    if (size_ == cap_) Reserve(static_cast<size_t>(cap_) * 2);
    data()[size_++] = v;
  }

  friend bool operator==(const TAValues& a, const TAValues& b) {
    return Equal(a.begin(), a.size(), b.begin(), b.size());
  }
  friend bool operator==(const TAValues& a, const std::vector<double>& b) {
    return Equal(a.begin(), a.size(), b.data(), b.size());
  }

 private:
  static bool Equal(const double* a, size_t na, const double* b, size_t nb) {
    if (na != nb) return false;
    for (size_t i = 0; i < na; ++i)
      if (!(a[i] == b[i])) return false;
    return true;
  }
  void Reserve(size_t n) {
    if (n <= cap_) return;
    size_t cap = static_cast<size_t>(cap_) * 2;
    if (cap < n) cap = n;
    double* grown = new double[cap];
    const double* old = data();
    for (size_t i = 0; i < size_; ++i) grown[i] = old[i];
    Free();
    heap_ = grown;
    cap_ = static_cast<uint32_t>(cap);
  }
  void Free() {
    if (cap_ > kInline) delete[] heap_;
    heap_ = nullptr;
    cap_ = kInline;
  }
  void Take(TAValues& other) {
    size_ = other.size_;
    cap_ = other.cap_;
    if (cap_ > kInline) {
      heap_ = other.heap_;
      other.heap_ = nullptr;
    } else {
      for (uint32_t i = 0; i < size_; ++i) inline_[i] = other.inline_[i];
    }
    other.size_ = 0;
    other.cap_ = kInline;
  }

  uint32_t size_ = 0;
  uint32_t cap_ = kInline;
  // Apart from the inline values: finding a row's values must not wait for the value just
  // stored in its first slot.
  double* heap_ = nullptr;
  double inline_[kInline];
};

class TAValueRow {
 public:
  TAValueRow() = default;
  TAValueRow(int32_t date, int32_t time, TAValues values)
      : date(date), time(time), values(std::move(values)) {}

  void swap(TAValueRow& other) noexcept {
    std::swap(date, other.date);
    std::swap(time, other.time);
    std::swap(values, other.values);
  }

  int32_t GetDate() const { return date; }
  void SetDate(int32_t v) { date = v; }
  int32_t GetTime() const { return time; }
  void SetTime(int32_t v) { time = v; }
  // The missing value when i is outside the values (not 0).
  double GetValue(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= values.size()) return TA_NO_VALUE;
    return values[static_cast<size_t>(i)];
  }
  // Grows the values with 0.0 up to i + 1, then stores.
  void SetValue(double value, int i) {
    if (i < 0) return;
    if (values.size() <= static_cast<size_t>(i)) values.resize(static_cast<size_t>(i) + 1, 0.0);
    values[static_cast<size_t>(i)] = value;
  }
  // The values become v.
  void SetValues(const std::vector<double>& v) { values = v; }
  void SetValues(std::initializer_list<double> v) { values = v; }
  const TAValues& GetValues() const { return values; }
  int GetValueCount() const { return static_cast<int>(values.size()); }

  int32_t date = 0;
  int32_t time = 0;
  TAValues values;
};

inline void swap(TAValueRow& a, TAValueRow& b) noexcept { a.swap(b); }

// Memory for the blocks of value rows. A large block is kept when freed and handed out again
// for the next block of the same size: rows prepared anew over a long series then reuse memory
// already mapped instead of faulting in every page of a new block. Small blocks go straight to
// the heap, which reuses them itself. Any thread.
void* TARowBlockAllocate(size_t bytes);
void TARowBlockFree(void* block, size_t bytes) noexcept;
// Releases the kept blocks.
void TARowBlockTrim() noexcept;

template <typename T>
class TARowAllocator {
 public:
  using value_type = T;
  TARowAllocator() = default;
  template <typename U>
  TARowAllocator(const TARowAllocator<U>&) noexcept {}
  T* allocate(size_t n) { return static_cast<T*>(TARowBlockAllocate(n * sizeof(T))); }
  void deallocate(T* p, size_t n) noexcept { TARowBlockFree(p, n * sizeof(T)); }
  friend bool operator==(const TARowAllocator&, const TARowAllocator&) { return true; }
};

// The rows of one indicator: one block of rows, each holding its values inline.
using TAValueRows = std::vector<TAValueRow, TARowAllocator<TAValueRow>>;
