// Files written for a destination in a folder other people can write to: what another
// user could plant, swap, rename or exchange there while an export works never reaches
// anything but the export's own files, nothing of an existing target's own runs, and
// nothing of the user's is taken for a leftover of ours.
#include "core/DatabaseMaintenance.h"
#include "core/GroupFiles.h"
#include "core/ListExport.h"
#include "core/OfflineExchange.h"
#include "core/Progress.h"
#include "core/SiblingTempFile.h"
#include "core/UploadExport.h"
#include "core/DatabaseFiles.h"
#include "platform/shell/FileLock.h"
#include "platform/shell/FileWriter.h"
#include "platform/shell/Folders.h"
#include "tests/core/SmallFileSystem.h"
#include "tests/core/WorkingDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace fw;
using fwtest::Chosen;
using fwtest::FileBytes;
using fwtest::WorkingDatabase;

class NoConnectionUser : public IMainConnectionUser {
  void MainConnectionClosing() override {}
  void MainConnectionReopened() override {}
};

// Runs Step whenever the work shows its progress (group and list exports show it while
// the database engine works on the file).
struct SteppingProgress : TSilentProgress {
  std::function<void()> Step;
  void ShowProgress(const QString&) override {
    if (Step) Step();
  }
  void StepProgress() override {
    if (Step) Step();
  }
};

using TExport = std::pair<const char*, std::function<bool(const QString& file)>>;

// The exports that write a file the person chose, each into the documents folder: the
// working database with two records, and what each export needs.
class SiblingTempFile : public ::testing::Test {
protected:
  void SetUp() override {
    FixEditionSettings();
    db.Add({{110101000001, "一", 1, 1, 1.5}, {110101000002, "二", 1, 2, 2.5}});
    list.SetSQL(QStringLiteral("select c901, c902 from dt_data"));
  }

  std::vector<TExport> Exports() {
    return {
        {"offline export",
         [&](const QString& file) {
           hooks.InputAnswers.push_back(QStringLiteral("某单位"));
           hooks.SaveAnswers.push_back(Chosen(file));
           return ExportOfflineDat(db.Connection);
         }},
        {"list export",
         [&](const QString& file) {
           hooks.SaveAnswers.push_back(Chosen(file));
           list.Open();
           return SaveQueryAsAccess(list, QStringLiteral("列表"), progress);
         }},
        {"group export",
         [&](const QString& file) {
           hooks.SaveAnswers.push_back(Chosen(file));
           return ExportGroupTables(db.Path(), GroupTables, progress);
         }},
        {"backup",
         [&](const QString& file) {
           hooks.SaveAnswers.push_back(Chosen(file));
           return BackupDatabase(db.Connection, user);
         }},
        {"upload export",
         [&](const QString& file) {
           hooks.SaveAnswers.push_back(Chosen(file));
           return ExportUploadFile(db.Connection, progress);
         }},
        {"workbook list",
         [&](const QString& file) {
           hooks.SaveAnswers.push_back(Chosen(file));
           list.Open();
           return SaveQueryAsExcel(list, QStringLiteral("列表"), DescribeFields(list), progress);
         }},
    };
  }

  fwtest::ScopedUserFolders folders;
  fwtest::ScriptedHooks hooks;
  SteppingProgress progress;
  NoConnectionUser user;
  WorkingDatabase db;
  TADOQuery list{&db.Connection};
  const QDir docs{folders.DocumentsDir()};
};

