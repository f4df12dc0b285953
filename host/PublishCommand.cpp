/*
 * Turns a tree-menu object and its options into a complete page folder. CommandPublish sets the
 * object up, gathers markup, styles and script with the element identifier put in, adds support
 * files, index.html and the files the links name, and hands the list to PublishFiles. The contents
 * are collected in memory, so an error before that last call comes before the new files are
 * written. The order matters: the script must exist before its icon names are read, and index.html
 * must be listed before linked files are read.
 */
#include "Commands.h"

#include "Console.h"
#include "HostError.h"
#include "IconStyleSheet.h"
#include "ObjectOptions.h"
#include "PublishFolder.h"
#include "PublishedLinks.h"
#include "PublishedPage.h"
#include "SupportFiles.h"
#include "platform/Unicode.h"

#include <algorithm>

namespace {

const char16_t kIconStyleSheetFile[] = u"fontawesome-icons.css";

struct MediaOption {
    int breakpoint;
    int maxWidth;
};

// Options that belong to the object are carried along in objectOptions, in the order given.
struct PublishOptions {
    CString out;
    CString id { u"TreeMenu1" };
    CString assets;
    std::vector<MediaOption> media;
    bool allowMissingFiles { false };
    CommandOptions objectOptions;
};

// The identifier is written into markup, style sheet selectors and script selectors: it must read
// the same in all three without escaping.
void CheckElementId(const CString& id)
{
    // The empty test comes first, since id[0] needs a character. A leading digit would need
    // escaping in a selector such as #1menu; a leading hyphen is refused too.
    bool ok = !id.IsEmpty() && !(id[0] >= u'0' && id[0] <= u'9') && id[0] != u'-';
    for (int i = 0; i < id.GetLength() && ok; ++i) {
        const char16_t c = id[i];
        ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
    }
    if (!ok) {
        CString message;
        message.Format(u"--id: \"%s\" is not an element identifier (ASCII letters, digits, - and _, "
                       u"starting with a letter or _)",
            id);
        throw HostError { message };
    }
}

MediaOption ParseMedia(const CString& value)
{
    const int colon = value.Find(u':');
    if (colon < 0)
        throw HostError { u"--media: expected N:MAXWIDTH" };
    // Split at the first colon: 2:480 is breakpoint 2 with a maximum width of 480. A second colon
    // lands in the width and fails as a number.
    const MediaOption media { ParseOptionNumber(value.Left(colon), u"--media"),
        ParseOptionNumber(value.Mid(colon + 1), u"--media") };
    if (media.maxWidth <= 0)
        throw HostError { u"--media: the width must be a positive number of pixels" };
    return media;
}

PublishOptions ParsePublishOptions(const CommandArgs& args)
{
    PublishOptions options;
    for (const CommandOption& option : SplitOptions(args, { u"--allow-missing-files" })) {
        const CString& name = option.name;
        if (name == u"--allow-missing-files")
            options.allowMissingFiles = true;
        else if (name == u"--out")
            options.out = option.value;
        else if (name == u"--id")
            options.id = option.value;
        else if (name == u"--assets")
            options.assets = option.value;
        else if (name == u"--media")
            options.media.push_back(ParseMedia(option.value));
        else
            options.objectOptions.push_back(option);
    }
    if (options.out.IsEmpty())
        throw HostError { u"usage: publish --out DIR [options]" };
    if (options.assets.IsEmpty())
        throw HostError { u"publish: --assets DIR is missing (the folder that holds the jquery and font-awesome packages)" };
    CheckElementId(options.id);
    return options;
}

// text is a copy, so the caller's string stays as it is; the identifier has passed CheckElementId
// by the time this runs.
CString WithId(CString text, const CString& id)
{
    text.Replace(u"$ID$", id);
    return text;
}

std::vector<MediaStyle> MediaStyles(IPageObjectExtension& object, const PublishOptions& options)
{
    std::vector<MediaStyle> styles;
    for (const MediaOption& media : options.media)
        styles.push_back({ media.maxWidth, WithId(object.GetBreakPointCSS(0, 0, media.breakpoint, 0), options.id) });
    // Widest first: in a style sheet the later of two equal rules wins, so in a window 400 wide
    // the rules for 480 must follow those for 800. Equal widths keep their command-line order.
    std::stable_sort(styles.begin(), styles.end(),
        [](const MediaStyle& a, const MediaStyle& b) { return a.maxWidth > b.maxWidth; });
    return styles;
}

// The local files the links name join the page's files; with --allow-missing-files a file that cannot be read
// is left out with a warning, else every such link is named and nothing is published.
void AddLinkedFiles(IPageObjectExtension& object, const ObjectSetup& setup, bool allowMissing,
    std::vector<PublishedFile>& files)
{
    // Names already in the list, index.html included, go to ReadLinkedFiles as taken.
    std::vector<CString> taken;
    for (const PublishedFile& file : files)
        taken.push_back(file.name);
    LinkedFiles linked = ReadLinkedFiles(object, setup.folders, setup.recordFolder, taken);
    for (const CString& line : linked.refused)
        WriteError(u"publish: " + line);
    for (const CString& line : linked.missing)
        WriteError((allowMissing ? u"publish: warning: " : u"publish: ") + line);
    // The lines above are written before the throw, so one run shows all the problems found.
    // Refused links stop the publish even with --allow-missing-files; missing ones stop it without
    // that option.
    if (!linked.refused.empty() || (!linked.missing.empty() && !allowMissing)) {
        throw HostError { linked.refused.empty()
                ? u"publish: nothing published; --allow-missing-files publishes the page without the missing files"
                : u"publish: nothing published" };
    }
    for (PublishedFile& file : linked.files)
        files.push_back(std::move(file));
}

// The comparison is case-sensitive, and the length test turns away a text shorter than the suffix.
bool EndsWith(const CString& text, const char16_t* suffix)
{
    const CString tail(suffix);
    return text.GetLength() >= tail.GetLength() && text.Right(tail.GetLength()) == tail;
}

} // namespace

void CommandPublish(IPageObjectExtension& object, const CommandArgs& args)
{
    const PublishOptions options = ParsePublishOptions(args);
    const ObjectSetup setup = ApplyObjectOptions(object, options.objectOptions);

    PageParts page;
    page.id = options.id;
    page.html = WithId(object.GetHtml(u""), options.id);
    page.css = WithId(object.GetCSS(), options.id);
    page.media = MediaStyles(object, options);
    page.script = WithId(object.GetDocumentReadyScript(), options.id);

    CStringArray resources;
    object.IncludeResource(resources);
    std::vector<PublishedFile> files = ReadSupportFiles(resources, options.assets);
    for (int i = 0; i < resources.GetSize(); ++i) {
        if (EndsWith(resources[i], u".js"))
            page.scriptFiles.push_back(resources[i]);
        // The icon font brings a second file that is made here: a style sheet built from the
        // package's own and the icon names used in the script.
        if (resources[i] == kIconFontFile) {
            page.styleSheetFiles.push_back(kIconStyleSheetFile);
            files.push_back({ kIconStyleSheetFile,
                IconStyleSheet(ReadIconFontStyleSheet(options.assets), kIconFontFile, IconNamesUsedIn(page.script)) });
        }
    }
    files.push_back({ u"index.html", Utf16ToUtf8(ComposePage(page).View()) });
    AddLinkedFiles(object, setup, options.allowMissingFiles, files);
    // These are printed and do not stop the publish.
    for (const CString& warning : ScriptLinkWarnings(object))
        WriteError(warning);
    PublishFiles(options.out, files);
}
