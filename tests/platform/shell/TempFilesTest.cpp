// Temporary files: recognisable names, the removal of what no process uses any more,
// and the write that tells a full disk from other failures.
#include "platform/shell/FileWriter.h"
#include "platform/shell/Folders.h"
#include "platform/shell/TempFiles.h"
#include "support/TestSupport.h"
#include "tests/core/SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace fw;

void Touch(const QString& path, const QByteArray& bytes = "x") {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Holds the in-use lock of path in a child process of its own until the object goes.
class TLockingChild {
public:
  explicit TLockingChild(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::close(release[1]);  // the read below ends when the parent closes its end
      const int fd = ::open(name.constData(), O_RDONLY);
      char byte = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
      if (::write(ready[1], &byte, 1) != 1 || ::read(release[0], &byte, 1) < 0) ::_exit(1);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    char byte = 0;
    locked_ = ::read(ready[0], &byte, 1) == 1 && byte == 'y';
    ::close(ready[0]);
    release_ = release[1];
  }
  ~TLockingChild() {
    if (release_ >= 0) ::close(release_);
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
  }
  bool Locked() const { return locked_; }

private:
  pid_t child_ = -1;
  int release_ = -1;
  bool locked_ = false;
};

// The sweep takes only what the program recorded making and no process holds: a working
// file of ours that nobody holds goes, whatever process id its name carries, and so does a
// work folder beside a destination with what is in it; one whose lock is held, by a second
// open of this process or by another process, stays, and so does a work folder being
// written in. Entries that only carry a name of ours stay with all that is in them: a
// folder of the user's that someone renamed to a work folder's name, one a second copy
// still works in (a database held open inside), a journal outside the private temporary
// folder, and a work folder's name without the dot outside it.
TEST(TempFiles, TheSweepTakesOnlyWhatItMadeAndNoOneHolds) {
  QTemporaryDir dir;
  const qint64 ended = fwtest::EndedProcessId();
  const auto name = [](const char* pattern, qint64 pid) { return QString::fromLatin1(pattern).arg(pid); };
  const QStringList swept = {name(".fenwright-%1-0badf00d.tmp", ended), name(".fenwright-%1-00000002.tmp", ::getppid())};
  const QString staleBeside = name(".fenwright-%1-0000000a.tmp", ended);
  const QString heldHere = name(".fenwright-%1-00000003.tmp", ended);
  const QString heldByChild = name(".fenwright-%1-00000004.tmp", ended);
  const QString writingBeside = name(".fenwright-%1-0000000b.tmp", ended);
  for (const QString& entry : swept + QStringList{heldHere, heldByChild})
    ASSERT_TRUE(fwtest::LeaveStaleTemporary(dir.filePath(entry)));
  for (const QString& folder : {staleBeside, writingBeside}) {
    ASSERT_TRUE(fwtest::LeaveStaleTemporary(dir.filePath(folder), true));
    Touch(dir.filePath(folder + "/work-journal"));
  }
  const QString renamed = name(".fenwright-%1-0000000c.tmp", ended);
  const QString inUse = name(".fenwright-%1-0000000d.tmp", ended);
  const QStringList names = {renamed + "/月报/一月.xlsx", inUse + "/2014NB_qz.mdb"};
  for (const QString& file : names) {
    ASSERT_TRUE(QDir(dir.path()).mkpath(QFileInfo(file).path()));
    Touch(dir.filePath(file), "the user's own");
  }
  const QStringList kept = {heldHere, heldByChild, renamed, inUse, name(".fenwright-%1-0badf00d.tmp-journal", ended),
                            name("fenwright-%1-x", ended), QStringLiteral(".fenwright-abcdef.tmp"),  // no process id: not ours
                            name("fenwright-%1-x.txt", ended), QStringLiteral("报表.xlsx")};
  for (const QString& entry : kept.mid(4)) Touch(dir.filePath(entry));
  const int writing = ::open(QFile::encodeName(dir.filePath(writingBeside)).constData(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(writing, LOCK_EX), 0);
  const int second = ::open(QFile::encodeName(dir.filePath(heldHere)).constData(), O_RDONLY);
  ASSERT_GE(second, 0);
  ASSERT_EQ(::flock(second, LOCK_EX), 0);
  const TLockingChild child(dir.filePath(heldByChild));
  ASSERT_TRUE(child.Locked());
  const TLockingChild secondCopy(dir.filePath(names[1]));
  ASSERT_TRUE(secondCopy.Locked());

  EXPECT_EQ(RemoveStaleTemporaries(dir.path()), 3);
  QStringList expected = kept + QStringList{writingBeside};
  expected.sort();
  QStringList left = Entries(dir.path());
  left.sort();
  EXPECT_EQ(left, expected);
  for (const QString& file : names) EXPECT_EQ(fwtest::FileBytes(dir.filePath(file)), "the user's own");
  ::close(second);
  ::close(writing);
}

// The sweep never follows a symbolic link and touches only this user's entries: links
// planted under stale names, a stale folder and file swapped for links after they were
// judged, and another user's stale entries all stay, and so does everything the links
// point to; in a stale folder of ours a link goes as a link.
TEST(TempFiles, SweepNeverFollowsALinkNorTouchesAnotherUsersEntries) {
  const fwtest::ScopedTempFolder temp;
  QTemporaryDir victim, aside;
  const QDir dir(PrivateTempFolder());  // work folders are judged there only
  const qint64 ended = fwtest::EndedProcessId();
  const auto stale = [&](const char* name) { return dir.filePath(QString::fromLatin1(name).arg(ended)); };
  const QStringList victims = {victim.filePath("a.txt"), victim.filePath("b.txt"), victim.filePath("sub/c.txt")};
  ASSERT_TRUE(QDir(victim.path()).mkdir("sub"));
  for (const QString& file : victims) Touch(file);

  const QStringList links = {stale("fenwright-%1-planted"), stale(".fenwright-%1-planted.tmp"),
                             stale("fenwright-%1-swapped"), stale(".fenwright-%1-swapped.tmp")};
  ASSERT_TRUE(QFile::link(victim.path(), links[0]));
  ASSERT_TRUE(QFile::link(victims[0], links[1]));
  ASSERT_TRUE(fwtest::LeaveStaleTemporary(stale("fenwright-%1-swapped"), true));
  ASSERT_TRUE(QDir().mkpath(stale("fenwright-%1-swapped/sub")));
  ASSERT_TRUE(fwtest::LeaveStaleTemporary(stale(".fenwright-%1-swapped.tmp")));
  const QStringList others = {stale("fenwright-%1-nobody"), stale("fenwright-%1-nobody/x.dat"),
                              stale(".fenwright-%1-nobody.tmp")};
  ASSERT_TRUE(fwtest::LeaveStaleTemporary(others[0], true));
  Touch(others[1]);
  ASSERT_TRUE(fwtest::LeaveStaleTemporary(others[2]));
  for (const QString& path : others) ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), 65534, 65534), 0);
  ASSERT_TRUE(fwtest::LeaveStaleTemporary(stale("fenwright-%1-ours"), true));
  ASSERT_TRUE(QDir().mkpath(stale("fenwright-%1-ours/deep")));
  ASSERT_TRUE(QFile::link(victim.path(), stale("fenwright-%1-ours/deep/link")));

  QStringList judged;
  const int removed = RemoveStaleTemporaries(dir.path(), [&](const QString& name) {
    judged << name;
    if (!name.contains(QLatin1String("swapped"))) return;
    const QString path = dir.filePath(name);
    ASSERT_TRUE(QFile::rename(path, QDir(aside.path()).filePath(name)));
    ASSERT_TRUE(QFile::link(name.startsWith(QLatin1Char('.')) ? victims[0] : victim.path(), path));
  });

  EXPECT_EQ(removed, 1);
  EXPECT_FALSE(QFileInfo::exists(stale("fenwright-%1-ours")));
  judged.sort();
  EXPECT_EQ(judged, (QStringList{QStringLiteral(".fenwright-%1-swapped.tmp").arg(ended),
                                 QStringLiteral("fenwright-%1-ours").arg(ended),
                                 QStringLiteral("fenwright-%1-swapped").arg(ended)}));
  for (const QString& file : victims) EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
  for (const QString& link : links) EXPECT_TRUE(QFileInfo(link).isSymLink()) << link.toStdString();
  for (const QString& path : others) EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