// Each export, and the two things another user of a folder others can write to can do
// at any moment of the work: plant a link where the database engine puts the journal of
// what the export made there (a hard link: the engine opens no symbolic link as a
// journal), or swap what the export made for a symbolic link. Each is done at every step
// the work reaches. The file a link leads to (a database of someone else's) stays byte for
// byte as it was, and no name the export wrote is a link.
TEST_F(SiblingTempFile, LinksPlantedOrSwappedBesideAnExportNeverReachTheirTarget) {
  QTemporaryDir elsewhere;
  const QString victim = QDir(elsewhere.path()).filePath(QStringLiteral("别人的.mdb"));
  ASSERT_TRUE(QFile::copy(db.Path(), victim));
  const QByteArray victimBytes = FileBytes(victim);
  const std::vector<TExport> exports = Exports();
  // What the export made beside the destination: the names another user sees there.
  const auto made = [this] {
    return docs.entryList({QStringLiteral(".fenwright-*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
  };
  const std::vector<std::pair<const char*, std::function<void()>>> attacks = {
      {"journal link planted",
       [&] {
         for (const QString& name : made()) {
           const QString journal = docs.filePath(name + "-journal");
           if (!name.endsWith(QLatin1String("-journal")) && !QFileInfo::exists(journal)) {
             ASSERT_EQ(::link(QFile::encodeName(victim).constData(), QFile::encodeName(journal).constData()), 0);
           }
         }
       }},
      {"working file swapped",
       [&] {
         for (const QString& name : made()) {
           const QFileInfo entry(docs.filePath(name));
           if (!entry.isFile() || entry.isSymLink() || name.endsWith(QLatin1String("-journal"))) continue;
           QFile::rename(entry.filePath(), QDir(elsewhere.path()).filePath(name));
           QFile::link(victim, entry.filePath());
         }
       }},
  };
  int n = 0;
  for (const auto& [attack, plant] : attacks) {
    for (const auto& [name, write] : exports) {
      SCOPED_TRACE(std::string(attack) + ", " + name);
      const QString file = docs.filePath(QStringLiteral("导出%1").arg(++n));
      SetSiblingProbe([&plant](TSiblingStep, const QString&) { plant(); });
      progress.Step = plant;
      write(file);
      SetSiblingProbe({});
      progress.Step = nullptr;
      EXPECT_EQ(FileBytes(victim), victimBytes);
      for (const QString& entry : docs.entryList(QDir::AllEntries | QDir::Hidden | QDir::System)) {
        const QFileInfo info(docs.filePath(entry));
        if (entry.startsWith(QLatin1String(".fenwright-"))) {
          QFile::remove(info.filePath());  // what was planted
          continue;
        }
        EXPECT_FALSE(info.isSymLink()) << "the export wrote a link: " << entry.toStdString();
      }
    }
  }
}

// Every file under folder, by its path relative to it, with its bytes.
std::map<QString, QByteArray> Tree(const QString& folder) {
  std::map<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files[QDir(folder).relativeFilePath(path)] = FileBytes(path);
  }
  return files;
}

// An existing target (a list export's database file, a group file) declares triggers, on
// the table the export writes and on a table it keeps, that would write into a table of
// the file, and a view. The export builds a fresh file: the kept table comes with its rows,
// nothing of the target's own code comes along, and no trigger fires, during the export
// nor when the exported file is written to afterwards.
TEST_F(SiblingTempFile, AnExistingTargetsOwnCodeNeverRuns) {
  const struct {
    const char* name;
    QString written;  // the table the export writes
    int exportAt;     // in Exports()
  } cases[] = {{"list export", QStringLiteral("列表"), 1}, {"group export", QStringLiteral("DT_GroupItem"), 2}};
  const std::vector<TExport> exports = Exports();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = docs.filePath(QStringLiteral("已有%1.mdb").arg(c.exportAt));
    fwtest::WriteBytes(file, QByteArray());
    {
      TADOConnection target;
      target.SetConnectionString(JetConnectionString(file));
      target.Open();
      for (const QString& sql :
           {QStringLiteral("create table [%1] (a INTEGER)").arg(c.written), QStringLiteral("create table fired (x INTEGER)"),
            QStringLiteral("create table kept (k VARCHAR(10))"), QStringLiteral("insert into kept values ('留')"),
            QStringLiteral("create trigger onwritten after insert on [%1] begin insert into fired values (1); end").arg(c.written),
            QStringLiteral("create trigger onkept after insert on kept begin insert into fired values (2); end"),
            QStringLiteral("create view planted as select * from fired")})
        target.Execute(sql);
    }
    hooks.MessageAnswers.push_back(IDYES);  // use the file that exists
    ASSERT_TRUE(exports[size_t(c.exportAt)].second(file));
    TADOConnection out;
    out.SetConnectionString(JetConnectionString(file));
    out.Open();
    out.Execute(QStringLiteral("insert into kept values ('后')"));
    out.Execute(QStringLiteral("insert into fired select x from fired"));
    TADOQuery read(&out);
    read.SetSQL(QStringLiteral("select (select count(*) from fired), (select count(*) from kept), "
                               "(select count(*) from sqlite_master where type in ('trigger', 'view'))"));
    read.Open();
    EXPECT_EQ(read.Fields(0)->AsInteger(), 0) << "a trigger fired";
    EXPECT_EQ(read.Fields(1)->AsInteger(), 2);
    EXPECT_EQ(read.Fields(2)->AsInteger(), 0) << "the target's own code came along";
  }
}

// Folders of the user's under names of ours in the export folder: one someone renamed to a
// work folder's name, and one a second running copy still works in (its database held).
// Every export, of every kind, leaves both with every file byte for byte as it was.
TEST_F(SiblingTempFile, FoldersOfTheUserUnderOurNamesSurviveEveryExport) {
  const qint64 ended = fwtest::EndedProcessId();
  const QString renamed = docs.filePath(QStringLiteral(".fenwright-%1-0000beef.tmp").arg(ended));
  const QString inUse = docs.filePath(QStringLiteral(".fenwright-%1-0000cafe.tmp").arg(::getpid()));
  ASSERT_TRUE(QDir().mkpath(renamed + QStringLiteral("/月报")));
  fwtest::WriteBytes(renamed + QStringLiteral("/月报/一月.xlsx"), "the user's own workbook");
  fwtest::WriteBytes(renamed + QStringLiteral("/work"), "the user's own file");
  ASSERT_TRUE(QDir().mkpath(inUse));
  ASSERT_TRUE(QFile::copy(db.Path(), inUse + QStringLiteral("/2014NB_qz.mdb")));
  TFileLock secondCopy;
  ASSERT_EQ(secondCopy.Lock(inUse + QStringLiteral("/2014NB_qz.mdb")), TFileLock::TOutcome::Locked);
  const auto before = Tree(docs.path());
  int n = 0;
  for (const auto& [name, write] : Exports()) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(write(docs.filePath(QStringLiteral("导出%1").arg(++n))));
    for (const auto& [path, bytes] : before) EXPECT_EQ(FileBytes(docs.filePath(path)), bytes) << path.toStdString();
  }
}

