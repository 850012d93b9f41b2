// The report grid of the trading screens with 10,000 order rows in virtual mode, offscreen, as
// the order lists show them: one record draws every row from its owner's data. Three roads a
// user feels, each beside its peer in the same run:
//   - the first paint of a freshly filled grid (target 20 ms), against the same rows as 10,000
//     plain records (records, rows and their sort made by the grid);
//   - a click on a column header that sorts by it, the grid repainted (target 30 ms; the owner
//     sorts its rows), against the grid sorting 10,000 plain records itself;
//   - one row's update repainted (target 50 us), against repainting the whole grid.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/ReportColumns.h"
#include "win/Module.h"
#include "win/UiThread.h"
#include "win/Wnd.h"

namespace {

// Times paint, header sort and row repaint on one shared grid that lives as long as the benchmarks
// run. The data keeps the orders in place plus a permutation from grid row to order; the grid's
// single record reads a cell through that permutation, and the owner window rewrites it when a
// header click changes the sort. The peer runs swap in one record per order, so the grid sorts for
// itself, and put virtual mode back when done. Each benchmark sets the mode it needs before or
// inside its loop, because the grid carries over from one to the next.
constexpr int kRows = 10000;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The owner filters notifications by this id, so the grid must be created with the same one.
constexpr UINT kGridId = 6947;

// What an order row shows.
struct Order {
  std::string number;
  std::string account;
  std::string symbol;
  char side;
  double price;
  // Volume and matched are kept in single units; Text shows them in whole thousands.
  int volume;
  int matched;
  std::string status;
  int time;  // seconds of the day
};

// A value serves as item index in a record, position in the grid and index into the captions, so
// enum, kColumns and captions must keep one order. kPrice to kLeft must stay adjacent, as Plain()
// tests them as a range.
enum Column {
  kNumber,
  kAccount,
  kSymbol,
  kSide,
  kPrice,
  kVolume,
  kMatched,
  kLeft,
  kStatus,
  kTime,
  kColumnCount
};

std::vector<Order> MakeOrders() {
  static const char* const symbols[] = {"2330 台積電",     "2317 鴻海",   "2454 聯發科",
                                        "0050 元大台灣50", "2412 中華電", "2881 富邦金",
                                        "2303 聯電",       "3008 大立光"};
  static const char* const states[] = {"委託成功", "部分成交", "全部成交", "已刪單"};
  std::vector<Order> v;
  v.reserve(kRows);
  for (int i = 0; i < kRows; ++i) {
    char number[16];
    // 7919 shares no factor with 100000, so all 10,000 numbers differ, yet they do not rise with
    // i: row 1 is A07919, row 13 is A02947.
    std::snprintf(number, sizeof number, "A%05d", (i * 7919) % 100000);
    const int volume = 1000 * (1 + (i * 31) % 20);
    // Everything derives from i, so each run gets the same rows. For i = 1 the volume is 12000 and
    // matched is 12000 * 1 / 4 = 3000; the multiplication comes first, as 1 / 4 alone would be 0.
    // Prices run from 100.00 to 1099.75, times from 09:00:00 to 13:29:59.
    v.push_back({number, "9801-" + std::to_string(1000000 + (i * 13) % 7), symbols[(i * 5) % 8],
                 (i % 3) ? 'B' : 'S', 100.0 + ((i * 37) % 4000) / 4.0, volume,
                 volume * ((i * 11) % 5) / 4, states[(i * 3) % 4], 32400 + (i * 17) % 16200});
  }
  return v;
}

std::string Text(const Order& o, int nColumn) {
  char buf[32];
  switch (nColumn) {
    case kNumber:
      return o.number;
    case kAccount:
      return o.account;
    case kSymbol:
      return o.symbol;
    case kSide:
      return o.side == 'B' ? "買" : "賣";
    case kPrice:
      std::snprintf(buf, sizeof buf, "%.2f", o.price);
      return buf;
    case kVolume:
      return std::to_string(o.volume / 1000);
    case kMatched:
      return std::to_string(o.matched / 1000);
    case kLeft:
      // Subtracts before dividing: 12000 ordered and 3000 matched shows 9.
      return std::to_string((o.volume - o.matched) / 1000);
    case kStatus:
      return o.status;
    default:
      // Handles kTime and any value without a case: 32417 seconds gives 09:00:17.
      std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", o.time / 3600, o.time / 60 % 60,
                    o.time % 60);
      return buf;
  }
}

