#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Asset.h"
#include "platform/Color.h"

namespace platform {

// An image in memory: RGBA8 pixels, four bytes each, rows from the TOP of the image down (as a PNG
// stores them and as an image editor shows them). The renderer uploads it; nothing here needs a GPU.
class Texture2D : public Asset {
public:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::string name;

    // The pixel in column x of row `row` counted from the top; clear black outside the image.
    Color PixelAt(int x, int row) const;

    // Decodes PNG (or any format the image decoder knows) from memory; nullptr plus an error line
    // naming `source` when the data is not an image.
    static std::shared_ptr<Texture2D> Decode(const std::string& bytes, const std::string& source);
    static std::shared_ptr<Texture2D> LoadFile(const std::string& file);
};

}  // namespace platform
