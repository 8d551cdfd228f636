/*
 * Writes a workbook sheet by sheet without keeping its rows. Each cell goes straight out as XML
 * into a TParallelDeflate, whose compressed runs are written to a working file in the archive's
 * work folder. Meanwhile TShownWidths measures the cells of the columns chosen for fitting. Calls
 * must come in order: AddSheet, then column formats and fitting before the first row, then
 * BeginRow with rising row numbers and cells with rising columns. Breaking that order throws
 * ESheetError. FinishSheet, reached through the next AddSheet or through Save, compresses the
 * sheet's head and tail once the used area and fitted widths are known. It joins them with the
 * spooled body into one zip entry.
 */
#include "platform/sheet/StreamedWorkbook.h"

#include "platform/sheet/CellText.h"
#include "platform/sheet/OoxmlText.h"
#include "platform/sheet/PackageParts.h"
#include "platform/sheet/Worksheet.h"

#include <QFile>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace fw {

namespace {

// The compressed rows of the sheet being written, in the archive's work folder.
const QString kSpoolName = QStringLiteral("rows");

// Throws a sheet error that joins a fixed message with the broken ordering rule.
[[noreturn]] void Misuse(const char* what) {
  throw ESheetError(QStringLiteral("工作表的行和单元格须按顺序写入：") + QString::fromUtf8(what));
}

// Copies without any bounds check: the caller must first have asked Room for enough space.
char* Put(char* out, const char* bytes, std::size_t size) {
  std::memcpy(out, bytes, size);
  return out + size;
}
// Drops the literal's terminating null.
template <std::size_t N>
char* Put(char* out, const char (&text)[N]) {
  return Put(out, text, N - 1);
}

} // namespace

TStreamedWorkbook::TStreamedWorkbook(const QString& path) : zip_(path) {}

TStreamedWorkbook::~TStreamedWorkbook() {
  rows_.reset();  // waits for the compression still running
  spool_.Close();  // the spool goes with the archive's work folder
}

// The name is checked, and compared case-insensitively with earlier names, before the previous
// sheet is finished, so a rejected name leaves that sheet open. All per-sheet state is then reset.
// fitFirst_ 0 with fitLast_ -1 means no column is fitted.
void TStreamedWorkbook::AddSheet(const QString& name) {
  CheckSheetName(name);
  if (sheetNames_.contains(name, Qt::CaseInsensitive))
    throw ESheetError(QStringLiteral("工作表名称“%1”已被使用。").arg(name));
  FinishSheet();
  sheetNames_ << name;
  columns_.clear();
  cells_.clear();
  fitFirst_ = 0;
  fitLast_ = -1;
  widest_.clear();
  shown_ = std::make_unique<TShownWidths>(styles_);
  row_ = lastCol_ = 0;
  rowOpen_ = anyCell_ = false;
  zip_.OpenWorkingFile(kSpoolName, spool_);
  // The sink runs on the calling thread, inside Flush and Finish, so runs reach the spool in
  // order.
  rows_ = std::make_unique<TParallelDeflate>([this](const TDeflateRun& run) { SpoolRun(run); });
}

void TStreamedWorkbook::SpoolRun(const TDeflateRun& run) {
  if (const int error = spool_.Write(run.Data)) zip_.FailWriting(error);
}

void TStreamedWorkbook::SetColumnFormat(int col, int xf) {
  if (!rows_ || row_ > 0) Misuse("列格式须在第一行之前设置。");
  CheckCellPlace(1, col);
  columns_[col].Style = styles_.ValidXf(xf);
}

// widest_ has one slot per fitted column; 0 means nothing has been measured there yet.
void TStreamedWorkbook::FitColumns(int first, int last) {
  if (!rows_ || row_ > 0) Misuse("适合列宽须在第一行之前设置。");
  CheckCellPlace(1, first);
  CheckCellPlace(1, last);
  if (last < first) Misuse("适合列宽的列范围无效。");
  fitFirst_ = first;
  fitLast_ = last;
  widest_.assign(std::size_t(last - first + 1), 0);
}

