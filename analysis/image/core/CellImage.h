// The cells of a basin image: the domain they cover, the class of every cell, and the
// colours the classes had when the image was computed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Refusal.h"
#include "shell/core/ModelState.h"

// One axis of an image: `resolution` cell intervals from `minimum` to `maximum`, so
// resolution + 1 cells.
struct ImageAxis {
    long double minimum = 0;
    long double maximum = 1.4L;
    int resolution = 450;
};

struct ImageDomain {
    ImageAxis horizontal;
    ImageAxis vertical;
};

// What a cell was found to be. Cycles and candidate periods are numbered from 1.
using CellClass = std::int8_t;
constexpr CellClass NotComputed = -2;      // left blank by a Stop
constexpr CellClass NonConvergence = -1;   // no listed cycle was recognised
constexpr CellClass Divergence = 0;        // the orbit escaped or a model step failed
constexpr int MaxCycles = 100;

// The cells an image may have: its classes and its bitmap must fit in memory.
constexpr std::int64_t MaxImageCells = 50'000'000;

// The colours of the classes, taken from the model state when a run starts.
struct CellColours {
    OneBased<WinColor, MaxCycles> cycles;
    WinColor nonConvergence = WinWhite;
    WinColor divergence = WinBlack;
};
CellColours cellColoursOf(const ModelState& s);

struct Rgb {
    int red, green, blue;
};
// The red, green and blue bytes of a colour in the Windows layout.
Rgb rgbOf(WinColor colour);

// The message of an image for which there is not enough memory.
std::string notEnoughMemoryMessage(std::int64_t columns, std::int64_t rows);

// The first reason why no image can be made for this domain: a resolution below 1, more
// than MaxImageCells cells, or a range whose width or cell step is not a finite double.
std::optional<Refusal> validateImageDomain(const ImageDomain& domain);

// What the check of a basin image's settings looks at beside the model, as both kinds of
// image name it.
struct ImageSettingsCheck {
    int slotCount = 0;           // the axes choose among 1..slotCount: the variables or the parameters
    const char* slotsName = "";  // "variables", "parameters"
    int horizontal = 0;
    int vertical = 0;
    std::size_t rows = 0;        // the rows of the cycle table
    const char* rowsName = "";   // "cycles", "cycle periods"
    long double epsilon = 0;
    bool negativeCount = false;  // a number of iterations below 0
    const char* negativeCountRefusal = "";
    ImageDomain domain;
};

// The first reason why such settings cannot be computed, or nothing: an axis outside
// 1..slotCount, more than MaxCycles rows, epsilon not above 0, a negative number of
// iterations, a continuous model whose step size no run can take, or a domain that
// validateImageDomain refuses.
std::optional<Refusal> validateImageSettings(const ModelState& s, const ImageSettingsCheck& check);

// Cell (px, py), px = 0..XResolution from left to right and py = 0..YResolution from top
// to bottom, stands for x = DomainXMin + px * XStep, y = DomainYMax - py * YStep: the
// top row carries the domain's maximum.
class CellImage {
public:
    // Every cell NotComputed. The domain must have passed validateImageDomain; memory
    // that cannot be had throws CommandError.
    CellImage(const ImageDomain& domain, int cycleCount, const CellColours& colours);

    int XResolution = 0;
    int YResolution = 0;
    long double DomainXMin = 0, DomainXMax = 0, DomainYMin = 0, DomainYMax = 0;
    long double XStep = 0, YStep = 0;
    int CycleCount = 0;
    // The model steps the computation made, for its benchmarks and tests.
    std::int64_t modelSteps = 0;

    int columns() const { return XResolution + 1; }
    int rows() const { return YResolution + 1; }
    long double x(int px) const { return DomainXMin + static_cast<long double>(px) * XStep; }
    long double y(int py) const { return DomainYMax - static_cast<long double>(py) * YStep; }

    CellClass cellClass(int px, int py) const { return m_classes[index(px, py)]; }
    void setCellClass(int px, int py, CellClass cls) { m_classes[index(px, py)] = cls; }
    // The colour of a class: white for a cell left blank.
    WinColor classColour(CellClass cls) const;
    WinColor colour(int px, int py) const { return classColour(cellClass(px, py)); }

private:
    std::size_t index(int px, int py) const
    {
        return static_cast<std::size_t>(px) * static_cast<std::size_t>(rows()) + static_cast<std::size_t>(py);
    }

    CellColours m_colours;
    std::vector<CellClass> m_classes;   // column by column
};
