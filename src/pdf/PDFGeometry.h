// Conversions of engine coordinates (points) to dots, safe for any double a file can hold.
#pragma once

#include "pdf/PDFExtractor.h"
#include "platform/pdfengine/PdfText.h"

#include <cmath>

// Integers in dots stay within this, so that sums and differences of two never overflow.
inline constexpr double MaxDots = 1.0e9;

// Trunc of the Parts, clamped first; not-a-number becomes 0.
inline int TruncDots(double x) {
    if (std::isnan(x)) return 0;
    return static_cast<int>(std::trunc(std::clamp(x, -MaxDots, MaxDots)));
}

// Nearest integer, halves to even, clamped first.
inline int RoundDots(double x) {
    if (std::isnan(x)) return 0;
    return static_cast<int>(std::nearbyint(std::clamp(x, -MaxDots, MaxDots)));
}

// False for a box that is not finite or lies beyond one page size outside the page on any side;
// such runs are dropped. Boxes are in points, y down.
inline bool BoxNearPage(const PdfBox& b, const PdfPageSize& page) {
    for (double v : {b.left, b.top, b.right, b.bottom})
        if (!std::isfinite(v)) return false;
    if (!std::isfinite(page.width) || !std::isfinite(page.height)) return false;
    return b.left >= -page.width && b.right <= 2 * page.width && b.top >= -page.height &&
           b.bottom <= 2 * page.height;
}
