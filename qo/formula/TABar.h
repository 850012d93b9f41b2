#pragma once
// The bar every indicator formula reads (TABar, kept by field in TABars) and the row every
// indicator writes (TAValueRow, kept by field in TAValueRows), with the chart engine's missing
// value.

#include <cstddef>
#include <cstdint>
#include <compare>
#include <initializer_list>
#include <iterator>
#include <type_traits>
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

// TABar::GetPrice of the given fields.
double TABarPrice(int32_t open, int32_t high, int32_t low, int32_t close, double volume,
                  int selector);

class TABars;

// Memory for a long series' columns (bars and value rows): from 2 MB on a block lies on whole
// huge pages where the system grants them, so a formula streaming a column of a long series
// neither misses the address cache every few rows nor has the hardware's prefetch stop at every
// small page. Smaller blocks come from the heap as they are.
void* TAColumnAllocate(size_t bytes);
void TAColumnFree(void* block, size_t bytes) noexcept;

template <typename T>
class TAColumnAllocator {
 public:
  using value_type = T;
  TAColumnAllocator() = default;
  template <typename U>
  TAColumnAllocator(const TAColumnAllocator<U>&) noexcept {}
  T* allocate(size_t n) { return static_cast<T*>(TAColumnAllocate(n * sizeof(T))); }
  void deallocate(T* p, size_t n) noexcept { TAColumnFree(p, n * sizeof(T)); }
  friend bool operator==(const TAColumnAllocator&, const TAColumnAllocator&) { return true; }
};

template <typename T>
using TAColumn = std::vector<T, TAColumnAllocator<T>>;

// Position in the value cells of one bar of a TABars (value k); dereferences to the cell.
template <bool kConst>
class TAExtrasIter {
 public:
  using Bars = std::conditional_t<kConst, const TABars, TABars>;
  using iterator_category = std::random_access_iterator_tag;
  using value_type = double;
  using difference_type = ptrdiff_t;
  using reference = std::conditional_t<kConst, const double&, double&>;
  using pointer = std::conditional_t<kConst, const double*, double*>;

  TAExtrasIter() = default;
  TAExtrasIter(Bars* bars, size_t i, size_t k) : bars_(bars), i_(i), k_(k) {}
  TAExtrasIter(const TAExtrasIter&) = default;
  TAExtrasIter& operator=(const TAExtrasIter&) = default;
  TAExtrasIter(const TAExtrasIter<false>& o) requires kConst : bars_(o.bars_), i_(o.i_), k_(o.k_) {}
  inline reference operator*() const;
  reference operator[](difference_type n) const { return *(*this + n); }
  TAExtrasIter& operator++() {
    ++k_;
    return *this;
  }
  TAExtrasIter operator++(int) {
    TAExtrasIter t = *this;
    ++k_;
    return t;
  }
  TAExtrasIter& operator--() {
    --k_;
    return *this;
  }
  TAExtrasIter operator--(int) {
    TAExtrasIter t = *this;
    --k_;
    return t;
  }
  TAExtrasIter& operator+=(difference_type n) {
    k_ += static_cast<size_t>(n);
    return *this;
  }
  TAExtrasIter& operator-=(difference_type n) {
    k_ -= static_cast<size_t>(n);
    return *this;
  }
  TAExtrasIter operator+(difference_type n) const {
    return TAExtrasIter(bars_, i_, k_ + static_cast<size_t>(n));
  }
  friend TAExtrasIter operator+(difference_type n, const TAExtrasIter& it) { return it + n; }
  TAExtrasIter operator-(difference_type n) const {
    return TAExtrasIter(bars_, i_, k_ - static_cast<size_t>(n));
  }
  difference_type operator-(const TAExtrasIter& o) const {
    return static_cast<difference_type>(k_) - static_cast<difference_type>(o.k_);
  }
  bool operator==(const TAExtrasIter& o) const { return k_ == o.k_; }
  auto operator<=>(const TAExtrasIter& o) const { return k_ <=> o.k_; }

 private:
  template <bool>
  friend class TAExtrasIter;
  Bars* bars_ = nullptr;
  size_t i_ = 0;
  size_t k_ = 0;
};

// Whether a view of values holds the same values, in order, as any sized range b.
template <typename View, typename Other>
bool TASameValues(const View& a, const Other& b) {
  if (a.size() != static_cast<size_t>(b.size())) return false;
  auto it = b.begin();
  for (size_t k = 0; k < a.size(); ++k, ++it)
    if (!(a[k] == *it)) return false;
  return true;
}

