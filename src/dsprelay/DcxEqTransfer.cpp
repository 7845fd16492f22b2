/*
 * Sends the nine bands of an EQ setup to one or two device targets through the relay. The transfer
 * first refuses a setup with no band frequency above 0, or with any value that cannot be
 * formatted. It then runs the device check. If a second target is wanted while the inputs are
 * linked, it asks to switch the link off and waits for the device to go idle. Each target then
 * gets one command per band, 10 ms apart, followed by a closing "SETDCXEQ;". Progress and the busy
 * pointer go through the relay's hooks, and result.sent is set only at the very end.
 */
#include "dsprelay/DcxEqTransfer.h"

#include "base/Prompter.h"
#include "base/TextCatalog.h"

#include <algorithm>

namespace voxtrel {
namespace {

// The relay needs a number in every field; a gain that formats empty is
// sent as the smallest step, as for inactive bands.
QString gainText(const EQBand &band) {
  // An inactive band, or a gain that rounds to zero (0.04 formats empty), goes out as "0.1".
  const QString gain = band.Active ? formatDcxNumber(band.Gain) : QString();
  return gain.isEmpty() ? QStringLiteral("0.1") : gain;
}

// The closing command follows all nine bands of one target, so each target gets its own.
void sendBands(const DcxRelay &relay, const EQSetup &setup, int target, bool eqOn) {
  for (int band = 1; band <= kEqBands; ++band) {
    relay.Transmit_DCXNetwork(dcxEqCommand(target, band, setup.Bands[band - 1], eqOn));
    relay.pause(10);
  }
  relay.Transmit_DCXNetwork(QStringLiteral("SETDCXEQ;"));
}

// The message for the first band value that the device cannot take; empty
// when every value can be sent. Inactive bands send no gain.
QString unsendableBandValue(const EQSetup &setup) {
  for (int band = 1; band <= kEqBands; ++band) {
    const EQBand &data = setup.Bands[band - 1];
    // The gain is checked only for active bands, because gainText never formats an inactive band's
    // gain, while f0 and Q are always formatted. Every band is checked before anything is sent, so
    // one bad value leaves the device untouched.
    const std::pair<QString, double> values[] = {{QStringLiteral("f0"), data.f0},
                                                 {QStringLiteral("Q"), data.Q},
                                                 {QStringLiteral("Gain"), data.Active ? data.Gain : 0.0}};
    for (const auto &[name, value] : values)
      if (!dcxNumberSendable(value))
        return LookupText(QStringLiteral("EQ band %1: %2 = %3 cannot be sent to the DCX2496. Nothing was sent."), 8506)
            .arg(band)
            .arg(name)
            .arg(value);
  }
  return {};
}

} // namespace

QString dcxEqCommand(int target, int band, const EQBand &data, bool eqOn) {
  // The fields are target, band, frequency, gain, Q, two fixed fields 1 and 0, then the on flag.
  // For example, target 7, band 2, f0 1000, gain -3, Q 1.4 with eqOn gives
  // "EQ;7;2;1000;-3;1.4;1;0;1;".
  return QStringLiteral("EQ;%1;%2;%3;%4;%5;1;0;%6;")
      .arg(target)
      .arg(band)
      .arg(formatDcxNumber(data.f0))
      .arg(gainText(data))
      .arg(formatDcxNumber(data.Q))
      .arg(eqOn ? 1 : 0);
}

DcxEqTransferResult transmitEqToDcx(const DcxRelay &relay, const EQSetup &setup, int firstTarget, int secondTarget,
                                    bool eqOn) {
  const DcxHooks &hooks = relay.hooks();
  DcxEqTransferResult result;
  // A setup in which no band has f0 above 0 counts as empty; result.sent stays false.
  if (std::none_of(setup.Bands.begin(), setup.Bands.end(), [](const EQBand &band) { return band.f0 > 0; })) {
    ShowErrorBox(LookupText(QStringLiteral("No EQ data to transmit to the DCX2496."), 1677));
    return result;
  }
  if (const QString unsendable = unsendableBandValue(setup); !unsendable.isEmpty()) {
    ShowErrorBox(unsendable);
    return result;
  }
  result.device = relay.checkDevice(firstTarget, secondTarget);
  // checkDevice has already shown its message, so none is added here.
  if (result.device.inputLinkMode == -1)
    return result;
  hooks.setProgress(3);
  // With the default hooks this is a zero-length responsive pause followed by a blocking 350 ms
  // pause.
  relay.pause(0, true);
  relay.pause(350);

  const bool second = secondTarget != kDcxTargetOff;
  // The question is asked only when a second target is used and the inputs are linked (mode above
  // 0). Declining returns before any band is sent.
  if (second && result.device.inputLinkMode > 0) {
    if (askQuestion(LookupText(QStringLiteral("Allow different EQ settings for the selected DCX inputs. Therefore "
                                              "DCX2496 <In Stereo Link> must switch OFF. Proceed?"),
                               1678),
                    Buttons::YesNo) != Answer::Yes)
      return result;
    hooks.setBusy(true);
    hooks.setProgress(4);
    relay.Transmit_DCXNetwork(QStringLiteral("SETINSETTING0;"));
    hooks.setProgress(5);
    relay.pause(750);
    // Up to 30 polls 200 ms apart, so at least about 6 s before giving up.
    const bool idle = relay.waitUntilIdle(30);
    hooks.setProgress(5);
    if (!idle) {
      hooks.setBusy(false);
      ShowErrorBox(LookupText(QStringLiteral("Zevra.Client busy! Restart the Zevra.Client software."), 1679));
      return result;
    }
    // With the link switched off, no input copying applies any more, so the note from the check is
    // replaced.
    result.device.inputNote = LookupText(QStringLiteral("none"), 1668);
  }

  hooks.setProgress(7);
  sendBands(relay, setup, firstTarget, eqOn);
  if (second) {
    hooks.setProgress(8);
    sendBands(relay, setup, secondTarget, eqOn);
  }
  hooks.setBusy(false);
  hooks.setProgress(9);
  result.sent = true;
  return result;
}

} // namespace voxtrel
