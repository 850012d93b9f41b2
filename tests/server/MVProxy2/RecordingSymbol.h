/*
 * Stands in for engine handles so that a test can compare the exact arguments the library passes
 * down. Each override turns its arguments into one text line, stores it in calls and answers from
 * public fields, without going to the base class. A test sets those fields before the call and
 * reads calls afterwards. Buffers and output pointers are left out of the text, since their
 * addresses differ from run to run.
 */
#pragma once
// Symbol and news handles that note how the client library called them: each operation appends
// "<operation> <arguments...>" to calls, writes `answer` to its output and returns `hr`.

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "server/MVObj2/MVSymbol.h"

namespace mvtest {

// Ends the recursion of the template below. It must be declared first, because a call without
// arguments gives the compiler nothing by which to find it later.
inline std::string Args() { return ""; }
// Puts one space before each argument, so Args("DS", 1, 2) gives " DS 1 2". An empty string still
// leaves its space and a null one prints as (null), which keeps the two apart. Arguments are taken
// by value, so string literals arrive as const char* and match the text branch.
template <class T, class... R>
std::string Args(T first, R... rest) {
  std::string text;
  // The choice is made at compile time because std::to_string does not accept a pointer; an
  // ordinary if would not compile for text arguments.
  if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    text = first ? first : "(null)";
  } else {
    text = std::to_string(first);
  }
  return " " + text + Args(rest...);
}

}  // namespace mvtest

class CRecordingSymbol : public CMVSymbol {
 public:
  // The base gets three null pointers, so any method not overridden here runs without the objects
  // it is normally built with.
  CRecordingSymbol() : CMVSymbol(nullptr, nullptr, nullptr) {}

  std::vector<std::string> calls;
  HRESULT hr = S_OK;
  int answer = 77;

  // The call is recorded whatever hr says. The output is written only on success, so with hr =
  // E_FAIL a test can check that the caller's value stayed as it was.
  HRESULT Note(const std::string& call, int* pnOutput = nullptr) {
    calls.push_back(call);
    if (pnOutput && SUCCEEDED(hr)) *pnOutput = answer;
    return hr;
  }

