/*
 * Asks the header questions one at a time through a caller-supplied HeaderInput and writes the
 * answers into a design. runHeaderChain edits copies of the header and fwTyp. Chain turns each
 * answer into a Step, and the questions go on until one yields Stop or Refused. Stop keeps the
 * copies as answered so far, Refused drops them all, and the result compares the copies with the
 * design.
 */
#include "crossover/HeaderNotes.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "crossover/CrossoverAssistant.h"

namespace voxtrel {
namespace {

enum class Step { Stop, Next, Refused };

class Chain {
public:
  Chain(const HeaderInput &input) : input_(input) {}

  // One answer as text; Stop on an empty or cancelled answer.
  Step text(const QString &prompt, QString &target) {
    const std::optional<QString> answer = input_(prompt, target);
    // Whitespace alone counts as empty and ends the chain like a cancel. Accepted text is stored
    // trimmed.
    if (!answer || answer->trimmed().isEmpty())
      return Step::Stop;
    target = answer->trimmed();
    return Step::Next;
  }

  // One answer as a number that `valid` accepts; "Input error." otherwise.
  Step number(const QString &prompt, float &target, const std::function<bool(float)> &valid) {
    // The current value is offered with precision 0 when it is whole and 2 otherwise, for example
    // 3000 against 2.5.
    QString text = FormatFixed(target == float(int(target)) ? 0 : 2, target);
    const Step step = this->text(prompt, text);
    if (step != Step::Next)
      return step;
    const std::optional<float> value = parseNumberText(text);
    if (!value || !valid(*value)) {
      ShowErrorBox(LookupText(QStringLiteral("Input error."), 1157));
      // Refused reaches runHeaderChain, which then throws away every answer of this run, not only
      // this one.
      return Step::Refused;
    }
    target = *value;
    return Step::Next;
  }

private:
  const HeaderInput &input_;
};

bool positive(float value) { return value > 0; }

} // namespace

bool runHeaderChain(HeaderChain chain, CrossoverDesign &design, const HeaderInput &input) {
  TFWBasis b = design.basis;
  uint8_t fwTyp = design.fwTyp;
  Chain ask(input);
  // Each step either goes on, ends the chain keeping what was answered, or
  // refuses it all.
  const auto run = [&]() -> Step {
    if (Step s = ask.text(LookupText(QStringLiteral("Driver name:"), 7220), b.Lsp_Name); s != Step::Next)
      return s;
    if (chain == HeaderChain::SchematicNote) {
      // A negative Filterart, the unset value, is offered as 0.
      float characteristic = static_cast<float>(std::max(b.Filterart, 0));
      const QString prompt = LookupText(QStringLiteral("Filter characteristic: 0 Butterworth, 1 Bessel, 2 "
                                                       "Tschebyscheff 0,1dB, 3 Tschebyscheff 0,5dB, 4 Tschebyscheff "
                                                       "1dB, 5 Linkwitz-Riley"),
                                        1245);
      // Only whole numbers that index characteristicNames pass, so 2.5 or -1 is refused.
      if (Step s = ask.number(prompt, characteristic,
                              [](float v) { return v == float(int(v)) && v >= 0 && v < characteristicNames().size(); });
          s != Step::Next)
        return s;
      b.Filterart = static_cast<int>(characteristic);
    }
    QString kindText = QString::number(fwTyp);
    if (Step s =
            ask.text(LookupText(QStringLiteral("Filter kind (1 high-pass, 2 low-pass, 4 band-pass):"), 7221), kindText);
        s != Step::Next)
      return s;
    bool isNumber = false;
    const int kind = kindText.toInt(&isNumber);
    // Only the three FwKind values pass. The two chains differ only in the message wording, under
    // the same catalogue number.
    if (!isNumber || (kind != FwKind::HighPass && kind != FwKind::LowPass && kind != FwKind::BandPass)) {
      ShowErrorBox(chain == HeaderChain::SchematicNote
                       ? LookupText(QStringLiteral("X-Over typ wrong. Allowed:1,2,4"), 1149)
                       : LookupText(QStringLiteral("Crossover typ wrong. Allowed:1,2,4"), 1149));
      return Step::Refused;
    }
    // The DSP-crossover transfer reads the kind from the header.
    fwTyp = static_cast<uint8_t>(kind);
    b.Filtertyp = kind;
    if (kind == FwKind::BandPass) {
      // A band-pass asks fu, Zu, fo and Zo in that order, each paired with its catalogue number.
      const std::pair<int, float *> steps[] = {{7224, &b.fu}, {7225, &b.Zu}, {7226, &b.fo}, {7227, &b.Zo}};
      const char *prompts[] = {"Lower cut-off frequency (Hz):", "Impedance at the lower cut-off frequency (Ohm):",
                               "Upper cut-off frequency (Hz):", "Impedance at the upper cut-off frequency (Ohm):"};
      for (size_t i = 0; i < std::size(steps); ++i)
        if (Step s =
                ask.number(LookupText(QString::fromLatin1(prompts[i]), steps[i].first), *steps[i].second, positive);
            s != Step::Next)
          return s;
    } else {
      if (Step s = ask.number(LookupText(QStringLiteral("Cut-off frequency (Hz):"), 7222), b.fu, positive);
          s != Step::Next)
        return s;
      // fo follows fu as soon as fu is accepted, so it holds even if the impedance question is
      // left empty. A high-pass leaves fo as it was.
      if (kind == FwKind::LowPass)
        b.fo = b.fu;
      if (Step s =
              ask.number(LookupText(QStringLiteral("Impedance at the cut-off frequency (Ohm):"), 7223), b.Zu, positive);
          s != Step::Next)
        return s;
    }
    return ask.number(LookupText(QStringLiteral("Attenuation of the level divider (dB, 0 or below):"), 7228), b.db,
                      [](float v) { return v <= 0; });
  };
  // Stop and Next both fall through here, so an empty answer still applies the answers before it.
  if (run() == Step::Refused)
    return false;
  // This is also false when every answer equalled the current value.
  const bool changed = !(b == design.basis) || fwTyp != design.fwTyp;
  design.basis = b;
  design.fwTyp = fwTyp;
  return changed;
}

} // namespace voxtrel
