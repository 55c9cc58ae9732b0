#include "engine/gtUnits.h"

namespace lumatype {

double UnitFactorFor(TgtUnitType unit, int ppi)
{
    // Pixels per point; millimetres and twips use these exact decimal factors.
    const double ppp = ppi / 72.0;
    switch (unit) {
    case muPixels:
        return 1.0;
    case muInches:
        return ppp * 72.0;
    case muMM:
        return ppp * 2.83464;
    case muPoints:
        return ppp;
    case muTwips:
        return ppp * 0.05;
    }
    return 1.0;
}

}  // namespace lumatype
