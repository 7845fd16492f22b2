#pragma once
// The views of a box as picture files (PNG or SVG, chosen by the extension).
#include "construction/GehDrawing.h"
#include "construction/WireFrame.h"

#include <QString>

namespace voxtrel {

enum class GehView { Front, Side, ThreeD };

struct GehExportOptions {
  DrawingOptions drawing;  // front and side
  QSize picture{800, 600}; // 3D
  ViewTurn turn;           // 3D
};

// Draws the view and writes the file in one piece. A failure (unknown
// extension, file not writable) is reported and returns false.
bool exportGehView(const ConstructionModel &model, GehView view, const QString &path,
                   const GehExportOptions &options = {});

} // namespace voxtrel
