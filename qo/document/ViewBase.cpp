/*
 * Defines the run-time class record by which type checks recognise CViewBase.
 */
#include "qo/document/ViewBase.h"

IMPLEMENT_DYNAMIC(CViewBase, CView)