// Ascending by one column: numbers by value, texts by their bytes.
bool Less(const Order& a, const Order& b, int nColumn) {
  switch (nColumn) {
    case kSide:
      return a.side < b.side;
    case kPrice:
      return a.price < b.price;
    case kVolume:
      return a.volume < b.volume;
    case kMatched:
      return a.matched < b.matched;
    case kLeft:
      return a.volume - a.matched < b.volume - b.matched;
    case kTime:
      return a.time < b.time;
    default:
      // Text columns only, with two strings built per comparison. Numbers need the cases above,
      // since as text "1000.00" would sort before "200.00".
      return Text(a, nColumn) < Text(b, nColumn);
  }
}

// orders never moves; sorting changes only order, which must stay a permutation of 0 to kRows - 1
// because cells index through it unchecked.
struct Data {
  std::vector<Order> orders = MakeOrders();
  std::vector<int> order;  // row -> order, in the grid's sort
  Data() : order(kRows) { std::iota(order.begin(), order.end(), 0); }
};

// The one record of the virtual grid: every cell's text from the owner's row.
class COrderRowRecord : public CXTPReportRecord {
 public:
  explicit COrderRowRecord(Data* pData) : m_pData(pData) {
    // The items stay empty and only give each column something to draw; GetItemMetrics supplies
    // the text at paint time.
    for (int i = 0; i < kColumnCount; ++i) AddItem(new CXTPReportRecordItemText);
  }
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pMetrics) override {
    // The index is the row's place on the grid, not in orders: if order[0] is 42, the top row
    // draws orders[42].
    const int nRow = pDrawArgs->pRow->GetIndex();
    if (nRow < 0 || nRow >= kRows) return;
    const Order& o =
        m_pData->orders[static_cast<size_t>(m_pData->order[static_cast<size_t>(nRow)])];
    pMetrics->strText = Text(o, pDrawArgs->pColumn->GetItemIndex());
    if (pDrawArgs->pColumn->GetItemIndex() == kSide)
      pMetrics->clrForeground = o.side == 'B' ? RGB(255, 0, 0) : RGB(0, 128, 0);
  }

 private:
  Data* m_pData;  // not owned
};

// The grid's owner: sorts its rows when the grid's sort order changes.
class COwnerWnd : public CWnd {
 public:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    auto* pNm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
    // In plain mode this falls through to CWnd, so the grid's own sort stands and sorts is not
    // raised.
    if (pNm->hdr.idFrom == kGridId && pNm->hdr.code == XTP_NM_REPORT_SORTORDERCHANGED && pData &&
        pGrid && pGrid->IsVirtualMode()) {
      ++sorts;
      CXTPReportHeader* pHeader = pGrid->GetReportHeader();
      const int nDirection = GetReportSortDirection(pHeader);
      // Starting from the identity makes ties fall in the original order whatever was sorted
      // before, and is the whole job when the direction is 0.
      std::iota(pData->order.begin(), pData->order.end(), 0);
      if (nDirection != 0) {
        const int nColumn = pHeader->GetColumns()->GetSortOrder()->GetAt(0)->GetItemIndex();
        const std::vector<Order>& o = pData->orders;
        // Descending swaps the arguments instead of negating Less: a negated Less would be true
        // for equal rows, which breaks the strict ordering std::stable_sort requires.
        std::stable_sort(pData->order.begin(), pData->order.end(), [&](int a, int b) {
          return nDirection > 0
                     ? Less(o[static_cast<size_t>(a)], o[static_cast<size_t>(b)], nColumn)
                     : Less(o[static_cast<size_t>(b)], o[static_cast<size_t>(a)], nColumn);
        });
      }
      // Only the permutation has changed, so the grid has to be told to draw its rows again.
      pGrid->RedrawControl();
      return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
  }
  Data* pData = nullptr;
  CQotReportCtrl* pGrid = nullptr;
  // Sorts handled since the window was made; a benchmark compares differences, not the total.
  int sorts = 0;
};

