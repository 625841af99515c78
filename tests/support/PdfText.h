// What a printed PDF file holds, read back through poppler's pdftotext and pdfimages.
#pragma once

#include <QString>

// The text of every page, in reading order; empty (and a test failure) when the file
// cannot be read.
QString pdfText(const QString& pdfPath);

// The number of images on the pages.
int pdfImageCount(const QString& pdfPath);
