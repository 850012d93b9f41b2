#include "qo/quicktrade/PriceLadderInput.h"

bool CPriceLadderInput::Priced(const LadderHit& h) const {
  return h.row >= 0 && h.row < m_rows.RowCount() && h.textCell && m_rows.HasPrice(h.row);
}

std::vector<LadderCell> CPriceLadderInput::Run(const LadderHit& hit, bool hover) const {
  LadderRun run;
  run.row = hit.row;
  run.column = hit.column;
  run.interval = m_opt.multiInterval;
  run.count = m_opt.multiCount;
  run.rowCount = m_rows.RowCount();
  run.hover = hover;
  if (hover) {
    run.firstVisible = m_rows.FirstVisibleRow();
    run.lastVisible = m_rows.LastVisibleRow();
  }
  run.hasPrice = [this](int r) { return m_rows.HasPrice(r); };
  run.isSummary = [this](int r) { return m_host.IsSummaryRow(r); };
  std::vector<LadderCell> cells;
  for (int r : LadderRunRows(run)) cells.push_back(LadderCell{r, hit.column});
  return cells;
}

void CPriceLadderInput::Flash(const std::vector<LadderCell>& cells, unsigned tick) {
  for (const LadderCell& c : cells) m_flashes.Add(nullptr, c.row, c.column, tick);
}

void CPriceLadderInput::OnMouseActivate(bool byButton, bool topLevelActive) {
  if (m_opt.earlier) return;
  if (byButton && !topLevelActive) m_activation = true;
}

LadderPress CPriceLadderInput::Press(const LadderHit& hit) {
  LadderPress p;
  if (m_activation && m_host.IsKeyboardTrading()) {
    p.ignored = true;
    // Left set, the flag would swallow every later click: the window is active from now on.
    m_activation = false;
  }
  return p;
}

LadderPress CPriceLadderInput::OnLeftDown(const LadderHit& hit, unsigned tick) {
  LadderPress p = Press(hit);
  if (p.ignored) return p;
  if (!m_opt.earlier && hit.row >= 0 && hit.row < m_rows.RowCount() && hit.textCell &&
      !m_host.IsSummaryRow(hit.row)) {
    p.setPriceBox = true;
    p.priceBoxText = m_rows.PriceText(hit.row);
  }
  if (m_opt.clickMode == 0 && Priced(hit)) {
    p.flashed = m_opt.multiMode ? Run(hit, false) : std::vector<LadderCell>{{hit.row, hit.column}};
    Flash(p.flashed, tick);
  }
  p.capture = !m_opt.earlier;
  m_leftPress = true;
  m_activation = false;
  return p;
}

bool CPriceLadderInput::OnLeftUp() {
  const bool click = m_leftPress || m_opt.earlier;
  m_leftPress = false;
  return click;
}

LadderPress CPriceLadderInput::OnLeftDouble(const LadderHit& hit, unsigned tick) {
  LadderPress p;
  if (m_opt.clickMode == 1 && Priced(hit)) {
    p.flashed = m_opt.multiMode ? Run(hit, false) : std::vector<LadderCell>{{hit.row, hit.column}};
    Flash(p.flashed, tick);
  }
  p.capture = !m_opt.earlier;
  m_leftPress = true;
  return p;
}

LadderPress CPriceLadderInput::OnRightDown(const LadderHit& hit, unsigned tick) {
  LadderPress p = Press(hit);
  if (p.ignored && hit.row >= 0) return p;
  if (!p.ignored && m_opt.clickMode == 0 && m_opt.rightOrders && Priced(hit)) {
    p.flashed = {{hit.row, hit.column}};
    Flash(p.flashed, tick);
  }
  p.capture = !m_opt.earlier;
  m_rightPress = true;
  return p;
}

bool CPriceLadderInput::OnRightUp(bool inRowArea) {
  const bool click = (m_rightPress || m_opt.earlier) && inRowArea;
  m_rightPress = false;
  return click;
}

bool CPriceLadderInput::OnRightDouble(const LadderHit& hit, bool inRowArea, unsigned tick,
                                      std::vector<LadderCell>* pFlashed) {
  if (m_opt.clickMode == 1 && m_opt.rightOrders && inRowArea && Priced(hit)) {
    const std::vector<LadderCell> cells = {{hit.row, hit.column}};
    Flash(cells, tick);
    if (pFlashed) *pFlashed = cells;
  }
  m_rightPress = true;
  return inRowArea;
}

LadderHoverChange CPriceLadderInput::EndHovers() {
  LadderHoverChange ch;
  ch.left.swap(m_hovered);
  m_lastHit = LadderHit{};
  return ch;
}

LadderHoverChange CPriceLadderInput::OnMouseMove(const LadderHit& hit) {
  if (hit.row < 0 || hit.row >= m_rows.RowCount()) return EndHovers();
  if (hit.row == m_lastHit.row && hit.column == m_lastHit.column) return {};
  LadderHoverChange ch = EndHovers();
  m_lastHit = hit;
  if (!hit.textCell) return ch;
  if (m_opt.multiMode) {
    m_hovered = Run(hit, true);
  } else if (m_rows.HasPrice(hit.row) && !m_host.IsSummaryRow(hit.row)) {
    m_hovered = {{hit.row, hit.column}};
  }
  ch.hovered = m_hovered;
  return ch;
}

void CPriceLadderInput::ForgetCells() {
  m_hovered.clear();
  m_lastHit = LadderHit{};
  m_flashes.Clear();
}

std::vector<LadderCell> CPriceLadderInput::OnFlashTick(unsigned now) {
  std::vector<LadderCell> cells;
  for (const CLadderFlashList::Entry& e : m_flashes.Expire(now))
    cells.push_back(LadderCell{e.row, e.column});
  return cells;
}
