#pragma once
// Bits of an account record's nAccFlag (NXP_ACCOUNT_RECORD, TSObject.h).
#include <cstdint>

// A stock account that also trades the emerging-stock market (the broker lists it with the kind
// letter "E").
constexpr int32_t QOV_ACC_FLAG_EMERGING = 0x01;