// row_ starts at 0, so the first row may be 1. The row number's digits are kept once here and
// reused in every cell address of the row.
void TStreamedWorkbook::BeginRow(int row) {
  if (!rows_) Misuse("尚未开始工作表。");
  CheckCellPlace(row, 1);
  if (row <= row_) Misuse("行号须递增。");
  CloseRow();
  row_ = row;
  rowDigitCount_ = int(std::to_chars(rowDigits_, rowDigits_ + sizeof rowDigits_, row).ptr - rowDigits_);
  lastCol_ = 0;
}

// Any column past the last one, up to the maximum, passes at once. Otherwise CheckCellPlace
// rejects a column out of range with its own error, and what remains is a column out of order.
void TStreamedWorkbook::CheckNextCell(int col) {
  if (row_ == 0) Misuse("尚未开始一行。");
  if (col > lastCol_ && col <= kMaxSheetColumns) return;
  CheckCellPlace(row_, col);
  Misuse("列号须递增。");
}

// cells_ is indexed by column number, so slot 0 stays unused. A column is prepared again only when
// xf differs from the one cached.
TStreamedWorkbook::TColumnCells& TStreamedWorkbook::Column(int col, int xf) {
  if (std::size_t(col) >= cells_.size()) cells_.resize(std::size_t(col) + 1);
  TColumnCells& column = cells_[std::size_t(col)];
  if (column.Xf != xf) PrepareColumn(column, col, xf);
  return column;
}

// A column's cells in another format than the one before: the whole numbers seen in
// that one are measured, and the cells' attributes made for the new one. A format not
// (yet) in the styles is asked for again with each cell, as the styles may grow.
void TStreamedWorkbook::PrepareColumn(TColumnCells& column, int col, int xf) {
  const int style = styles_.ValidXf(xf);
  if (column.LetterCount == 0) {
    // Bijective base 26. For example, column 28 gives B (27 mod 26), then rest 1 gives A;
    // reversed, that is AB.
    for (int rest = col; rest > 0; rest = (rest - 1) / 26) column.Letters[column.LetterCount++] = char('A' + (rest - 1) % 26);
    std::reverse(column.Letters, column.Letters + column.LetterCount);
  }
  // Shapes noted under the old style are measured in that style before it changes. Xf below 0 also
  // covers the first cell of the column.
  if (column.Xf < 0 || style != column.Style) {
    MeasureSeenShapes(column, col);
    column.Style = style;
    char* out = column.Attributes;
    // Style 0 is the default and is left out.
    if (style != 0) {
      out = Put(out, " s=\"");
      out = std::to_chars(out, out + 6, style).ptr;
      *out++ = '"';
    }
    column.AttributesSize = int(out - column.Attributes);
    // Only fitted columns get uniform shapes. Others get none, so no shape is ever merely noted
    // for them.
    column.Uniform = IsFitted(col) ? shown_->UniformShapes(style) : TShownWidths::TShapes{};
  }
  column.Xf = style == xf ? xf : -1;
}

// "<c" with the cell's place and format. A cell right after the one before it in its row
// needs no address.
char* TStreamedWorkbook::WriteCellHead(char* out, const TColumnCells& column, int col) const {
  // lastCol_ is 0 at the start of a row, so a row starting in column 1 writes no address either.
  out = Put(out, "<c");
  if (col != lastCol_ + 1) {
    out = Put(out, " r=\"");
    out = Put(out, column.Letters, std::size_t(column.LetterCount));
    out = Put(out, rowDigits_, std::size_t(rowDigitCount_));
    *out++ = '"';
  }
  return Put(out, column.Attributes, std::size_t(column.AttributesSize));
}

// The row's tag goes out with its first cell, so a row without cells leaves nothing.
void TStreamedWorkbook::OpenRowWith(int col) {
  if (rowOpen_) return;
  // 32 bytes hold the tag with any row number.
  char* out = Put(rows_->Room(32), "<row r=\"");
  out = Put(out, rowDigits_, std::size_t(rowDigitCount_));
  rows_->Advance(Put(out, "\">"));
  rowOpen_ = true;
  // The first cell starts the used area. Left can only shrink, Bottom is the current row because
  // rows only rise, and Right is widened in CloseRow.
  if (!anyCell_) used_ = {row_, col, row_, col};
  used_.Left = std::min(used_.Left, col);
  used_.Bottom = row_;
  anyCell_ = true;
}

