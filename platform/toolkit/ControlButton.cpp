/*
 * A button that adds just its control type to CXTPControl.
 */
#include "toolkit/ControlButton.h"

IMPLEMENT_DYNCREATE(CXTPControlButton, CXTPControl)

CXTPControlButton::CXTPControlButton() { m_controlType = xtpControlButton; }
