/*
 * Keeps the author and printer of the last print in a function-local static for the run, seeds
 * each new request from it, and updates it after the user chose.
 */
#include "print/PrintRequest.h"

namespace voxtrel {

RememberedPrint &rememberedPrint() {
  static RememberedPrint remembered;
  return remembered;
}

TDruck printRequest(const QString &caption, const std::array<QString, 3> &options, const QString &userName,
                    int printerSetting) {
  const RememberedPrint &last = rememberedPrint();
  TDruck request;
  request.Formcaption = caption;
  request.WahlString = options;
  // The remembered author wins once set; either name is cut to 20 characters.
  request.Name = (last.author.isEmpty() ? userName : last.author).left(kAuthorLength);
  request.DrIndex = last.printerIndex >= 0 ? last.printerIndex : printerSetting;
  return request;
}

void rememberPrint(const TDruck &request) {
  RememberedPrint &last = rememberedPrint();
  last.author = request.Name;
  // PDF output leaves the printer index alone, so the next request still offers the last printer
  // actually used.
  if (!request.boPDFAusgabe)
    last.printerIndex = request.DrIndex;
}

} // namespace voxtrel
