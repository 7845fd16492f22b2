#pragma once
// The diagram as a picture: an image for the clipboard, PNG and SVG files.
#include "diagram/PlotRenderer.h"

#include <QImage>
#include <QString>

namespace voxtrel {

QImage renderDiagramImage(const ChannelStore &store, QSize size, const PlotOptions &options = {});

// Write the file in one piece (nothing half-written on failure). A failure
// shows "Cannot write file" with the file name and returns false.
bool exportDiagramPng(const ChannelStore &store, QSize size, const QString &fileName, const PlotOptions &options = {});
bool exportDiagramSvg(const ChannelStore &store, QSize size, const QString &fileName, const PlotOptions &options = {});

} // namespace voxtrel
