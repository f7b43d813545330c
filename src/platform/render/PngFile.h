#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// PNG files of 8-bit RGBA pictures. Pixels are passed bottom row first, as they come from
// the screen or a render target; the file holds them top row first, as PNG viewers expect.
class PngFile {
public:
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;  // bottom row first
    };

    // Creates the folder when needed. False when the size and the bytes disagree or the file
    // cannot be written.
    static bool Write(const std::filesystem::path& path, int width, int height,
                      const std::vector<std::uint8_t>& rgba);
    // Nothing when the file is missing or not a readable PNG.
    static std::optional<Image> Read(const std::filesystem::path& path);
};

}  // namespace engine
