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

    // A file-backed image (LoadFile) holds its pixels only while someone needs them: it is read
    // with its size known and its pixels not yet decoded, the renderer decodes them for its upload
    // and drops them again once the GPU has its copy (the driver keeps its own; a software driver
    // keeps it in this process's memory). EnsurePixels decodes them from sourceFile for whoever
    // needs them (an upload, a read of a pixel). An image made in memory keeps its pixels: there is
    // nothing to decode them from.
    bool ReleasePixels();
    bool pixelsReleased() const { return released_; }
    // True when the pixels are in memory (again); false, with an error line, when the file is gone,
    // cannot be decoded or no longer holds an image of the same size.
    bool EnsurePixels();

    // The pixel in column x of row `row` counted from the top; clear black outside the image
    // (and while the pixels are released: EnsurePixels first).
    Color PixelAt(int x, int row) const;

    // Decodes PNG (or any format the image decoder knows) from memory; nullptr plus an error line
    // naming `source` when the data is not an image.
    static std::shared_ptr<Texture2D> Decode(const std::string& bytes, const std::string& source);
    // The file's size from its header, pixels released (decoded on first use); nullptr plus an
    // error line when the file cannot be read or its header is not an image's.
    static std::shared_ptr<Texture2D> LoadFile(const std::string& file);
    // Width and height from the image's header without decoding it; false plus an error line
    // naming `source` when the data is not an image.
    static bool ReadSize(const std::string& bytes, const std::string& source, int& width, int& height);

private:
    bool released_ = false;
};

}  // namespace platform
