/*
 * Reads and writes the .spk record. readSpkFile checks the size, deciphers only the first
 * kSpkRecordSize bytes with rc4, and checks the stored signature before it splits the 36
 * length-prefixed slots. plainSpkRecord lays the same fields out in a zero-filled buffer, which
 * rc4 then has to encipher to make a file.
 */
#include "drivers/SpkFile.h"

#include "base/Cp1252.h"

#include <utility>

namespace voxtrel {
namespace {

// 36 slots of 1+200 bytes end at 7236; with 1409 unused bytes the signature starts at 8645, and
// its 1+100 bytes end exactly at 8746.
constexpr int kSlotTextSize = 200;
constexpr int kSignatureTextSize = 100;

// A length byte followed by `size` bytes of text; nullopt when the length
// byte points beyond the field.
std::optional<QString> fieldText(const QByteArray &record, qsizetype offset, int size) {
  // Read as unsigned, so bytes 128 to 255 are not negative; 200 is accepted for a slot and 201 is
  // refused.
  const int length = static_cast<unsigned char>(record.at(offset));
  if (length > size)
    return std::nullopt;
  // The length check keeps mid inside the field, and so inside the record.
  return fromCp1252(record.mid(offset + 1, length));
}

void putField(QByteArray &record, qsizetype offset, int size, const QString &text) {
  // The text is cut after encoding, so the byte count, not the character count, stays within the
  // field and fits the length byte.
  const QByteArray bytes = toCp1252(text).left(size);
  record[offset] = static_cast<char>(bytes.size());
  // replace swaps equal sizes, so the record keeps its length; bytes after the text keep what the
  // buffer held.
  record.replace(offset + 1, bytes.size(), bytes);
}

} // namespace

QByteArray rc4(const QByteArray &key, const QByteArray &data) {
  // An empty key would make the key index below a modulo by zero.
  if (key.isEmpty())
    return {};
  std::array<unsigned char, 256> s;
  for (int i = 0; i < 256; ++i)
    s[i] = static_cast<unsigned char>(i);
  unsigned j = 0;
  for (int i = 0; i < 256; ++i) {
    // Key scheduling: the key bytes repeat cyclically over the 256 steps.
    j = (j + s[i] + static_cast<unsigned char>(key[i % key.size()])) & 0xff;
    std::swap(s[i], s[j]);
  }
  QByteArray out(data.size(), Qt::Uninitialized);
  unsigned i = 0;
  j = 0;
  for (qsizetype n = 0; n < data.size(); ++n) {
    i = (i + 1) & 0xff;
    j = (j + s[i]) & 0xff;
    std::swap(s[i], s[j]);
    out[n] = static_cast<char>(data[n] ^ s[(s[i] + s[j]) & 0xff]);
  }
  // The key stream must not outlive the call.
  s.fill(0);
  i = j = 0;
  return out;
}

// The checks run in order: size limit, then record size, then signature, then slots. Bytes after
// the first record are ignored.
SpkReadResult readSpkFile(const QByteArray &bytes, const QByteArray &key, const QString &signature) {
  SpkReadResult result;
  if (bytes.size() >= kSpkFileSizeLimit) {
    result.problem = SpkProblem::TooLarge;
    return result;
  }
  if (bytes.size() < kSpkRecordSize) {
    result.problem = SpkProblem::Truncated;
    return result;
  }
  const QByteArray plain = rc4(key, bytes.left(kSpkRecordSize));
  // rc4 returns empty only for an empty key here, because bytes hold at least one record; that
  // case reports BadSignature.
  const std::optional<QString> stored =
      plain.isEmpty() ? std::nullopt : fieldText(plain, kSpkSignatureOffset, kSignatureTextSize);
  // The comparison is exact and case-sensitive.
  if (!stored || *stored != signature) {
    result.problem = SpkProblem::BadSignature;
    return result;
  }
  result.record.signature = *stored;
  // Stops at the first slot whose length byte is too large; earlier slots stay filled in the
  // result.
  for (int slot = 0; slot < kSpkSlots; ++slot) {
    const std::optional<QString> text = fieldText(plain, slot * kSpkSlotSize, kSlotTextSize);
    if (!text) {
      result.problem = SpkProblem::BadSlot;
      return result;
    }
    result.record.texts[slot] = *text;
  }
  return result;
}

QByteArray plainSpkRecord(const SpkRecord &record) {
  // Zero-filled, so the unused bytes and every slot's tail are zero in the written record.
  QByteArray plain(kSpkRecordSize, '\0');
  for (int slot = 0; slot < kSpkSlots; ++slot)
    putField(plain, slot * kSpkSlotSize, kSlotTextSize, record.texts[slot]);
  putField(plain, kSpkSignatureOffset, kSignatureTextSize, record.signature);
  return plain;
}

} // namespace voxtrel
