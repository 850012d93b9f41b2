#pragma once
// One data series of a chart model: the records of one kind of data for the chart's symbol
// (price bars or a TA data type), with the range numbers the model sets:
//   S slots on screen, V data bars in view, F first visible record, R forward slots,
//   A records after the view.
// The series computes over F + V + A records (used), holds room for F + V + max(A, S - V)
// (capacity) and reaches F + V + R slots on screen (target).
//
// Copies share the records: a record changed through one copy reads the same in all of them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CStockKey;
class CTAStockKey;
struct QOHistData;

// Record kinds: 0 the 48-byte history record; 1 to 6 TA records (32, 16, 24, 32, 40, 4 bytes).
inline constexpr int TA_KIND_HIST = 0;

class CTADataSeries {
 public:
  // Copies `count` records of the kind (at most the room the numbers need); the rest of the
  // room is zero. Room the machine cannot give is reported to the user and thrown as int 0.
  CTADataSeries(int type, std::string name, int S, int V, int F, int R, int A, const void* pRecords,
                int count, int kind);
  ~CTADataSeries();
  CTADataSeries(const CTADataSeries&);
  CTADataSeries& operator=(CTADataSeries other) noexcept;
  void Swap(CTADataSeries& other) noexcept;

  static int CalcNeededRecords(int S, int V, int F, int A);
  static int CalcViewRecords(int V, int F, int A);
  // Record size of a kind (see the kinds above); 0 for a kind outside the seven.
  static int RecordSize(int kind);

  int GetType() const { return m_nType; }
  std::string GetName() const { return m_strName; }
  int GetKind() const { return m_nKind; }
  int GetS() const { return m_S; }
  int GetV() const { return m_V; }
  int GetF() const { return m_F; }
  int GetR() const { return m_R; }
  int GetA() const { return m_A; }
  // Stores the numbers (the room grows when they need more; records kept) and dates the
  // forward slots of a price series. Answers the used count when it is below 1, 0 when the
  // newest used record has no valid date, the target count otherwise.
  int SetRange(int S, int V, int F, int R, int A);

  void* GetRecords() { return Bytes(); }
  void* GetBuffer() { return GetRecords(); }
  int GetRecordSize() const { return RecordSize(m_nKind); }
  // The record at an index of the room; null outside it.
  void* GetRecord(int index);
  const void* GetRecords() const;
  // The records as history records (kind 0 only; null otherwise).
  QOHistData* GetHist();
  const QOHistData* GetHist() const;
  int GetAllocatedCount() const { return CalcNeededRecords(m_S, m_V, m_F, m_A); }
  int GetCount() const { return CalcViewRecords(m_V, m_F, m_A); }
  int GetTargetCount() const { return m_F + m_V + m_R; }
  int GetRemainingCount() const { return m_S - m_V - m_R; }
  int GetEnd() const { return m_F + m_V; }
  // Dates of the forward slots (used to target - 1), one calendar day apart after the newest
  // used record. They stay beside the records: a dated empty record would read as a bar to
  // the calculation copy and to every walk over the room.
  const std::vector<int32_t>& GetFutureDates() const { return m_futureDates; }

  // Brings the newest record up to date from the key's instant values of the series' type.
  // True when nothing needs doing.
  bool UpdateFromKey(CStockKey* pKey);
  bool UpdateForFrequency(CStockKey* pKey, int frequency);
  // The newest used record refreshed from the key's instant value of the series' data type
  // (kept when the key has none). FALSE without a key or a valid quote; TRUE otherwise,
  // also when there is nothing to refresh (no record, no tick today, a type without an
  // instant value).
  BOOL UpdateInstant(CTAStockKey* pKey);
  // Asks the key for the minute data of the series' data type; FALSE without a key, a valid
  // quote or minute data of the type.
  BOOL RequestMinTickData(CTAStockKey* pKey, int frequency);
  // Whether the data type has minute data (RequestMinTickData's table).
  static bool HasMinTickData(int type);

 private:
  using Buffer = std::vector<unsigned char>;
  unsigned char* Bytes() { return m_buffer && !m_buffer->empty() ? m_buffer->data() : nullptr; }
  size_t ByteCount() const { return m_buffer ? m_buffer->size() : 0; }
  void Resize(int records);
  void DateForwardSlots();

  int m_nType;
  std::string m_strName;
  int m_S, m_V, m_F, m_R, m_A;
  int m_nKind;
  std::shared_ptr<Buffer> m_buffer;  // shared by copies
  std::vector<int32_t> m_futureDates;
};
