#include "support/Pictures.h"

#include "engine/assets/PixelImage.h"

#include <exception>

namespace support {

::testing::AssertionResult isPicture(const std::filesystem::path& file, int width, int height) {
    if (file.empty())
        return ::testing::AssertionFailure() << "no picture was written";
    if (!std::filesystem::is_regular_file(file))
        return ::testing::AssertionFailure() << file << " does not exist";
    engine::PixelImage image;
    try {
        image = engine::PixelImage::load(file);
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << file << " does not decode: " << e.what();
    }
    if (image.width != width || image.height != height)
        return ::testing::AssertionFailure() << file << " is " << image.width << " x " << image.height
                                             << ", not " << width << " x " << height;
    const std::uint32_t first = image.pixel(0, 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.pixel(x, y) != first)
                return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << file << " is one colour";
}

} // namespace support