// In a folder others may write to, another user exchanges over and over a folder of the
// user's with a file in it (one the user cannot remove, unlike a file there), renamed to a
// name of ours, with a work folder of ours that an ended run left (recorded): each look
// of the sweep at a name may find the other entry. The sweep takes the stale folder or
// nothing, never the user's folder nor what is in it.
TEST(TempFiles, TheSweepTakesNoEntryExchangedWithAStaleOneOfOurs) {
  // A file system of the test's own: it keeps times of birth, as the sweep needs there.
  const fwtest::SmallFileSystem disk(16 << 20);
  if (!disk.Mounted()) GTEST_SKIP() << "a file system of the test's own cannot be mounted here";
  const QDir dir(disk.FilePath(QString()));
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
  const qint64 ended = fwtest::EndedProcessId();
  const QString paths[] = {dir.filePath(QStringLiteral(".fenwright-%1-0000000e.tmp").arg(ended)),
                           dir.filePath(QStringLiteral(".fenwright-%1-0000000f.tmp").arg(ended))};
  const QByteArray names[] = {QFile::encodeName(paths[0]), QFile::encodeName(paths[1])};
  const QString inside = QStringLiteral("/报表.xlsx");
  ASSERT_TRUE(QDir().mkdir(paths[1]));
  Touch(paths[1] + inside, "the user's own");
  const auto usersFile = [&] {
    for (const QString& path : paths)
      if (QFileInfo(path + inside).size() > 0) return fwtest::FileBytes(path + inside);
    return QByteArray();
  };
  std::atomic<bool> exchanging{false}, done{false};
  std::mutex renaming;
  std::thread other([&] {
    while (!done) {
      const std::lock_guard<std::mutex> hold(renaming);
      if (exchanging) ::renameat2(AT_FDCWD, names[0].constData(), AT_FDCWD, names[1].constData(), RENAME_EXCHANGE);
    }
  });
  const auto pause = [&] {
    exchanging = false;
    const std::lock_guard<std::mutex> wait(renaming);  // the last exchange is over
  };
  bool made = true;  // a stale entry of ours was left for each round
  for (int round = 0; round < 1000 && made; ++round) {
    pause();
    if (usersFile() != "the user's own") break;
    for (const QString& path : paths)
      if (!QFileInfo::exists(path)) made = made && fwtest::LeaveStaleTemporary(path, true);
    exchanging = true;
    RemoveStaleTemporaries(dir.path());
  }
  pause();
  done = true;
  other.join();
  EXPECT_TRUE(made);
  EXPECT_EQ(usersFile(), "the user's own");
}