// The value cells of bar i of a TABars, read (kConst) or written in place, with the calls a
// bar's std::vector of values is put to (size, [], =, resize, begin/end, comparison). Value k
// lives in column k of the bars, so the cells of one bar are not one array. Reads and writes go
// to the bars each time: a bar that grows a new column leaves other views valid.
template <bool kConst>
class TAExtrasRefT {
 public:
  using Bars = std::conditional_t<kConst, const TABars, TABars>;
  using value_type = double;
  using size_type = size_t;
  using iterator = TAExtrasIter<kConst>;
  using const_iterator = TAExtrasIter<true>;
  using reference = std::conditional_t<kConst, const double&, double&>;
  using const_reference = const double&;

  [[gnu::always_inline]] TAExtrasRefT(Bars& bars, size_t i) : bars_(&bars), i_(i) {}
  [[gnu::always_inline]] TAExtrasRefT(const TAExtrasRefT&) = default;
  [[gnu::always_inline]] TAExtrasRefT(const TAExtrasRefT<false>& o) requires kConst
      : bars_(o.bars_),
        i_(o.i_) {}

  inline size_t size() const;
  bool empty() const { return size() == 0; }
  // Callers ask only for k below size().
  inline reference operator[](size_t k) const;
  iterator begin() const { return iterator(bars_, i_, 0); }
  iterator end() const { return iterator(bars_, i_, size()); }
  std::vector<double> Copy() const { return std::vector<double>(begin(), end()); }
  operator std::vector<double>() const { return Copy(); }

  // Grows (filling with v) or shrinks to n.
  inline void resize(size_t n, double v = 0.0) const requires(!kConst);
  void clear() const requires(!kConst) { resize(0); }
  void push_back(double v) const requires(!kConst) { resize(size() + 1, v); }
  void assign(const double* first, const double* last) const requires(!kConst) {
    const size_t n = static_cast<size_t>(last - first);
    resize(n);
    for (size_t k = 0; k < n; ++k) (*this)[k] = first[k];
  }
  const TAExtrasRefT& operator=(const std::vector<double>& v) const requires(!kConst) {
    assign(v.data(), v.data() + v.size());
    return *this;
  }
  const TAExtrasRefT& operator=(std::initializer_list<double> v) const requires(!kConst) {
    assign(v.begin(), v.end());
    return *this;
  }
  // Copies the values of another bar (not the view).
  const TAExtrasRefT& operator=(const TAExtrasRefT& v) const requires(!kConst) {
    return *this = v.Copy();
  }

  template <typename Other>
  friend bool operator==(const TAExtrasRefT& a, const Other& b) requires requires {
    b.size();
    b.begin();
  }
  { return TASameValues(a, b); }

 private:
  template <bool>
  friend class TAExtrasRefT;
  Bars* bars_;
  size_t i_;
};

using TAExtrasRef = TAExtrasRefT<false>;
using TAExtrasCRef = TAExtrasRefT<true>;

// Bar i of a TABars, read (kConst) or written in place, with the members and calls of a TABar.
// Copies out to a TABar; assigning a bar stores all its fields.
template <bool kConst>
class TABarRefT {
 public:
  using Bars = std::conditional_t<kConst, const TABars, TABars>;
  using Int = std::conditional_t<kConst, const int32_t, int32_t>;
  using Double = std::conditional_t<kConst, const double, double>;

  // Always inline: a view built in a formula's loop must cost no more than the fields it reads.
  [[gnu::always_inline]] inline TABarRefT(Bars& bars, size_t i);
  [[gnu::always_inline]] TABarRefT(const TABarRefT<false>& o) requires kConst : date(o.date),
                                                                                time(o.time),
                                                                                open(o.open),
                                                                                high(o.high),
                                                                                low(o.low),
                                                                                close(o.close),
                                                                                volume(o.volume),
                                                                                extra(o.extra) {}
  [[gnu::always_inline]] TABarRefT(const TABarRefT&) = default;

  int32_t GetDate() const { return date; }
  int32_t GetTime() const { return time; }
  int32_t GetOpen() const { return open; }
  int32_t GetHigh() const { return high; }
  int32_t GetLow() const { return low; }
  int32_t GetClose() const { return close; }
  double GetVolume() const { return volume; }
  TAExtrasCRef GetExtras() const { return extra; }
  double GetExtra(int i) const { return extra[static_cast<size_t>(i)]; }
  double GetPrice(int selector) const {
    return TABarPrice(open, high, low, close, volume, selector);
  }

