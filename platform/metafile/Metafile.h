// Vector pictures of a plot as files and clipboard data: enhanced metafile (EMF),
// Windows metafile with the placeable header (WMF) and SVG, written from a QPicture.
//
// What survives: lines and polylines, polygons, rectangles and ellipses (as polygons),
// their outlines and fills (solid colours and the six hatch patterns; gradients fill with
// their first colour, transparency is dropped), points, and text with its font, colour,
// size and rotation, each character placed where Qt set it. The painter's transform is
// applied and its clip, taken as a rectangle, cuts lines and shapes (not text). Pixmaps
// and images are left out. WMF text is 8-bit: characters beyond Latin-1 become "?".
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class QMimeData;
class QPicture;

// The picture, whose coordinates are device pixels from (0, 0) to `size`, as the bytes of
// a metafile or SVG file. The physical size follows from the picture's resolution.
QByteArray pictureToEmf(const QPicture& picture, QSize size);
QByteArray pictureToWmf(const QPicture& picture, QSize size);
QByteArray pictureToSvg(const QPicture& picture, QSize size);

// The picture as clipboard data: the enhanced metafile as "image/emf" and "image/x-emf",
// with its SVG as "image/svg+xml" for programs that read no metafiles. The caller owns
// the data (the clipboard takes it over).
QMimeData* pictureMimeData(const QPicture& picture, QSize size);

// Writes the picture to the file, replacing it. A file that cannot be created or written
// throws FileError with the file's name and the file system's message.
void writeEmfFile(const QString& fileName, const QPicture& picture, QSize size);
void writeWmfFile(const QString& fileName, const QPicture& picture, QSize size);
