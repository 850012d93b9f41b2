// The drawing-tool buttons of the main frame's tool bars: each split button stands for the
// drawing tool whose icon and prompt it shows, and the pane frame runs that tool for it.

#include "qo/chart/InspectBar.h"
#include "qo/frame/MainFrame.h"

namespace {

struct ToolButton {
  UINT nButtonId;
  UINT nToolCommand;
};
constexpr ToolButton kToolButtons[] = {{6227, 6232}, {6228, 6236}, {6229, 6246}};

}  // namespace

void CMainFrame::HideToolPaneBar() {
  if (m_pInspectBar) m_pInspectBar->ShowBar(FALSE);
}

int CMainFrame::MapToolButton(UINT nButtonId) const {
  for (const ToolButton& button : kToolButtons)
    if (button.nButtonId == nButtonId) return static_cast<int>(button.nToolCommand);
  return -1;
}

BOOL CMainFrame::IsToolButtonChecked(UINT nToolCommand, UINT nButtonId) const {
  const int mapped = MapToolButton(nButtonId);
  return mapped != -1 && static_cast<UINT>(mapped) == nToolCommand ? TRUE : FALSE;
}
