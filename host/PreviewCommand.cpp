// preview: paints the object as the page editor does and saves the picture.
#include "Commands.h"

#include "Canvas.h"
#include "HostError.h"
#include "ObjectOptions.h"
#include "PngFile.h"
#include "PublishRecovery.h"

namespace {

// Large enough for any page, small enough that the surface fits in memory.
constexpr int kMaxCanvasSide = 8192;

// Without --size and --at the object is 300 by 400 pixels at the canvas corner, on white.
struct PreviewOptions {
    CString out;
    int width { 300 };
    int height { 400 };
    int x { 0 };
    int y { 0 };
    COLORREF canvas { RGB(255, 255, 255) };
};

// Does not return, so ParseColor needs no value for a bad digit and ParsePair can go straight on
// after its checks.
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
    for (int i = 0; i < value.GetLength(); ++i) {
        const char16_t c = value[i];
        // The separator counts once and after at least one digit: "x400" and "1x2x3" end in Fail.
        if (c == separator && index == 0 && digits > 0) {
            index = 1;
            // Digits are counted anew, so that "300x" is caught after the loop.
            digits = 0;
        } else if (c >= u'0' && c <= u'9' && numbers[index] <= kMaxCanvasSide) {
            // The limit is tested before the digit is added, so a number reaches at most 81929
            // here and cannot overflow; the check after the loop refuses what is above 8192.
            numbers[index] = numbers[index] * 10 + (c - u'0');
            ++digits;
        } else {
            Fail(option, value, expected);
        }
    }
    if (index != 1 || digits == 0 || numbers[0] > kMaxCanvasSide || numbers[1] > kMaxCanvasSide)
        Fail(option, value, expected);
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
        // Six hex digits fill 24 bits with red on top: #FF8000 gives 0xFF8000.
        rgb = rgb * 16 + digit;
    }
    // COLORREF keeps red in the low byte, so the channels are taken apart and put together again:
    // #FF8000 becomes RGB(255, 128, 0).
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The preview's own options are taken out; the rest set the object up, in the order written.
PreviewOptions ParseOptions(const CommandArgs& args, CommandArgs& objectOptions)
{
    PreviewOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const CString& name = args[i];
        const bool own = name == u"--out" || name == u"--size" || name == u"--at" || name == u"--canvas";
        if (!own) {
            // The value goes along unread, so a value that looks like --out is not taken for an
            // option. A name at the very end is passed on alone, and ApplyObjectOptions reports
            // the missing value.
            objectOptions.push_back(name);
            if (i + 1 < args.size())
                objectOptions.push_back(args[++i]);
            continue;
        }
        if (i + 1 >= args.size()) {
            CString message;
            message.Format(u"%s: a value is missing", name);
            throw HostError { message };
        }
        const CString& value = args[++i];
        if (name == u"--out")
            options.out = value;
        else if (name == u"--size")
            ParsePair(value, u'x', u"--size", u"a size WxH", options.width, options.height);
        else if (name == u"--at")
            ParsePair(value, u',', u"--at", u"a position X,Y", options.x, options.y);
        else
            options.canvas = ParseColor(value);
    }
    if (options.out.IsEmpty())
        throw HostError { u"usage: preview --out FILE.png [options]" };
    // ParsePair lets zero through, since --at 0,0 is valid; a size needs more.
    if (options.width == 0 || options.height == 0)
        throw HostError { u"--size: the object needs a width and a height" };
    return options;
}

} // namespace

void CommandPreview(IPageObjectExtension& object, const CommandArgs& args)
{
    CommandArgs objectOptions;
    const PreviewOptions options = ParseOptions(args, objectOptions);
    ApplyObjectOptions(object, objectOptions);

    // A margin of the canvas colour lies all around the object.
    const int canvasWidth = options.width + 2 * options.x;
    // --at is a margin on both sides: a height of 400 at Y 20 gives 440. With both numbers capped
    // at 8192 the sum is at most 24576, well inside an int.
    const int canvasHeight = options.height + 2 * options.y;
    if (canvasWidth > kMaxCanvasSide || canvasHeight > kMaxCanvasSide)
        throw HostError { u"preview: the object and its margin do not fit on a canvas" };
    CCanvas canvas(canvasWidth, canvasHeight);
    if (!canvas.IsValid())
        throw HostError { u"preview: no drawing surface could be made" };
    canvas.Fill(options.canvas);

    // 300 by 400 at 10,20 gives 10, 20, 310, 420, which leaves the same margin right and below.
    const RECT rect { options.x, options.y, options.x + options.width, options.y + options.height };
    object.Move(&rect);
    object.Draw(canvas.Dc(), &rect);
    RecoverInterruptedPublishes(options.out);
    WritePngFile(options.out, canvas.Bits(), canvas.Width(), canvas.Height());
}