  void SetDate(int32_t v) const requires(!kConst) { date = v; }
  void SetTime(int32_t v) const requires(!kConst) { time = v; }
  void SetOpen(int32_t v) const requires(!kConst) { open = v; }
  void SetHigh(int32_t v) const requires(!kConst) { high = v; }
  void SetLow(int32_t v) const requires(!kConst) { low = v; }
  void SetClose(int32_t v) const requires(!kConst) { close = v; }
  void SetVolume(double v) const requires(!kConst) { volume = v; }
  void SetExtras(const std::vector<double>& v) const requires(!kConst) { extra = v; }
  // Grows the extras with 0.0 up to index i, then stores.
  void SetExtra(double value, int i) const requires(!kConst) {
    if (i < 0) return;
    if (extra.size() <= static_cast<size_t>(i)) extra.resize(static_cast<size_t>(i) + 1, 0.0);
    extra[static_cast<size_t>(i)] = value;
  }

  operator TABar() const { return TABar(date, time, open, high, low, close, volume, extra.Copy()); }

  const TABarRefT& operator=(const TABar& bar) const requires(!kConst) {
    date = bar.date;
    time = bar.time;
    open = bar.open;
    high = bar.high;
    low = bar.low;
    close = bar.close;
    volume = bar.volume;
    extra = bar.extra;
    return *this;
  }
  const TABarRefT& operator=(const TABarRefT& bar) const requires(!kConst) {
    return *this = static_cast<TABar>(bar);
  }

  Int& date;
  Int& time;
  Int& open;
  Int& high;
  Int& low;
  Int& close;
  Double& volume;
  TAExtrasRefT<kConst> extra;
};

using TABarRef = TABarRefT<false>;
using TABarCRef = TABarRefT<true>;

// Position in a TABars; dereferences to a bar view.
template <bool kConst>
class TABarIter {
 public:
  using Bars = std::conditional_t<kConst, const TABars, TABars>;
  using iterator_category = std::random_access_iterator_tag;
  using value_type = TABar;
  using difference_type = ptrdiff_t;
  using reference = TABarRefT<kConst>;
  using pointer = void;

  TABarIter() = default;
  TABarIter(Bars* bars, size_t i) : bars_(bars), i_(i) {}
  TABarIter(const TABarIter<false>& o) requires kConst : bars_(o.bars_), i_(o.i_) {}
  reference operator*() const { return reference(*bars_, i_); }
  reference operator[](difference_type n) const {
    return reference(*bars_, i_ + static_cast<size_t>(n));
  }
  TABarIter& operator++() {
    ++i_;
    return *this;
  }
  TABarIter operator++(int) {
    TABarIter t = *this;
    ++i_;
    return t;
  }
  TABarIter& operator--() {
    --i_;
    return *this;
  }
  TABarIter& operator+=(difference_type n) {
    i_ += static_cast<size_t>(n);
    return *this;
  }
  TABarIter operator+(difference_type n) const {
    return TABarIter(bars_, i_ + static_cast<size_t>(n));
  }
  TABarIter operator-(difference_type n) const {
    return TABarIter(bars_, i_ - static_cast<size_t>(n));
  }
  difference_type operator-(const TABarIter& o) const {
    return static_cast<difference_type>(i_) - static_cast<difference_type>(o.i_);
  }
  bool operator==(const TABarIter& o) const { return i_ == o.i_; }
  auto operator<=>(const TABarIter& o) const { return i_ <=> o.i_; }

 private:
  template <bool>
  friend class TABarIter;
  Bars* bars_ = nullptr;
  size_t i_ = 0;
};

// The bars a formula reads, kept by field: a column of dates, one of times, of each price and of
// volumes, each bar's count of value cells, and a column per value index (column k holds value k
// of every bar, 0.0 where a bar holds fewer values). A formula that needs the closes (or the
// highs and lows, the volumes, value k) reads only those columns, not whole bars. Bars are read
// and written through views (`bars[i]`) with the members and calls of a TABar.
class TABars {
 public:
  using value_type = TABar;
  using size_type = size_t;
  using reference = TABarRef;
  using const_reference = TABarCRef;
  using iterator = TABarIter<false>;
  using const_iterator = TABarIter<true>;

  TABars() = default;
  explicit TABars(size_t n) { resize(n); }
  TABars(size_t n, const TABar& bar) { assign(n, bar); }
  TABars(std::initializer_list<TABar> bars) {
    reserve(bars.size());
    for (const TABar& bar : bars) push_back(bar);
  }
  // Bars [first, last) of another TABars (or any range of bars).
  template <typename It>
  requires(!std::is_integral_v<It>) TABars(It first, It last) {
    for (; first != last; ++first) push_back(static_cast<TABar>(*first));
    SettleColumns();
  }

