// preview: paints the object as the page editor does and saves the picture.
#include "host/common/Commands.h"

#include "host/common/Placement.h"
#include "platform/win/Canvas.h"
#include "host/common/HostError.h"
#include "host/common/ObjectOptions.h"
#include "host/files/PngFile.h"
#include "host/publish/PublishRecovery.h"
#include "host/common/SystemError.h"

#include <algorithm>

namespace {

// Large enough for any page, small enough that the surface fits in memory.
constexpr int kMaxCanvasSide = 8192;

struct PreviewOptions {
    CString out;
    int width { kPlacedObjectWidth };
    int height { kPlacedObjectHeight };
    int x { 0 };
    int y { 0 };
    COLORREF canvas { RGB(255, 255, 255) };
};

[[noreturn]] void Fail(const char16_t* option, const CString& value, const char16_t* expected)
{
    CString message;
    message.Format(u"%s: \"%s\" is not %s", option, value, expected);
    throw HostError { message };
}

// "AxB" with the given separator; both numbers decimal digits only, at most kMaxCanvasSide.
void ParsePair(const CString& value, char16_t separator, const char16_t* option, const char16_t* expected, int& first,
    int& second)
{
    int numbers[2] = { 0, 0 };
    int index = 0;
    int digits = 0;
    bool large = false;
    for (int i = 0; i < value.GetLength(); ++i) {
        const char16_t c = value[i];
        if (c == separator && index == 0 && digits > 0) {
            index = 1;
            digits = 0;
        } else if (c >= u'0' && c <= u'9') {
            large = large || numbers[index] > kMaxCanvasSide;
            numbers[index] = large ? numbers[index] : numbers[index] * 10 + (c - u'0');
            ++digits;
        } else {
            Fail(option, value, expected);
        }
    }
    if (index != 1 || digits == 0)
        Fail(option, value, expected);
    if (large || numbers[0] > kMaxCanvasSide || numbers[1] > kMaxCanvasSide) {
        CString message;
        message.Format(u"%s: \"%s\" is larger than the canvas limit of %d pixels", option, value, kMaxCanvasSide);
        throw HostError { message };
    }
    first = numbers[0];
    second = numbers[1];
}

COLORREF ParseColor(const CString& value)
{
    if (value.GetLength() != 7 || value[0] != u'#')
        Fail(u"--canvas", value, u"a colour #RRGGBB");
    unsigned rgb = 0;
    for (int i = 1; i < 7; ++i) {
        const char16_t c = value[i];
        unsigned digit = 0;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else
            Fail(u"--canvas", value, u"a colour #RRGGBB");
        rgb = rgb * 16 + digit;
    }
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The preview's own options are taken out; the rest set the object up, in the order written.
PreviewOptions ParseOptions(const CommandArgs& args, CommandOptions& objectOptions)
{
    PreviewOptions options;
    for (const CommandOption& option : SplitOptions(args)) {
        const CString& value = option.value;
        if (option.name == u"--out")
            options.out = value;
        else if (option.name == u"--size")
            ParsePair(value, u'x', u"--size", u"a size WxH", options.width, options.height);
        else if (option.name == u"--at")
            ParsePair(value, u',', u"--at", u"a position X,Y", options.x, options.y);
        else if (option.name == u"--canvas")
            options.canvas = ParseColor(value);
        else
            objectOptions.push_back(option);
    }
    if (options.out.IsEmpty())
        throw HostError { u"usage: preview --out FILE.png [options]" };
    // The bytes are PNG whatever the name says; a viewer or a web server goes by the name.
    const CString name = options.out.Mid(std::max(options.out.ReverseFind(u'\\'), options.out.ReverseFind(u'/')) + 1);
    if (name.GetLength() <= 4 || name.Right(4).CompareNoCase(u".png") != 0) {
        CString message;
        message.Format(u"--out: \"%s\" does not end in .png: the preview is a PNG picture", options.out);
        throw HostError { message };
    }
    if (options.width == 0 || options.height == 0)
        throw HostError { u"--size: the object needs a width and a height" };
    return options;
}

} // namespace

void CommandPreview(const CExtensionModule&, IPageObjectExtension& object, const CommandArgs& args)
{
    CommandOptions objectOptions;
    const PreviewOptions options = ParseOptions(args, objectOptions);
    ApplyObjectOptions(object, objectOptions);

    // A margin of the canvas colour lies all around the object.
    const int canvasWidth = options.width + 2 * options.x;
    const int canvasHeight = options.height + 2 * options.y;
    if (canvasWidth > kMaxCanvasSide || canvasHeight > kMaxCanvasSide) {
        CString message;
        message.Format(u"preview: the object and its margin make a canvas of %dx%d pixels, larger than the limit of "
                       u"%d pixels on a side",
            canvasWidth, canvasHeight, kMaxCanvasSide);
        throw HostError { message };
    }
    CCanvas canvas(canvasWidth, canvasHeight);
    if (!canvas.IsValid()) {
        CString message;
        message.Format(u"preview: no drawing surface of %dx%d pixels could be made: %s", canvasWidth, canvasHeight,
            AfxSystemErrorText(GetLastError()));
        throw HostError { message };
    }
    canvas.Fill(options.canvas);

    const RECT rect { options.x, options.y, options.x + options.width, options.y + options.height };
    object.Move(&rect);
    object.Draw(canvas.Dc(), &rect);
    RefuseWhilePublishPending(options.out);
    WritePngFile(options.out, canvas.Bits(), canvas.Width(), canvas.Height());
}
