// Bitmap files.
#include "platform/BitmapFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>

#include "platform/core/TextFile.h"

void writeBitmapFile(const QString& path, const QImage& image)
{
    // The picture is encoded in memory first, so the target file is touched only by the single
    // writeTextFile call.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    writeTextFile(path.toStdString(), bytes.toStdString());
}