  size_t size() const { return dates_.size(); }
  bool empty() const { return dates_.empty(); }
  void clear() { resize(0); }
  void reserve(size_t n) {
    dates_.reserve(n);
    times_.reserve(n);
    opens_.reserve(n);
    highs_.reserve(n);
    lows_.reserve(n);
    closes_.reserve(n);
    volumes_.reserve(n);
    counts_.reserve(n);
    for (TAColumn<double>& column : cells_) column.reserve(n);
  }
  // New bars have every field 0 and no extras.
  void resize(size_t n) { resize(n, TABar()); }
  void resize(size_t n, const TABar& bar);
  void assign(size_t n, const TABar& bar) {
    clear();
    resize(n, bar);
  }
  void push_back(const TABar& bar) { resize(size() + 1, bar); }
  template <typename... Args>
  void emplace_back(Args&&... args) {
    push_back(TABar(std::forward<Args>(args)...));
  }
  void pop_back() { resize(size() - 1); }
  void swap(TABars& other) noexcept {
    dates_.swap(other.dates_);
    times_.swap(other.times_);
    opens_.swap(other.opens_);
    highs_.swap(other.highs_);
    lows_.swap(other.lows_);
    closes_.swap(other.closes_);
    volumes_.swap(other.volumes_);
    counts_.swap(other.counts_);
    cells_.swap(other.cells_);
  }

  [[gnu::always_inline]] reference operator[](size_t i) { return reference(*this, i); }
  [[gnu::always_inline]] const_reference operator[](size_t i) const {
    return const_reference(*this, i);
  }
  reference back() { return (*this)[size() - 1]; }
  const_reference back() const { return (*this)[size() - 1]; }
  reference front() { return (*this)[0]; }
  const_reference front() const { return (*this)[0]; }
  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, size()); }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size()); }

  // The columns, one entry a bar.
  const int32_t* Dates() const { return dates_.data(); }
  const int32_t* Times() const { return times_.data(); }
  const int32_t* Opens() const { return opens_.data(); }
  const int32_t* Highs() const { return highs_.data(); }
  const int32_t* Lows() const { return lows_.data(); }
  const int32_t* Closes() const { return closes_.data(); }
  const double* Volumes() const { return volumes_.data(); }
  // Value k of every bar, 0.0 for a bar holding k values or fewer; nullptr when no bar has held
  // more than k values (every bar reads 0.0). Valid until a bar grows a column more.
  const double* Extras(size_t k) const { return k < cells_.size() ? cells_[k].data() : nullptr; }
  // How many value columns there are: the most values any bar has held.
  size_t ExtraColumns() const { return cells_.size(); }
  // Bar i's count of values.
  size_t ExtraCount(size_t i) const { return counts_[i]; }
  // A long series' columns once its bars are in: where the system left their pages small when
  // they were first touched (no huge page free then), they are gathered onto huge pages now if it
  // can, as the rows' (TARowBlockSettle). A formula streams a column, on small pages up to half
  // as fast. Columns already settled cost only a look-up.
  void SettleColumns() const;

 private:
  template <bool>
  friend class TAExtrasRefT;
  template <bool>
  friend class TAExtrasIter;
  template <bool>
  friend class TABarRefT;

  double& CellAt(size_t i, size_t k) { return cells_[k][i]; }
  const double& CellAt(size_t i, size_t k) const { return cells_[k][i]; }
  // Bar i's values become n: new ones v, those dropped back to 0.0 in their columns.
  void ResizeExtras(size_t i, size_t n, double v);
  // Columns up to n, every bar reading 0.0 in the new ones.
  void AddColumns(size_t n);

  TAColumn<int32_t> dates_;
  TAColumn<int32_t> times_;
  TAColumn<int32_t> opens_;
  TAColumn<int32_t> highs_;
  TAColumn<int32_t> lows_;
  TAColumn<int32_t> closes_;
  TAColumn<double> volumes_;
  TAColumn<uint32_t> counts_;
  std::vector<TAColumn<double>> cells_;
};

inline void swap(TABars& a, TABars& b) noexcept { a.swap(b); }

