// The shared printer, the start of a print job and the printing of text lines.
#include "platform/Printing.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include "platform/core/Errors.h"

namespace {

QPrinter* thePrinter = nullptr;

void forgetPrinter()
{
    delete thePrinter;
    thePrinter = nullptr;
}

// Without a printer Qt falls back to PDF output with no file name; starting a job then
// fails and leaves the printer unable to take a file name, so it is not tried.
bool hasOutput(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return !printer.printerName().isEmpty() && printer.isValid();
}

}

QPrinter& sharedPrinter()
{
    if (!thePrinter) {
        thePrinter = new QPrinter(QPrinter::HighResolution);
        // Deleted while the application still exists: the printer's engine needs it.
        qAddPostRoutine(forgetPrinter);
    }
    return *thePrinter;
}

void beginPrinting(QPainter& painter, QPrinter& printer)
{
    if (!hasOutput(printer))
        throw CommandError("There is no default printer currently selected");
    if (!painter.begin(&printer))
        throw CommandError("The printer could not be started");
}

void printTextLines(QPrinter& printer, const std::vector<std::string>& lines, const QFont& font)
{
    QPainter painter;
    beginPrinting(painter, printer);
    painter.setFont(QFont(font, &printer));
    const QFontMetrics metrics = painter.fontMetrics();
    const int pageHeight = printer.height();
    int top = 0;
    for (const std::string& line : lines) {
        if (top > 0 && top + metrics.height() > pageHeight) {
            printer.newPage();
            top = 0;
        }
        painter.drawText(0, top + metrics.ascent(), QString::fromStdString(line));
        top += metrics.lineSpacing();
    }
    painter.end();
}