// In a folder others may write to, a work folder of ours that an ended run left is removed
// by someone, its inode goes to a new folder of the user's, and another user renames that
// to the old name: the sweep leaves it with what is in it, also on a file system that
// keeps no time of birth (where the recorded inode is all there is to know it by).
TEST(TempFiles, AnInodeOfOursGivenToANewFolderOfTheUsersIsNotTakenForOurs) {
  // A file system that keeps no time of birth (128-byte inodes) and gives a freed inode to
  // the next new folder.
  QTemporaryDir image;
  const QString mountPoint = image.filePath(QStringLiteral("disk"));
  ASSERT_TRUE(QDir().mkdir(mountPoint));
  const QString file = image.filePath(QStringLiteral("disk.img"));
  fwtest::WriteBytes(file, QByteArray());
  ASSERT_TRUE(QFile(file).resize(8 << 20));
  if (QProcess::execute(QStringLiteral("mkfs.ext2"), {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-I"),
                                                       QStringLiteral("128"), file}) != 0 ||
      QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("loop"), file, mountPoint}) != 0)
    GTEST_SKIP() << "a file system without times of birth cannot be made here";
  struct Unmount {
    QString at;
    ~Unmount() { ::umount2(QFile::encodeName(at).constData(), MNT_DETACH); }
  } unmount{mountPoint};
  const QDir dir(mountPoint);
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
  const QString stale = dir.filePath(QStringLiteral(".fenwright-%1-00000010.tmp").arg(fwtest::EndedProcessId()));
  const auto inode = [](const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : ino_t(0);
  };
  ASSERT_TRUE(fwtest::LeaveStaleTemporary(stale, true));
  const ino_t recorded = inode(stale);
  ASSERT_TRUE(QDir().rmdir(stale));
  // New folders of the user's, until one has the inode the stale folder had.
  QString users;
  for (int n = 0; n < 50 && users.isEmpty(); ++n) {
    const QString made = dir.filePath(QStringLiteral("月报%1").arg(n));
    ASSERT_TRUE(QDir().mkdir(made));
    if (inode(made) == recorded) users = made;
  }
  if (users.isEmpty()) GTEST_SKIP() << "the file system gives new folders fresh inodes";
  Touch(users + QStringLiteral("/一月.xlsx"), "the user's own");
  ASSERT_TRUE(QDir().rename(users, stale));
  RemoveStaleTemporaries(dir.path());
  EXPECT_EQ(fwtest::FileBytes(stale + QStringLiteral("/一月.xlsx")), "the user's own");
}

