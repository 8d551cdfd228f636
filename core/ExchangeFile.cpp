/*
 * Transforms the exchange file's header in place, opens a chosen exchange file through a private
 * copy by trial, and forms the names of the files the person picks. It also builds the report of
 * records whose numbers clash during an import. OpenExchangeFileByTrial relies on CopyChosenFile's
 * judged header to decide whether to try the copy as is, restored, or both. BuildClashReport and
 * WriteImportClashReport share ForEachClashReportLine, so the text and the file hold the same
 * lines.
 */
#include "core/ExchangeFile.h"

#include "core/FileUtils.h"
#include "core/SiblingTempFile.h"
#include "core/SurveyModel.h"
#include "platform/shell/FileWriter.h"
#include "platform/shell/Folders.h"
#include "platform/shell/Hooks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <stdexcept>
#include <unistd.h>

namespace fw {

namespace {

// The message reads what + fileName + "：" + reason.
[[noreturn]] void Fail(const QString& what, const QString& fileName, const QString& reason) {
  throw std::runtime_error((what + fileName + "：" + reason).toStdString());
}

enum class THeaderTransform { Scramble, Restore };

void Transform(char* data, qsizetype size, THeaderTransform transform) {
  if (transform == THeaderTransform::Scramble)
    ScrambleBytes(data, size);
  else
    RestoreBytes(data, size);
}

// Reads the header through fd, transforms only the bytes actually read and writes them
// back over themselves. The file is never truncated or extended.
void TransformHeader(int fd, const QString& shownName, THeaderTransform transform) {
  QByteArray header(kScrambledHeaderSize, Qt::Uninitialized);
  // Reads at most 1024 bytes from offset 0. A 300-byte file gives got = 300, so only those 300
  // bytes are transformed and written back.
  const qint64 got = ReadAt(fd, header.data(), header.size(), 0);
  if (got < 0) Fail("读取文件失败 ", shownName, FileErrorCause(errno));
  header.truncate(got);
  // An empty file gets no write at all.
  if (header.isEmpty()) return;
  Transform(header.data(), header.size(), transform);
  ssize_t put;
  // Retries only on EINTR. A short write counts as a failure and is reported with EIO as its
  // cause.
  do put = ::pwrite(fd, header.constData(), static_cast<size_t>(header.size()), 0);
  while (put < 0 && errno == EINTR);
  if (put != header.size()) throw EFileWriteError(shownName, FileErrorCause(put < 0 ? errno : EIO));
}

bool TransformHeaderInPlace(const QString& fileName, THeaderTransform transform) {
  // There is no O_CREAT, so a missing file fails with ENOENT and returns false rather than
  // creating an empty file.
  const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return false;
    throw EFileWriteError(fileName, FileErrorCause(errno));
  }
  try {
    TransformHeader(fd, fileName, transform);
  } catch (...) {
    ::close(fd);
    throw;
  }
  // A failing close is reported as a write error rather than ignored.
  if (::close(fd) != 0) throw EFileWriteError(fileName, FileErrorCause(errno));
  return true;
}

bool EndsWithExact(const QString& name, const QString& extension) {
  return name.endsWith(extension, Qt::CaseSensitive);
}

} // namespace

bool ScrambleFileHeader(const QString& fileName) {
  return TransformHeaderInPlace(fileName, THeaderTransform::Scramble);
}

bool RestoreFileHeader(const QString& fileName) {
  return TransformHeaderInPlace(fileName, THeaderTransform::Restore);
}

// The caller's descriptor is left open; closing it is the caller's job.
void ScrambleFileHeader(int fd, const QString& shownName) { TransformHeader(fd, shownName, THeaderTransform::Scramble); }

TExchangeFileAccess OpenExchangeFileByTrial(const QString& fileName, const TExchangeOpenTrial& tryOpen) {
  TExchangeFileAccess access;
  if (!QFileInfo(fileName).isFile()) return access;
  TChosenFileCopy copy = CopyChosenFile(fileName);
  if (copy.Path.isEmpty()) return access;
  // Random first bytes are a keyed file's salt; the signature, plain or scrambled, is a
  // plain file's.
  const bool keyed = copy.Header == TChosenHeader::Random;
  // A Scrambled header cannot open as it stands, so its first try is skipped. A Plain one gets
  // only this try. A Random one is tried as is and then, failing that, restored and tried again,
  // with keyed unchanged.
  bool opened = copy.Header != TChosenHeader::Scrambled && tryOpen(copy.Path, keyed);
  if (!opened && copy.Header != TChosenHeader::Plain) {
    try {
      // Only the private copy is rewritten; the chosen file stays as it was.
      RestoreFileHeader(copy.Path);
    } catch (const std::exception& e) {
      // The working copy is the program's own business: the message names the chosen file.
      const auto* write = dynamic_cast<const EFileWriteError*>(&e);
      Fail("无法复制文件 ", fileName, write ? write->Cause() : QString::fromUtf8(e.what()));
    }
    opened = tryOpen(copy.Path, keyed);
  }
  if (!opened) return access; // the folder and the copy are removed here
  access.Opened = true;
  access.Path = copy.Path;
  access.Keyed = keyed;
  // Moving the folder into the result keeps the copy at access.Path in place for as long as access
  // lives.
  access.WorkFolder = std::move(copy.Folder);
  return access;
}