template <bool kConst>
[[gnu::always_inline]] inline TABarRefT<kConst>::TABarRefT(Bars& bars, size_t i)
    : date(bars.dates_[i]),
      time(bars.times_[i]),
      open(bars.opens_[i]),
      high(bars.highs_[i]),
      low(bars.lows_[i]),
      close(bars.closes_[i]),
      volume(bars.volumes_[i]),
      extra(bars, i) {}

template <bool kConst>
inline size_t TAExtrasRefT<kConst>::size() const {
  return bars_->counts_[i_];
}
template <bool kConst>
inline auto TAExtrasRefT<kConst>::operator[](size_t k) const -> reference {
  return bars_->CellAt(i_, k);
}
template <bool kConst>
inline void TAExtrasRefT<kConst>::resize(size_t n, double v) const requires(!kConst) {
  bars_->ResizeExtras(i_, n, v);
}
template <bool kConst>
inline auto TAExtrasIter<kConst>::operator*() const -> reference {
  return bars_->CellAt(i_, k_);
}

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

class TAValueRows;

// The values of row i of a TAValueRows, read (kConst) or written in place. Reads and writes go to
// the rows' storage each time, so a row that grows the storage leaves other views valid; a pointer
// from data() is valid until a row grows wider than any before it.
template <bool kConst>
class TAValuesRefT {
 public:
  using Rows = std::conditional_t<kConst, const TAValueRows, TAValueRows>;
  using value_type = double;
  using size_type = size_t;
  using iterator = std::conditional_t<kConst, const double*, double*>;
  using const_iterator = const double*;
  using reference = std::conditional_t<kConst, double, double&>;
  using const_reference = double;

  TAValuesRefT(Rows& rows, size_t i) : rows_(&rows), i_(i) {}
  TAValuesRefT(const TAValuesRefT&) = default;
  TAValuesRefT(const TAValuesRefT<false>& o) requires kConst : rows_(o.rows_), i_(o.i_) {}

  inline size_t size() const;
  bool empty() const { return size() == 0; }
  inline iterator data() const;
  iterator begin() const { return data(); }
  iterator end() const { return data() + size(); }
  reference operator[](size_t k) const { return data()[k]; }
  operator TAValues() const { return Copy(); }
  TAValues Copy() const {
    TAValues v;
    v.assign(data(), data() + size());
    return v;
  }

  // Grows (filling with v) or shrinks to n.
  inline void resize(size_t n, double v = 0.0) const requires(!kConst);
  void assign(size_t n, double v) const requires(!kConst) {
    resize(0);
    resize(n, v);
  }
  void assign(const double* first, const double* last) const requires(!kConst) {
    const size_t n = static_cast<size_t>(last - first);
    resize(n);
    double* d = data();
    for (size_t k = 0; k < n; ++k) d[k] = first[k];
  }
  void clear() const requires(!kConst) { resize(0); }
  // The first n values, grown with 0.0 to n when there are fewer, to be written in place.
  [[gnu::always_inline]] inline double* Slots(size_t n) const requires(!kConst);
  void push_back(double v) const requires(!kConst) { resize(size() + 1, v); }
  const TAValuesRefT& operator=(const std::vector<double>& v) const requires(!kConst) {
    assign(v.data(), v.data() + v.size());
    return *this;
  }
  const TAValuesRefT& operator=(std::initializer_list<double> v) const requires(!kConst) {
    assign(v.begin(), v.end());
    return *this;
  }
  const TAValuesRefT& operator=(const TAValues& v) const requires(!kConst) {
    assign(v.begin(), v.end());
    return *this;
  }
  // Copies the values of another row (not the view).
  const TAValuesRefT& operator=(const TAValuesRefT& v) const requires(!kConst) {
    if (rows_ != v.rows_ || i_ != v.i_) {
      const TAValues copy = v.Copy();
      assign(copy.begin(), copy.end());
    }
    return *this;
  }

  template <typename Other>
  friend bool operator==(const TAValuesRefT& a, const Other& b) requires requires {
    b.size();
    b.begin();
  }
  { return TASameValues(a, b); }

 private:
  template <bool>
  friend class TAValuesRefT;
  Rows* rows_;
  size_t i_;
};

using TAValuesRef = TAValuesRefT<false>;
using TAValuesCRef = TAValuesRefT<true>;

// Row i of a TAValueRows, read (kConst) or written in place, with the members and calls of a
// TAValueRow. Copies out to a TAValueRow; assigning a row stores its date, time and values.
template <bool kConst>
class TAValueRowRefT {
 public:
  using Rows = std::conditional_t<kConst, const TAValueRows, TAValueRows>;
  using Int = std::conditional_t<kConst, const int32_t, int32_t>;

