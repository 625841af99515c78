// Pictures written as Windows bitmap files.
#pragma once

class QImage;
class QString;

// Writes the image as a bitmap file, created or replaced as a whole (SafeFileWriter); a
// file that cannot be written throws FileError with the file system's message.
void writeBitmapFile(const QString& path, const QImage& image);
