#pragma once
// Measurement units of the document engines. The internal unit is the screen pixel at the
// screen's logical resolution (PPI); every user length is multiplied by the unit's factor.
namespace lumatype {

enum class TgtUnitType { muPixels = 0, muInches = 1, muMM = 2, muPoints = 3, muTwips = 4 };
using enum TgtUnitType;

// Internal pixels per user unit at the given screen resolution (pixels per inch).
double UnitFactorFor(TgtUnitType unit, int ppi);

}  // namespace lumatype
