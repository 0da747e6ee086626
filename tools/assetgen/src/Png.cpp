/*
 * Writes results to disk: folders, text files and cairo surfaces as PNG. A surface goes through
 * three steps: its premultiplied pixels become straight RGBA, colour spreads into transparent
 * pixels beside visible ones, and libpng encodes the rows. The caller keeps ownership of the
 * surface, and detected failures become exceptions that name the path.
 */
#include "Png.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

/// Gives fully transparent pixels the colour of their visible neighbours (alpha stays 0), so
/// filtering a scaled texture never pulls black into its edges.
void bleedColour(std::vector<unsigned char>& rgba, int w, int h, int passes) {
    // One flag per pixel tells whether its colour can be used as a source. At first these are the
    // pixels with non-zero alpha.
    std::vector<unsigned char> known(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < known.size(); ++i)
        known[i] = rgba[4 * i + 3] != 0;
    for (int pass = 0; pass < passes; ++pass) {
        // New flags go into a copy, so a pixel filled in this pass cannot feed its neighbours
        // until the next one. Colour therefore grows by one ring per pass, whatever the scan
        // direction.
        std::vector<unsigned char> next = known;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * w + x;
                if (known[i])
                    continue;
                unsigned r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int xx = x + dx, yy = y + dy;
                        if ((dx == 0 && dy == 0) || xx < 0 || yy < 0 || xx >= w || yy >= h)
                            continue;
                        const std::size_t j = static_cast<std::size_t>(yy) * w + xx;
                        if (!known[j])
                            continue;
                        r += rgba[4 * j];
                        g += rgba[4 * j + 1];
                        b += rgba[4 * j + 2];
                        ++n;
                    }
                if (n == 0)
                    continue;
                // Plain average over the known neighbours only: red values 200 and 101 give 301 /
                // 2 = 150. Alpha is not touched, so the pixel stays invisible.
                rgba[4 * i] = static_cast<unsigned char>(r / n);
                rgba[4 * i + 1] = static_cast<unsigned char>(g / n);
                rgba[4 * i + 2] = static_cast<unsigned char>(b / n);
                next[i] = 1;
            }
        known.swap(next);
    }
}

} // namespace

void writePng(cairo_surface_t* surface, const std::string& path) {
    // Pending drawing has to reach the pixel memory before it is read directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* src = cairo_image_surface_get_data(surface);
    if (!src || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        throw std::runtime_error(path + ": not an ARGB32 image");

    // Cairo keeps premultiplied native-endian ARGB; PNG wants straight RGBA.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // The stride is in bytes and may be larger than w * 4, so each row address is computed
        // from it.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(src + static_cast<std::ptrdiff_t>(y) * stride);
        unsigned char* out = &rgba[static_cast<std::size_t>(y) * w * 4];
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = row[x];
            unsigned a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Undoes the premultiplication with rounding: alpha 128 and red 64 give (64 * 255 +
            // 64) / 128 = 128. Alpha 0 would divide by zero, and alpha 255 needs no change.
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            // A channel larger than its alpha would come out above 255 and wrap in the cast, so it
            // is capped.
            out[4 * x] = static_cast<unsigned char>(r > 255 ? 255 : r);
            out[4 * x + 1] = static_cast<unsigned char>(g > 255 ? 255 : g);
            out[4 * x + 2] = static_cast<unsigned char>(b > 255 ? 255 : b);
            out[4 * x + 3] = static_cast<unsigned char>(a);
        }
    }

    // Two passes colour a border two pixels wide around visible areas.
    bleedColour(rgba, w, h, 2);

    // The smart pointer closes the file on each exit, including the throws below.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file)
        throw std::runtime_error(path + ": cannot open for writing");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error(path + ": libpng initialisation failed");
    }
    // libpng reports an encoding error by jumping back to this point, where its structures are
    // freed before the exception leaves.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error(path + ": PNG encoding failed");
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y)
        png_write_row(png, &rgba[static_cast<std::size_t>(y) * w * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may only reach the disk now, so a full disk can first show up here.
    if (std::fflush(file.get()) != 0)
        throw std::runtime_error(path + ": write failed");
}

// A folder that already exists is not an error. The error_code form is used so that the exception
// can carry the path.
void makeDirs(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec)
        throw std::runtime_error(path + ": cannot create folder (" + ec.message() + ")");
}

// Binary mode keeps line ends as given on every platform. The single check at the end covers a
// failed open too, since the stream stays in its failed state.
void writeTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
        throw std::runtime_error(path + ": cannot write");
}

} // namespace assetgen
