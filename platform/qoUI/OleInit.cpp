/*
 * Does no work and holds no state, so repeated calls are harmless.
 */
#include "qoUI/OleInit.h"

BOOL QOOleInit() { return TRUE; }