// In an export folder anyone may write to without the sticky bit, another user exchanges
// every work folder of ours that appears there for a folder of its own (open to all, with
// an empty "work"), and exchanges it back at the next step. Every export still succeeds
// with its records in the chosen file, and nothing reaches the other user's folder: the
// work is done where no one else can reach it.
TEST_F(SiblingTempFile, AWorkFolderExchangedInAnOpenFolderLeaksNothing) {
  ASSERT_EQ(::chmod(QFile::encodeName(docs.path()).constData(), 0777), 0);
  QTemporaryDir other;
  const QString theirs = QDir(other.path()).filePath(QStringLiteral("theirs"));
  std::vector<QString> exchanged;  // the names exchanged with theirs, to exchange back
  const auto exchange = [&](const QString& name) {
    const QByteArray a = QFile::encodeName(docs.filePath(name)), b = QFile::encodeName(theirs);
    // Another directory of the same file system: exchanged through a link-free rename.
    ASSERT_EQ(::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE), 0);
  };
  bool workedThere = false;
  const auto step = [&] {
    workedThere = workedThere || !docs.entryList({QStringLiteral(".fenwright-*")}, QDir::AllEntries | QDir::Hidden).isEmpty();
    if (!exchanged.empty()) {
      exchange(exchanged.back());
      exchanged.clear();
      return;
    }
    for (const QString& name : docs.entryList({QStringLiteral(".fenwright-*")}, QDir::Dirs | QDir::Hidden)) {
      exchange(name);
      exchanged.push_back(name);
      return;
    }
  };
  int n = 0;
  for (const auto& [name, write] : Exports()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(QDir().mkpath(theirs));
    ASSERT_EQ(::chmod(QFile::encodeName(theirs).constData(), 0777), 0);
    fwtest::WriteBytes(theirs + QStringLiteral("/work"), QByteArray());
    const QString file = docs.filePath(QStringLiteral("导出%1").arg(++n));
    SetSiblingProbe([&step](TSiblingStep, const QString&) { step(); });
    progress.Step = step;
    const bool written = write(file);
    SetSiblingProbe({});
    progress.Step = nullptr;
    EXPECT_TRUE(written);
    EXPECT_FALSE(workedThere) << "the work was done in the open folder";
    EXPECT_TRUE(exchanged.empty());
    const auto leaked = Tree(theirs);
    EXPECT_EQ(leaked.size(), 1u);
    EXPECT_EQ(leaked.begin()->second, QByteArray()) << "a record reached the other user's file";
    const QStringList made = docs.entryList({QFileInfo(file).fileName() + QLatin1Char('*')}, QDir::Files);
    ASSERT_EQ(made.size(), 1);
    EXPECT_GT(QFileInfo(docs.filePath(made[0])).size(), 1024);
    QDir(theirs).removeRecursively();
  }
}