// The program's own temporaries live in a folder of the user's that only the user can
// enter; a name taken by a link or by another user's folder is never used.
TEST(TempFiles, PrivateTempFolderIsOneOnlyTheUserCanEnter) {
  fwtest::ScopedTempFolder temp;
  fwtest::ScopedUserFolders users;
  const QString shared = QDir(temp.Path()).filePath(QStringLiteral("fenwright-%1").arg(::geteuid()));
  const auto mode = [](const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
  };
  EXPECT_EQ(PrivateTempFolder(), shared);
  EXPECT_EQ(mode(shared), 0700);
  const TWorkFolder work;
  ASSERT_TRUE(work.IsValid());
  EXPECT_EQ(QFileInfo(work.Path()).path(), shared);
  EXPECT_TRUE(QFileInfo(work.Path()).fileName().startsWith(QStringLiteral("fenwright-%1-").arg(::getpid())));
  // The start clears what ended runs left there.
  const QString staleWork = QDir(shared).filePath(QStringLiteral("fenwright-%1-QwErTy").arg(fwtest::EndedProcessId()));
  ASSERT_TRUE(fwtest::LeaveStaleTemporary(staleWork, true));
  ASSERT_TRUE(QDir().mkpath(staleWork + "/sub"));
  Touch(staleWork + "/sub/temp.dat");
  RemoveStaleTemporariesAtStart();
  EXPECT_FALSE(QFileInfo::exists(staleWork));
  EXPECT_TRUE(QFileInfo::exists(work.Path()));

  ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
  EXPECT_EQ(PrivateTempFolder(), shared);
  EXPECT_EQ(mode(shared), 0700);

  QTemporaryDir elsewhere;
  ASSERT_EQ(::chmod(QFile::encodeName(elsewhere.path()).constData(), 0755), 0);
  const QString own = UserCacheFolder() + QStringLiteral("/tmp");
  ASSERT_TRUE(QDir(temp.Path()).rename(QFileInfo(shared).fileName(), QStringLiteral("moved")));
  ASSERT_TRUE(QFile::link(elsewhere.path(), shared));
  EXPECT_EQ(PrivateTempFolder(), own);
  EXPECT_EQ(mode(own), 0700);
  EXPECT_EQ(mode(elsewhere.path()), 0755);

  ASSERT_TRUE(QFile::remove(shared));
  ASSERT_TRUE(QDir().mkdir(shared));
  ASSERT_EQ(::chown(QFile::encodeName(shared).constData(), 65534, 65534), 0);
  EXPECT_EQ(PrivateTempFolder(), own);

  // Nor one reached through a folder where others may exchange entries (no sticky bit).
  const QString open = QDir(temp.Path()).filePath(QStringLiteral("open"));
  ASSERT_TRUE(QDir().mkpath(open + QStringLiteral("/tmp")));
  ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
  const fwtest::ScopedEnvironment tmpdir("TMPDIR", QFile::encodeName(open + QStringLiteral("/tmp")));
  EXPECT_EQ(PrivateTempFolder().toStdString(), own.toStdString());
  ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 01777), 0);
  EXPECT_EQ(PrivateTempFolder().toStdString(), (open + QStringLiteral("/tmp/fenwright-%1").arg(::geteuid())).toStdString());
}

