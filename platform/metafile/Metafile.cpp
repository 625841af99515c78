// Recording a picture into a metafile scene and writing it in the three vector formats.
#include "platform/metafile/Metafile.h"

#include <QBuffer>
#include <QMimeData>
#include <QPainter>
#include <QPicture>
#include <QSvgGenerator>

#include "platform/core/TextFile.h"
#include "platform/metafile/EmfWriter.h"
#include "platform/metafile/MetafilePaintDevice.h"
#include "platform/metafile/WmfWriter.h"

namespace {

// Replays the picture through a painter into a recording device; both metafile writers work from
// the resulting scene.
MetafileScene recordScene(const QPicture& picture, QSize size)
{
    // The picture's own resolution sets the physical size: at 96 dpi WMF gets 1440 / 96 = 15 units
    // per pixel, so 800 pixels become 12000.
    MetafilePaintDevice device(size, picture.logicalDpiX(), picture.logicalDpiY());
    QPainter painter(&device);
    painter.drawPicture(0, 0, picture);
    // Painting must be finished before the scene is moved out of the device.
    painter.end();
    return device.takeScene();
}

void writeFile(const QString& fileName, const QByteArray& bytes)
{
    // The conversion goes by length, so zero bytes inside the binary data survive.
    writeTextFile(fileName.toStdString(), bytes.toStdString());
}

}

QByteArray pictureToEmf(const QPicture& picture, QSize size)
{
    return EmfWriter().write(recordScene(picture, size));
}

QByteArray pictureToWmf(const QPicture& picture, QSize size)
{
    // A fresh writer each time, since its output buffer and record maximum are never reset.
    return WmfWriter().write(recordScene(picture, size));
}

QByteArray pictureToSvg(const QPicture& picture, QSize size)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    // SVG takes one resolution for both axes; 480 pixels at 96 dpi come out 5 inches wide.
    generator.setResolution(picture.logicalDpiX());
    QPainter painter(&generator);
    painter.drawPicture(0, 0, picture);
    // The generator writes the document to the buffer only when painting ends.
    painter.end();
    return buffer.data();
}

QMimeData* pictureMimeData(const QPicture& picture, QSize size)
{
    auto* data = new QMimeData;
    const QByteArray emf = pictureToEmf(picture, size);
    data->setData(QStringLiteral("image/emf"), emf);
    data->setData(QStringLiteral("image/x-emf"), emf);
    data->setData(QStringLiteral("image/svg+xml"), pictureToSvg(picture, size));
    return data;
}

void writeEmfFile(const QString& fileName, const QPicture& picture, QSize size)
{
    writeFile(fileName, pictureToEmf(picture, size));
}

void writeWmfFile(const QString& fileName, const QPicture& picture, QSize size)
{
    writeFile(fileName, pictureToWmf(picture, size));
}