  // Arguments are noted in the order of the signature with out skipped: ("DS", 1, 2, 3, 4, 5, 6,
  // out, 7) becomes "TABefore DS 1 2 3 4 5 6 7".
  HRESULT GetTADataBefore(const char* ds, int t, int f, int l, int k, int j, int m, int* out,
                          int n) override {
    return Note("TABefore" + mvtest::Args(ds, t, f, l, k, j, m, n), out);
  }
  HRESULT GetTADataAfter(const char* ds, int t, int f, int l, int k, int j, int m, int* out,
                         int n) override {
    return Note("TAAfter" + mvtest::Args(ds, t, f, l, k, j, m, n), out);
  }
  HRESULT GetTADataBefore2(const char* ds, int t, int f, int l, int k, int j, int m, int* out,
                           int n, int q) override {
    return Note("TABefore2" + mvtest::Args(ds, t, f, l, k, j, m, n, q), out);
  }
  HRESULT GetTADataAfter2(const char* ds, int t, int f, int l, int k, int j, int m, int* out, int n,
                          int q) override {
    return Note("TAAfter2" + mvtest::Args(ds, t, f, l, k, j, m, n, q), out);
  }
  // The order differs from the TA calls: m comes before k and j here, after them there. The text
  // keeps this signature's own order, so swapped arguments show up.
  HRESULT GetHistDataBefore(const char* ds, int f, int l, int m, int k, int j, int n, int p,
                            int* out) override {
    return Note("HistBefore" + mvtest::Args(ds, f, l, m, k, j, n, p), out);
  }
  HRESULT GetHistDataAfter(const char* ds, int f, int l, int m, int k, int j, int n, int p,
                           int* out) override {
    return Note("HistAfter" + mvtest::Args(ds, f, l, m, k, j, n, p), out);
  }
  HRESULT GetHistDataBefore2(const char* ds, int f, int l, int m, int k, int j, int n, int p,
                             int* out, int q) override {
    return Note("HistBefore2" + mvtest::Args(ds, f, l, m, k, j, n, p, q), out);
  }
  HRESULT GetHistDataAfter2(const char* ds, int f, int l, int m, int k, int j, int n, int p,
                            int* out, int q) override {
    return Note("HistAfter2" + mvtest::Args(ds, f, l, m, k, j, n, p, q), out);
  }
  // There is no output parameter, so hr is the whole answer.
  HRESULT GetHDBeforeData(const char* ds, int j, int k, int l, int m, int n, int c,
                          int p) override {
    return Note("HDBefore" + mvtest::Args(ds, j, k, l, m, n, c, p));
  }
  HRESULT GetHDAfterData(const char* ds, int j, int k, int l, int m, int n, int c, int p) override {
    return Note("HDAfter" + mvtest::Args(ds, j, k, l, m, n, c, p));
  }
  HRESULT GetTick(const char* ds, int kind, int start, int count, int size, int dest, void*,
                  int* out) override {
    return Note("Tick" + mvtest::Args(ds, kind, start, count, size, dest), out);
  }
  // The window is noted before it is moved: start 10 and count 5 are recorded as 10 5 and come
  // back as 11 and 4. The move happens even when hr is a failure, and both pointers are read
  // unchecked, so they must not be null.
  HRESULT GetTickArray(const char* ds, int kind, int size, int* start, int* count, int output,
                       int* result) override {
    Note("TickArray" + mvtest::Args(ds, kind, size, *start, *count, output), result);
    // The engine may move the window.
    *start += 1;
    *count -= 1;
    return hr;
  }
  HRESULT GetHistAckDate(int f, int* out) override {
    return Note("AckDate" + mvtest::Args(f), out);
  }
  HRESULT GetHistDataCount(const char* ds, int f, int* out) override {
    return Note("HistCount" + mvtest::Args(ds, f), out);
  }
  HRESULT GetLotSize(int v, int* out) override { return Note("LotSize" + mvtest::Args(v), out); }
  // The outputs get different values, 78 and 77 with the default answer, so a caller that swaps
  // them is noticed.
  HRESULT GetHistDailyTickData(int a, int b, int* first, int* second) override {
    if (first && SUCCEEDED(hr)) *first = answer + 1;
    return Note("DailyTick" + mvtest::Args(a, b), second);
  }
  // Success yields a null block together with a size of 77, so there is nothing to free and the
  // size must not be used to read from it.
  HRESULT GetDBData(const char* ds, int type, void** pp, int* size) override {
    if (pp && SUCCEEDED(hr)) *pp = nullptr;
    return Note("DBData" + mvtest::Args(ds, type), size);
  }
  // Neither the buffer nor the final int is written, even on success; a caller sees its own
  // initial values there.
  HRESULT GetQuote(const char* ds, int reqSize, const QuoteRequest*, int length, void*,
                   int capacity, int*) override {
    return Note("Quote" + mvtest::Args(ds, reqSize, length, capacity));
  }
  HRESULT GetCurrentIndex(const char* ds, int capacity, int*) override {
    return Note("CurrentIndex" + mvtest::Args(ds, capacity));
  }
  // The text buffer is read as a C string for the record, so it must be null or end in a zero
  // byte. b is noted before a, as in the signature.
  HRESULT GetFixPage(const char* ds, int page, int kind, char* text, int b, int a) override {
    return Note("FixPage" + mvtest::Args(ds, page, kind, static_cast<const char*>(text), b, a));
  }
  // The two data pointers are dropped from the text; only j, m, n and p are recorded.
  HRESULT MergeMinData(int j, void*, void*, int m, int n, int p) override {
    return Note("Merge" + mvtest::Args(j, m, n, p));
  }
  HRESULT AddTick(int kind, int value) override {
    return Note("AddTick" + mvtest::Args(kind, value));
  }
  HRESULT AskPageupTickData(int kind, int start, int count) override {
    return Note("Pageup" + mvtest::Args(kind, start, count));
  }
  HRESULT AddHistData(int f) override { return Note("AddHist" + mvtest::Args(f)); }
  HRESULT RemoveHistData(int f) override { return Note("RemoveHist" + mvtest::Args(f)); }
  HRESULT AddTAData(int t, int f, const char* text) override {
    return Note("AddTA" + mvtest::Args(t, f, text));
  }
  HRESULT RemoveTAData(int t, int f, const char* text) override {
    return Note("RemoveTA" + mvtest::Args(t, f, text));
  }
  HRESULT AddDBData(int type) override { return Note("AddDB" + mvtest::Args(type)); }
  HRESULT AddFixPage(int page, int value) override {
    return Note("AddFixPage" + mvtest::Args(page, value));
  }
  HRESULT AddHistDailyTickData(int a, int b) override {
    return Note("AddDaily" + mvtest::Args(a, b));
  }
  HRESULT AddQuote(int handle) override { return Note("AddQuote" + mvtest::Args(handle)); }
  HRESULT RemoveQuote(int handle) override { return Note("RemoveQuote" + mvtest::Args(handle)); }
};

