#include "host/publish/PublishSetup.h"

void ApplyPublishOptions(IPageObjectExtension& object, const CommandOptions& options, PublishSettings& page,
    const SiteTexts* siteTexts)
{
    const ObjectSetup setup = ApplyObjectOptions(object, options, siteTexts);
    page.folders = setup.folders;
    page.site = LastSiteOption(options);
    if (!setup.recordFolder.IsEmpty())
        page.linkBase = setup.recordFolder;
}
