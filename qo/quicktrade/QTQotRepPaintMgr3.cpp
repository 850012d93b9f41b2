/*
 * Gives the grid its header and footer heights from one strip height: a strip of 20 makes 20 and
 * 40.
 */
#include "qo/quicktrade/QTQotRepPaintMgr3.h"

#include "qo/quicktrade/PriceLadderRules.h"

IMPLEMENT_DYNCREATE(CQTQotRepPaintMgr3, CQotRepPaintMgr)

CQTQotRepPaintMgr3::CQTQotRepPaintMgr3() : m_nStripHeight(kLadderStripHeight) {}
CQTQotRepPaintMgr3::~CQTQotRepPaintMgr3() = default;

int CQTQotRepPaintMgr3::GetHeaderHeight() { return m_nStripHeight; }
int CQTQotRepPaintMgr3::GetFooterHeight() { return 2 * m_nStripHeight; }
