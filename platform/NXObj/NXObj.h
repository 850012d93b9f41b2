#pragma once
// The trading object library: start, authorisation, server time, trading configuration.

// The execution order type of the trading configuration ("ExecOrder" of the settings file).
void NXSetExecOrderType(int type);
int NXGetExecOrderType();
