#include "host/common/Commands.h"

#include "host/common/Console.h"
#include "host/common/HostError.h"
#include "host/common/ObjectOptions.h"
#include "host/publish/PublishSetup.h"
#include "platform/Characters.h"

namespace {

struct PublishOptions {
    PublishSettings page;
    CommandOptions objectOptions;
};

// The identifier is written into markup, style sheet selectors and script selectors: it must read
// the same in all three without escaping.
void CheckElementId(const CString& id)
{
    bool ok = !id.IsEmpty() && !(id[0] >= u'0' && id[0] <= u'9') && id[0] != u'-';
    for (int i = 0; i < id.GetLength() && ok; ++i)
        ok = IsNameCharacter(id[i]);
    if (!ok) {
        CString message;
        message.Format(u"--id: \"%s\" is not an element identifier (ASCII letters, digits, - and _, "
                       u"starting with a letter or _)",
            id);
        throw HostError { message };
    }
}

void CheckLanguageTag(const CString& lang)
{
    if (!IsLanguageTag(lang)) {
        CString message;
        message.Format(u"--lang: \"%s\" is not a language tag (such as en or de-CH)", lang);
        throw HostError { message };
    }
}

MediaBreakpoint ParseMedia(const CString& value)
{
    const int colon = value.Find(u':');
    if (colon < 0)
        throw HostError { u"--media: expected N:MAXWIDTH" };
    const MediaBreakpoint media { ParseOptionNumber(value.Left(colon), u"--media"),
        ParseOptionNumber(value.Mid(colon + 1), u"--media") };
    if (media.maxWidth <= 0)
        throw HostError { u"--media: the width must be a positive number of pixels" };
    return media;
}

PublishOptions ParsePublishOptions(const CommandArgs& args)
{
    PublishOptions options;
    bool documentOptions = false;
    for (const CommandOption& option : SplitOptions(args, { u"--plain", u"--allow-missing-files", u"--allow-outside-files" })) {
        const CString& name = option.name;
        if (name == u"--plain") {
            options.page.plain = true;
        } else if (name == u"--allow-missing-files") {
            options.page.allowMissingFiles = true;
        } else if (name == u"--allow-outside-files") {
            options.page.allowOutsideFiles = true;
        } else if (name == u"--out") {
            options.page.out = option.value;
        } else if (name == u"--id") {
            options.page.id = option.value;
        } else if (name == u"--assets") {
            options.page.assets = option.value;
        } else if (name == u"--media") {
            options.page.media.push_back(ParseMedia(option.value));
        } else if (name == u"--lang" || name == u"--title" || name == u"--label" || name == u"--description") {
            (name == u"--lang"        ? options.page.lang
                : name == u"--title"  ? options.page.title
                : name == u"--label"  ? options.page.label
                                      : options.page.description)
                = option.value;
            documentOptions = true;
        } else {
            options.objectOptions.push_back(option);
        }
    }
    if (options.page.out.IsEmpty())
        throw HostError { u"usage: publish --out DIR [options]" };
    if (options.page.assets.IsEmpty())
        throw HostError { u"publish: --assets DIR is missing (the folder that holds the jquery and font-awesome packages)" };
    CheckElementId(options.page.id);
    CheckLanguageTag(options.page.lang);
    if (options.page.plain && documentOptions)
        throw HostError { u"publish: --plain publishes the bare page, without --lang, --title, --label or --description" };
    return options;
}

} // namespace

void CommandPublish(const CExtensionModule&, IPageObjectExtension& object, const CommandArgs& args)
{
    PublishOptions options = ParsePublishOptions(args);
    ApplyPublishOptions(object, options.objectOptions, options.page);
    for (const LinkNote& note : PublishObjectPage(object, options.page))
        WriteError(PublishLine(note));
}
