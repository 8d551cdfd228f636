/*
 * Writes the logic-check report by gathering GBK bytes in a buffer and handing them to a writer
 * opened on a working file beside the report, which Close moves into the report's place. Each step
 * that fails goes through Fail. After that, Flush only clears the buffer, and Close skips the
 * move, so the old report stays. Calls go Create, then BeginRecord and WriteLogicError for each
 * record, WriteTotals, and last Close or Discard.
 */
#include "core/CheckReport.h"

#include "core/SiblingTempFile.h"
#include "platform/shell/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cerrno>

namespace fw {

namespace {

// Bytes gathered before they are handed to the file.
constexpr qsizetype kBufferBytes = 64 * 1024;

// The texts of a run's rules kept converted; more distinct texts than this start over.
constexpr qsizetype kMostConvertedTexts = 4096;

const QString kRecordSeparator(80, QLatin1Char('-'));
const QByteArray& RuleLabel() {
  static const QByteArray label = ToGbk(QStringLiteral("  判断规则："));
  return label;
}
const QByteArray& ExplanationLabel() {
  static const QByteArray label = ToGbk(QStringLiteral("  规则说明："));
  return label;
}
// The end of a failing record's first line, its separator line and the empty line after
// each broken rule.
const QByteArray& RecordHeaderEnd() {
  static const QByteArray end = ToGbk(QStringLiteral("的数据有错误\r\n") + kRecordSeparator + QStringLiteral("\r\n"));
  return end;
}
const QString kTotalsSeparator(49, QLatin1Char('='));

} // namespace

QString LogicReportPath(const QString& databaseLabel) {
  return QDir(PersonalFolder())
      .filePath(QStringLiteral("2014基层以上-") + SafeFileNamePart(databaseLabel) + QStringLiteral("-逻辑检查结果.txt"));
}

// For example, 110101.0 is written as "110101" and 1.5 as "1.5".
QString ReportCodeText(double code) { return QString::number(code, 'f', QLocale::FloatingPointShortest); }

TCheckReport::TCheckReport() = default;

TCheckReport::~TCheckReport() = default;

void TCheckReport::Fail(const QString& cause) {
  // Only the first cause is kept, so later failures that follow from it do not hide it from
  // ErrorString.
  if (failed_) return;
  failed_ = true;
  error_ = cause;
}

bool TCheckReport::Create(const QString& path, const QDateTime& checkTime) {
  // The report replaces its name only at the end: a folder there, which nothing replaces,
  // ends the run before it starts.
  if (const QFileInfo there(path); there.isDir() && !there.isSymLink()) {
    Fail(FileErrorCause(EISDIR));
    return false;
  }
  try {
    temp_ = std::make_unique<TSiblingTempFile>(path);
  } catch (const EFileWriteError& e) {
    Fail(e.Cause());
    return false;
  }
  if (const int error = temp_->OpenWriter(file_)) {
    Fail(FileErrorCause(error));
    return false;
  }
  Line(kLogicReportTitle);
  Line(QStringLiteral("#检查时间：") + checkTime.toString(QStringLiteral("yyyy年MM月dd日 hh:mm")));
  Line();
  Line();
  // The header is flushed at once, so a write that fails here is already reported by Create.
  return Flush();
}

void TCheckReport::Line(const QString& text) {
  encoder_.AppendTo(buffer_, text);
  buffer_.append("\r\n");
  FlushWhenFull();
}

void TCheckReport::FlushWhenFull() {
  if (buffer_.size() >= kBufferBytes) Flush();
}

void TCheckReport::RuleLine(const QByteArray& label, const QString& text) {
  auto found = converted_.constFind(text);
  if (found == converted_.constEnd()) {
    // Once 4096 texts are held, the whole cache is emptied rather than one entry dropped; texts
    // seen again are converted again.
    if (converted_.size() >= kMostConvertedTexts) converted_.clear();
    QByteArray bytes;
    encoder_.AppendTo(bytes, text);
    found = converted_.insert(text, bytes);
  }
  // Nothing is flushed here; WriteLogicError calls FlushWhenFull after both of its rule lines.
  buffer_.append(label).append(*found).append("\r\n");
}

void TCheckReport::BeginRecord(double code, const QString& name) {
  code_ = code;
  name_ = name;
  headerDue_ = true;
}

void TCheckReport::WriteLogicError(const QString& rule, const QString& explanation) {
  // The header is written only when the first broken rule arrives, so a record with no broken rule
  // leaves no trace in the report.
  if (headerDue_) {
    // The code's digits are the same in GBK.
    buffer_.append(ReportCodeText(code_).toLatin1()).append("  ");
    encoder_.AppendTo(buffer_, name_);
    buffer_.append(RecordHeaderEnd());
    headerDue_ = false;
  }
  RuleLine(RuleLabel(), rule);
  RuleLine(ExplanationLabel(), explanation);
  buffer_.append("\r\n");
  FlushWhenFull();
  ++errorCount_;
}

void TCheckReport::WriteTotals(qint64 failedUnits) {
  Line(kTotalsSeparator);
  Line(QStringLiteral("共有") + QString::number(failedUnits) + QStringLiteral("个单位的数据存在逻辑错误！"));
  Line(QStringLiteral("共有") + QString::number(errorCount_) + QStringLiteral("个逻辑错误项！"));
}

bool TCheckReport::Flush() {
  if (!failed_ && !buffer_.isEmpty()) {
    if (const int error = file_.Write(buffer_)) Fail(FileErrorCause(error));
  }
  // The buffer is cleared even after a failure, so it does not keep growing while the run goes on.
  buffer_.clear();
  return !failed_;
}

bool TCheckReport::Close() {
  // A failed flush does not stop the close, so the descriptor is still released.
  Flush();
  if (const int error = file_.Close()) Fail(FileErrorCause(error));
  // The old report is replaced only when no write, flush or close has failed.
  if (!failed_ && temp_) {
    try {
      temp_->MoveIntoPlace();
    } catch (const EFileWriteError& e) {
      Fail(e.Cause());
    }
  }
  temp_.reset();
  return !failed_;
}

void TCheckReport::Discard() {
  // Any error from the close is ignored, because nothing written is kept.
  file_.Close();
  temp_.reset();
}

} // namespace fw
