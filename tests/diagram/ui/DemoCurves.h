#pragma once
// Curves of a small two-way box, computed from simple filter models, so that
// pictures of the diagram show what a designer would see.
#include "diagram/DiagramAxes.h"
#include "diagram/Tdata.h"

#include <cmath>
#include <complex>
#include <functional>

namespace voxtrel::test {

using Response = std::function<std::complex<double>(double f)>;

// Second-order high pass (s^2 / (s^2 + s w/Q + w^2)) or low pass at fc.
inline std::complex<double> secondOrder(double f, double fc, double q, bool highPass) {
  const std::complex<double> s(0, f / fc);
  const std::complex<double> denominator = s * s + s / q + 1.0;
  return (highPass ? s * s : std::complex<double>(1)) / denominator;
}

inline std::complex<double> woofer(double f) {
  return secondOrder(f, 48, 0.75, true) * secondOrder(f, 2400, 0.6, false) * (1.0 + 0.08 * std::sin(std::log(f) * 7));
}

inline std::complex<double> tweeter(double f) {
  const std::complex<double> s(0, f / 2200);
  return -secondOrder(f, 2200, 0.7, true) * (s / (s + 1.0)) * secondOrder(f, 28000, 0.8, false) * 1.12;
}

// Fills a channel with `points` log-spaced values from 20 Hz to 20 kHz.
inline void fillChannel(tdata &channel, const QString &name, const std::function<double(double)> &value,
                        int points = 400) {
  for (int i = 0; i < points; ++i) {
    const double f = 20 * std::pow(1000.0, static_cast<double>(i) / (points - 1));
    channel.DATAx[i] = static_cast<float>(f);
    channel.DATAy[i] = static_cast<float>(value(f));
  }
  channel.DATAxCount = static_cast<uint32_t>(points);
  channel.DATAVISIBLE = true;
  channel.DATAMODE = 1;
  channel.DATAPENwidth = 2;
  channel.DATASHORTTXT = name;
  channel.dataeinheit = QStringLiteral("dB");
}

inline double level(std::complex<double> h) { return 88 + 20 * std::log10(std::abs(h) + 1e-9); }

// Woofer, tweeter, their sum and the impedance (on y2) of a two-way box.
inline void fillTwoWayBox(ChannelStore &store) {
  fillChannel(store.Data[1], QStringLiteral("Woofer"), [](double f) { return level(woofer(f)); });
  fillChannel(store.Data[2], QStringLiteral("Tweeter"), [](double f) { return level(tweeter(f)); });
  fillChannel(store.Data[3], QStringLiteral("Sum"), [](double f) { return level(woofer(f) + tweeter(f)); });
  fillChannel(store.Data[4], QStringLiteral("Impedance"), [](double f) {
    const std::complex<double> s(0, f / 42);
    const std::complex<double> motional = 28.0 * (s / 1.4) / (s * s + s / 1.4 + 1.0);
    return std::abs(6.2 + motional + std::complex<double>(0, 2 * M_PI * f * 0.0006));
  });
  // A measurement of the sum: dense points with the ripple of a real room.
  fillChannel(
      store.Data[5], QStringLiteral("Measured"),
      [](double f) {
        return level(woofer(f) + tweeter(f)) - 2 + 0.7 * std::sin(std::log(f) * 31) + 0.25 * std::sin(f * 0.37);
      },
      8000);
  store.Data[4].DATAMODE = 2;
  store.Data[4].dataeinheit = QStringLiteral("Ohm");
  store.Data[4].DATAPENSTYLE = 1;
  store.YAchse[1].MIN = 50;
  store.YAchse[1].MAX = 100;
  store.YAchse[1].INFO = QStringLiteral("dB");
  store.YAchse[2].MIN = 0;
  store.YAchse[2].MAX = 50;
  store.YAchse[2].INFO = QStringLiteral("Ohm");
  store.Longtxt = QStringLiteral("Two-way bookshelf, 2.2 kHz crossover");
  store.xykanal = 3;
}

} // namespace voxtrel::test
