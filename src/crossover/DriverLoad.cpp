/*
 * Builds the electrical load that the network simulation puts behind a crossover, from the driver
 * model's text fields. prepareDriverLoad picks one of three models and parses and validates its
 * fields. A measured model loads its files, and a resistance needs only R. The impedance model
 * derives motional elements from the Re, Zres, fres and Qms values and fits a quadratic reactance
 * through a three-row table. admittance and acousticResponse then dispatch on the model chosen.
 */
#include "crossover/DriverLoad.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "crossover/GaussSolver.h"
#include "crossover/LadderNetwork.h"

namespace voxtrel {
namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;

QString driverHint() {
  return LookupText(QStringLiteral(" Simulation not possible. Check driver T-S parameter or use the \"R\" model!"),
                    1202);
}

QString loudspeakerHint() {
  return LookupText(QStringLiteral(" Simulation not possible. Check loudspeaker T-S parameter or use the \"R\" model!"),
                    1202);
}

// The factor only scales the sign test; the unscaled value is returned. Text that is not a number
// gets the general data message, and a value of zero or below gets the caller's specific problem
// text.
std::optional<float> positive(const QString &text, const QString &problem, float factor = 1) {
  const std::optional<float> value = parseNumberText(text);
  if (!value) {
    ShowErrorBox(LookupText(QStringLiteral("Abort:Error in data Re, Zres, fres or Qms. Check the values/T-S data in "
                                           "the loudspeaker database or use the \"R\" Z model."),
                            1207));
    return std::nullopt;
  }
  if (*value * factor <= 0) {
    ShowErrorBox(problem);
    return std::nullopt;
  }
  return value;
}

// a f^2 + b f + c through the three table rows; the first impedance is
// scaled down and a last row at exactly 20 kHz is moved up, which shapes the
// curve between the points.
bool fitReactance(const DriverModelTexts &texts, DriverLoad &load) {
  // Rows and columns are counted from 1. Each row holds f², f and 1 against the impedance, and
  // SolveGauss leaves the coefficients a, b and c in b[1..3].
  GaussSystem system;
  for (int row = 1; row <= kImpedanceTableRows; ++row) {
    const QString &fText = texts.tableF[row - 1];
    const QString &zText = texts.tableZ[row - 1];
    if (fText.trimmed().isEmpty() || zText.trimmed().isEmpty()) {
      ShowErrorBox(LookupText(QStringLiteral("Abort:Z value table empty. Check row "), 1208) + QString::number(row));
      return false;
    }
    std::optional<float> f = parseNumberText(fText);
    std::optional<float> z = parseNumberText(zText);
    if (!f || !z) {
      ShowErrorBox(QStringLiteral("Abort: Error in Z value table. Check the data."));
      return false;
    }
    if (row == 1) {
      *z /= 2.7f;
      load.tableStart = *f;
    }
    if (row == 3 && *f == 20000)
      *f += 1000;
    system.A[row][1] = {*f * *f, 0};
    system.A[row][2] = {*f, 0};
    system.A[row][3] = {1, 0};
    system.b[row] = {*z, 0};
  }
  SolveGauss(system, 3);
  load.a = system.b[1].re;
  load.b = system.b[2].re;
  load.c = system.b[3].re;
  return true;
}

} // namespace

ComplexF DriverLoad::impedance(double f) const {
  const double w = kTwoPi * f;
  // Below the table's first frequency the fitted reactance is left out.
  const double x = f > tableStart ? (static_cast<double>(a) * f + b) * f + c : 0.0;
  // The motional part: Res, Cmes and Lces in parallel.
  const double g = 1.0 / res;
  const double susceptance = w * cmes - 1.0 / (w * lces);
  const double magnitude = g * g + susceptance * susceptance;
  return {static_cast<float>(rePrime + g / magnitude), static_cast<float>(x - susceptance / magnitude)};
}

ComplexF DriverLoad::admittance(double f) const {
  if (model == DriverModelType::Resistance)
    return parallelAdmittance(r, 1e-12, 1e-12, kTwoPi * f);
  // Measured and T-S loads are inverted from their impedance; only the resistance model builds an
  // admittance directly.
  if (model == DriverModelType::Measured)
    return ComplexF{1, 0} / measured->impedanceAt(f);
  return ComplexF{1, 0} / impedance(f);
}

LevelPhase DriverLoad::acousticResponse(double f) const {
  return model == DriverModelType::Measured ? measured->response->at(f) : LevelPhase{};
}

std::optional<DriverLoad> prepareDriverLoad(const DriverModelTexts &texts) {
  DriverLoad load;
  load.model = texts.Typ;
  if (load.model == DriverModelType::Measured) {
    load.measured = loadMeasuredDriver(texts.frdFile, texts.zmaFile);
    return load.measured ? std::optional<DriverLoad>(load) : std::nullopt;
  }
  // Any type other than Measured or Impedance is handled as a plain resistance.
  if (load.model != DriverModelType::Impedance)
    load.model = DriverModelType::Resistance;
  const std::optional<float> r = parseNumberText(texts.R);
  if (!r) {
    ShowErrorBox(LookupText(QStringLiteral("Abort:Missing or faulty Z value."), 1201));
    return std::nullopt;
  }
  if (*r <= 0) {
    ShowErrorBox(LookupText(QStringLiteral("Error Z value: Z simulation not possible. Check driver T-S parameter or "
                                           "use the \"R\" model!"),
                            1200));
    return std::nullopt;
  }
  load.r = *r;
  if (load.model == DriverModelType::Resistance)
    return load;

  struct Parameter {
    const QString &text;
    QString problem;
    float factor;
    float value = 0;
  };
  // Re is tested scaled by 1.2, matching rePrime below.
  Parameter parameters[] = {
      {texts.Re, LookupText(QStringLiteral("Error \"Re\" value."), 1203) + driverHint(), 1.2f},
      {texts.Zres, LookupText(QStringLiteral("Error \"Zres\" value."), 1204) + driverHint(), 1},
      {texts.fres, LookupText(QStringLiteral("Error \"fres\" value."), 1205) + loudspeakerHint(), 1},
      {texts.Qms, LookupText(QStringLiteral("Error \"Qms\" value."), 1206) + loudspeakerHint(), 1},
  };
  for (Parameter &parameter : parameters) {
    const std::optional<float> value = positive(parameter.text, parameter.problem, parameter.factor);
    if (!value)
      return std::nullopt;
    parameter.value = *value;
  }
  const float re = parameters[0].value, zres = parameters[1].value, fres = parameters[2].value,
              qms = parameters[3].value;
  if (!fitReactance(texts, load))
    return std::nullopt;

  // The values are chosen so that lces and cmes resonate at fres. For example, with Re 6, Zres 40,
  // fres 50 and Qms 3: rePrime is 7.2, res is 32.8, ws is about 314.16, lces is about 0.0348 and
  // cmes is about 2.91e-4.
  load.rePrime = 1.2f * re;
  load.res = zres - load.rePrime;
  const float ws = static_cast<float>(kTwoPi * fres);
  load.lces = load.res / (ws * qms);
  load.cmes = 1.0f / (ws * ws * load.lces);
  return load;
}

} // namespace voxtrel
