#pragma once
// The strategy order view's legs outside the view: strategy files (root "VuvOrdersFile", one
// section "Orders", one "Order" element per grid row in row order, Big5 bytes named "big5",
// formatted; any name ending .xml in the program folder's "User\Strategy\") and the view's data
// in the page layout ("UserUI" with "KeepOrder", the "Orders" of a file, and the
// "StrategyButtons" of the page template).
//
// A leg is stored as the order's own property exchange plus what a leg has beyond a basket
// order: "Cond" (the time in force), "Flags" (the order's flags, with the new-order bit) and
// "Name" (the symbol's name).
//
// A strategy file is outside input and is taken whole or not at all: a file larger than
// kStrategyFileMaxBytes, one that is no XML or has another root, more than kStrategyFileMaxLegs
// entries, or an entry that does not read as an order (no symbol, a price that is no finite
// number or beyond any market, an unknown kind; for a futures or options entry also a volume
// outside 1 to kStrategyMaxLegVolume, a time in force other than R, I, F, a price type other
// than limit or market) refuses the file: no leg is added and the user is told (63508). Entries
// that read but are no legs of this view (another kind than futures or options, a symbol the view
// does not trade, an order already sent) are skipped without a word.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "qoTrade/Order.h"

class CButton;
class CWnd;
class CXTPPropExchange;

constexpr const char* kStrategyFileRoot = "VuvOrdersFile";
constexpr const char* kStrategyFileSection = "Orders";
constexpr const char* kStrategyFileOrder = "Order";
constexpr const char* kStrategySubFolder = "User\\Strategy\\";
constexpr std::size_t kStrategyFileMaxBytes = 1u << 20;
constexpr std::size_t kStrategyFileMaxLegs = 1000;
constexpr int kStrategyMaxLegVolume = 1000;
// The strategy buttons' commands are 760 to 769: further entries of a layout make none.
constexpr int kStrategyMaxButtons = 10;
// "無法讀取這個檔案，內容未載入。": a file that cannot be read, has another root or is refused.
constexpr UINT IDS_STRATEGY_FILE_REFUSED = 63508;

// What the strategy order view lends its files and its view data. The view implements it (its
// grid rows, its keep-orders box and its strategy buttons); tests hold their own.
class IStrategyViewHost {
 public:
  virtual ~IStrategyViewHost() = default;

  // The orders of the grid's rows in row order, checked or not; empty without a grid.
  virtual std::vector<const COrder*> GetLegOrders() const = 0;
  // Whether the view trades the symbol (CViewStrategyDeal::IsStrategySymbol).
  virtual BOOL IsLegSymbol(const std::string& symbol) = 0;
  // A leg read from a file or the layout becomes a checked row with the delete button: the
  // symbol subscribed (the row's price taken as current when the symbol was subscribed already;
  // the order keeps the prices it was stored with) and the leg handed to the analysis pane when
  // there is one. The view owns the order from now on; FALSE when no row was made.
  virtual BOOL AddStoredLeg(std::unique_ptr<COrder> order) = 0;
  // After the legs of one section were added: the grid repopulated.
  virtual void OnStoredLegsAdded() = 0;

  // The view data's parts: whether the grid exists, the keep-orders box (730; null without a
  // window), the strategy buttons read so far and one more with its tab index (made at the
  // view's initial update).
  virtual BOOL HasLegGrid() const = 0;
  virtual CButton* GetKeepOrderBox() = 0;
  virtual int GetStrategyButtonCount() const = 0;
  virtual void AddStrategyButton(int nRefView) = 0;
};

// ---- The "Orders" section and the files ----

// The legs into the node's "Orders" section, one "Order" per order.
void WriteStrategyLegs(CXTPPropExchange* pPX, const std::vector<const COrder*>& legs);
// The entries of the node's last "Orders" section as orders, in document order; false (reason in
// *pError, a line in the trading log) when one does not read or there are too many: then none.
bool ReadStrategyLegs(CXTPPropExchange* pPX, std::vector<COrder>& legs, std::string* pError);
// A strategy document as text (UTF-8) and back.
std::string FormatStrategyText(const std::vector<const COrder*>& legs);
bool ParseStrategyText(const std::string& xml, std::vector<COrder>& legs, std::string* pError);
// A strategy file (native path). Writing goes through a file beside it renamed over it, so a
// failed save leaves the old file.
bool ReadStrategyFile(const std::string& path, std::vector<COrder>& legs, std::string* pError);
bool WriteStrategyFile(const std::string& path, const std::vector<const COrder*>& legs);

// Whether an order read back is a leg the view takes: a futures or options order, not sent yet
// (the new-order flag), whose symbol the view trades.
bool IsStoredStrategyLeg(const COrder& order, IStrategyViewHost& host);

// The strategy folder: the program folder's "User\Strategy\" (the program's own path form).
std::string GetStrategyFolder();
// The file dialog of 758 (open) and 759 (save as) in the strategy folder, made when missing;
// the chosen native path, empty when the folder cannot be made or the user cancelled.
std::string PickStrategyFile(CWnd* pOwner, BOOL bOpen);

// ---- What the view's commands and layout call ----

// CViewStrategyDeal::ExchangeOrders: the "Orders" section loaded (every kept leg added, then
// the grid repopulated) or stored (every row), by the exchange's direction. A refused section
// adds nothing; FALSE then.
BOOL ExchangeStrategyOrders(CXTPPropExchange* pPX, IStrategyViewHost& host);
// 758 after the dialog: the file's legs added to those in the grid, with the wait cursor; a file
// that cannot be read, has another root or is refused shows 63508 (owned by pOwner) and adds
// nothing. The caller sets its loading flag around the call. An empty path does nothing.
BOOL LoadStrategyFile(CWnd* pOwner, const std::string& path, IStrategyViewHost& host);
// 759 after the dialog: every row into the file, with the wait cursor; failures are not told.
BOOL SaveStrategyFile(const std::string& path, IStrategyViewHost& host);

// The view data of the strategy order view (CViewStrategyDeal::ExchangeViewData).
class CStrategyViewData {
 public:
  explicit CStrategyViewData(IStrategyViewHost& host) : m_host(host) {}

  // "UserUI"/"KeepOrder" (stored and loaded, when the box exists), then the "Orders" of the same
  // node (when the grid exists), then, loading into a view without strategy buttons, one button
  // per "StrategyButton" of "StrategyButtons" whose "RefView" is not -1 (kStrategyMaxButtons at
  // most).
  void Exchange(CXTPPropExchange* pPX);

 private:
  IStrategyViewHost& m_host;
};
