/*
 * Writes and reads PNG files through libpng's simplified png_image interface. Both directions ask
 * for 8-bit RGBA and use a negative stride, so a picture that is written and read back keeps its
 * row order in memory. Failures come back as false or an empty optional.
 */
#include "platform/render/PngFile.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace engine {
namespace {
struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

bool PngFile::Write(const std::filesystem::path& path, int width, int height,
                    const std::vector<std::uint8_t>& rgba) {
    // Widening before multiplying keeps the byte count from overflowing int.
    if (width < 1 || height < 1 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    std::error_code ec;
    // The error code stops this call from throwing; if the folder could not be made, the write
    // below fails and reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // A negative row stride walks the rows backwards: bottom-first memory, top-first file.
    const png_int_32 stride = -static_cast<png_int_32>(width * 4);
    const int ok =
        png_image_write_to_file(&image, path.string().c_str(), 0, rgba.data(), stride, nullptr);
    png_image_free(&image);
    return ok != 0;
}

std::optional<PngFile::Image> PngFile::Read(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.string().c_str())) return std::nullopt;
    // Must be set between the two read calls: the first fills in the file's own format, and
    // PNG_IMAGE_SIZE and the final read go by this field.
    image.format = PNG_FORMAT_RGBA;
    Image out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    const png_int_32 stride = -static_cast<png_int_32>(image.width * 4);
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), stride, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
