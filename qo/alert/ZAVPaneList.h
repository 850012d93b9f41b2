#pragma once
// The alert list of the time-and-sales pane: the alert trades of the symbols of the pane's list
// as a rolling list over one to five side-by-side columns of rows, newest row highlighted and
// the oldest rows overwritten when the list is full. It listens to the engine's alert trade
// events (CAlertTSEventRegistry) on the engine's thread, keeps only its list's symbols, queues
// them, and asks the engine for a message-data notice; on the UI thread that notice (data notice
// 48 of kind 6) moves the queued events into the rows.
//
// Its column windows are the ticker's rolling list windows (ITSRollingListWnd, made by class
// name); the program has none yet, so Create makes no window and answers FALSE.

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "qo/alert/AlertTSEventRegistry.h"
#include "qo/tick/TSPaneView.h"
#include "win/Geometry.h"

class CDC;
class CFont;
class CListID;
class CWnd;
class CQOSymbolListMgr;
class CSymbolTableMgr;
class ZAVModeData;

// The engine's alert trade record: a 16-bit exchange id, the symbol text from the third byte
// and the trade's data from the 28th.
struct ZAVAlertTSRecord {
  static constexpr size_t kSymbolOffset = 2;
  static constexpr size_t kSymbolBytes = 25;
  static constexpr size_t kDataOffset = 27;
  static constexpr size_t kDataBytes = 64;
};

// One column of the alert rows: its column code, field id (the extra codes -9 to -1 stand for
// themselves), title, and whether it takes the column window's second alignment (code 10).
struct ZAVAlertColumn {
  int nCode = 0;
  int nFieldID = 0;
  std::string strTitle;
  bool bSecondAlign = false;
};

// What the widths are measured with: the digit "8" of the settings' digit font and a
// double-byte character of their text font.
struct ZAVAlertMetrics {
  int nDigitWidth = 0;
  int nDbcsWidth = 0;
};

// The slots of the visible rows (windows x rows per window), each a row-store index; with more
// than 3 rows per window one slot (kGap) separates the newest row from the oldest.
class CZAVAlertRing {
 public:
  static constexpr int kGap = -1;
  static constexpr int kStoreStep = 100;

  void Reset(int nWindows, int nRowsPerWindow);
  int GetSize() const { return static_cast<int>(m_slots.size()); }
  int GetWindows() const { return m_nWindows; }
  int GetRowsPerWindow() const { return m_nRows; }
  const std::vector<int>& GetSlots() const { return m_slots; }
  int GetWritePos() const { return m_nWritePos; }
  // Places a row-store index; the slot it went to.
  int Place(int nStoreIndex);
  // The row store's capacity for the visible rows: the next multiple of 100 above them.
  static int StoreCapacity(int nVisibleRows);

 private:
  std::vector<int> m_slots;
  int m_nWindows = 0;
  int m_nRows = 0;
  int m_nWritePos = 0;
};

class ZAVPaneList : public IAlertTSEventListener {
 public:
  static constexpr int kMessageDataKind = 6;
  static constexpr int kDataNoticeType = 48;
  static constexpr size_t kPendingCapacity = 400;

  // A row's text of a field, as the column windows show it (volumes formatted by the page's
  // value formatter, "--" when missing).
  using RowText = std::function<std::string(const ZAVAlertRow& row, int nFieldID)>;
  static constexpr UINT kFirstColumnWndId = 9032;
  static constexpr int kMaxColumnWnds = 5;
  // The reason Create and OnSize lay the windows out for.
  static constexpr int kLayoutResize = 2;

  using ColumnWndFactory = std::function<std::unique_ptr<ITSRollingListWnd>()>;

  ZAVPaneList();
  ~ZAVPaneList() override;

  // Makes count column windows (clamped to 1 to 5) in the owner, stopping at the first that
  // cannot be made, lays them out below the title and listens to the alert trades. FALSE when
  // the queues cannot be made (nothing else happens then) or a window was not made.
  BOOL Create(CWnd* pOwner, const CRect& rcPane, const CRect& rcTitle, int nCount);
  // Stops listening, drops the queues, closes the windows (FALSE when one refused), drops the
  // rows and the ring.
  BOOL Destroy();
  // With both flags and a symbol list: the queues' room, the metrics, an empty store and the
  // windows' columns made again.
  void Reset(BOOL bFlag, BOOL bFlag2);
  void OnFontChanged();
  void OnColorChanged();
  void InvalidateColumns();
  void OnSize(const CRect& rcPane, const CRect& rcTitle);
  // Every window drawn at its own place times nOffset.
  void PrintTo(CDC* pDC, int nOffset);
  // The windows side by side below the title, (W - n - 1) / n wide from x = 2 with 1 pixel
  // between them; the ring made again for their rows, keeping the latest rows.
  void Layout(const CRect& rcPane, const CRect& rcTitle, int nReason);
  // Empties each window and gives it one column per column code, the header by "ShowHeader",
  // every column fixed, the ring, the store and its place; then the measured widths.
  void SetupColumns();

