// The published object set up from the options that set objects up, alike for the publish verb and the
// editor's Publish.
#pragma once

#include "host/common/ObjectOptions.h"
#include "host/publish/PublishPage.h"

// Applies the options to the object and takes from them what the page needs: the folder table, the site file
// whose current page the layer marks, and the folder of a record they load, where relative local links start
// (page.linkBase stays as it was when they load none).
void ApplyPublishOptions(IPageObjectExtension& object, const CommandOptions& options, PublishSettings& page,
    const SiteTexts* siteTexts = nullptr);
