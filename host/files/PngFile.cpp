#include "host/files/PngFile.h"

#include "host/files/FileBytes.h"
#include "host/common/HostError.h"
#include "host/common/SystemError.h"

#include <vector>
#include <wincodec.h>
#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

namespace {

// COM for the length of one write.
struct ComScope {
    ComScope() : initialized(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) { }
    ~ComScope()
    {
        if (initialized)
            CoUninitialize();
    }
    bool initialized;
};

void Check(HRESULT result, const char16_t* step, const CString& path)
{
    if (SUCCEEDED(result))
        return;
    CString message;
    message.Format(u"%s: cannot make the picture: %s (in %s)", path, HresultText(result), step);
    throw HostError { message };
}

// The whole PNG file in memory, so that it reaches the disk through the host's one file writer.
std::vector<BYTE> EncodePng(const CString& path, const std::vector<BYTE>& bgr, UINT stride, int width, int height)
{
    ComPtr<IWICImagingFactory> factory;
    Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)),
        u"CoCreateInstance", path);
    ComPtr<IStream> stream;
    Check(CreateStreamOnHGlobal(nullptr, TRUE, &stream), u"CreateStreamOnHGlobal", path);
    ComPtr<IWICBitmapEncoder> encoder;
    Check(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder), u"CreateEncoder", path);
    Check(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache), u"Initialize", path);
    ComPtr<IWICBitmapFrameEncode> frame;
    Check(encoder->CreateNewFrame(&frame, nullptr), u"CreateNewFrame", path);
    Check(frame->Initialize(nullptr), u"frame Initialize", path);
    Check(frame->SetSize(width, height), u"SetSize", path);
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    Check(frame->SetPixelFormat(&format), u"SetPixelFormat", path);
    if (format != GUID_WICPixelFormat24bppBGR)
        Check(WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT, u"SetPixelFormat", path);
    Check(frame->WritePixels(height, stride, static_cast<UINT>(bgr.size()), const_cast<BYTE*>(bgr.data())),
        u"WritePixels", path);
    Check(frame->Commit(), u"frame Commit", path);
    Check(encoder->Commit(), u"Commit", path);

    STATSTG stat {};
    Check(stream->Stat(&stat, STATFLAG_NONAME), u"Stat", path);
    Check(stream->Seek(LARGE_INTEGER {}, STREAM_SEEK_SET, nullptr), u"Seek", path);
    std::vector<BYTE> bytes(static_cast<size_t>(stat.cbSize.QuadPart));
    ULONG read = 0;
    Check(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read), u"Read", path);
    bytes.resize(read);
    return bytes;
}

} // namespace

void WritePngFile(const CString& path, const BYTE* bgrx, int width, int height)
{
    // The fourth byte of a DIB pixel is not an alpha value: GDI leaves it zero, so the picture is
    // written without one.
    const UINT stride = static_cast<UINT>(width) * 3;
    std::vector<BYTE> bgr(static_cast<size_t>(stride) * height);
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
        bgr[i * 3] = bgrx[i * 4];
        bgr[i * 3 + 1] = bgrx[i * 4 + 1];
        bgr[i * 3 + 2] = bgrx[i * 4 + 2];
    }
    std::vector<BYTE> png;
    {
        ComScope com;
        png = EncodePng(path, bgr, stride, width, height);
    }
    WriteFileBytes(path, png.data(), png.size(), u"picture");
}
