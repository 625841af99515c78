// The program's one printer and the ways of starting a print job on it.
#pragma once

#include <string>
#include <vector>

class QFont;
class QPainter;
class QPrinter;

// The printer that every print of the program uses, as the print and printer setup
// dialogs leave it: the system's default printer at first, or a PDF file once the user
// chose one. Its painter's origin is the top-left corner of the printable area, and its
// extent is the printable area in device pixels. Lives until the application ends.
QPrinter& sharedPrinter();

// Starts a print job on the printer with the painter. Without a printer to print on
// (no printer installed and no PDF file chosen) throws CommandError "There is no default
// printer currently selected" before anything starts; a job that cannot start throws
// CommandError "The printer could not be started".
void beginPrinting(QPainter& painter, QPrinter& printer);

// Prints lines top to bottom in font, one line of text each, starting a new page when
// one is full; one print job. Throws as beginPrinting does.
void printTextLines(QPrinter& printer, const std::vector<std::string>& lines, const QFont& font);