void TStreamedWorkbook::CloseRow() {
  if (!rowOpen_) return;
  rows_->Append("</row>", 6);
  used_.Right = std::max(used_.Right, lastCol_);
  rowOpen_ = false;
}

// Keeps the widest scaled width seen for a fitted column; other columns are ignored.
void TStreamedWorkbook::Measure(int col, double units, int xf) {
  if (!IsFitted(col)) return;
  double& widest = widest_[std::size_t(col - fitFirst_)];
  widest = std::max(widest, units * shown_->Scale(xf));
}

// A whole number of a shape whose numbers are all as wide is only noted: the shape is
// measured once.
void TStreamedWorkbook::NoteWholeNumber(TColumnCells& column, int col, double value, bool negative, int digits) {
  // Bit digits (0 to 15) stands for the shape. A uniform shape only sets its seen bit, while any
  // other number is measured at once.
  const std::uint32_t shape = 1u << digits;
  if (negative ? column.Uniform.Negative & shape : column.Uniform.Positive & shape)
    (negative ? column.Seen.Negative : column.Seen.Positive) |= shape;
  else
    Measure(col, shown_->NumberUnits(value, column.Style), column.Style);
}

// Each seen shape is measured once in the column's current style, and then the seen bits are
// cleared. This runs when the format changes and at the end of the sheet.
void TStreamedWorkbook::MeasureSeenShapes(TColumnCells& column, int col) {
  for (int digits = 0; digits <= TShownWidths::kMostDigits; ++digits) {
    if (column.Seen.Positive & (1u << digits)) Measure(col, shown_->ShapeUnits(column.Style, false, digits), column.Style);
    if (column.Seen.Negative & (1u << digits)) Measure(col, shown_->ShapeUnits(column.Style, true, digits), column.Style);
  }
  column.Seen = {};
}

// Caches per format: -1 not yet asked, 1 a text format, 0 not.
bool TStreamedWorkbook::IsTextFormat(int xf) {
  if (xf >= int(textFormats_.size())) textFormats_.resize(std::size_t(xf) + 1, -1);
  signed char& known = textFormats_[std::size_t(xf)];
  if (known < 0) known = styles_.IsTextFormat(xf) ? 1 : 0;
  return known == 1;
}

// NaN and infinities are rejected. Whole numbers below 1e15 in magnitude are written as integers,
// and their digit count leaves out the sign. For example, -123 writes four characters, which makes
// three digits. Other numbers go through WriteNumberText and are measured at once. FlushWhenFull
// comes after Advance, so a chunk is only handed on between cells.
void TStreamedWorkbook::SetNumber(int col, double value, int xf) {
  CheckNextCell(col);
  if (!std::isfinite(value)) throw ESheetError(QStringLiteral("数值无效，不能写入单元格。"));
  if (value == 0) value = 0;  // no negative zero: it would read "-0"
  TColumnCells& column = Column(col, xf);
  OpenRowWith(col);
  char* out = Put(WriteCellHead(rows_->Room(kNumberCellRoom), column, col), "><v>");
  if (value == std::trunc(value) && std::fabs(value) < 1e15) {
    char* const digits = out;
    // Twenty characters hold the 15 digits and a sign.
    out = std::to_chars(out, out + 20, static_cast<qint64>(value)).ptr;
    const bool negative = value < 0;
    if (IsFitted(col)) NoteWholeNumber(column, col, value, negative, value == 0 ? 0 : int(out - digits) - negative);
  } else {
    out = WriteNumberText(out, value);
    Measure(col, shown_->NumberUnits(value, column.Style), column.Style);
  }
  rows_->Advance(Put(out, "</v></c>"));
  lastCol_ = col;
  rows_->FlushWhenFull();
}