  inline TAValueRowRefT(Rows& rows, size_t i);
  TAValueRowRefT(const TAValueRowRefT<false>& o) requires kConst : date(o.date),
                                                                   time(o.time),
                                                                   values(o.values) {}
  TAValueRowRefT(const TAValueRowRefT&) = default;

  int32_t GetDate() const { return date; }
  int32_t GetTime() const { return time; }
  // The missing value when i is outside the values (not 0).
  double GetValue(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= values.size()) return TA_NO_VALUE;
    return values[static_cast<size_t>(i)];
  }
  TAValuesCRef GetValues() const { return values; }
  int GetValueCount() const { return static_cast<int>(values.size()); }

  void SetDate(int32_t v) const requires(!kConst) { date = v; }
  void SetTime(int32_t v) const requires(!kConst) { time = v; }
  // Grows the values with 0.0 up to i + 1, then stores.
  void SetValue(double value, int i) const requires(!kConst) {
    if (i < 0) return;
    values.Slots(static_cast<size_t>(i) + 1)[i] = value;
  }
  void SetValues(const std::vector<double>& v) const requires(!kConst) { values = v; }
  void SetValues(std::initializer_list<double> v) const requires(!kConst) { values = v; }

  operator TAValueRow() const { return TAValueRow(date, time, values.Copy()); }

  const TAValueRowRefT& operator=(const TAValueRow& row) const requires(!kConst) {
    date = row.date;
    time = row.time;
    values = row.values;
    return *this;
  }
  const TAValueRowRefT& operator=(const TAValueRowRefT& row) const requires(!kConst) {
    return *this = static_cast<TAValueRow>(row);
  }

  Int& date;
  Int& time;
  TAValuesRefT<kConst> values;
};

using TAValueRowRef = TAValueRowRefT<false>;
using TAValueRowCRef = TAValueRowRefT<true>;

// Position in a TAValueRows; dereferences to a row view.
template <bool kConst>
class TAValueRowIter {
 public:
  using Rows = std::conditional_t<kConst, const TAValueRows, TAValueRows>;
  using iterator_category = std::random_access_iterator_tag;
  using value_type = TAValueRow;
  using difference_type = ptrdiff_t;
  using reference = TAValueRowRefT<kConst>;
  using pointer = void;

  TAValueRowIter() = default;
  TAValueRowIter(Rows* rows, size_t i) : rows_(rows), i_(i) {}
  reference operator*() const { return reference(*rows_, i_); }
  reference operator[](difference_type n) const {
    return reference(*rows_, i_ + static_cast<size_t>(n));
  }
  TAValueRowIter& operator++() {
    ++i_;
    return *this;
  }
  TAValueRowIter operator++(int) {
    TAValueRowIter t = *this;
    ++i_;
    return t;
  }
  TAValueRowIter& operator--() {
    --i_;
    return *this;
  }
  TAValueRowIter& operator+=(difference_type n) {
    i_ += static_cast<size_t>(n);
    return *this;
  }
  TAValueRowIter operator+(difference_type n) const {
    return TAValueRowIter(rows_, i_ + static_cast<size_t>(n));
  }
  TAValueRowIter operator-(difference_type n) const {
    return TAValueRowIter(rows_, i_ - static_cast<size_t>(n));
  }
  difference_type operator-(const TAValueRowIter& o) const {
    return static_cast<difference_type>(i_) - static_cast<difference_type>(o.i_);
  }
  bool operator==(const TAValueRowIter& o) const { return i_ == o.i_; }
  auto operator<=>(const TAValueRowIter& o) const { return i_ <=> o.i_; }

 private:
  Rows* rows_ = nullptr;
  size_t i_ = 0;
};

// Memory for the blocks of value rows. A large block is kept when freed and handed out again
// for the next block of the same size: rows prepared anew over a long series then reuse memory
// already mapped instead of faulting in every page of a new block. Small blocks go straight to
// the heap, which reuses them itself. Any thread.
void* TARowBlockAllocate(size_t bytes);
void TARowBlockFree(void* block, size_t bytes) noexcept;
// Releases the kept blocks.
void TARowBlockTrim() noexcept;
// A large block once it holds rows: where the system left its pages small when they were first
// touched (no huge page free at that moment), they are gathered onto huge pages now if it can.
// A kept block settled so stays settled for its next rows; one the system could not settle is
// asked again then.
void TARowBlockSettle(const void* block, size_t bytes) noexcept;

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