const ReportColumnDef kColumns[] = {
    {RUNTIME_CLASS(CQotReportCol), kNumber, 0, 90, -1, 1, 0, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), kAccount, 0, 120, -1, 1, 0, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), kSymbol, 0, 150, -1, 1, 0, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), kSide, 0, 50, -1, 1, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), kPrice, 0, 90, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), kVolume, 0, 70, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), kMatched, 0, 70, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), kLeft, 0, 70, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), kStatus, 0, 110, -1, 1, 0, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), kTime, 0, 90, -1, 1, 1, 0, 1, 1},
};

// Owns the windows and their data. The application must exist before any window, and the owner
// before the grid, which is its child.
struct Setup {
  Setup() {
    win::EnsureUiApp();
    if (HMODULE library = LoadLibrary("qoVersion.dll")) AfxSetResourceHandle(library);
    owner.CreateEx(0, nullptr, "orders", WS_POPUP | WS_VISIBLE, CRect(0, 0, kWidth, kHeight),
                   nullptr, 0);
    owner.pData = &data;
    owner.pGrid = &grid;
    grid.CreateReport(&owner, kGridId, CRect(0, 0, kWidth, kHeight), 32, 16, 74,
                      WS_CHILD | WS_VISIBLE);
    BuildReportColumns(&grid, kColumns, kColumnCount);
    static const char* const captions[] = {"委託書號", "帳號",   "商品",   "買賣", "價格",
                                           "委託量",   "成交量", "未成交", "狀態", "時間"};
    for (int i = 0; i < kColumnCount; ++i) grid.GetColumns()->GetAt(i)->SetCaption(captions[i]);
    Virtual();
  }
  ~Setup() {
    grid.DestroyWindow();
    owner.DestroyWindow();
  }
  // Leaves data.order alone, so the rows return in whatever order the owner's last sort gave them.
  void Virtual() {
    grid.SetVirtualMode(new COrderRowRecord(&data), kRows);
    grid.Populate();
  }
  // The same rows as plain records, one text or number item per column.
  void Plain() {
    // The qualified name calls the base class version directly, bypassing any override in
    // CQotReportCtrl.
    grid.CXTPReportControl::ResetContent(TRUE);
    for (const Order& o : data.orders) {
      auto* p = new CXTPReportRecord;
      for (int c = 0; c < kColumnCount; ++c) {
        // These columns become number items so that they sort by value. Price keeps its full
        // value; the others go through Text to match the virtual grid, so a volume of 12000
        // becomes 12.
        if (c >= kPrice && c <= kLeft) {
          auto* pNumber = new CXTPReportRecordItemNumber(
              c == kPrice ? o.price : std::stod(Text(o, c)), c == kPrice ? "%.2f" : "%.0f");
          p->AddItem(pNumber);
        } else {
          p->AddItem(new CXTPReportRecordItemText(Text(o, c)));
        }
      }
      grid.AddRecord(p);
    }
    grid.Populate();
  }
  void Paint() {
    grid.Invalidate(FALSE);
    // UpdateWindow paints before it returns, which keeps the painting inside the timed loop
    // instead of leaving it queued.
    grid.UpdateWindow();
  }
  void ClickHeader(int nColumn) {
    CXTPReportColumn* pColumn = grid.GetColumns()->GetAt(nColumn);
    const CRect rc = grid.GetHeaderRectangle();
    // Aims at the middle of the column, away from its edges: one 90 wide at offset 0 is hit 45 to
    // the right of rc.left.
    const int x =
        rc.left + grid.GetReportHeader()->GetColumnOffset(pColumn) + pColumn->GetWidth() / 2;
    const LPARAM at = MAKELPARAM(x, rc.top + rc.Height() / 2);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    grid.SendMessage(WM_LBUTTONUP, 0, at);
    grid.UpdateWindow();
  }

  // Declared first and so destroyed last, because the grid's record and the owner hold pointers to
  // it.
  Data data;
  COwnerWnd owner;
  CQotReportCtrl grid;
};

