#pragma once
// The credit-rate strip of the Hong Kong page: one line with a caption, the date of the newest
// credit-rate record of the page's symbol and that record's fields side by side. When several
// records carry the newest date the page's cycle timer shows them in turn. The records are the
// key's database items of kind DB_CREDIT_RATES, read again on every symbol change and notice.
//
// UI thread only.

#include <string>
#include <vector>

#include "qo/tick/TickNoToolChildWnd.h"

class CStockKey;

// The records of the strip and the rotation through the newest ones, without a window.
class CCreditRateRecords {
 public:
  // Empties the records; appends each item that has texts with its date ("%ld"); the newest
  // records are those whose date text equals the greatest one (byte order, case ignored).
  void Load(CStockKey* pKey);
  // Appends one record (what Load does per item).
  void Add(std::vector<std::string> fields, long nDate);
  void Clear();
  // The next newest record on the cycle timer into *pCurrent; FALSE (nothing changes) when
  // there is none.
  BOOL Cycle(int* pCurrent);
  // The record's date as "yyyy/mm/dd"; empty when "%d" does not give 8 characters.
  static std::string DateText(long nDate);
  // The texts shown after the date: all fields of up to 2, the last left out of more; none for
  // 501 texts or more.
  static std::vector<std::string> ShownFields(const std::vector<std::string>& fields);

  int GetCount() const { return static_cast<int>(m_records.size()); }
  const std::vector<std::string>& GetFields(int i) const {
    return m_records[static_cast<size_t>(i)];
  }
  long GetDate(int i) const { return m_dates[static_cast<size_t>(i)]; }
  const std::vector<int>& GetNewest() const { return m_newest; }
  const std::string& GetNewestDate() const { return m_strNewestDate; }
  int GetRotation() const { return m_nRotation; }

 private:
  void FindNewest();

  int m_nRotation = 0;
  std::vector<std::vector<std::string>> m_records;
  std::vector<long> m_dates;
  std::vector<std::string> m_dateTexts;
  std::vector<std::string> m_sortedDates;
  std::string m_strNewestDate;
  std::vector<int> m_newest;
};

class CTickCreditRateWnd : public CTickNoToolChildWnd {
  DECLARE_DYNCREATE(CTickCreditRateWnd)

 public:
  static constexpr UINT kCaption = 42152;
  static constexpr int kTextGap = 10;
  static constexpr int kMaxFields = 501;

  CTickCreditRateWnd() = default;
  ~CTickCreditRateWnd() override = default;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override { return CTickChildWnd::PreCreateWindow(cs); }
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnColorChanged() override;
  using CTickNoToolChildWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;
  void OnCycleTimer() override;

  void LoadRecords();
  int GetCurrentRecord() const { return m_nCurrent; }
  const CCreditRateRecords& GetRecords() const { return m_records; }

 protected:
  void OnMouseMove(UINT nFlags, CPoint point) override;

 private:
  // Caption, record and outline into pDC; the background is the caller's.
  void DrawStrip(CDC* pDC);
  // One text from *pX to the right edge; *pX moves past it and the gap.
  void DrawItem(CDC* pDC, const std::string& text, int nFont, const CRect& area, int* pX);

  int m_nCurrent = 0;
  CCreditRateRecords m_records;
};
