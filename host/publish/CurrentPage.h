// The page that the site structure marks as the one being published.
#pragma once

#include "platform/String.h"

// The "url" of the first element below the root, in document order, whose "current_page" is "true" in
// any letter case; empty when there is none. Attribute values are read as XML has them: quoted with " or
// ', the five named character references decoded.
CString CurrentPageLink(const CString& siteText);
