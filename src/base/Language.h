#pragma once

namespace voxtrel {

// True when the user's language is German. VOXTREL_LANGUAGE=de or =en
// overrides the system language (for tests and screenshots).
bool IsGermanUI();

} // namespace voxtrel
