#pragma once
#include <QLocale>

namespace voxtrel {

// True when the user's language is German. VOXTREL_LANGUAGE=de or =en
// overrides the system language (for tests and screenshots).
bool IsGermanUI();

// The locale whose number notation goes with the interface language: the
// system's when it speaks that language (or is the plain C locale in an
// English session), else German (decimal comma) or English (decimal point),
// without group separators.
QLocale interfaceLocale();

} // namespace voxtrel
