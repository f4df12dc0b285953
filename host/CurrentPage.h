// The page that the site structure marks as the one being published.
#pragma once

#include "platform/String.h"

// The "url" of the first element, depth first in document order, whose "current_page" is "true" in any
// letter case; empty when there is none. The text is read by the module's own site parser.
CString CurrentPageLink(const CString& siteText);
