/*
 * Converts between Windows-1252 bytes and Unicode with iconv, going through little-endian UCS-4 so
 * that each character is one fixed-size unit. Both directions share one loop, which writes '?' for
 * each unit iconv cannot convert and steps over that unit.
 */
#include "base/Cp1252.h"

#include <QList>

#include <iconv.h>

#include <algorithm>
#include <vector>

namespace voxtrel {
namespace {

QByteArray convert(const char *to, const char *from, const QByteArray &in, char replacement, int replacementWidth) {
  iconv_t cd = iconv_open(to, from);
  // When iconv cannot convert between the two encodings, the result is empty.
  if (cd == reinterpret_cast<iconv_t>(-1))
    return {};
  // Four output bytes per input byte, plus slack, covers the widest case: single bytes becoming
  // UCS-4 units.
  std::vector<char> out(static_cast<size_t>(in.size()) * 4 + 16);
  char *src = const_cast<char *>(in.constData());
  size_t srcLeft = static_cast<size_t>(in.size());
  char *dst = out.data();
  size_t dstLeft = out.size();
  while (srcLeft > 0) {
    // iconv returns something other than -1 once all input is converted; on a failure it stops at
    // the offending unit.
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1))
      break;
    // An unmappable or undefined unit: write the replacement and step over it.
    if (dstLeft == 0)
      break;
    *dst++ = replacement;
    --dstLeft;
    for (int i = 1; i < replacementWidth && dstLeft > 0; ++i) {
      *dst++ = 0;
      --dstLeft;
    }
    // The skip is one input unit: a single byte when reading Windows-1252 (replacement width 4),
    // and four bytes when reading UCS-4 (width 1).
    const size_t skip = std::min<size_t>(srcLeft, static_cast<size_t>(replacementWidth == 1 ? 4 : 1));
    src += skip;
    srcLeft -= skip;
  }
  iconv_close(cd);
  return QByteArray(out.data(), static_cast<qsizetype>(out.size() - dstLeft));
}

} // namespace

QString fromCp1252(const QByteArray &bytes) {
  // UCS-4 keeps the step over an undefined byte (0x81, 0x8D, ...) to one unit.
  const QByteArray ucs4 = convert("UCS-4LE", "WINDOWS-1252", bytes, '?', 4);
  return QString::fromUcs4(reinterpret_cast<const char32_t *>(ucs4.constData()), ucs4.size() / 4);
}

QByteArray toCp1252(const QString &text) {
  const QList<uint> units = text.toUcs4();
  QByteArray ucs4(reinterpret_cast<const char *>(units.constData()), units.size() * 4);
  return convert("WINDOWS-1252", "UCS-4LE", ucs4, '?', 1);
}

} // namespace voxtrel
