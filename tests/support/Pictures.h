#pragma once

#include <gtest/gtest.h>

#include <filesystem>

namespace support {

/// Whether `file` is a PNG of `width` x `height` pixels that shows more than one colour.
::testing::AssertionResult isPicture(const std::filesystem::path& file, int width, int height);

} // namespace support
