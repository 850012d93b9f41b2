#pragma once
// The segmented progress bar's state and arithmetic, apart from its window: where the active
// block goes at each step, where each block lies and how much of a range shows as filled.

#include "win/Geometry.h"

namespace progressbar {

// Modes: 1 a busy indicator whose active block moves by itself, 2 a position within a range.
constexpr int kModeBusy = 1;
constexpr int kModeRange = 2;
// Run kinds of the busy indicator.
constexpr int kRunBounce = 1;
constexpr int kRunForward = 2;
constexpr int kRunBackward = 4;
// Step kinds of the busy indicator: one step per block, or several.
constexpr int kStepPerBlock = 1;
constexpr int kStepsPerBlock = 2;

struct Model {
  int blocks = 1;
  int direction = 1;
  int position = 0;
  CRect area;  // the drawing area, client coordinates
  int gap = 1;
  double blockHeight = 0;
  double blockWidth = 0;
  int mode = kModeBusy;
  int rangeMin = 0;
  int rangeMax = 100;
  int runKind = kRunBounce;
  int stepKind = kStepPerBlock;
  int stepsPerBlock = 5;
  int totalSteps = 5;
};

// A model of nBlocks blocks (at least one: a count of 0 would divide by zero) at nPosition.
Model MakeModel(int nBlocks, int nPosition);
// Block width and height from the area (the client rectangle stands in for an empty area).
void RecalcGeometry(Model& m, const CRect& client);
// The mode changes only from 1 or 2; mode 2 starts forward.
void SetMode(Model& m, int nMode);
void SetState(Model& m, int nRunKind);
void SetStepMode(Model& m, int nStepKind);
void ResetPosition(Model& m);
void Step(Model& m);

// Block i, in the area's own coordinates (the back buffer's).
CRect BlockRect(const Model& m, int i);

// What is lit: in the busy indicator with one step per block the block at the position alone;
// otherwise blocks 0 to lastActive and a part of the next one partialWidth pixels wide.
struct Fill {
  bool single = true;
  int active = 0;       // single: the active block
  int lastActive = -1;  // filled: the last fully active block
  double partialWidth = 0;
};
Fill FillOf(const Model& m);

}  // namespace progressbar