bool AskExportLabel(const QString& current, QString& name) {
  name = current;
  // Repeats until the person cancels or gives a name other than the default label. The box first
  // shows current.
  for (;;) {
    if (!CurrentHooks().InputBox(QStringLiteral("设置数据库标识"),
                                 QStringLiteral("请输入提供数据的单位的名称，长度不要超过200个汉字"), name))
      return false;
    if (name != kDefaultDatabaseLabel) return true;
    ShowMessage(QStringLiteral("必须修改默认的名称！"));
  }
}

QString OfflineExportProposedName(const QString& label, const QDate& today) {
  return SafeFileNamePart(label) + "-" + today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("(离线版)");
}

QString DatFileName(const QString& chosen) {
  // A name must be longer than four characters to count: "a.dat" stays as it is, ".dat" becomes
  // ".dat.dat", and "a.DAT" becomes "a.DAT.dat" because the comparison is case-sensitive.
  if (chosen.size() > 4 && EndsWithExact(chosen, ".dat")) return chosen;
  return chosen + ".dat";
}

QString ImportFileName(const QString& chosen, int filterIndex) {
  // Filter index 2 selects ".mdb"; every other index selects ".dat".
  return WithEndingWhenLong(chosen, filterIndex == 2 ? QStringLiteral(".mdb") : QStringLiteral(".dat"));
}

QString BackupFileName(const QString& chosen) { return WithEndingWhenLong(chosen, QStringLiteral(".mdb")); }

namespace {

// The report is written in pieces of about this size.
constexpr qsizetype kReportChunk = 64 * 1024;

// The report's lines in order: the heading, the rule, then one line for each record by
// ascending c901.
void ForEachClashReportLine(std::vector<TClashRecord>& records, const std::function<void(const QString&)>& line) {
  // Records with equal c901 keep their given order. The vector is a by-value copy, so the caller's
  // order is never changed.
  std::stable_sort(records.begin(), records.end(),
                   [](const TClashRecord& a, const TClashRecord& b) { return a.c901 < b.c901; });
  line(QStringLiteral("在准备导入的文件中，如下的记录与现有的记录发生编号冲突\n"));
  line(QString(80, QChar('-')) + "\n");
  for (const TClashRecord& record : records) {
    line("(" + QString::number(record.c901) + "," + NameAsShown(record.c902) + ")\n");
  }
}

} // namespace

QString BuildClashReport(std::vector<TClashRecord> records) {
  QString text;
  ForEachClashReportLine(records, [&text](const QString& line) { text += line; });
  return text;
}

QString WriteImportClashReport(const QString& folder, std::vector<TClashRecord> records) {
  const QString path = QDir(folder).filePath(kImportClashReportName);
  TSiblingTempFile file(path);
  // The path handed in is not used; the text goes through the temp file's own writer.
  file.Fill([&](const QString&) {
    auto check = [&path](int error) {
      if (error) throw EFileWriteError(path, FileErrorCause(error));
    };
    TFileWriter out;
    check(file.OpenWriter(out));
    QByteArray pending;
    ForEachClashReportLine(records, [&](const QString& line) {
      pending += line.toUtf8();
      // Lines collect until the buffer holds at least 65536 bytes, and then it is written and
      // cleared. The remainder, possibly empty, is written after the loop.
      if (pending.size() < kReportChunk) return;
      check(out.Write(pending));
      pending.clear();
    });
    check(out.Write(pending));
    check(out.Close());
  });
  // The report appears at its name only once it is complete.
  file.MoveIntoPlace();
  return path;
}

QString ImportClashMessage(const QString& reportPath) {
  // The report's path stands on its own line after a blank line, indented by twelve spaces.
  return QStringLiteral("导入过程中发生错误，准备导入的数据可能与现有的\n数据有重复的内容，详细的内容请参见文件：\n\n") +
         QString(12, QChar(' ')) + reportPath + QStringLiteral("。");
}

} // namespace fw
