/*
 * Decodes fixed-size binary records into depot names and holdings, and words a problem for
 * whatever it leaves out. The two file functions hand their bytes to SplitRecords, which cuts them
 * up and calls back for each record; the callback decodes it and either stores the value or adds a
 * problem. One unreadable field leaves out its whole record, but the records after it are still
 * read. Numbers are put together byte by byte, lowest byte first, so the result does not depend on
 * the machine's byte order.
 */
#include "convert/legacy_records.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/dates.h"

namespace zintra {
namespace {

// Offsets of the holding record.
constexpr size_t kOfsWKN = 4, kOfsSymbol = 15, kOfsName = 26, kOfsBoerse = 87,
                 kOfsKaufKurs = 91, kOfsWaehrung = 97, kOfsFaktor = 101, kOfsStueck = 107,
                 kOfsKaufDatum = 111, kOfsGebuehr1 = 115, kOfsGebuehr2 = 121,
                 kOfsGebuehr3 = 127, kOfsDividende = 177, kOfsBeobachten = 191,
                 kOfsDepotID = 201;

// A length byte followed by `size` character bytes; bytes beyond the length
// are ignored, a length beyond the size makes the field unreadable.
Decoded<std::string> DecodeText(Bytes field, const char* name) {
  const size_t size = field.size() - 1;
  const size_t length = field[0];
  // With an 11-byte field, size is 10: lengths 0 to 10 are valid, 11 is refused. The literal below
  // is split after \xE1 because the escape would otherwise take the following e as another hex
  // digit.
  if (length > size)
    return {std::nullopt, std::string("Feld ") + name + ": L\x84nge " + std::to_string(length) +
                              " gr\x94\xE1" "er als " + std::to_string(size)};
  return {std::string(reinterpret_cast<const char*>(field.data() + 1), length), ""};
}

double Real6At(std::span<const uint8_t, kHoldingRecordSize> record, size_t offset) {
  return Real6AsDecimal(DecodeReal6(record.subspan(offset).first<6>()));
}

// The value rounded to the 40 significant bits of a 6-byte real.
double RoundTo40Bits(double v) {
  // frexp gives a mantissa from 0.5 up to but not including 1, so scaling it by 2^40 puts exactly
  // 40 significant bits before the point, where nearbyint rounds.
  int e = 0;
  const double m = std::frexp(v, &e);
  return std::ldexp(std::nearbyint(std::ldexp(m, 40)), e - 40);
}

int32_t Int32At(std::span<const uint8_t, kHoldingRecordSize> record, size_t offset) {
  return DecodeInt32(record.subspan(offset).first<4>());
}

// The record-level problem, as it is reported for the whole file.
std::string LeftOut(size_t number, const std::string& why) {
  return "Datensatz " + std::to_string(number) + " nicht konvertiert: " + why;
}

// Splits a file into records of `size` bytes; calls `take` for the first
// `max` of them and reports the rest and an incomplete tail.
template <typename Take>
std::vector<std::string> SplitRecords(Bytes bytes, size_t size, size_t max, Take take) {
  std::vector<std::string> problems;
  // Example: 520 bytes with size 100 and max 3 make 5 records. The first three are taken, two are
  // reported as left out from record 4 on, and the rest of 20 bytes is reported as well.
  const size_t count = bytes.size() / size;
  for (size_t i = 0; i < count && i < max; ++i) take(i + 1, bytes.subspan(i * size, size), problems);
  if (count > max)
    problems.push_back("mehr als " + std::to_string(max) + " Datens\x84tze: " +
                       std::to_string(count - max) + " nicht konvertiert (ab Datensatz " +
                       std::to_string(max + 1) + ")");
  if (const size_t rest = bytes.size() % size; rest != 0)
    problems.push_back("Rest von " + std::to_string(rest) +
                       " Byte am Dateiende ist kein ganzer Datensatz (" + std::to_string(size) +
                       " Byte): nicht konvertiert");
  return problems;
}

}  // namespace

// Byte 0 is the exponent with a bias of 129, bytes 1 to 5 hold a 39-bit fraction, and the top bit
// of byte 5 is the sign; the leading 1 of the mantissa is not stored. Bytes 84 00 00 00 00 20
// (hex) give exponent 132 - 129 = 3 and fraction 0.25, so 1.25 * 8 = 10. Exponent 0 means zero
// whatever the other bytes hold.
double DecodeReal6(std::span<const uint8_t, 6> bytes) {
  const int exponent = bytes[0];
  if (exponent == 0) return 0.0;
  uint64_t fraction = bytes[5] & 0x7F;
  for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
  const double magnitude = std::ldexp(1.0 + std::ldexp(static_cast<double>(fraction), -39),
                                      exponent - 129);
  return (bytes[5] & 0x80) ? -magnitude : magnitude;
}

// Finds the shortest decimal number that rounds to the same 40 bits. The 40-bit value nearest to
// 0.1 is not quite 0.1 as a double; one digit already rounds back to it, so 0.1 itself is
// returned. The argument must have no more than 40 significant bits, as DecodeReal6 delivers, or
// no candidate could match.
double Real6AsDecimal(double exact) {
  if (exact == 0) return 0.0;
  // 14 significant digits always tell two 40-bit mantissas apart; the exact
  // value is kept should the detour through a double ever blur that.
  for (int digits = 1; digits <= 14; ++digits) {
    char text[32];
    // %e prints one digit before the point, hence digits - 1 after it.
    std::snprintf(text, sizeof text, "%.*e", digits - 1, exact);
    const double candidate = std::strtod(text, nullptr);
    if (RoundTo40Bits(candidate) == exact) return candidate;
  }
  return exact;
}

int32_t DecodeInt32(std::span<const uint8_t, 4> bytes) {
  // Widened to unsigned before shifting, since a top byte of 0x80 or more would not fit a signed
  // int. FF FF FF FF (hex) gives -1.
  const uint32_t u = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                     uint32_t(bytes[3]) << 24;
  return static_cast<int32_t>(u);
}

Decoded<std::string> DecodeDepotName(std::span<const uint8_t, kDepotNameRecordSize> record) {
  return DecodeText(record, "Name");
}

Decoded<TAktie> DecodeHolding(std::span<const uint8_t, kHoldingRecordSize> record) {
  TAktie a;
  struct TextField {
    size_t offset;
    size_t size;
    const char* name;
    std::string* target;
  };
  const TextField texts[] = {{kOfsWKN, kLenWKN, "WKN", &a.WKN},
                             {kOfsSymbol, kLenSymbol, "Symbol", &a.Symbol},
                             {kOfsName, kLenName, "Name", &a.Name},
                             {kOfsBoerse, kLenBoerse, "Boerse", &a.Boerse},
                             {kOfsWaehrung, kLenWaehrung, "Waehrung", &a.Waehrung}};
  // The extra byte is the length byte in front of the text. The first unreadable field ends the
  // decoding, and the fields already read are dropped with it.
  for (const TextField& t : texts) {
    Decoded<std::string> text = DecodeText(record.subspan(t.offset, t.size + 1), t.name);
    if (!text.value) return {std::nullopt, text.error};
    *t.target = std::move(*text.value);
  }

  // Only years 1..9999 have the form yyyy-mm-dd.
  static const double kFirstDay = EncodeDate(1, 1, 1);
  static const double kLastDay = EncodeDate(9999, 12, 31);
  const int32_t day = Int32At(record, kOfsKaufDatum);
  // Every int32_t converts to double exactly, so both ends of the range are compared without
  // rounding.
  if (day < kFirstDay || day > kLastDay)
    return {std::nullopt, "Feld KaufDatum: Tag " + std::to_string(day) +
                              " liegt au\xE1" "erhalb der Jahre 1 bis 9999"};

  a.DepotID = Int32At(record, kOfsDepotID);
  a.KaufKurs = Real6At(record, kOfsKaufKurs);
  a.Faktor = Real6At(record, kOfsFaktor);
  // A stored factor of 0 becomes 1, so a decoded holding never carries a factor of zero.
  if (a.Faktor == 0) a.Faktor = 1;
  a.Stueck = Int32At(record, kOfsStueck);
  a.KaufDatum = day;
  a.Gebuehr1 = Real6At(record, kOfsGebuehr1);
  a.Gebuehr2 = Real6At(record, kOfsGebuehr2);
  a.Gebuehr3 = Real6At(record, kOfsGebuehr3);
  a.Dividende = Real6At(record, kOfsDividende);
  // Any non-zero byte counts as set and is stored as 1.
  a.Beobachten = record[kOfsBeobachten] != 0 ? 1 : 0;
  return {std::move(a), ""};
}

DepotNameFile DecodeDepotNameFile(Bytes bytes) {
  DepotNameFile file;
  file.problems = SplitRecords(
      bytes, kDepotNameRecordSize, kMaxDepots,
      [&](size_t number, Bytes record, std::vector<std::string>& problems) {
        Decoded<std::string> name = DecodeDepotName(record.first<kDepotNameRecordSize>());
        // Stored under the record number, 1 to kMaxDepots, so a record left out does not shift the
        // names after it.
        if (name.value)
          file.names[number] = std::move(*name.value);
        else
          problems.push_back(LeftOut(number, name.error));
      });
  return file;
}

HoldingFile DecodeHoldingFile(Bytes bytes) {
  HoldingFile file;
  file.problems = SplitRecords(
      bytes, kHoldingRecordSize, kMaxAktien,
      [&](size_t number, Bytes record, std::vector<std::string>& problems) {
        Decoded<TAktie> aktie = DecodeHolding(record.first<kHoldingRecordSize>());
        // Appended, so after a record left out the position in the list no longer matches the
        // record number; the problem text carries that number.
        if (aktie.value)
          file.aktien.push_back(std::move(*aktie.value));
        else
          problems.push_back(LeftOut(number, aktie.error));
      });
  return file;
}

}  // namespace zintra
