#include "Png.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace assetgen {

void writePng(cairo_surface_t* surface, const std::string& path)
{
    cairo_surface_flush(surface);
    cairo_status_t st = cairo_surface_write_to_png(surface, path.c_str());
    if (st != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(path + ": cannot write PNG (" + cairo_status_to_string(st) + ")");
}

void makeDirs(const std::string& path)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec)
        throw std::runtime_error(path + ": cannot create folder (" + ec.message() + ")");
}

void writeTextFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
        throw std::runtime_error(path + ": cannot write");
}

} // namespace assetgen
