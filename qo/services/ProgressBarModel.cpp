#include "qo/services/ProgressBarModel.h"

#include <algorithm>
#include <cmath>

namespace progressbar {

Model MakeModel(int nBlocks, int nPosition) {
  Model m;
  m.blocks = std::max(1, nBlocks);
  m.position = nPosition;
  m.totalSteps = m.blocks * m.stepsPerBlock;
  return m;
}

void RecalcGeometry(Model& m, const CRect& client) {
  if (m.area.IsRectEmpty()) m.area = client;
  m.blockHeight = m.area.Height();
  m.blockWidth = static_cast<double>(m.area.Width() - m.blocks * m.gap) / m.blocks;
}

void SetMode(Model& m, int nMode) {
  if (m.mode != kModeBusy && m.mode != kModeRange) return;
  m.mode = nMode;
  if (nMode == kModeRange) m.direction = 1;
}

void SetState(Model& m, int nRunKind) {
  m.runKind = nRunKind;
  if (m.mode != kModeBusy) return;
  if (nRunKind == kRunForward) m.direction = 1;
  if (nRunKind == kRunBackward) m.direction = -1;
}

void SetStepMode(Model& m, int nStepKind) {
  if (m.mode != kModeBusy) return;
  m.stepKind = nStepKind;
  ResetPosition(m);
  if (nStepKind == kStepsPerBlock) m.totalSteps = m.stepsPerBlock * m.blocks;
}

void ResetPosition(Model& m) {
  if (m.mode == kModeBusy) {
    const bool backward = m.runKind == kRunBackward;
    m.position = !backward ? 0 : m.stepKind == kStepsPerBlock ? m.totalSteps : m.blocks;
    m.direction = backward ? -1 : 1;
  } else {
    m.position = 0;
    m.direction = 1;
  }
}

void Step(Model& m) {
  if (m.mode == kModeBusy) {
    const int limit = m.stepKind == kStepsPerBlock ? m.totalSteps : m.blocks;
    if (m.runKind == kRunBounce) {
      if (m.position >= limit - 1) m.direction = -1;
      if (m.position <= 0) m.direction = 1;
    } else if (m.runKind == kRunForward) {
      if (m.position + 1 == limit) m.position = -1;
    } else if (m.runKind == kRunBackward) {
      if (m.position == 0) m.position = limit;
    }
  }
  m.position += m.direction;
}

CRect BlockRect(const Model& m, int i) {
  const double left = i * (m.gap + m.blockWidth);
  return CRect(static_cast<int>(std::floor(left)), 0,
               static_cast<int>(std::floor(left + m.blockWidth)),
               static_cast<int>(m.blockHeight));
}

Fill FillOf(const Model& m) {
  Fill fill;
  if (m.mode == kModeBusy && m.stepKind == kStepPerBlock) {
    fill.active = m.position;
    return fill;
  }
  fill.single = false;
  const int span = m.mode == kModeBusy ? m.totalSteps : m.rangeMax - m.rangeMin;
  if (span == 0) return fill;
  const double f = static_cast<double>(m.position) / span * m.blocks;
  const int k = static_cast<int>(std::trunc(f)) - 1;
  fill.lastActive = k;
  fill.partialWidth = (f - 1 - k) * m.blockWidth;
  return fill;
}

}  // namespace progressbar
