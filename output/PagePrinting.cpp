// Drawing the printed picture into its place on the page.
#include "output/PagePrinting.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRect>

void drawPrintedPicture(QPainter& painter, QSize printable, const PageRectMM& rect, const PrintHandOver& handOver)
{
    const DeviceRect place = printRectOnPage(rect, printable.width(), printable.height());
    const QRect target(static_cast<int>(place.x), static_cast<int>(place.y), static_cast<int>(place.width),
                       static_cast<int>(place.height));
    painter.save();
    painter.setClipRect(target);
    if (handOver.printBitmap) {
        if (!handOver.bitmap.isNull())
            painter.drawImage(target, handOver.bitmap);
    } else {
        const QRect source = handOver.picture.boundingRect();
        if (!source.isEmpty()) {
            // A picture played on a device scales itself by the device's resolution over
            // its own (a 1200 dpi printer draws a screen picture 12.5 times as large);
            // the stretch into the rectangle takes that back out.
            const QPaintDevice* device = painter.device();
            const double dpiX = static_cast<double>(handOver.picture.logicalDpiX()) / device->logicalDpiX();
            const double dpiY = static_cast<double>(handOver.picture.logicalDpiY()) / device->logicalDpiY();
            painter.translate(target.topLeft());
            painter.scale(dpiX * target.width() / source.width(), dpiY * target.height() / source.height());
            painter.translate(-source.topLeft());
            painter.drawPicture(0, 0, handOver.picture);
        }
    }
    painter.restore();
}
