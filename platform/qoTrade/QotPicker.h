#pragma once
// The pickers of the order entry: a small popup list of values beside a price or volume cell.
// A row (or any provider) fills it; a click or Enter on an entry tells the owner window with
// WM_COMMAND (the picker's id, QOT_PICKER_PICKED) and the value is read with GetPickedValue.
// Escape or a click elsewhere closes it without a pick (QOT_PICKER_CANCELLED).

#include <memory>
#include <string>
#include <vector>

#include "win/Types.h"
#include "win/Wnd.h"

class CListBox;
class CStockKey;
class CQotPicker;

constexpr UINT QOT_PICKER_PICKED = 1;
constexpr UINT QOT_PICKER_CANCELLED = 2;

// What fills a picker (a trade record of the grids).
class CPickerDataProvider {
 public:
  virtual ~CPickerDataProvider() = default;
  virtual int FillPicker(CQotPicker* picker) = 0;
};

class CQotPicker : public CWnd {
 public:
  struct Entry {
    double value = 0;
    std::string text;
    COLORREF color = 0;
  };

  // The grid (or window) that owns the picker and the picker's kind (QOT_PICKER_PRICE, ...).
  CQotPicker(CWnd* pOwner, int nPickerType);
  ~CQotPicker() override;

  int GetPickerType() const { return m_nPickerType; }
  void SetDataProvider(CPickerDataProvider* provider) { m_pProvider = provider; }
  // Asks the provider to fill the picker; its answer (0 without a provider).
  int Fill();

  void ClearEntries() { m_entries.clear(); }
  void AddEntry(double value, const std::string& text, COLORREF color = 0);
  int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
  const Entry* GetEntry(int index) const;

  // Shows the picker below the rectangle (screen coordinates) as a popup, the entry of the
  // current text (by value when it reads as a number) current, else the first; FALSE without
  // entries.
  BOOL Popup(const RECT& below, UINT nID, const std::string& current = std::string());
  // The entry the popup shows as current; -1 when it is not shown.
  int GetCurrentIndex() const;
  void Close(UINT code);
  // Picks the entry as a click would.
  void Pick(int index);
  double GetPickedValue() const { return m_dPicked; }
  int GetPickedIndex() const { return m_nPicked; }

 protected:
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

  std::vector<Entry> m_entries;

 private:
  // The entry of the text (by value when it reads as a number); -1 when none.
  int FindEntry(const std::string& text) const;

  CWnd* m_pOwner;  // not owned
  int m_nPickerType;
  CPickerDataProvider* m_pProvider = nullptr;  // not owned
  std::unique_ptr<CListBox> m_pList;
  UINT m_nID = 0;
  double m_dPicked = 0;
  int m_nPicked = -1;
};

constexpr int QOT_PICKER_PRICE = 1;

// The price picker: the symbol's book and prices from five lists of quote fields (bid prices,
// bid volumes, ask prices, ask volumes, further prices such as the last, the limits and the
// reference); each price an entry coloured against the reference price.
class CQotPricePicker2 : public CQotPicker {
 public:
  CQotPricePicker2(CWnd* pOwner, int nPickerType = QOT_PICKER_PRICE);
  // FALSE without a key or without one price.
  BOOL SetPriceData(const CStockKey* key, const std::vector<int> lists[5]);
};

// The volume picker: lots of the symbol (picker type 6 for lots of shares).
class CQotVolPicker : public CQotPicker {
 public:
  CQotVolPicker(CWnd* pOwner, int nPickerType);
  // Entries of 1 to 10 steps, never below the minimum lot (0: none); the values are in shares.
  void SetLot(int lotSize, int minLot, int step);
  int GetLotSize() const { return m_nLot; }
  int GetMinLot() const { return m_nMinLot; }
  int GetStep() const { return m_nStep; }

 private:
  int m_nLot = 1, m_nMinLot = 0, m_nStep = 1;
};
