#pragma once
// Gives back an information kind that CStockKey::AddInfoData asked for: the engine is told and
// the kind's records are forgotten, so CStockKey::GetInfoArray answers null until the kind is
// added again. A kind not added is left alone.
void qoStockRemoveInfoData(int kind);
