#pragma once
// CXTResizeDialog: a dialog whose controls follow its size. Each control given to SetResize keeps
// its corners at fixed fractions of the size change (SZ_TOP_LEFT stays, SZ_BOTTOM_RIGHT moves
// with the whole change); the size the dialog had when its controls were laid out is its least.

#include <vector>

#include "win/Dialog.h"

struct CXTResizePoint {
  double x = 0;
  double y = 0;
};

inline constexpr CXTResizePoint SZ_TOP_LEFT{0, 0};
inline constexpr CXTResizePoint SZ_TOP_RIGHT{1, 0};
inline constexpr CXTResizePoint SZ_BOTTOM_LEFT{0, 1};
inline constexpr CXTResizePoint SZ_BOTTOM_RIGHT{1, 1};

class CXTResizeDialog : public CDialog {
 public:
  CXTResizeDialog() = default;
  explicit CXTResizeDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr)
      : CDialog(nIDTemplate, pParentWnd) {}

  // The control's corners follow the size change by those fractions from now on; FALSE for a
  // control the dialog does not hold.
  BOOL SetResize(UINT nID, CXTResizePoint topLeft, CXTResizePoint bottomRight);
  // No control follows the size any more (until SetResize names it again).
  void RemoveAllResizeControls() { m_items.clear(); }
  // The client size the controls were laid out for (the least the dialog lays out for).
  CSize GetBaseSize() const { return m_base; }

 protected:
  void OnSize(UINT nType, int cx, int cy) override;

 private:
  struct CItem {
    UINT nID;
    CRect rcBase;
    CXTResizePoint topLeft;
    CXTResizePoint bottomRight;
  };
  std::vector<CItem> m_items;
  CSize m_base;
};