// A write into a folder first clears what ended processes left there; the new working
// file carries this process's id, is a fresh, empty file and is held: a sweep leaves it.
TEST(TempFiles, NewWorkingFileClearsTheFolderFirst) {
  QTemporaryDir dir;
  const QString stale = dir.filePath(QStringLiteral(".fenwright-%1-12345678.tmp").arg(fwtest::EndedProcessId()));
  ASSERT_TRUE(fwtest::LeaveStaleTemporary(stale));
  int error = -1;
  const TTemporary created = CreateTempFile(dir.path(), &error);
  ASSERT_TRUE(created.IsValid());
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(QFileInfo(created.Path()).fileName().startsWith(TempFilePrefix()));
  EXPECT_EQ(QFileInfo(created.Path()).size(), 0);
  EXPECT_FALSE(QFile::exists(stale));
  const TTemporary other = CreateTempFile(dir.path(), nullptr);
  EXPECT_NE(other.Path(), created.Path());
  EXPECT_EQ(RemoveStaleTemporaries(dir.path()), 0);
  EXPECT_TRUE(QFile::exists(created.Path()));

  EXPECT_FALSE(CreateTempFile(dir.filePath("missing"), &error).IsValid());
  EXPECT_EQ(error, ENOENT);
}

// A file written for a destination is worked on beside it only when no one else can
// exchange anything on the way there: with the destination's folder, a folder above it
// (by name or where it really stands) or one a link passes through open to others or
// another user's, the work folder is made in the private temporary folder; a folder above
// with the sticky bit, or none open, keeps the work beside the destination.
TEST(TempFiles, TheWorkIsDoneBesideOnlyWhereNoOneCanExchangeTheWay) {
  const fwtest::ScopedTempFolder temp;
  const struct {
    const char* name;
    const char* folder;  // made open (or another user's) under the base
    mode_t mode;
    bool otherOwner;
    const char* destination;  // under the base, its folders made first
    bool beside;
  } cases[] = {
      {"nothing open", nullptr, 0, false, "a/b/c/导出.xls", true},
      {"the destination's folder open", "a/b/c", 0777, false, "a/b/c/导出.xls", false},
      {"a folder above open", "a", 0777, false, "a/b/c/导出.xls", false},
      {"a folder above another user's", "a/b", 0755, true, "a/b/c/导出.xls", false},
      {"a folder above open with the sticky bit", "a", 01777, false, "a/b/c/导出.xls", true},
      {"a link in an open folder", "open", 0777, false, "open/link/导出.xls", false},
      {"a link into a folder below an open one", "a", 0777, false, "here/导出.xls", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir base;
    const QDir dir(base.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("a/b/c")));
    ASSERT_TRUE(dir.mkpath(QStringLiteral("open")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("a/b/c")), dir.filePath(QStringLiteral("open/link"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("a/b/c")), dir.filePath(QStringLiteral("here"))));
    if (c.folder) {
      const QByteArray folder = QFile::encodeName(dir.filePath(QString::fromUtf8(c.folder)));
      ASSERT_EQ(::chmod(folder.constData(), c.mode), 0);
      if (c.otherOwner) {
        ASSERT_EQ(::chown(folder.constData(), 65534, 65534), 0);
      }
    }
    const QString destination = dir.filePath(QString::fromUtf8(c.destination));
    TWorkFileBeside work;
    ASSERT_EQ(work.Create(destination), 0);
    const QString workParent = QFileInfo(QFileInfo(work.Path()).path()).path();
    EXPECT_EQ(workParent.toStdString(), (c.beside ? QFileInfo(destination).path() : PrivateTempFolder()).toStdString());
    Touch(work.Path(), "made");
    ASSERT_EQ(work.MoveIntoPlace(destination), 0);
    EXPECT_EQ(fwtest::FileBytes(dir.filePath(QStringLiteral("a/b/c/导出.xls"))), "made");
  }
}

