#pragma once
// A spin box whose arrows step by a chosen amount (50 for a count of lots, 500 for a volume)
// instead of one unit, still within the range in force. The step is in whole units of the
// shown value (scaled by the decimals), or in last decimals while the box uses its precision.

#include "qoUI/QOSpinBox.h"

class CDeltaSpinBox : public CQOSpinBox {
  DECLARE_DYNAMIC(CDeltaSpinBox)

 public:
  CDeltaSpinBox();
  ~CDeltaSpinBox() override;

  // A step below 1 is taken as 1.
  void SetDelta(int nDelta);
  int GetDelta() const { return m_nDelta; }

  // One arrow press of the delta: +1 up, -1 down; stops at the range in force.
  void StepDelta(int nDirection);

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  int m_nDelta = 1;
};

// The spin box's data exchange and range check, for a delta spin box.
void DDX_DeltaSpinBox(CDataExchange* pDX, int nIDC, CDeltaSpinBox& box, int nMin, int nMax, int nDP,
                      int& value);
void DDV_MinMaxDeltaSpinBox(CDataExchange* pDX, int nIDC, CDeltaSpinBox& box, int nMin, int nMax,
                            int nDP, int& value);
