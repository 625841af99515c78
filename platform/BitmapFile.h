// Pictures saved as bitmap files (BMP).
#pragma once

#include <string>

class QImage;

// Creates or replaces the file with the picture in the BMP format; throws FileError with
// the file system's message when it cannot be written.
void writeBitmapFile(const std::string& path, const QImage& picture);