// Into an open folder on another file system than the private temporary folder, the
// finished file is copied out: the copy that beforePlacing is handed there (to give it a
// database's owner and mode) is open to no one else until then, and one placed without
// beforePlacing takes the working file's mode.
TEST(TempFiles, ACopyOutIsPrivateUntilItIsGivenItsMode) {
  const fwtest::SmallFileSystem disk(16 << 20);
  if (!disk.Mounted()) GTEST_SKIP() << "a file system of the test's own cannot be mounted here";
  const QDir open(disk.FilePath(QString()));
  ASSERT_EQ(::chmod(QFile::encodeName(open.path()).constData(), 0777), 0);
  const mode_t mask = ::umask(022);
  const struct {
    const char* name;
    bool givesMode;
    mode_t placed;
  } cases[] = {{"a mode given", true, 0640}, {"no mode given", false, 0644}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString destination = open.filePath(QString::fromUtf8(c.name));
    TWorkFileBeside work;
    ASSERT_EQ(work.Create(destination), 0);
    Touch(work.Path(), "the records");
    mode_t handed = 0;
    std::function<int(int)> beforePlacing;
    if (c.givesMode)
      beforePlacing = [&handed](int fd) {
        struct stat status {};
        if (::fstat(fd, &status) != 0) return errno;
        handed = status.st_mode & 07777;
        return ::fchmod(fd, 0640) == 0 ? 0 : errno;
      };
    ASSERT_EQ(work.MoveIntoPlace(destination, beforePlacing), 0);
    EXPECT_EQ(handed & 077, 0u) << std::oct << handed;
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(destination).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, c.placed);
    EXPECT_EQ(fwtest::FileBytes(destination), "the records");
  }
  ::umask(mask);
}

TEST(FileWriter, InjectedFullDiskStopsTheWriteWithItsCause) {
  QTemporaryDir dir;
  TFileWriter writer;
  ASSERT_EQ(writer.Open(dir.filePath("a.bin")), 0);
  InjectWriteFault(10, ENOSPC);
  EXPECT_EQ(writer.Write(QByteArray(8, 'a')), 0);
  EXPECT_EQ(writer.Write(QByteArray(8, 'b')), ENOSPC);
  ClearWriteFault();
  EXPECT_EQ(writer.Write(QByteArray(2, 'c')), 0);
  EXPECT_EQ(writer.Close(), 0);
  EXPECT_EQ(QFileInfo(dir.filePath("a.bin")).size(), 12); // 8 + the 2 that fitted + 2
  EXPECT_EQ(FileErrorCause(ENOSPC), QStringLiteral("磁盘空间不足"));
  EXPECT_EQ(FileErrorCause(EDQUOT), QStringLiteral("磁盘空间不足"));
}

} // namespace
