#include "qo/formula/TABar.h"

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <new>

#if defined(__linux__)
#include <linux/mman.h>  // MADV_COLLAPSE, which the C library's header may not have yet
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

double TABarPrice(int32_t open, int32_t high, int32_t low, int32_t close, double volume,
                  int selector) {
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

double TABar::GetPrice(int selector) const {
  return TABarPrice(open, high, low, close, volume, selector);
}

void TABars::resize(size_t n, const TABar& bar) {
  // New columns first, as long as the bars before.
  const size_t m = bar.extra.size();
  if (m > cells_.size()) AddColumns(m);
  dates_.resize(n, bar.date);
  times_.resize(n, bar.time);
  opens_.resize(n, bar.open);
  highs_.resize(n, bar.high);
  lows_.resize(n, bar.low);
  closes_.resize(n, bar.close);
  volumes_.resize(n, bar.volume);
  counts_.resize(n, static_cast<uint32_t>(m));
  for (size_t k = 0; k < cells_.size(); ++k) cells_[k].resize(n, k < m ? bar.extra[k] : 0.0);
  // No bars, no columns: the next series starts as narrow as its own bars.
  if (n == 0) cells_.clear();
}

void TABars::AddColumns(size_t n) {
  const size_t bars = size();
  const size_t capacity = dates_.capacity();
  while (cells_.size() < n) {
    TAColumn<double> column;
    column.reserve(capacity);
    column.resize(bars, 0.0);
    cells_.push_back(std::move(column));
  }
}

void TABars::SettleColumns() const {
  auto settle = [](const auto& column) {
    using T = typename std::decay_t<decltype(column)>::value_type;
    TARowBlockSettle(column.data(), column.capacity() * sizeof(T));
  };
  settle(dates_);
  settle(times_);
  settle(opens_);
  settle(highs_);
  settle(lows_);
  settle(closes_);
  settle(volumes_);
  settle(counts_);
  for (const TAColumn<double>& column : cells_) settle(column);
}

void TABars::ResizeExtras(size_t i, size_t n, double v) {
  const size_t have = counts_[i];
  if (n > cells_.size()) AddColumns(n);
  for (size_t k = have; k < n; ++k) cells_[k][i] = v;
  // A dropped value reads 0.0 again, as a bar that never held it.
  for (size_t k = n; k < have; ++k) cells_[k][i] = 0.0;
  counts_[i] = static_cast<uint32_t>(n);
}

void TAValueRows::Widen(size_t n) {
  if (n <= width_) return;
  // Exactly n: a wider stride would only spread the values a formula touches.
  const size_t w = n;
  const size_t rows = size();
  Column<double> grown(rows * w);
  for (size_t i = 0; i < rows; ++i) {
    const double* from = values_.data() + i * width_;
    double* to = grown.data() + i * w;
    for (size_t k = 0; k < counts_[i]; ++k) to[k] = from[k];
  }
  values_.swap(grown);
  width_ = w;
  SettleColumns();
}

void TAValueRows::GrowValues(size_t i, size_t n) { ResizeValues(i, n, 0.0); }

namespace {

// Blocks from this size on are kept when freed; smaller ones the heap reuses by itself.
constexpr size_t kKeptFrom = size_t{1} << 20;
// Kept blocks are sized in whole steps, so a block serves every request of its step.
constexpr size_t kKeptStep = size_t{1} << 20;
// What is kept at most: a few series' rows, not every series ever shown.
constexpr size_t kKeptBlocks = 8;
constexpr size_t kKeptBytes = size_t{256} << 20;

struct KeptBlock {
  void* block;
  size_t bytes;
};

struct KeptBlocks {
  std::mutex lock;
  KeptBlock blocks[kKeptBlocks] = {};
  size_t count = 0;  // blocks[0 .. count), oldest first
  size_t bytes = 0;
};

KeptBlocks& Kept() {
  // Never destroyed: rows may be freed by other statics while the program ends.
  static KeptBlocks* kept = new KeptBlocks;
  return *kept;
}

size_t KeptSize(size_t bytes) { return (bytes + kKeptStep - 1) / kKeptStep * kKeptStep; }

// Blocks from this size on sit on whole huge pages where the system grants them (see
// TAColumnAllocate): a formula's run streams rows of 32 bytes and more.
constexpr size_t kHugePage = size_t{2} << 20;

// A block from kHugePage on spans whole huge pages: its last, partial one too. Asking only the
// whole ones left up to 2 MB of a column on small pages (half a million bars' dates).
size_t WholeHugePages(size_t size) { return (size + kHugePage - 1) / kHugePage * kHugePage; }

void* NewBlock(size_t size) {
  if (size < kHugePage) return ::operator new(size);
  const size_t whole = WholeHugePages(size);
  void* block = ::operator new(whole, std::align_val_t{kHugePage});
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  ::madvise(block, whole, MADV_HUGEPAGE);
#endif
  return block;
}

// The blocks TARowBlockSettle has settled onto huge pages, so that a kept block handed out again
// is not asked twice (asking costs about a millisecond for 32 MB already on huge pages). A slot
// is overwritten when all are taken; that block is only asked again.
struct SettledBlocks {
  static constexpr size_t kCount = 32;
  std::mutex lock;
  const void* blocks[kCount] = {};
  size_t next = 0;
};

SettledBlocks& Settled() {
  static SettledBlocks* settled = new SettledBlocks;
  return *settled;
}

void ForgetSettled(const void* block) noexcept {
  SettledBlocks& s = Settled();
  const std::lock_guard<std::mutex> guard(s.lock);
  for (const void*& b : s.blocks)
    if (b == block) b = nullptr;
}

void DeleteBlock(void* block, size_t size) noexcept {
  if (size >= kHugePage) ForgetSettled(block);
  if (size < kHugePage)
    ::operator delete(block);
  else
    ::operator delete(block, std::align_val_t{kHugePage});
}

void PoisonKept(void* block, size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
  ASAN_POISON_MEMORY_REGION(block, bytes);
#else
  (void)block;
  (void)bytes;
#endif
}

void UnpoisonKept(void* block, size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
  ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#else
  (void)block;
  (void)bytes;
#endif
}

// Takes block i out of the kept ones.
KeptBlock TakeKept(KeptBlocks& kept, size_t i) {
  const KeptBlock taken = kept.blocks[i];
  std::copy(kept.blocks + i + 1, kept.blocks + kept.count, kept.blocks + i);
  --kept.count;
  kept.bytes -= taken.bytes;
  UnpoisonKept(taken.block, taken.bytes);
  return taken;
}

}  // namespace

void* TAColumnAllocate(size_t bytes) { return NewBlock(bytes); }

void TARowBlockSettle(const void* block, size_t bytes) noexcept {
#if defined(__linux__) && defined(MADV_COLLAPSE)
  // Only NewBlock's blocks: from kHugePage on and aligned to it, and so spanning whole pages.
  if (!block || bytes < kHugePage || reinterpret_cast<uintptr_t>(block) % kHugePage != 0) return;
  const size_t whole = WholeHugePages(bytes);
  SettledBlocks& s = Settled();
  {
    const std::lock_guard<std::mutex> guard(s.lock);
    for (const void* b : s.blocks)
      if (b == block) return;
  }
  // Pages already huge stay as they are. Where the system has no huge page to give now, the
  // block is asked again with its next rows.
  if (::madvise(const_cast<void*>(block), whole, MADV_COLLAPSE) != 0) return;
  const std::lock_guard<std::mutex> guard(s.lock);
  s.blocks[s.next] = block;
  s.next = (s.next + 1) % SettledBlocks::kCount;
#else
  (void)block;
  (void)bytes;
#endif
}

void TAColumnFree(void* block, size_t bytes) noexcept {
  if (block) DeleteBlock(block, bytes);
}

void* TARowBlockAllocate(size_t bytes) {
  if (bytes < kKeptFrom) return ::operator new(bytes);
  const size_t size = KeptSize(bytes);
  KeptBlocks& kept = Kept();
  {
    const std::lock_guard<std::mutex> guard(kept.lock);
    // The newest block of the size first: the likeliest still in the caches.
    for (size_t i = kept.count; i-- > 0;) {
      if (kept.blocks[i].bytes == size) return TakeKept(kept, i).block;
    }
  }
  return NewBlock(size);
}

void TARowBlockFree(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (bytes < kKeptFrom) {
    ::operator delete(block);
    return;
  }
  const size_t size = KeptSize(bytes);
  if (size > kKeptBytes) {
    DeleteBlock(block, size);
    return;
  }
  KeptBlock evicted[kKeptBlocks];
  size_t nEvicted = 0;
  KeptBlocks& kept = Kept();
  {
    const std::lock_guard<std::mutex> guard(kept.lock);
    // The oldest blocks make room.
    while (kept.count > 0 && (kept.count == kKeptBlocks || kept.bytes + size > kKeptBytes))
      evicted[nEvicted++] = TakeKept(kept, 0);
    PoisonKept(block, size);
    kept.blocks[kept.count++] = {block, size};
    kept.bytes += size;
  }
  // Freed outside the lock.
  for (size_t i = 0; i < nEvicted; ++i) DeleteBlock(evicted[i].block, evicted[i].bytes);
}

void TARowBlockTrim() noexcept {
  KeptBlock blocks[kKeptBlocks];
  size_t n = 0;
  KeptBlocks& kept = Kept();
  {
    const std::lock_guard<std::mutex> guard(kept.lock);
    for (size_t i = 0; i < kept.count; ++i) {
      UnpoisonKept(kept.blocks[i].block, kept.blocks[i].bytes);
      blocks[n++] = kept.blocks[i];
    }
    kept.count = 0;
    kept.bytes = 0;
  }
  for (size_t i = 0; i < n; ++i) DeleteBlock(blocks[i].block, blocks[i].bytes);
}
