#include "engine/render/Png.h"

#include "engine/core/Log.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Engine::Render {

namespace {

// libpng reports errors by longjmp to the setjmp of the call that failed. The functions holding a setjmp
// below keep no object with a destructor, so the jump skips nothing that needs cleaning up; the caller
// owns the buffers and destroys libpng's structs.

/// Where libpng's error handler leaves its message.
struct ErrorText {
    char Message[256] = "";
};

void OnError(png_structp png, png_const_charp message) {
    auto* text = static_cast<ErrorText*>(png_get_error_ptr(png));
    std::snprintf(text->Message, sizeof text->Message, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {} // e.g. a broken colour profile: the pixels are still good

/// The bytes being decoded, read from the front.
struct Source {
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t At;
};

void ReadFromSource(png_structp png, png_bytep out, std::size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (length > source->Size - source->At) png_error(png, "the file is truncated");
    std::memcpy(out, source->Data + source->At, length);
    source->At += length;
}

void WriteToVector(png_structp png, png_bytep data, std::size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

/// Owns a read or write struct with its info struct.
struct PngHandles {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    bool Reading = true;
    ErrorText Error;

    explicit PngHandles(bool reading) : Reading(reading) {
        Png = reading ? png_create_read_struct(PNG_LIBPNG_VER_STRING, &Error, OnError, OnWarning)
                      : png_create_write_struct(PNG_LIBPNG_VER_STRING, &Error, OnError, OnWarning);
        if (Png) Info = png_create_info_struct(Png);
    }
    ~PngHandles() {
        if (Reading) png_destroy_read_struct(&Png, &Info, nullptr);
        else png_destroy_write_struct(&Png, &Info);
    }
    PngHandles(const PngHandles&) = delete;
    PngHandles& operator=(const PngHandles&) = delete;
    bool Ok() const { return Png && Info; }
};

/// Largest side read, so a damaged header cannot ask for gigabytes.
constexpr png_uint_32 MAX_SIDE = 16384;

/// Reads the header and asks for 8-bit RGBA rows; false when libpng fails.
bool ReadHeaderAsRgba(png_structp png, png_infop info, Source* source) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, source, ReadFromSource);
    png_set_user_limits(png, MAX_SIDE, MAX_SIDE);
    png_read_info(png, info);
    png_set_expand(png); // palette to RGB, grey below 8 bits to 8, transparency chunk to alpha
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    if (!(png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

/// Reads every row (every pass when interlaced) and the chunks after them; false when libpng fails.
bool ReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

/// Writes the header, the rows and the end; false when libpng fails.
bool WriteRgba(png_structp png, png_infop info, const Image* image, png_bytepp rows, std::vector<std::uint8_t>* out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, WriteToVector, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image->Width), static_cast<png_uint_32>(image->Height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

std::optional<Image> Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
}

} // namespace

std::vector<std::uint8_t> Png::Encode(const Image& image) {
    std::vector<std::uint8_t> out;
    PngHandles handles(false);
    if (!handles.Ok()) {
        Log::Error("PNG: libpng could not start a writer");
        return {};
    }
    if (image.IsEmpty() || image.Pixels.size() != static_cast<std::size_t>(image.Width) * image.Height * 4) {
        Log::Error("PNG: cannot encode a picture of " + std::to_string(image.Width) + " x " +
                   std::to_string(image.Height) + " with " + std::to_string(image.Pixels.size()) + " bytes");
        return {};
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.Height));
    for (int y = 0; y < image.Height; ++y) rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(image.At(0, y));
    out.reserve(image.Pixels.size() / 4);
    if (!WriteRgba(handles.Png, handles.Info, &image, rows.data(), &out)) {
        Log::Error(std::string("PNG: encoding failed: ") + handles.Error.Message);
        return {};
    }
    return out;
}

bool Png::Write(const std::string& path, const Image& image) {
    const auto bytes = Encode(image);
    if (bytes.empty()) {
        Log::Error("The picture could not be encoded for " + path);
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        Log::Error("The picture could not be written to " + path);
        return false;
    }
    return true;
}

std::optional<Image> Png::Decode(const std::vector<std::uint8_t>& bytes, std::string* error) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return Fail(error, "not a PNG file");
    PngHandles handles(true);
    if (!handles.Ok()) return Fail(error, "libpng could not start a reader");
    Source source{bytes.data(), bytes.size(), 0};
    if (!ReadHeaderAsRgba(handles.Png, handles.Info, &source)) return Fail(error, handles.Error.Message);

    const png_uint_32 width = png_get_image_width(handles.Png, handles.Info);
    const png_uint_32 height = png_get_image_height(handles.Png, handles.Info);
    if (png_get_channels(handles.Png, handles.Info) != 4 || png_get_bit_depth(handles.Png, handles.Info) != 8 ||
        png_get_rowbytes(handles.Png, handles.Info) != static_cast<std::size_t>(width) * 4)
        return Fail(error, "its pixel format cannot be turned into 8-bit RGBA");

    Image image(static_cast<int>(width), static_cast<int>(height));
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.At(0, static_cast<int>(y));
    if (!ReadRows(handles.Png, rows.data())) return Fail(error, handles.Error.Message);
    return image;
}

std::optional<Image> Png::Read(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Fail(error, path + ": cannot be opened");
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string why;
    auto image = Decode(bytes, &why);
    if (!image) return Fail(error, path + ": " + why);
    return image;
}

} // namespace Engine::Render
