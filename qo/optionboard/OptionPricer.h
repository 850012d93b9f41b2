#pragma once
// The symbol library's option pricer on our option values (OptionValues.h): handed to the
// library when the program starts (this library's static set-up), so that every option key's
// figures come from the same model.

#include "qoStock/OptionCalc.h"

const IOptionPricer& GetOptionValuesPricer();
