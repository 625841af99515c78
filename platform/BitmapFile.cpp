// Pictures saved as bitmap files.
#include "platform/BitmapFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "platform/TextFile.h"

void writeBitmapFile(const std::string& path, const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    writeTextFile(path, bytes.toStdString());
}
