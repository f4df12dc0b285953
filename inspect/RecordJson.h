// A stored record as the JSON that `inspect record` prints, read back: the fields of the record under
// their member names, the items as objects with their sub-items.
#pragma once

#include "model/MenuSettings.h"

#include <string_view>

// Fills settings from the JSON text; throws JsonError at the first value it refuses (a syntax error, a
// wrong type, an unknown, repeated or missing field, or a record larger than a record file may be).
void ReadRecordJson(std::string_view text, CMenuSettings& settings);
