#include "diagram/Smoothing.h"

#include "base/Prompter.h"
#include "diagram/ChannelOps.h"
#include "diagram/ChannelTexts.h"
#include "diagram/Interpolation.h"

#include <array>
#include <cmath>
#include <memory>

namespace voxtrel {
namespace {

constexpr std::array<int, 7> kFractions = {0, 3, 6, 9, 12, 16, 32};

} // namespace

QStringList smoothingListItems() {
  QStringList items{channeltext::smoothingOff()};
  for (size_t i = 1; i < kFractions.size(); ++i)
    items << QStringLiteral("1/%1").arg(kFractions[i]);
  return items;
}

int smoothingFraction(int listIndex) {
  return listIndex >= 0 && listIndex < int(kFractions.size()) ? kFractions[listIndex] : 0;
}

bool smoothing(tdata &curve, int fraction) {
  const uint32_t n = std::min<uint32_t>(curve.DATAxCount, kMaxPoints);
  if (n < 2 || fraction < 1)
    return false;
  const float firstX = curve.DATAx[0], lastX = curve.DATAx[n - 1], lastY = curve.DATAy[n - 1];
  // A window's width is proportional to its start: from 0 or below the
  // windows would never grow and the loop would not end.
  if (!(firstX > 0.0f) || !std::isfinite(firstX) || !std::isfinite(lastX))
    return false;

  const double N = fraction;
  const double limit = double(lastX) - double(lastX) / N;
  // A curve narrower than one window has nothing to average: its window would
  // reach past the last point, where the curve has no value.
  if (double(firstX) >= limit)
    return true;

  const auto work = std::make_unique<TMessdatentyp>(workCopy(curve));
  CurveSampler valueAt(*work);
  double f = firstX;
  uint32_t k = 0;
  // The geometric grid cannot pass the point limit for finite positive
  // floats; the bound keeps room for the last point all the same.
  do {
    const double step = f / N / N;
    double sumX = 0, sumY = 0;
    for (int s = 0; s < fraction; ++s) {
      const double x = f + s * step;
      sumX += x;
      sumY += valueAt(static_cast<float>(x));
    }
    curve.DATAx[k] = static_cast<float>(sumX / N);
    curve.DATAy[k] = static_cast<float>(sumY / N);
    ++k;
    f += N * step;
  } while (f < limit && k < uint32_t(kMaxPoints - 1));
  curve.DATAx[k] = lastX;
  curve.DATAy[k] = lastY;
  curve.DATAxCount = k + 1;
  // Averaged levels have no phase of their own.
  curve.phase.clear();
  return true;
}

SmoothingOutcome smoothproc(ChannelStore &store, int listIndex, bool askToApply) {
  const int fraction = smoothingFraction(listIndex);
  const int channel = currentChannel(store);
  tdata &data = store.Data[channel];
  if (fraction == 0 || data.DATAxCount < 2)
    return SmoothingOutcome::NothingDone;
  if (!store.xAchse.LOGMODE) {
    ShowErrorBox(channeltext::onlyLogMode());
    return SmoothingOutcome::NothingDone;
  }
  const auto before = std::make_unique<tdata>(data);
  if (!smoothing(data, fraction)) {
    ShowErrorBox(channeltext::smoothingNeedsPositiveX(channel));
    return SmoothingOutcome::NothingDone;
  }
  store.StdDaten();
  if (!askToApply || askQuestion(channeltext::applySmoothingQuestion(channel), Buttons::YesNo) == Answer::Yes) {
    if (hasPhase(*before))
      showInformation(channeltext::phaseDropped(channel, channeltext::smoothingOperation()));
    return SmoothingOutcome::Applied;
  }
  data = *before;
  store.StdDaten();
  return SmoothingOutcome::Declined;
}

} // namespace voxtrel
