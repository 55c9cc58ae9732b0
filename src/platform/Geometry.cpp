#include "Geometry.h"

#include <cmath>

namespace lumatype {

XForm XForm::inverted() const
{
    const double det = double(eM11) * eM22 - double(eM12) * eM21;
    if (det == 0 || !std::isfinite(det))
        return {};
    const double i11 = eM22 / det, i12 = -eM12 / det, i21 = -eM21 / det, i22 = eM11 / det;
    return { float(i11), float(i12), float(i21), float(i22), float(-(eDx * i11 + eDy * i21)),
        float(-(eDx * i12 + eDy * i22)) };
}

XForm XForm::rotation(double degrees)
{
    const double a = degrees * M_PI / 180.0;
    const float c = float(std::cos(a)), s = float(std::sin(a));
    // y grows downwards, so a visually counter-clockwise turn maps (1, 0) to (cos, -sin).
    return { c, -s, s, c, 0, 0 };
}

}  // namespace lumatype