  void SetModeData(ZAVModeData* pSettings) { m_pSettings = pSettings; }
  // A row's text of a field for the widths (the pane's value formatter); none: empty texts.
  void SetRowText(RowText textOf) { m_rowText = std::move(textOf); }
  // Where the column windows come from; the program's makes them by class name.
  static ColumnWndFactory SetColumnWndFactory(ColumnWndFactory factory);

  // The pane's symbol list: ids joined by ","; events of other symbols are dropped.
  void SetSymbols(const std::string& ids);
  // The symbol table that names an event's exchange; without one every event is "TW".
  void SetSymbolTable(CSymbolTableMgr* pTable) { m_pSymbolTable = pTable; }
  // 1 pauses, 0 resumes; the previous value.
  int SetPaused(int nPaused);
  // The owner and the settings are set.
  BOOL IsReady() const { return m_pOwner && m_pSettings; }
  // Appends each row's symbol not yet in the text as "id,"; then drops the last ","; the rows'
  // count.
  int AppendSymbolTexts(std::string& text) const;
  // A data notice the pane hands on: 48 of record kind 6 moves the queued events into the
  // rows. Non-zero when it was the list's.
  int OnDataNotify(int nType, const void* pRecord);
  void ProcessPending();

  // The engine's thread: keeps an event of the list's symbols and asks for a notice.
  void OnAlertTSEvent(AlertTSEvent event) override;

  // The list's title: the name of the symbol list (types 1 and 6) or group (2 and 3), text
  // 46003 for type 4 and without a default list, else text 40039 and the default list's name
  // as "%s(%s)".
  static std::string GetListTitle(const CListID* pList, const CQOSymbolListMgr* pMgr);
  // What an empty list shows: the title and text 63854 as "%s  %s" in the text colour (the
  // pane's slot 21), transparent, left, one line, vertically centred.
  static void DrawEmptyNotice(CDC* pDC, const CRect& rect, CFont* pFont, const std::string& title,
                              COLORREF crText);

  // The columns of the settings: the symbol id (code 0, "ShowSymbolIDField") and name (code 1,
  // "ShowSymbolnNameField") first, then the "CheckField" codes; a code without a field id has
  // no column. The name column is titled as code 12 to 15 for "NameField" 1 to 4.
  static std::vector<ZAVAlertColumn> BuildColumns(const ZAVModeData& settings);
  // Each column's width: its longest text over the given rows in characters times the digit
  // width (times "88:88:888" for the time), plus two digits for field 78 and half a digit for
  // the others; at least what the title needs (a double-byte character per two bytes of it,
  // and one more).
  static std::vector<int> MeasureColumns(const std::vector<ZAVAlertColumn>& columns,
                                         const std::vector<const ZAVAlertRow*>& rows,
                                         const RowText& textOf, const ZAVAlertMetrics& metrics);
  // The rows the ring shows, in slot order (gap slots left out).
  std::vector<const ZAVAlertRow*> GetRingRows() const;

  const std::vector<ZAVAlertRow>& GetRows() const { return m_rows; }
  const CZAVAlertRing& GetRing() const { return m_ring; }
  int GetStoreCapacity() const { return m_nStoreCapacity; }
  // The slot of the newest row and of the one before it (-1 none).
  int GetNewestSlot() const { return m_nNewestSlot; }
  int GetPreviousSlot() const { return m_nPreviousSlot; }
  size_t GetPendingCount();
  int GetColumnWndCount() const { return static_cast<int>(m_windows.size()); }
  const std::vector<int>& GetColumnWidths() const { return m_widths; }
  const ZAVAlertMetrics& GetMetrics() const { return m_metrics; }

 private:
  void MeasureMetrics();
  void ApplyWidths();
  // The ring for the windows' rows, the store's room, the latest rows placed again.
  void RebuildRows();
  void MoveHighlight();
  using Pending = std::vector<ZAVAlertRow>;

  std::mutex m_pendingLock;
  std::shared_ptr<Pending> m_pFilling;
  std::shared_ptr<Pending> m_pSpare;
  std::mutex m_symbolLock;
  std::set<std::string> m_symbols;  // upper case
  bool m_bHasList = false;
  std::mutex m_pauseLock;
  int m_nPaused = 0;
  CSymbolTableMgr* m_pSymbolTable = nullptr;  // the hub's

  BOOL m_bCreated = FALSE;
  CWnd* m_pOwner = nullptr;
  ZAVModeData* m_pSettings = nullptr;
  std::vector<std::unique_ptr<ITSRollingListWnd>> m_windows;
  std::vector<ZAVAlertColumn> m_columns;
  std::vector<int> m_widths;
  ZAVAlertMetrics m_metrics;
  RowText m_rowText;
  std::vector<ZAVAlertRow> m_rows;
  int m_nStoreCapacity = CZAVAlertRing::kStoreStep;
  int m_nNextStore = 0;
  CZAVAlertRing m_ring;
  int m_nNewestSlot = -1;
  int m_nPreviousSlot = -1;
};
