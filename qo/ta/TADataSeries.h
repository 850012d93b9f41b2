#pragma once
// One data series of a chart model: the records of one kind of data for the chart's symbol
// (price bars or a TA data type), with the range numbers the model sets:
//   S slots on screen, V data bars in view, F first visible record, R forward slots,
//   A records after the view.
// The series computes over F + V + A records and holds room for F + V + max(A, S - V).

#include <cstdint>
#include <string>
#include <vector>

class CStockKey;
class CTAStockKey;
struct QOHistData;

// Record kinds: 0 the 48-byte history record; 2 to 5 TA records with one to four values.
inline constexpr int TA_KIND_HIST = 0;

class CTADataSeries {
 public:
  // Copies `count` records of the kind (at most the room the numbers need); the rest of the
  // room is zero.
  CTADataSeries(int type, std::string name, int S, int V, int F, int R, int A, const void* pRecords,
                int count, int kind);
  ~CTADataSeries();
  CTADataSeries(const CTADataSeries&) = delete;
  CTADataSeries& operator=(const CTADataSeries&) = delete;

  static int CalcNeededRecords(int S, int V, int F, int A);
  static int CalcViewRecords(int V, int F, int A);
  // Record size of a kind: 2 -> 16, 3 -> 24, 4 -> 32, 5 -> 40, otherwise 48.
  static int RecordSize(int kind);

  int GetType() const { return m_nType; }
  std::string GetName() const { return m_strName; }
  int GetKind() const { return m_nKind; }
  int GetS() const { return m_S; }
  int GetV() const { return m_V; }
  int GetF() const { return m_F; }
  int GetR() const { return m_R; }
  int GetA() const { return m_A; }
  // Stores the numbers (the room grows when they need more; records kept) and gives the
  // forward slots the calendar dates after the newest dated record.
  void SetRange(int S, int V, int F, int R, int A);

  void* GetRecords() { return m_data.empty() ? nullptr : m_data.data(); }
  void* GetBuffer() { return GetRecords(); }
  int GetRecordSize() const { return RecordSize(m_nKind); }
  // The record at an index of the room; null outside it.
  void* GetRecord(int index);
  const void* GetRecords() const { return m_data.empty() ? nullptr : m_data.data(); }
  // The records as history records (kind 0 only; null otherwise).
  QOHistData* GetHist();
  const QOHistData* GetHist() const;
  int GetAllocatedCount() const { return CalcNeededRecords(m_S, m_V, m_F, m_A); }
  int GetCount() const { return CalcViewRecords(m_V, m_F, m_A); }
  int GetEnd() const { return m_F + m_V; }
  // Dates of the forward slots (after the newest dated record), one per slot.
  const std::vector<int32_t>& GetFutureDates() const { return m_futureDates; }

  // Brings the newest record up to date from the key's instant values of the series' type.
  // True when nothing needs doing.
  bool UpdateFromKey(CStockKey* pKey);
  bool UpdateForFrequency(CStockKey* pKey, int frequency);
  // The newest record (index GetCount() - 1) refreshed from the key's instant value of the
  // series' data type. FALSE without a key or a valid quote; TRUE otherwise, also when there
  // is nothing to refresh (no record, no tick today, a type without an instant value).
  BOOL UpdateInstant(CTAStockKey* pKey);
  // Asks the key for the minute data of the series' data type; FALSE without a key, a valid
  // quote or minute data of the type.
  BOOL RequestMinTickData(CTAStockKey* pKey, int frequency);
  // Whether the data type has minute data (RequestMinTickData's table).
  static bool HasMinTickData(int type);

 private:
  void Resize(int records);

  int m_nType;
  std::string m_strName;
  int m_S, m_V, m_F, m_R, m_A;
  int m_nKind;
  std::vector<unsigned char> m_data;
  std::vector<int32_t> m_futureDates;
};
