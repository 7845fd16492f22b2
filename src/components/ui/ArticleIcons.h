#pragma once
// The article list's icons: capacitor, coil, resistor, wood and question
// mark, and the same four with a cloud sign for the maker's records.
#include <QIcon>

namespace voxtrel {

// Icon 0..8 as articleIcon() numbers them.
QIcon articleIconImage(int icon);

} // namespace voxtrel
