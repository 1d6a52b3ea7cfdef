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
    // The file the pixels came from (LoadFile), empty for images made in memory.
    std::string sourceFile;

    // Once the GPU has its copy the decoded pixels of a file-backed image are dropped (the driver
    // keeps its own; a software driver keeps it in this process's memory). EnsurePixels decodes
    // them again from sourceFile for whoever needs them later (another renderer, a read of a
    // pixel). An image made in memory keeps its pixels: there is nothing to decode them from.
    bool ReleasePixels();
    bool pixelsReleased() const { return released_; }
    // True when the pixels are in memory (again); false, with an error line, when the file is gone
    // or no longer holds an image of the same size.
    bool EnsurePixels();

    // The pixel in column x of row `row` counted from the top; clear black outside the image
    // (and while the pixels are released: EnsurePixels first).
    Color PixelAt(int x, int row) const;

    // Decodes PNG (or any format the image decoder knows) from memory; nullptr plus an error line
    // naming `source` when the data is not an image.
    static std::shared_ptr<Texture2D> Decode(const std::string& bytes, const std::string& source);
    static std::shared_ptr<Texture2D> LoadFile(const std::string& file);

private:
    bool released_ = false;
};

}  // namespace platform
