#pragma once
// What the price ladder does with the mouse, apart from the window: the press, activation and
// hover state between mouse events, which cells flash and which hover, and when a release
// makes a click. The ladder control feeds it the cell under the mouse and acts on the answers
// (cell events, frames, captures, the grid's notifications).

#include <string>
#include <vector>

#include "qo/quicktrade/PriceLadderRules.h"

// The rows as the grid holds them.
class ILadderRows {
 public:
  virtual ~ILadderRows() = default;
  virtual int RowCount() const = 0;
  virtual bool HasPrice(int row) const = 0;
  virtual std::string PriceText(int row) const = 0;  // the caption of the row's price cell
  virtual int FirstVisibleRow() const = 0;
  virtual int LastVisibleRow() const = 0;
};

// The cell under the mouse; row -1 when no row is hit.
struct LadderHit {
  int row = -1;
  int column = -1;
  bool textCell = true;
};

struct LadderCell {
  int row;
  int column;
  bool operator==(const LadderCell& o) const { return row == o.row && column == o.column; }
};

struct LadderPress {
  bool ignored = false;     // keyboard trading and the press activated the window
  bool capture = false;
  bool setPriceBox = false;
  std::string priceBoxText;
  std::vector<LadderCell> flashed;
};

struct LadderHoverChange {
  std::vector<LadderCell> left;     // get the mouse-leave event and lose their frames
  std::vector<LadderCell> hovered;  // get the mouse-hover event and draw their frames
};

struct LadderInputOptions {
  int clickMode = 1;  // 0: a single click acts, 1: a double click acts
  bool rightOrders = false;
  int multiInterval = 1;
  int multiCount = 3;
  bool multiMode = true;
  // The earlier grids: a press neither fills the price box nor captures the mouse, and every
  // release over a row is a click; no press activates the window.
  bool earlier = false;
};

class CPriceLadderInput {
 public:
  CPriceLadderInput(IPriceLadderHost& host, const ILadderRows& rows) : m_host(host), m_rows(rows) {}

  LadderInputOptions& Options() { return m_opt; }

  void OnMouseActivate(bool byButton, bool topLevelActive);
  LadderPress OnLeftDown(const LadderHit& hit, unsigned tick);
  bool OnLeftUp();  // true: the row's click handling runs (NM_CLICK)
  LadderPress OnLeftDouble(const LadderHit& hit, unsigned tick);
  LadderPress OnRightDown(const LadderHit& hit, unsigned tick);
  bool OnRightUp(bool inRowArea);  // true: NM_RCLICK
  // true: NM_RDBLCLK.
  bool OnRightDouble(const LadderHit& hit, bool inRowArea, unsigned tick,
                     std::vector<LadderCell>* pFlashed);

  LadderHoverChange OnMouseMove(const LadderHit& hit);
  LadderHoverChange EndHovers();
  // Flashes older than their life end; answers their cells.
  std::vector<LadderCell> OnFlashTick(unsigned now);
  // The rows were made anew: their cells neither flash nor hover, and the cell under the
  // mouse hovers again on the next move.
  void ForgetCells();

  bool ActivationClick() const { return m_activation; }
  const std::vector<LadderCell>& Hovered() const { return m_hovered; }

 private:
  bool Priced(const LadderHit& h) const;
  LadderPress Press(const LadderHit& hit);
  std::vector<LadderCell> Run(const LadderHit& hit, bool hover) const;
  void Flash(const std::vector<LadderCell>& cells, unsigned tick);

  IPriceLadderHost& m_host;
  const ILadderRows& m_rows;
  LadderInputOptions m_opt;
  bool m_leftPress = false;
  bool m_rightPress = false;
  bool m_activation = false;
  LadderHit m_lastHit;
  std::vector<LadderCell> m_hovered;
  CLadderFlashList m_flashes;
};