// The rows of one indicator, kept by field: the dates, the times, each row's value count and
// the values in one block of `Width()` slots a row (the most values any row has held). A formula
// that writes a few values of each row then touches only those, not whole row objects. Rows are
// read and written through views (`rows[i]`) with the members and calls of a TAValueRow.
class TAValueRows {
 public:
  using value_type = TAValueRow;
  using size_type = size_t;
  using reference = TAValueRowRef;
  using const_reference = TAValueRowCRef;
  using iterator = TAValueRowIter<false>;
  using const_iterator = TAValueRowIter<true>;

  TAValueRows() = default;
  explicit TAValueRows(size_t n) { resize(n); }
  TAValueRows(size_t n, const TAValueRow& row) { assign(n, row); }
  TAValueRows(std::initializer_list<TAValueRow> rows) { *this = rows; }
  TAValueRows& operator=(std::initializer_list<TAValueRow> rows) {
    clear();
    reserve(rows.size());
    for (const TAValueRow& row : rows) push_back(row);
    return *this;
  }

  size_t size() const { return dates_.size(); }
  bool empty() const { return dates_.empty(); }
  void clear() {
    dates_.clear();
    times_.clear();
    counts_.clear();
    values_.clear();
  }
  void reserve(size_t n) {
    dates_.reserve(n);
    times_.reserve(n);
    counts_.reserve(n);
    values_.reserve(n * width_);
  }
  // New rows have date and time 0 and no values.
  void resize(size_t n) {
    dates_.resize(n, 0);
    times_.resize(n, 0);
    counts_.resize(n, 0);
    values_.resize(n * width_, 0.0);
    SettleColumns();
  }
  void assign(size_t n, const TAValueRow& row) {
    clear();
    Widen(row.values.size());
    resize(n);
    for (size_t i = 0; i < n; ++i) (*this)[i] = row;
  }
  void push_back(const TAValueRow& row) {
    Widen(row.values.size());
    resize(size() + 1);
    back() = row;
  }
  template <typename... Args>
  void emplace_back(Args&&... args) {
    push_back(TAValueRow(std::forward<Args>(args)...));
  }

  reference operator[](size_t i) { return reference(*this, i); }
  const_reference operator[](size_t i) const { return const_reference(*this, i); }
  reference back() { return (*this)[size() - 1]; }
  const_reference back() const { return (*this)[size() - 1]; }
  reference front() { return (*this)[0]; }
  const_reference front() const { return (*this)[0]; }
  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, size()); }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size()); }

  // Every row gets room for n values in the block (rows keep their values and counts).
  void ReserveValues(size_t n) { Widen(n); }
  // Value slots a row has in the block.
  size_t Width() const { return width_; }
  // The value count of row i and its first value slot.
  size_t Count(size_t i) const { return counts_[i]; }
  double* Values(size_t i) { return values_.data() + i * width_; }
  const double* Values(size_t i) const { return values_.data() + i * width_; }
  // Row i's values become n: new ones v, the block widened when n is above the width.
  void ResizeValues(size_t i, size_t n, double v) {
    const size_t have = counts_[i];
    if (n > have) {
      if (n > width_) Widen(n);
      double* d = Values(i);
      for (size_t k = have; k < n; ++k) d[k] = v;
    }
    counts_[i] = static_cast<uint32_t>(n);
  }
  // Row i's first n value slots, the values grown with 0.0 to n when it holds fewer.
  [[gnu::always_inline]] double* Slots(size_t i, size_t n) {
    if (counts_[i] < n) GrowValues(i, n);
    return Values(i);
  }
  // Row i's values become exactly n, all n to be written through the pointer at once.
  [[gnu::always_inline]] double* ExactValues(size_t i, size_t n) {
    if (n > width_) Widen(n);
    counts_[i] = static_cast<uint32_t>(n);
    return Values(i);
  }
  int32_t& DateAt(size_t i) { return dates_[i]; }
  const int32_t& DateAt(size_t i) const { return dates_[i]; }
  int32_t& TimeAt(size_t i) { return times_[i]; }
  const int32_t& TimeAt(size_t i) const { return times_[i]; }

 private:
  friend class TARowSlots;
  friend class TARowExactSlots;
  template <typename T>
  using Column = std::vector<T, TARowAllocator<T>>;

  // Every row gets at least n slots; rows keep their values. Out of line: the formulas' loops
  // inline the row writes around it.
  void Widen(size_t n);
  // New blocks of a long series' columns, now that they hold the rows: a formula's run streams
  // through them, and on small pages it runs up to half as fast (TARowBlockSettle).
  void SettleColumns() {
    Settle(0, dates_.data(), dates_.size() * sizeof(int32_t));
    Settle(1, times_.data(), times_.size() * sizeof(int32_t));
    Settle(2, counts_.data(), counts_.size() * sizeof(uint32_t));
    Settle(3, values_.data(), values_.size() * sizeof(double));
  }
  void Settle(size_t column, const void* block, size_t bytes) {
    if (block == settled_[column] || bytes < kSettleFrom) return;
    settled_[column] = block;
    TARowBlockSettle(block, bytes);
  }
  static constexpr size_t kSettleFrom = size_t{2} << 20;
  // ResizeValues(i, n, 0.0) for n above the count, out of line for the same reason.
  void GrowValues(size_t i, size_t n);

  Column<int32_t> dates_;
  Column<int32_t> times_;
  Column<uint32_t> counts_;
  Column<double> values_;
  size_t width_ = 0;
  const void* settled_[4] = {};  // each column's block last settled
};

