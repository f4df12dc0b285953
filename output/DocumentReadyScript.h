// The document-ready statements that add the fold icons and their clicks. Every line ends with CR LF, and
// $ID$ stands for the object's element identifier.
#pragma once

#include "model/MenuSettings.h"

CString DocumentReadyScript(const CMenuSettings& settings);
