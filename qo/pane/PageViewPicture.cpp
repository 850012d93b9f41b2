// What the document's view asks of the page view to save a picture of the active pane.

#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"

CWnd* CPageViewWnd::GetActivePaneFrameWnd() { return m_pActiveFrame; }