// The first n value slots of rows already n wide, for a formula's loop that writes all n
// values of many rows in order: each row's count is raised to n as TAValueRows::Slots raises it,
// and the block's place stays in registers instead of being read back from the rows at every
// row. Valid while the rows keep their size and width.
class TARowSlots {
 public:
  TARowSlots(TAValueRows& rows, size_t n)
      : values_(rows.values_.data()),
        counts_(rows.counts_.data()),
        width_(rows.width_),
        n_(static_cast<uint32_t>(n)) {}
  [[gnu::always_inline]] double* operator[](size_t i) const {
    if (counts_[i] < n_) counts_[i] = n_;
    double* slots = values_ + i * width_;
    // The rows a long loop writes soon, asked for ahead: a row's line must be read before it is
    // written, and waiting for each in turn costs more than the formula. An address past the
    // block is harmless to a prefetch (it never faults), so none is formed as a pointer.
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(slots) + kAhead),
                       1);
    return slots;
  }
  // The same without asking for rows ahead: for a loop that stores its rows past the caches,
  // where a row asked into the cache would only be put out again by the store.
  [[gnu::always_inline]] double* Unfetched(size_t i) const {
    if (counts_[i] < n_) counts_[i] = n_;
    return values_ + i * width_;
  }

 private:
  static constexpr uintptr_t kAhead = uintptr_t{32} << 10;

  double* values_;
  uint32_t* counts_;
  size_t width_;
  uint32_t n_;
};

// The same for a loop whose rows each get exactly n values, as TAValueRows::ExactValues gives
// them: each row's count becomes n. Valid while the rows keep their size and width (at least n).
class TARowExactSlots {
 public:
  TARowExactSlots(TAValueRows& rows, size_t n)
      : values_(rows.values_.data()),
        counts_(rows.counts_.data()),
        width_(rows.width_),
        n_(static_cast<uint32_t>(n)) {}
  [[gnu::always_inline]] double* operator[](size_t i) const {
    counts_[i] = n_;
    double* slots = values_ + i * width_;
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(slots) + kAhead),
                       1);
    return slots;
  }
  // The same without asking for rows ahead, for a loop that stores its rows past the caches; a
  // count already n is not stored again, so a run over rows that hold n values leaves their
  // counts' lines clean.
  [[gnu::always_inline]] double* Unfetched(size_t i) const {
    if (counts_[i] != n_) counts_[i] = n_;
    return values_ + i * width_;
  }

 private:
  static constexpr uintptr_t kAhead = uintptr_t{32} << 10;

  double* values_;
  uint32_t* counts_;
  size_t width_;
  uint32_t n_;
};

template <bool kConst>
inline size_t TAValuesRefT<kConst>::size() const {
  return rows_->Count(i_);
}
template <bool kConst>
inline auto TAValuesRefT<kConst>::data() const -> iterator {
  return rows_->Values(i_);
}
template <bool kConst>
inline void TAValuesRefT<kConst>::resize(size_t n, double v) const requires(!kConst) {
  rows_->ResizeValues(i_, n, v);
}

template <bool kConst>
[[gnu::always_inline]] inline double* TAValuesRefT<kConst>::Slots(size_t n) const
    requires(!kConst) {
  return rows_->Slots(i_, n);
}

template <bool kConst>
inline TAValueRowRefT<kConst>::TAValueRowRefT(Rows& rows, size_t i)
    : date(rows.DateAt(i)), time(rows.TimeAt(i)), values(rows, i) {}
