#pragma once
// Units of the curves and of the axes they are drawn against.
//
// Every channel knows the unit of its x and y values (tdata::xUnit and
// dataeinheit, set by whoever writes the curve; empty when not known). The
// diagram keeps curves of different units apart:
//
//   placeOnAxis(store, c)   after a curve was written: it goes to the y axis
//                           whose curves have its unit, or to a free one;
//                           impedance (Ω) prefers the right axis. When both
//                           axes hold other units it stays where it is (the
//                           axis is then "mixed").
//   drawnOnXAxis(store, c)  false for a curve whose x unit the x axis does
//                           not show (a step response in ms on a frequency
//                           axis); it is hidden, with a note in the legend,
//                           until the axis matches again
//   yAxisLabel(store, a)    the unit of the curves drawn on y axis a: the
//                           axis's own text when it shows that unit ("Vu/dB"
//                           for dB curves), else the unit; "mixed" for
//                           curves of several units; the axis's text when
//                           no drawn curve has a known unit
//   followCurveOnXAxis      a curve of another x unit was written: the x axis
//                           becomes the default axis of that unit
#include "diagram/Tdata.h"

#include <QString>

namespace voxtrel {

inline const QString kUnitHz = QStringLiteral("Hz");
inline const QString kUnitMs = QStringLiteral("ms");
inline const QString kUnitDb = QStringLiteral("dB");
inline const QString kUnitOhm = QStringLiteral("Ω");

// "Ohm" and "ohm" become "Ω"; surrounding blanks go.
QString canonicalUnit(const QString &unit);

// "Hz" or "ms" when the x axis's text ends with one of them; else empty.
QString xAxisUnit(const ChannelStore &store);

bool drawnOnXAxis(const ChannelStore &store, int channel);
// Visible, with points and drawn on the x axis.
bool curveDrawn(const ChannelStore &store, int channel);

void placeOnAxis(ChannelStore &store, int channel);
void followCurveOnXAxis(ChannelStore &store, int channel);

QString yAxisLabel(const ChannelStore &store, int axis);

// The legend's first line for a channel with points: "3:<dB", "4:Ω>", or
// the note that it is hidden because of its x unit.
QString legendUnitLine(const ChannelStore &store, int channel);

// A value with its unit for read-outs: "125.3 Hz"; the number alone without unit.
QString withUnit(const QString &number, const QString &unit);
// The unit of the x axis and of a channel's y values, as read-outs show them.
QString readoutXUnit(const ChannelStore &store);
QString readoutYUnit(const ChannelStore &store, int channel);

} // namespace voxtrel
