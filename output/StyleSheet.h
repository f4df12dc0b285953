// The style sheet of the wrapper element and the list. Every line ends with CR LF, and $ID$ stands for the
// object's element identifier.
#pragma once

#include "model/MenuSettings.h"

CString StyleSheet(const CMenuSettings& settings);