void TStreamedWorkbook::SetText(int col, const QString& text, int xf) {
  CheckNextCell(col);
  // TypedText decides whether the text is stored as a number, as nothing or as text; a text format
  // keeps it as text. An empty cell writes nothing and leaves lastCol_ alone.
  const TTypedText typed = TypedText(text, IsTextFormat(styles_.ValidXf(xf)));
  if (typed.Kind == TCellKind::Number) {
    SetNumber(col, typed.Number, xf);
    return;
  }
  if (typed.Kind == TCellKind::Empty) return;
  const QString shown = typed.Text.toString();
  const QByteArray element = OoxmlTextElement(shown);
  TColumnCells& column = Column(col, xf);
  OpenRowWith(col);
  // The room is the fixed cell room plus the escaped element's length.
  char* out = WriteCellHead(rows_->Room(kNumberCellRoom + std::size_t(element.size())), column, col);
  out = Put(out, " t=\"inlineStr\"><is>");
  out = Put(out, element.constData(), std::size_t(element.size()));
  rows_->Advance(Put(out, "</is></c>"));
  lastCol_ = col;
  Measure(col, TextWidthUnits(shown), column.Style);
  rows_->FlushWhenFull();
}

// The sheet's part: its head (used area, view, fitted columns) compressed now, the rows
// from the working file, and the closing tail.
void TStreamedWorkbook::FinishSheet() {
  // The order matters. The open row is closed and the remaining shapes are measured. Finish then
  // spools every run, and the totals are copied before the compressor goes. Only columns with a
  // measured width get a fitted width. The head is a run that is not last and the tail is the last
  // run. Together with the body's runs, which are never last, they form one deflate stream. Their
  // totals are combined in the same order they are written.
  if (!rows_) return;
  CloseRow();
  for (std::size_t col = 0; col < cells_.size(); ++col) MeasureSeenShapes(cells_[col], int(col));
  rows_->Finish();
  const TDeflateTotals body = rows_->Totals();
  rows_.reset();
  if (const int error = spool_.Close()) zip_.FailWriting(error);

  for (int col = fitFirst_; col <= fitLast_; ++col) {
    const double widest = widest_[std::size_t(col - fitFirst_)];
    if (widest <= 0) continue;  // nothing to fit: the width stays
    TSheetColumn& column = columns_[col];
    column.Width = FittedColumnWidth(widest);
    column.CustomWidth = true;
  }
  TWorksheetFrame frame;
  frame.Used = anyCell_ ? &used_ : nullptr;
  // The first sheet is the active one.
  frame.Active = sheetNames_.size() == 1;
  frame.Columns = &columns_;
  const QByteArray headXml = WorksheetHead(frame);
  const QByteArray tailXml = WorksheetTail(frame);
  const TDeflateRun head = DeflateRun(headXml.constData(), std::size_t(headXml.size()), false);
  const TDeflateRun tail = DeflateRun(tailXml.constData(), std::size_t(tailXml.size()), true);
  TDeflateTotals totals;
  totals.Add(head);
  totals.Add(body);
  totals.Add(tail);

  // The entry is named from the sheet's 0-based position, which is the last of sheetNames_.
  zip_.BeginEntry(SheetPartName(int(sheetNames_.size()) - 1), totals);
  zip_.WriteData(head.Data);
  QFile spooled;
  if (!spooled.open(zip_.ReadWorkingFile(kSpoolName), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
    zip_.FailWriting(EIO);
  QByteArray piece;
  while (!(piece = spooled.read(1 << 20)).isEmpty()) zip_.WriteData(piece);
  // The bytes read back must add up to the body's compressed size, or the entry is failed.
  const bool complete = spooled.error() == QFileDevice::NoError && std::uint64_t(spooled.pos()) == body.CompressedSize;
  spooled.close();
  if (!complete) zip_.FailWriting(EIO);
  zip_.WriteData(tail.Data);
}

void TStreamedWorkbook::Save() {
  // A workbook without sheets still gets one. Every sheet is listed as visible, and no shared
  // strings or theme are declared.
  if (sheetNames_.isEmpty()) AddSheet(QStringLiteral("Sheet1"));
  FinishSheet();
  TPackageInfo info;
  for (const QString& name : sheetNames_) info.Sheets.push_back({name, false});
  AddPackageParts(info, [this](const QString& part, const QByteArray& xml) { zip_.Add(part, xml); });
  zip_.Add(QStringLiteral("xl/styles.xml"), styles_.Save());
  zip_.Commit();
}

} // namespace fw
