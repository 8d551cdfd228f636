/*
 * Formats numbers as a spreadsheet shows them, reads numeric texts back, and measures text width.
 * WriteNumberText gives the shortest text that reads back as the same double. NumberToText wraps
 * it in a QString, and GeneralText shortens that to 11 characters when it is longer.
 * FormatCellNumber chooses the general form or walks a format section, collecting a prefix, the
 * digit placeholders and a suffix. RoundToSpreadsheetPrecision and NumericTextValue both keep to
 * 15 significant digits.
 */
#include "platform/sheet/CellText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace fw {

char* WriteNumberText(char* out, double value) {
  // Infinity and NaN are written as "0".
  if (!std::isfinite(value)) {
    *out = '0';
    return out + 1;
  }
  // Plain digits within the range a cell shows them so; an exponent only outside it.
  // Either takes at most 28 characters: 17 significant digits, 9 zeros ahead of them
  // after "0.", and a sign; or a mantissa of 17 digits with point, sign and "e-308".
  const double magnitude = std::fabs(value);
  // Examples: 123.5 gives fixed "123.5", 1e15 gives "1E+15", 5e-10 gives "5E-10", and 0 gives "0".
  // Without a precision, to_chars writes the shortest text that reads back as the same double.
  const auto format = magnitude == 0 || (magnitude >= 1e-9 && magnitude < 1e15) ? std::chars_format::fixed
                                                                                : std::chars_format::scientific;
  char* const end = std::to_chars(out, out + kNumberTextRoom, value, format).ptr;
  std::replace(out, end, 'e', 'E');
  return end;
}

QString NumberToText(double value) {
  char buffer[kNumberTextRoom];
  return QString::fromLatin1(buffer, WriteNumberText(buffer, value) - buffer);
}

double RoundToSpreadsheetPrecision(double value) {
  if (!std::isfinite(value) || value == 0) return value;
  char buffer[40];
  // Fourteen digits after the point in scientific form are 15 significant digits. Example:
  // 1549404.0200000003 is written as 1.54940402000000e+06 and read back as 1549404.02. If the read
  // fails, the value is returned as it was.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
  double rounded = value;
  std::from_chars(buffer, written.ptr, rounded);
  return rounded;
}

