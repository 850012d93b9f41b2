#pragma once
// The price ladder's geometry and input rules as functions over explicit inputs: the column
// widths, caption row, rows, header buttons and bottom strip of a client size; which rows fit
// and how tall each is drawn; which row a slot shows in centring mode; the multi-order runs of
// hovers and flashes; the scroll and wheel arithmetic; the price text check; the click flashes
// and their expiry; which keys go on to the host; and what the buttons do. The ladder control
// keeps the state and calls these; its host window answers through IPriceLadderHost.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "win/Geometry.h"
#include "win/Types.h"

// ---- Numbers the ladder and its host share ----

// Messages to the host (program-wide window messages) and the control's own flash tick.
inline constexpr UINT WM_QT_LADDER_BUTTON = 1685;    // wParam: button id
inline constexpr UINT WM_QT_LADDER_SCROLLED = 1686;  // wParam: requested minus applied top row
inline constexpr UINT WM_QT_LADDER_ORDER = 1687;     // wParam: LadderPriceOrder*, receiver frees
inline constexpr UINT WM_QT_LADDER_FLASH_TICK = 1044;

inline constexpr int kLadderGridId = 6950;
inline constexpr DWORD kLadderGridStyle = 0x50010115;
inline constexpr int kLadderPriceBoxId = 25108;
inline constexpr int kLadderFlashPeriodMs = 100;
inline constexpr unsigned kLadderFlashLifeMs = 500;
inline constexpr int kLadderStripHeight = 22;
inline constexpr int kLadderPriceColumn = 3;
inline constexpr int kLadderPageStep = 5;  // rows moved by 25102 / 25103

// Header and bottom-strip button ids.
enum LadderButtonId : int {
  kLadderBtnBuyOrders = 25100,
  kLadderBtnBid = 25101,
  kLadderBtnUp5 = 25102,
  kLadderBtnDown5 = 25103,
  kLadderBtnAsk = 25104,
  kLadderBtnSellOrders = 25105,
  kLadderBtnBuyTyped = 25106,
  kLadderBtnSellTyped = 25107,
  kLadderBtnCentre = 25109,
  kLadderBtnBuyAtBid = 25110,
  kLadderBtnBuyAtAsk = 25111,
  kLadderBtnSellAtBid = 25112,
  kLadderBtnSellAtAsk = 25113,
};

// The host's columns: caption string id and base width, by column index.
struct LadderColumnDef {
  int captionId;
  int width;
};
inline constexpr int kLadderColumnCount = 7;
extern const std::array<LadderColumnDef, kLadderColumnCount> kLadderColumns;

// Button records of the two strips, left to right, with the caption string ids.
struct LadderButtonDef {
  int id;
  int textId;
};
extern const std::array<LadderButtonDef, 5> kLadderHeaderButtons;
extern const std::array<LadderButtonDef, 6> kLadderBottomButtons;
inline constexpr int kLadderBadPriceMessageId = 60518;

// The 1687 record: side kind 0 buy, 1 sell; the price in display units.
struct LadderPriceOrder {
  int sideKind;
  double price;
};

// ---- The host window, as the control sees it ----

class IPriceLadderHost {
 public:
  virtual ~IPriceLadderHost() = default;
  // Questions, asked by direct call.
  virtual bool IsSummaryRow(int row) const = 0;
  virtual bool IsKeyboardTrading() const = 0;  // the keyboard-trading flag of the settings
  virtual bool IsCentring() const = 0;
  // Notifications (the messages above): a header button, a scroll, an order at a price, a key.
  virtual void OnLadderButton(int buttonId) = 0;
  virtual void OnLadderScrolled(int overflow) = 0;
  virtual void OnLadderOrder(const LadderPriceOrder& order) = 0;
  virtual void OnLadderKey(UINT vk, LPARAM lParam) = 0;
};

// ---- Layout ----

// Column widths for a client width: the difference to the base widths spread over all columns
// (rounded towards minus infinity), the remainder to the price column.
std::array<int, kLadderColumnCount> LadderColumnWidths(int clientWidth);