// Built on first use and shared, so window creation stays outside the timed loops.
std::unique_ptr<Setup> g_setup;
Setup& S() {
  if (!g_setup) g_setup = std::make_unique<Setup>();
  return *g_setup;
}

void BM_VirtualFirstPaint(benchmark::State& state) {
  Setup& s = S();
  for (auto _ : state) {
    s.Virtual();
    s.Paint();
  }
  state.counters["rows"] = kRows;
  state.SetLabel("virtual mode: filled and painted; target <= 20 ms");
}
BENCHMARK(BM_VirtualFirstPaint)->Unit(benchmark::kMillisecond);

void BM_PlainRecordsFirstPaint(benchmark::State& state) {
  Setup& s = S();
  for (auto _ : state) {
    s.Plain();
    s.Paint();
  }
  s.Virtual();
  state.SetLabel("peer: 10,000 plain records filled and painted");
}
BENCHMARK(BM_PlainRecordsFirstPaint)->Unit(benchmark::kMillisecond);

// Clicks go round the columns; each column's clicks run ascending, descending and back to no
// sort, as the grid's sort cycle does.
void BM_VirtualSortByColumn(benchmark::State& state) {
  Setup& s = S();
  s.Virtual();
  const int before = s.owner.sorts;
  int n = 0;
  for (auto _ : state) {
    // Three clicks per column: n = 0 to 2 hit column 0, 3 to 5 column 1, and n = 30 returns to
    // column 0.
    s.ClickHeader((n / 3) % kColumnCount);
    ++n;
  }
  // Each click must cause exactly one owner sort; otherwise the time would cover little more than
  // a repaint.
  if (s.owner.sorts - before != n) state.SkipWithError("a click did not reach the owner");
  state.SetLabel("virtual mode: header click, owner's sort, repaint; target <= 30 ms");
}
BENCHMARK(BM_VirtualSortByColumn)->Unit(benchmark::kMillisecond);

void BM_PlainRecordsSortByColumn(benchmark::State& state) {
  Setup& s = S();
  s.Plain();
  int n = 0;
  for (auto _ : state) {
    s.ClickHeader((n / 3) % kColumnCount);
    ++n;
  }
  s.Virtual();
  state.SetLabel("peer: the grid sorting 10,000 plain records");
}
BENCHMARK(BM_PlainRecordsSortByColumn)->Unit(benchmark::kMillisecond);

void BM_VirtualRowUpdate(benchmark::State& state) {
  Setup& s = S();
  s.Virtual();
  s.grid.SetTopRow(5000);
  // Paints the scrolled grid before timing, so the first iteration does not pay for a full
  // repaint.
  s.Paint();
  const int nRow = s.grid.GetTopRowIndex() + 10;
  CXTPReportRow* pRow = s.grid.GetRows()->GetAt(nRow);
  // Goes through order so that the order changed is the one this row shows.
  Order& o = s.data.orders[static_cast<size_t>(s.data.order[static_cast<size_t>(nRow)])];
  for (auto _ : state) {
    // Changes the shown figure on each pass: with a volume of 12000, matched goes 11000, 12000,
    // then 13000 % 13000 = 0. The change stays in the shared data.
    o.matched = (o.matched + 1000) % (o.volume + 1000);
    s.grid.RedrawRow(pRow);
    s.grid.UpdateWindow();
  }
  state.SetLabel("one row repainted; target <= 50 us");
}
BENCHMARK(BM_VirtualRowUpdate)->Unit(benchmark::kMicrosecond);

void BM_VirtualWholeRepaint(benchmark::State& state) {
  Setup& s = S();
  s.Virtual();
  // Same scroll position as the single-row benchmark, so both draw from the same part of the list.
  s.grid.SetTopRow(5000);
  for (auto _ : state) {
    s.grid.RedrawControl();
    s.grid.UpdateWindow();
  }
  state.SetLabel("peer: the whole grid repainted");
}
BENCHMARK(BM_VirtualWholeRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The final 0 keeps a value already set in the environment. Both must be set before the first
  // S() call starts the UI.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("TZ", "Asia/Taipei", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  // Destroys the windows while main is still running, not during static destruction.
  g_setup.reset();
  benchmark::Shutdown();
  return 0;
}
