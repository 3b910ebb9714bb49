/*
 * Reduces a picture name to its last path part and joins that part to the template folder.
 */
#include "conning/layout_paths.h"

#include <filesystem>

std::string BitmapFileName(const std::string& path)
{
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string TemplatePath(const std::string& templateFolder, const std::string& name)
{
    const std::string file = BitmapFileName(name);
    if (file.empty()) {
        return {};
    }
    // A file part of "." or ".." is joined as an empty name, giving the folder itself.
    return (std::filesystem::path(templateFolder) / (file == ".." || file == "." ? std::string() : file))
        .string();
}