struct LadderLayout {
  std::array<int, kLadderColumnCount> colWidth;
  std::array<int, kLadderColumnCount + 1> colX;  // left edges, then the right edge of the last
  RECT caption;
  RECT rows;
  RECT footer;                     // two strips: the header buttons over the bottom strip
  std::array<RECT, 5> header;      // in kLadderHeaderButtons order
  std::array<RECT, 7> bottom;      // 25110, 25111, 25106, price box, 25107, 25113, 25112
};
LadderLayout LayOutLadder(const RECT& client, int stripHeight);

// Rows that fit the row area from the top row, and the slots they are drawn in: the leftover
// height shared out evenly, the last slot down to the bottom of the area.
struct LadderRowSlots {
  std::vector<RECT> slots;
  int lastVisibleRow = -1;  // top row + slots - 1
};
// bLastTakesRest, the earlier grids: no row shares the leftover; the last fitting row extends to
// the bottom while the leftover is under two of its heights.
LadderRowSlots FitLadderRows(const RECT& rowArea, int topRow, const std::vector<int>& heights,
                             bool bLastTakesRest = false);

// The row a slot shows: in centring mode the top slot shows row 0 and the slot above the last
// one the lowest price (row count - 2).
int LadderSlotRow(int slot, int slotCount, int topRow, int rowCount, bool centring);

// ---- Multi-order runs ----

struct LadderRun {
  int row;
  int column;
  int interval;
  int count;
  int rowCount;
  int firstVisible = 0;  // hovers stay within the visible rows; flashes pass -1 for no limit
  int lastVisible = -1;
  bool hover = true;     // a hover: an unpriced first row ends the run
  std::function<bool(int)> hasPrice;
  std::function<bool(int)> isSummary;
};
// Buy columns (1, 2) run downwards, towards lower prices; the others upwards.
std::vector<int> LadderRunRows(const LadderRun& run);

// ---- Scrolling ----

struct LadderScroll {
  UINT code;
  int top;
  int limit;
  std::function<int(int)> fitDown;  // rows that fit from a top row downwards
  std::function<int(int)> fitUp;    // rows that fit ending at a top row, upwards
  std::function<bool(int*)> trackPos;
};
struct LadderScrollResult {
  bool acted = false;
  int requested = 0;
  int applied = 0;
  int Overflow() const { return requested - applied; }
};
LadderScrollResult LadderScrollTo(const LadderScroll& s);

// Steps of a wheel delta (positive: up); lines per notch -1 scrolls a page per notch.
struct LadderWheelSteps {
  int steps;
  bool pages;
};
LadderWheelSteps LadderWheel(int linesPerNotch, int delta);
// Runs a whole gesture from s.top: the final top row and the summed overflow.
LadderScrollResult LadderWheelGesture(LadderScroll s, const LadderWheelSteps& w, int* pOverflow);

// ---- Prices, flashes, keys, buttons ----

// Trimmed, digits and at most one '.', at least one digit.
bool ParseLadderPrice(const std::string& text, double* pPrice);

class CLadderFlashList {
 public:
  struct Entry {
    void* cell;
    int row;
    int column;
    unsigned tick;
  };
  void Add(void* cell, int row, int column, unsigned tick);
  // Entries older than the flash life leave the list; answers them.
  std::vector<Entry> Expire(unsigned now);
  const std::vector<Entry>& Entries() const { return m_entries; }
  void Clear() { m_entries.clear(); }

 private:
  std::vector<Entry> m_entries;
};

enum class LadderKeyTarget { kOther, kPriceBox, kGrid };
bool LadderForwardsKey(UINT vk, LadderKeyTarget target);

// What the control needs of its surroundings to run a button: the price box text, a quote
// field text of the symbol (false when the symbol is not in the pool), a message box, the
// centre button's pressed state and the scroll state for 25102/25103.
struct LadderCommandContext {
  std::function<std::string()> priceBoxText;
  std::function<bool(int field, std::string* pText, int32_t* pValue)> quoteField;
  std::function<void(int messageId)> showMessage;
  std::function<void()> toggleCentre;
  std::function<LadderScrollResult(int rows)> moveTop;
};
void RunLadderCommand(int id, const LadderCommandContext& ctx, IPriceLadderHost& host);
