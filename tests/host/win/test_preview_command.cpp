// corvane preview: the object drawn on a canvas with a margin, saved as a PNG the imaging component reads back.
#include "extension/CorvaneExtension.h"
#include "platform/win/Canvas.h"
#include "tests/extension/win/ModuleFixture.h"
#include "tests/helpers/TemporaryFolder.h"
#include "tests/host/win/HostProcess.h"
#include "tests/host/win/PublishTestFiles.h"

#include <vector>
#include <wincodec.h>
#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

namespace {

// Holds a decoded image as rows from the top, four bytes a pixel with no padding between rows, so
// bgra holds width * height * 4 bytes. A default one is 0 x 0, which is how ReadPng reports
// failure.
struct Picture {
    UINT width { 0 };
    UINT height { 0 };
    std::vector<BYTE> bgra;
    // Does no bounds check, so callers assert the picture's size first. In a picture 128 wide,
    // pixel (3, 6) starts at byte (6 * 128 + 3) * 4 = 3084.
    COLORREF Pixel(UINT x, UINT y) const
    {
        const BYTE* p = &bgra[(static_cast<size_t>(y) * width + x) * 4];
        // The bytes lie blue, green, red, alpha; RGB takes red first, and the alpha is dropped.
        return RGB(p[2], p[1], p[0]);
    }
};

// An empty picture when the file is not a PNG the imaging component can decode.
Picture ReadPng(const std::wstring& path)
{
    Picture picture;
    // Success includes S_FALSE, for a thread that already has COM, and that too must be balanced
    // by CoUninitialize. A failed call must not be.
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    {
        // The pointers live in a block of their own so that they are released before
        // CoUninitialize runs.
        ComPtr<IWICImagingFactory> factory;
        ComPtr<IWICBitmapDecoder> decoder;
        ComPtr<IWICBitmapFrameDecode> frame;
        ComPtr<IWICFormatConverter> converter;
        GUID container {};
        // Each step uses what the one before it produced, so the chain stops at the first failure.
        // The container check keeps out other formats that the component could decode just as
        // well.
        if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)))
            && SUCCEEDED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                WICDecodeMetadataCacheOnDemand, &decoder))
            && SUCCEEDED(decoder->GetContainerFormat(&container)) && container == GUID_ContainerFormatPng
            && SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(factory->CreateFormatConverter(&converter))
            && SUCCEEDED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                nullptr, 0, WICBitmapPaletteTypeCustom))
            && SUCCEEDED(converter->GetSize(&picture.width, &picture.height))) {
            picture.bgra.resize(static_cast<size_t>(picture.width) * picture.height * 4);
            // A failed copy puts the picture back to 0 x 0, so a buffer of zeros does not pass for
            // an image.
            if (FAILED(converter->CopyPixels(nullptr, picture.width * 4, static_cast<UINT>(picture.bgra.size()),
                    picture.bgra.data())))
                picture = Picture {};
        }
    }
    if (com)
        CoUninitialize();
    return picture;
}

} // namespace

TEST(PreviewCommand, SavesTheObjectAtItsPlaceOnACanvasWithAMarginOfTheCanvasColour)
{
    const CTemporaryFolder folder("ramulet-preview-margin");
    const std::wstring out = (folder / "margin.png").wstring();
    ASSERT_EQ(RunHost({ L"preview", L"--size", L"120x80", L"--at", L"4,6", L"--canvas", L"#102030", L"--breakpoint", L"2",
                  L"--out", out })
                  .exitCode,
        0u);
    const Picture picture = ReadPng(out);
    // The margin lies on both sides: 4 + 120 + 4 = 128 across and 6 + 80 + 6 = 92 down. These stop
    // the test before any pixel is read from a picture of another size.
    ASSERT_EQ(picture.width, 128u);
    ASSERT_EQ(picture.height, 92u);

    // The same drawing made here: the object at (4, 6), 120 x 80, on the canvas colour.
    CCorvaneExtension object;
    CCanvas canvas(128, 92);
    canvas.Fill(RGB(0x10, 0x20, 0x30));
    // Right and bottom are exclusive: 4 + 120 = 124 and 6 + 80 = 86, so the object's last pixel is
    // (123, 85).
    const RECT rect { 4, 6, 124, 86 };
    object.Draw(canvas.Dc(), &rect);
    int differences = 0;
    for (UINT y = 0; y < picture.height; ++y)
        for (UINT x = 0; x < picture.width; ++x)
            differences += picture.Pixel(x, y) != canvas.Pixel(x, y);
    // The object here is drawn as constructed, so a match also shows that --breakpoint 2 gives the
    // same picture as an object left alone.
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(picture.Pixel(3, 6), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(picture.Pixel(4, 6), RGB(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(picture.Pixel(123, 85), RGB(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(picture.Pixel(124, 86), RGB(0x10, 0x20, 0x30));
}

// The demo menu, kept beside the build for a person to look at.
TEST(PreviewCommand, WritesTheDemoMenuAtTheDefaultSize)
{
    const std::wstring artifacts = ProgramFolder() + L"..\\..\\artifacts";
    CreateDirectoryW(artifacts.c_str(), nullptr);
    const std::wstring out = artifacts + L"\\preview.png";
    // The folder outlives the run, so an earlier picture is removed first; otherwise it could pass
    // for the new one.
    DeleteFileW(out.c_str());
    ASSERT_EQ(RunHost({ L"preview", L"--record", SourcePath(L"examples/menu-record.bin"), L"--out", out }).exitCode, 0u);
    const Picture picture = ReadPng(out);
    EXPECT_EQ(picture.width, 300u);
    EXPECT_EQ(picture.height, 400u);
}

TEST(PreviewCommand, RefusesBadOptionsAndLeavesNoPicture)
{
    const CTemporaryFolder folder("ramulet-preview-refused");
    const std::wstring out = (folder / "refused.png").wstring();
    using Args = std::vector<std::wstring>;
    // The cases include a zero width, a size without its height, a wrong separator, a colour name,
    // a digit that is not hexadecimal, an unknown option and an option without its value.
    for (const Args& arguments : { Args { L"preview" }, Args { L"preview", L"--size", L"0x10", L"--out", out },
             Args { L"preview", L"--size", L"10", L"--out", out }, Args { L"preview", L"--at", L"1;2", L"--out", out },
             Args { L"preview", L"--canvas", L"red", L"--out", out },
             Args { L"preview", L"--canvas", L"#12345G", L"--out", out },
             Args { L"preview", L"--colour", L"#123456", L"--out", out },
             Args { L"preview", L"--breakpoint", L"x", L"--out", out }, Args { L"preview", L"--out", out, L"--record" },
             Args { L"preview", L"--out", L"C:\\no-such-folder\\preview.png" } }) {
        DeleteFileW(out.c_str());
        const HostRun run = RunHost(arguments);
        EXPECT_EQ(run.exitCode, 1u) << run.err;
        EXPECT_EQ(GetFileAttributesW(out.c_str()), INVALID_FILE_ATTRIBUTES);
    }
}