// An open export folder on another file system than the private temporary folder: the
// finished file is copied out into it through descriptors, and every export leaves there
// its file alone, whole, with the mode a new file gets.
TEST_F(SiblingTempFile, IntoAnOpenFolderOnAnotherFileSystemTheFileIsCopiedOut) {
  const fwtest::SmallFileSystem disk(64 << 20);
  if (!disk.Mounted()) GTEST_SKIP() << "a file system of the test's own cannot be mounted here";
  const QDir open(disk.FilePath(QString()));
  ASSERT_EQ(::chmod(QFile::encodeName(open.path()).constData(), 0777), 0);
  const mode_t mask = ::umask(022);
  int n = 0;
  for (const auto& [name, write] : Exports()) {
    SCOPED_TRACE(name);
    const QString file = open.filePath(QStringLiteral("导出%1").arg(++n));
    EXPECT_TRUE(write(file));
    const QStringList made = open.entryList({QFileInfo(file).fileName() + QLatin1Char('*')}, QDir::Files);
    ASSERT_EQ(made.size(), 1);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(open.filePath(made[0])).constData(), &status), 0);
    EXPECT_GT(status.st_size, 1024);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
  }
  ::umask(mask);
  EXPECT_EQ(open.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), n);
}

// A chosen target far larger than any file of ours (2 GiB, sparse, with the head of a
// plain database) is refused from its size and first bytes: the export says the file is
// no database it can write into, and nothing is copied or written anywhere (every write
// past 16 MiB fails, and the message is still that one).
TEST_F(SiblingTempFile, ATargetTooLargeToBeOursIsRefusedWithNothingWritten) {
  const fwtest::ScopedTempFolder temp;
  const struct {
    const char* name;
    int exportAt;  // in Exports()
    QString said;  // what the refusal says
  } cases[] = {{"list export", 1, QStringLiteral("数据库文件已损坏或不是有效的数据库文件")},
               {"group export", 2, QStringLiteral("不是可以写入分组数据的数据库文件")}};
  const std::vector<TExport> exports = Exports();
  const QByteArray head = FileBytes(db.Path()).left(4096);
  constexpr qint64 kHuge = qint64(2) << 30;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = docs.filePath(QStringLiteral("巨大%1.mdb").arg(c.exportAt));
    fwtest::WriteBytes(file, head);
    ASSERT_EQ(::truncate(QFile::encodeName(file).constData(), kHuge), 0);
    const QStringList entries = docs.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    hooks.Messages.clear();
    hooks.MessageAnswers.push_back(IDYES);  // use the file that exists
    InjectWriteFault(16 << 20, ENOSPC);
    EXPECT_FALSE(exports[size_t(c.exportAt)].second(file));
    ClearWriteFault();
    EXPECT_TRUE(hooks.MessageTexts().join(QLatin1Char('\n')).contains(c.said)) << hooks.MessageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(QFileInfo(file).size(), kHuge);
    EXPECT_EQ(docs.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);
    qint64 written = 0;
    for (const auto& [path, bytes] : Tree(temp.Path())) written += bytes.size();
    EXPECT_LT(written, 1 << 20);
    QFile::remove(file);
  }
}

} // namespace