// A news handle with `records` items: item i has i + 1 codes in its first sub-table and i + 2
// entries in its second; items listed in failFirst fail their first sub-read.
class CRecordingNews : public CMVNewsSymbol {
 public:
  CRecordingNews() : CMVNewsSymbol(nullptr, nullptr) {}

  std::vector<std::string> calls;
  int records = 0;
  HRESULT hr = S_OK;
  // Holds item indexes, not positions in calls. The table reads consult this list and ignore hr,
  // so a single item can fail while the list read succeeds.
  std::vector<int> failFirst;

  // Reports records as written whatever count was asked for, and leaves the item buffer untouched.
  // written is not checked for null.
  HRESULT GetItemInfo(const char* ds, int size, void*, int start, int count,
                      int* written) override {
    calls.push_back("ItemInfo" + mvtest::Args(ds, size, start, count));
    if (SUCCEEDED(hr)) *written = records;
    return hr;
  }
  HRESULT GetHeadline(const char* ds, int size, void*, int start, int count,
                      int* written) override {
    calls.push_back("Headline" + mvtest::Args(ds, size, start, count));
    if (SUCCEEDED(hr)) *written = records;
    return hr;
  }
  // A listed index is still recorded, then fails before count, pp or size are set. Otherwise index
  // 2 gives 3 entries of 19 bytes, size 57.
  HRESULT GetItemTable1(const char* ds, int index, int* count, void** pp, int* size) override {
    calls.push_back("Table1" + mvtest::Args(ds, index));
    for (int f : failFirst)
      if (f == index) return E_FAIL;
    return Table(index + 1, 19, count, pp, size);
  }
  // Has no failure path: index 2 gives 4 entries of 12 bytes, size 48, even if the same item
  // failed its first table.
  HRESULT GetItemTable2(const char* ds, int index, int* count, void** pp, int* size) override {
    calls.push_back("Table2" + mvtest::Args(ds, index));
    return Table(index + 2, 12, count, pp, size);
  }
  HRESULT GetCount(const char* ds, int* count) override {
    calls.push_back("Count" + mvtest::Args(ds));
    if (SUCCEEDED(hr)) *count = records;
    return hr;
  }

 private:
  // Each call allocates a new zero-filled block that passes to the caller, who must release it
  // with std::free.
  static HRESULT Table(int n, int width, int* count, void** pp, int* size) {
    *count = n;
    *size = n * width;
    *pp = std::calloc(n, width);
    return S_OK;
  }
};
