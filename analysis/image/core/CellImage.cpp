// The cells of a basin image.
#include "analysis/image/core/CellImage.h"

#include <cmath>
#include <new>
#include <string>

#include "platform/core/Errors.h"
#include "platform/core/NumberText.h"
#include "stepping/core/ModelStep.h"

namespace {

// Checks the settings of a basin image and stores the class of its cells. validateImageSettings
// returns the first refusal it meets and ends in validateImageDomain, whose approval the CellImage
// constructor relies on: it computes the steps and sizes the class array without checking again. A
// cell holds a class, not a colour; classColour looks the colour up in the set handed to the
// constructor.
std::int64_t cellCount(const ImageDomain& domain)
{
    // Widened before 1 is added, since the largest int would overflow; two such axes give 2^62
    // cells, which still fits.
    return (static_cast<std::int64_t>(domain.horizontal.resolution) + 1)
           * (static_cast<std::int64_t>(domain.vertical.resolution) + 1);
}

long double stepOf(const ImageAxis& axis)
{
    return (axis.maximum - axis.minimum) / static_cast<long double>(axis.resolution);
}

std::string sizeText(std::int64_t columns, std::int64_t rows)
{
    return std::to_string(columns) + " x " + std::to_string(rows);
}

std::string sizeText(const ImageDomain& domain)
{
    return sizeText(static_cast<std::int64_t>(domain.horizontal.resolution) + 1,
                    static_cast<std::int64_t>(domain.vertical.resolution) + 1);
}

}

std::string notEnoughMemoryMessage(std::int64_t columns, std::int64_t rows)
{
    return "Not enough memory for an image of " + sizeText(columns, rows) + " cells.";
}

CellColours cellColoursOf(const ModelState& s)
{
    CellColours colours;
    colours.cycles = s.CycleColors;
    colours.nonConvergence = s.NonConvergenceColor;
    colours.divergence = s.DivergenceColor;
    return colours;
}

// Red is the low byte: 0xFF8000 gives red 0, green 128 and blue 255.
Rgb rgbOf(WinColor colour)
{
    return {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
            static_cast<int>((colour >> 16) & 0xFF)};
}

std::optional<Refusal> validateImageDomain(const ImageDomain& domain)
{
    // Comes first, so that the count and the step below work with resolutions of at least 1.
    if (domain.horizontal.resolution < 1 || domain.vertical.resolution < 1)
        return Refusal{"The resolution must be at least 1."};
    // For a square image the limit falls between resolution 7070 (7071 x 7071 = 49,999,041 cells)
    // and 7071 (50,013,184 cells).
    if (cellCount(domain) > MaxImageCells)
        return Refusal{"An image of " + sizeText(domain) + " cells is too large: at most "
                       + std::to_string(MaxImageCells) + " cells can be computed."};
    // The mouse read-out, the image data file and the EPS ranges work in doubles, so the
    // width of each range must be one too.
    const auto divisible = [](const ImageAxis& axis) {
        return std::isfinite(stepOf(axis)) && fitsDouble(axis.maximum - axis.minimum);
    };
    if (!divisible(domain.horizontal) || !divisible(domain.vertical))
        return Refusal{"The domain is too wide to be divided into cells."};
    return std::nullopt;
}

std::optional<Refusal> validateImageSettings(const ModelState& s, const ImageSettingsCheck& check)
{
    const auto isSlot = [&check](int slot) { return slot >= 1 && slot <= check.slotCount; };
    if (!isSlot(check.horizontal) || !isSlot(check.vertical))
        return Refusal{std::string("Choose the ") + check.slotsName + " of both axes."};
    if (check.rows > static_cast<std::size_t>(MaxCycles))
        return Refusal{"At most " + std::to_string(MaxCycles) + " " + check.rowsName + " can be listed."};
    // Written as a negation so that an epsilon that is NaN is refused too.
    if (!(check.epsilon > 0))
        return Refusal{"Epsilon must be greater than 0."};
    if (check.negativeCount)
        return Refusal{check.negativeCountRefusal};
    if (std::optional<Refusal> refusal = refuseStepSize(s))
        return refusal;
    return validateImageDomain(check.domain);
}

CellImage::CellImage(const ImageDomain& domain, int cycleCount, const CellColours& colours)
    : XResolution(domain.horizontal.resolution), YResolution(domain.vertical.resolution),
      DomainXMin(domain.horizontal.minimum), DomainXMax(domain.horizontal.maximum),
      DomainYMin(domain.vertical.minimum), DomainYMax(domain.vertical.maximum),
      XStep(stepOf(domain.horizontal)), YStep(stepOf(domain.vertical)), CycleCount(cycleCount),
      m_colours(colours)
{
    try {
        // One byte per cell, so the largest image that passes the check takes 50 million bytes
        // here.
        m_classes.assign(static_cast<std::size_t>(cellCount(domain)), NotComputed);
    } catch (const std::bad_alloc&) {
        // columns() and rows() already work here, because the resolutions are initialised before
        // the constructor's body runs.
        throw CommandError(notEnoughMemoryMessage(columns(), rows()));
    }
}

WinColor CellImage::classColour(CellClass cls) const
{
    if (cls == Divergence)
        return m_colours.divergence;
    if (cls == NonConvergence)
        return m_colours.nonConvergence;
    // The upper bound protects the colour table: a CellClass can hold values up to 127, while the
    // table ends at 100. Blank cells (-2) fail the lower bound and end up white.
    if (cls >= 1 && cls <= MaxCycles)
        return m_colours.cycles[cls];
    return WinWhite;
}