std::optional<double> NumericTextValue(const QString& text) {
  // blanks, sign, digits with at most one point (at least one digit), exponent, blanks
  const QStringView view = QStringView(text).trimmed();
  qsizetype i = 0;
  const qsizetype n = view.size();
  if (i < n && (view[i] == u'+' || view[i] == u'-')) ++i;
  int digits = 0, significant = 0;
  bool point = false, leading = true;
  for (; i < n; ++i) {
    const QChar ch = view[i];
    if (ch >= u'0' && ch <= u'9') {
      ++digits;
      // Zeros before the first other digit are not significant, even across the point. "0.00012"
      // counts 2, while "123.40" counts 5.
      if (ch != u'0' || !leading) {
        leading = false;
        ++significant;
      }
    } else if (ch == u'.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < n && (view[i] == u'e' || view[i] == u'E')) {
    ++i;
    if (i < n && (view[i] == u'+' || view[i] == u'-')) ++i;
    int exponentDigits = 0;
    for (; i < n && view[i] >= u'0' && view[i] <= u'9'; ++i) ++exponentDigits;
    // "1e" and "1e1234" are refused.
    if (exponentDigits == 0 || exponentDigits > 3) return std::nullopt;
  }
  // Beyond 15 significant digits a double no longer holds them all.
  if (i != n || significant > 15) return std::nullopt;
  bool ok = false;
  const double value = view.toDouble(&ok);
  // An exponent too large for a double ("9e999") is refused here.
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

namespace {

// The general form: up to 11 significant characters, as a column of standard width shows.
QString GeneralText(double value) {
  QString text = NumberToText(value);
  if (text.size() <= 11) return text;
  const double magnitude = std::fabs(value);
  // Example: 1234567.891234 is 14 characters, so 'g' with 10 digits gives "1234567.891". A value
  // of 123456789012 or more gives a form like "1.23457E+11".
  if (magnitude >= 1e11 || (magnitude < 1e-9 && magnitude > 0)) return QString::number(value, 'E', 5);
  return QString::number(value, 'g', 10);
}

bool IsDateTimeFormat(const QString& section) {
  bool quoted = false;
  for (int i = 0; i < section.size(); ++i) {
    const QChar ch = section[i];
    // Quoted text, escaped characters and bracketed parts are skipped. "yyyy-mm-dd" is a date,
    // while "0\" days\"" is not.
    if (ch == u'"') quoted = !quoted;
    if (quoted) continue;
    if (ch == u'\\') { ++i; continue; }
    if (ch == u'[') { // colour or condition, not a date part
      while (i < section.size() && section[i] != u']') ++i;
      continue;
    }
    const QChar lower = ch.toLower();
    if (lower == u'y' || lower == u'd' || lower == u'h' || lower == u's' || lower == u'm') return true;
  }
  return false;
}

} // namespace

QString FormatCellNumber(double value, const QString& formatCode) {
  if (IsGeneralFormat(formatCode)) return GeneralText(value);
  QString section = formatCode.section(u';', 0, 0);
  // A second section serves negatives and carries its own sign, so the value turns positive. With
  // "0.00;(0.00)", -5 gives "(5.00)".
  if (value < 0 && formatCode.count(u';') >= 1) {
    section = formatCode.section(u';', 1, 1);
    value = -value;
  }
  // A date or time format gives only the section's own characters, for width; the value is not
  // shown.
  if (IsDateTimeFormat(section)) return QString(section).remove(u'"').remove(u'\\');

  QString prefix, suffix;
  int decimals = 0;
  bool grouping = false, percent = false, inNumber = false, afterPoint = false, seenDigit = false;
  for (int i = 0; i < section.size(); ++i) {
    const QChar ch = section[i];
    QString literal;
    if (ch == u'"') {
      const int end = section.indexOf(u'"', i + 1);
      // An unclosed quote takes the rest of the section as literal text.
      literal = section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1);
      i = end < 0 ? section.size() : end;
    } else if (ch == u'\\' && i + 1 < section.size()) {
      literal = section[++i];
    } else if (ch == u'_' && i + 1 < section.size()) {
      literal = QStringLiteral(" "); // room the width of the next character
      ++i;
    } else if (ch == u'[') {
      while (i < section.size() && section[i] != u']') ++i;
      continue;
    } else if (ch == u'0' || ch == u'#' || ch == u'?') {
      seenDigit = inNumber = true;
      if (afterPoint) ++decimals;
      continue;
    } else if (ch == u'.' && inNumber) {
      afterPoint = true;
      continue;
    } else if (ch == u',' && inNumber) {
      grouping = true;
      continue;
    } else if (ch == u'%') {
      percent = true;
      literal = ch;
    } else if (ch == u'*') {
      ++i; // fill character: takes no fixed room
      continue;
    } else {
      literal = ch;
    }
    (seenDigit ? suffix : prefix) += literal;
  }
  // A section without placeholders shows only its literal text, such as "N/A".
  if (!seenDigit) return prefix + suffix;
  // 0.125 in "0.0%" becomes 12.5, shown as "12.5%".
  if (percent) value *= 100;
  QString number = QString::number(value, 'f', decimals);
  if (grouping) {
    const bool negative = number.startsWith(u'-');
    const int point = number.indexOf(u'.');
    int intEnd = point < 0 ? number.size() : point;
    // Commas are inserted from the right, so earlier positions stay valid. For "-1234567.89", the
    // loop inserts at 5 and then 2, giving "-1,234,567.89". The stop at 1 keeps a comma from
    // following the sign.
    for (int pos = intEnd - 3; pos > (negative ? 1 : 0); pos -= 3) number.insert(pos, u',');
  }
  return prefix + number + suffix;
}

bool IsGeneralFormat(const QString& formatCode) {
  return formatCode.isEmpty() || formatCode.compare(u"General", Qt::CaseInsensitive) == 0 || formatCode == u"@";
}

int TextWidthUnits(const QString& text) {
  int widest = 0, current = 0;
  for (int i = 0; i < text.size(); ++i) {
    char32_t code = text[i].unicode();
    // A surrogate pair is taken as one code point, so a character beyond the basic plane counts
    // once.
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      code = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    // Each line break ends a line, and the widest line is the result.
    if (code == u'\n') {
      widest = std::max(widest, current);
      current = 0;
      continue;
    }
    // Code points in these East Asian wide and full-width ranges count 2. Example: "中文ab" gives
    // 2+2+1+1 = 6.
    const bool wide = (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
                      (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
                      (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
                      (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x20000 && code <= 0x3FFFD);
    current += wide ? 2 : 1;
  }
  return std::max(widest, current);
}

} // namespace fw
