#pragma once
// The alert list of the time-and-sales pane: the alert trades of the symbols of the pane's list
// as a rolling list over one to five side-by-side columns of rows, newest row highlighted and
// the oldest rows overwritten when the list is full. It listens to the engine's alert trade
// events (CAlertTSEventRegistry) on the engine's thread, keeps only its list's symbols, queues
// them, and asks the engine for a message-data notice; on the UI thread that notice (data notice
// 48 of kind 6) moves the queued events into the rows.
//
// Here is the list's content: the rows, the ring of row slots, the newest position, the queue
// and the pause. Its column windows (the ticker's rolling list windows) are not built yet.

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "qo/alert/AlertTSEventRegistry.h"
#include "win/Geometry.h"

class CDC;
class CFont;
class CListID;
class CQOSymbolListMgr;
class CSymbolTableMgr;

// The engine's alert trade record: a 16-bit exchange id, the symbol text from the third byte
// and the trade's data from the 28th.
struct ZAVAlertTSRecord {
  static constexpr size_t kSymbolOffset = 2;
  static constexpr size_t kSymbolBytes = 25;
  static constexpr size_t kDataOffset = 27;
  static constexpr size_t kDataBytes = 64;
};

// One received alert trade: "symbol.exchange" and the record's data bytes.
struct ZAVAlertRow {
  std::string strSymbol;
  std::vector<unsigned char> data;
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

  ZAVPaneList();
  ~ZAVPaneList() override;

  // Sets up count columns of rows per column (count clamped to 1 to 5) and listens to the
  // alert trades. FALSE when the queues cannot be made.
  BOOL Create(int nColumns, int nRowsPerColumn);
  // Stops listening, drops the queues, the rows and the ring.
  void Destroy();
  // The pane's symbol list: ids joined by ","; events of other symbols are dropped.
  void SetSymbols(const std::string& ids);
  // The symbol table that names an event's exchange; without one every event is "TW".
  void SetSymbolTable(CSymbolTableMgr* pTable) { m_pSymbolTable = pTable; }
  // 1 pauses, 0 resumes; the previous value.
  int SetPaused(int nPaused);
  BOOL IsReady() const { return m_bCreated; }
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

  const std::vector<ZAVAlertRow>& GetRows() const { return m_rows; }
  const CZAVAlertRing& GetRing() const { return m_ring; }
  int GetStoreCapacity() const { return m_nStoreCapacity; }
  // The slot of the newest row and of the one before it (-1 none).
  int GetNewestSlot() const { return m_nNewestSlot; }
  int GetPreviousSlot() const { return m_nPreviousSlot; }
  size_t GetPendingCount();

 private:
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
  std::vector<ZAVAlertRow> m_rows;
  int m_nStoreCapacity = CZAVAlertRing::kStoreStep;
  int m_nNextStore = 0;
  CZAVAlertRing m_ring;
  int m_nNewestSlot = -1;
  int m_nPreviousSlot = -1;
};
