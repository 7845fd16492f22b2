#pragma once
// Derived Thiele-Small parameters offered by the driver editor. All values in
// the sheet's units (Hz, litre, g, mm/N, mH, cm, cm^2, %, dB), 32-bit floats.
#include <QString>

#include <functional>
#include <optional>

namespace voxtrel {

float calcQts(float qms, float qes);
float calcEbp(float fs, float qes);
// Reference efficiency in percent.
float calcNref(float fs, float vas, float qes);
// Sensitivity 1 W / 1 m from the reference efficiency in percent.
float calcSpl(float nrefPercent);
// Effective area from the inner diaphragm diameter without the surround; a
// midrange's surround adds 0.5 cm to the radius, any other 1 cm.
float calcSd(float diameterCm, bool midrange);
// Compliance in mm/N from fs and the moving mass in g (2 pi taken as 6.283).
float calcCms(float fs, float mmsGrams);
// Inductance in mH from the impedance at 10 kHz (2 pi taken as 6.28).
float calcLe(float z10k, float re);
// Qms from the electrical and the total Q.
float calcQmsFromQ(float qes, float qts);
// Qms from the impedance curve: r0 = Zres/Re and the two frequencies where the
// impedance equals Re*sqrt(r0).
float calcQmsFromImpedance(float fres, float r0, float f1, float f2);
// Position of the EBP bar (20..120): the stored EBP rounded half to even, or
// fs/Qes when EBP is 0.
int ebpBarPosition(float ebp, float fs, float qes);

// Asks the user for one value (caption, prompt); nullopt when cancelled.
using InputBox = std::function<std::optional<QString>(const QString &caption, const QString &prompt)>;

// Text forms: inputs pass through NormalizeNumberText; "0" means no result.
QString CalcCms(const QString &fs, const QString &mms);
QString CalcLe(const QString &z10k, const QString &re, const QString &bl);
// Uses the Q formula when Qes and Qts are given, else asks for the two
// frequencies of the impedance method through `input`.
QString CalcQms(const QString &zres, const QString &fres, const QString &re, const QString &qts, const QString &qes,
                const InputBox &input);

} // namespace voxtrel
