#pragma once
// "Schematic note" and "Note driver": a chain of questions that sets the
// crossover's header (driver name, characteristic, filter kind, cut-off
// frequencies with their impedances, attenuation) without the assistant.
#include "crossover/FwModel.h"

#include <QString>

#include <functional>
#include <optional>

namespace voxtrel {

enum class HeaderChain { SchematicNote, DriverNote };

// Asks for one value, showing the current one; nullopt when cancelled.
using HeaderInput = std::function<std::optional<QString>(const QString &prompt, const QString &current)>;

// Runs the chain. It stops at the first empty or cancelled answer and keeps
// the answers before it; a value that is no number (or a frequency or
// impedance not above 0, an attenuation above 0) is reported and changes
// nothing. True when the header changed.
bool runHeaderChain(HeaderChain chain, CrossoverDesign &design, const HeaderInput &input);

} // namespace voxtrel
