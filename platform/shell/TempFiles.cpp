#include "platform/shell/TempFiles.h"

#include "platform/shell/FileWriter.h"
#include "platform/shell/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fw {

namespace {

// ".fenwright-<pid>-..." (working files) or "fenwright-<pid>-..." (work folders).
const QRegularExpression& TemporaryName() {
  static const QRegularExpression pattern(QStringLiteral(R"(^\.?fenwright-\d{1,10}-.+)"));
  return pattern;
}

const std::string kJournalSuffix = "-journal";

qint64 OwnPid() { return static_cast<qint64>(::getpid()); }

int SyncDescriptor(int fd) {
  const int error = ::fsync(fd) == 0 ? 0 : errno;
  // Some file systems refuse to sync a folder; the rename is as durable as they allow.
  return error == EINVAL || error == EROFS ? 0 : error;
}

// A descriptor closed when the object goes.
class TDescriptor {
public:
  explicit TDescriptor(int fd) : fd_(fd) {}
  ~TDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int Get() const { return fd_; }

private:
  int fd_;
};

// ---- What the program made ----
// A name proves nothing in a folder others write to: someone can rename anything of the
// user's to a name of ours there. So every temporary is recorded when it is made, in the
// folder "made" of the private temporary folder (which only the user can enter): one
// file per temporary, named after its device and inode, holding its time of birth (where
// the file system keeps one) and where it was made. The record goes when the program is
// done with the temporary; what a killed run leaves stays recorded, and only a recorded
// entry, born when its record says, is ever taken for a stale temporary.

struct TIdentity {
  bool Valid = false;
  QByteArray Key;   // "<device>-<inode>"
  QByteArray Birth; // "<seconds>.<nanoseconds>", or "-" where no birth time is kept
};

TIdentity IdentityAt(int folderFd, const char* name, int flags) {
  struct statx status {};
  if (::statx(folderFd, name, flags | AT_STATX_SYNC_AS_STAT, STATX_INO | STATX_BTIME, &status) != 0) return {};
  TIdentity identity;
  identity.Valid = true;
  identity.Key = QByteArray::number(quint64(makedev(status.stx_dev_major, status.stx_dev_minor))) + '-' +
                 QByteArray::number(quint64(status.stx_ino));
  identity.Birth = (status.stx_mask & STATX_BTIME)
                       ? QByteArray::number(qint64(status.stx_btime.tv_sec)) + '.' + QByteArray::number(status.stx_btime.tv_nsec)
                       : QByteArray("-");
  return identity;
}

TIdentity IdentityOf(int fd) { return IdentityAt(fd, "", AT_EMPTY_PATH); }

int EnsurePrivateFolder(const QString& path);

// The records' folder, opened; -1 when there is no private temporary folder.
int OpenRecords() {
  const QString own = PrivateTempFolder();
  if (own.isEmpty()) return -1;
  const QString records = own + QStringLiteral("/made");
  if (EnsurePrivateFolder(records) != 0) return -1;
  return ::open(QFile::encodeName(records).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Records the temporary open on fd, just made at path. False when it cannot be recorded.
bool RecordMade(int fd, const QString& path) {
  const TIdentity identity = IdentityOf(fd);
  const TDescriptor records(OpenRecords());
  if (!identity.Valid || records.Get() < 0) return false;
  const TDescriptor record(::openat(records.Get(), identity.Key.constData(),
                                    O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
  const QByteArray text = identity.Birth + '\n' + QFile::encodeName(path);
  return record.Get() >= 0 && ::write(record.Get(), text.constData(), size_t(text.size())) == text.size();
}

// What the record of an identity says: its birth and its path; empty when there is none.
QList<QByteArray> ReadRecord(int records, const QByteArray& key) {
  const TDescriptor record(::openat(records, key.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (record.Get() < 0) return {};
  char text[8192];
  const qint64 got = ReadAt(record.Get(), text, sizeof text, 0);
  if (got <= 0) return {};
  const QByteArray content(text, got);
  const qsizetype end = content.indexOf('\n');
  if (end < 0) return {};
  return {content.left(end), content.mid(end + 1)};
}

bool IsRecorded(int records, const TIdentity& identity) {
  if (records < 0 || !identity.Valid) return false;
  const QList<QByteArray> record = ReadRecord(records, identity.Key);
  return !record.isEmpty() && record[0] == identity.Birth;
}

void ForgetMade(const TIdentity& identity) {
  const TDescriptor records(OpenRecords());
  if (records.Get() >= 0 && identity.Valid) ::unlinkat(records.Get(), identity.Key.constData(), 0);
}

// Deeper than any folder the program makes: a tree beyond it is left as it is.
constexpr int kMaxSweepDepth = 32;

bool OwnedByUser(const struct stat& status) { return status.st_uid == ::geteuid(); }

bool SameEntry(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && (a.st_mode & S_IFMT) == (b.st_mode & S_IFMT);
}

// Whether the open file or folder fd still stands at path (and at all).
bool StillNamed(int fd, const QString& path) {
  struct stat opened {}, named {};
  return ::fstat(fd, &opened) == 0 && opened.st_nlink > 0 &&
         ::lstat(QFile::encodeName(path).constData(), &named) == 0 && SameEntry(opened, named);
}

// Takes the in-use lock on an open file or folder without waiting: false when another
// open of it (in any process) holds it.
bool TryLock(int fd) {
  int result;
  do result = ::flock(fd, LOCK_EX | LOCK_NB);
  while (result != 0 && errno == EINTR);
  return result == 0;
}

// Takes the lock on fd, just opened at path; false when a sweep holds it, or held it and
// removed the entry before letting go. On a file system without locks the entry is kept
// unlocked: no sweep can take it there either.
bool LockStillNamed(int fd, const QString& path) {
  if (!TryLock(fd) && errno == EWOULDBLOCK) return false;
  return StillNamed(fd, path);
}

// The names in the open folder (without "." and "..").
std::vector<std::string> ListNames(int folderFd) {
  std::vector<std::string> names;
  const int listFd = ::dup(folderFd);
  if (listFd < 0) return names;
  DIR* dir = ::fdopendir(listFd);
  if (!dir) {
    ::close(listFd);
    return names;
  }
  ::rewinddir(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

bool RemoveEntryAt(int folderFd, const std::string& name, const struct stat& listed, int depth);

// Removes what this user owns inside the open folder, through its handle; a file system
// mounted inside is never entered.
void EmptyFolderAt(int folderFd, int depth) {
  struct stat folder {};
  if (::fstat(folderFd, &folder) != 0) return;
  for (const std::string& name : ListNames(folderFd)) {
    struct stat status {};
    if (::fstatat(folderFd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && status.st_dev == folder.st_dev)
      RemoveEntryAt(folderFd, name, status, depth);
  }
}

// Removes the entry `name` of the open folder when it is still the one that was judged
// (listed) and this user owns it. Nothing is ever reached through a symbolic link: a link
// is removed as a link, a folder is entered only through a handle opened without
// following links and checked to be the folder listed, and everything is removed by name
// relative to its folder's handle. So an entry swapped for a link, or a folder for
// another, after it was judged is left alone, and so is what the link points to.
bool RemoveEntryAt(int folderFd, const std::string& name, const struct stat& listed, int depth) {
  struct stat now {};
  if (::fstatat(folderFd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || !SameEntry(now, listed) || !OwnedByUser(now))
    return false;
  if (!S_ISDIR(now.st_mode)) return ::unlinkat(folderFd, name.c_str(), 0) == 0;
  if (depth >= kMaxSweepDepth) return false;
  const TDescriptor folder(::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat opened {};
  if (folder.Get() < 0 || ::fstat(folder.Get(), &opened) != 0 || !SameEntry(opened, listed)) return false;
  EmptyFolderAt(folder.Get(), depth + 1);
  return ::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) == 0;
}

// 0 when path is a real folder (not a link) of this user that only the user can enter,
// made so when it is missing or lets others in; else the errno that tells why not.
int EnsurePrivateFolder(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) return errno;
  const TDescriptor folder(::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (folder.Get() < 0) return errno;
  struct stat status {};
  if (::fstat(folder.Get(), &status) != 0) return errno;
  if (!OwnedByUser(status)) return EPERM;
  if ((status.st_mode & 077) != 0 && ::fchmod(folder.Get(), 0700) != 0) return errno;
  return 0;
}

// The entry `name` of the open folder, opened without following a link, checked to be
// the one listed and locked: the descriptor that holds the lock, or -1 when it cannot be
// had (gone, swapped, or in use).
int OpenUnlocked(int folderFd, const std::string& name, const struct stat& listed) {
  const int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (S_ISDIR(listed.st_mode) ? O_DIRECTORY : 0);
  const int fd = ::openat(folderFd, name.c_str(), flags);
  if (fd < 0) return -1;
  struct stat opened {};
  if (::fstat(fd, &opened) == 0 && SameEntry(opened, listed) && TryLock(fd)) return fd;
  ::close(fd);
  return -1;
}

// Whether the working file `name` of the open folder is there and may be in use: a
// journal goes only with a working file that is gone or whose lock can be taken.
bool InUse(int folderFd, const std::string& name) {
  struct stat status {};
  if (::fstatat(folderFd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return errno != ENOENT;
  if (!S_ISREG(status.st_mode) || !OwnedByUser(status)) return true;
  const int fd = OpenUnlocked(folderFd, name, status);
  if (fd < 0) return true;
  ::close(fd);
  return false;
}

// How many fresh names a new temporary tries before it gives up.
constexpr int kNameAttempts = 100;

// A fresh name for a working file or a work folder in dir.
QString FreshTemporaryName(const QDir& dir) {
  return dir.absoluteFilePath(
      TempFilePrefix() + QStringLiteral("%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
}

// The name of the working file inside a work folder beside its destination.
const char kWorkFileName[] = "work";

// Whether the open folder is the private temporary folder, the only one where work
// folders without the dot are made and so the only one where such a folder may be taken
// for one.
bool IsPrivateTempFolder(int folderFd) {
  const QString own = PrivateTempFolder();
  return !own.isEmpty() && StillNamed(folderFd, own);
}

// Whether others can exchange anything on the way to the open folder, named path: the
// folder itself, a folder the name passes through (links followed, as a name is opened),
// or a folder above where it really stands. Swapping any of them for one of theirs
// leads a name inside to their files.
bool OthersCanExchangeOnTheWay(int folderFd, const QString& path) {
  // Folders are only looked at (O_PATH): one the user may pass through but not list counts.
  if (OthersCanExchange(folderFd)) return true;
  const QStringList steps = QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString passed = QStringLiteral("/");
  for (const QString& step : steps) {
    const TDescriptor folder(::open(QFile::encodeName(passed).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0 || OthersCanExchange(folder.Get())) return true;
    passed = QDir(passed).filePath(step);
  }
  int below = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
  for (int depth = 0; below >= 0 && depth < 4 * kMaxSweepDepth; ++depth) {
    const int above = ::openat(below, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat lower {}, upper {};
    const bool root = above >= 0 && ::fstat(below, &lower) == 0 && ::fstat(above, &upper) == 0 && SameEntry(lower, upper);
    ::close(below);
    if (above < 0) return true;
    if (root) {
      ::close(above);
      return false;
    }
    if (OthersCanExchange(above)) {
      ::close(above);
      return true;
    }
    below = above;
  }
  if (below >= 0) ::close(below);
  return true;
}

// Whether no one else can exchange the private folder at path, nor any folder on the way
// to it: what is worked on there by name is reached only through folders of the user's.
bool NoOneElseOnTheWay(const QString& path) {
  const TDescriptor folder(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  return folder.Get() >= 0 && !OthersCanExchangeOnTheWay(folder.Get(), path);
}

} // namespace

QString TempFilePrefix() { return QStringLiteral(".fenwright-%1-").arg(OwnPid()); }

QString PrivateTempFolder() {
  const QString shared = QDir::tempPath() + QStringLiteral("/fenwright-%1").arg(::geteuid());
  if (EnsurePrivateFolder(shared) == 0 && NoOneElseOnTheWay(shared)) return shared;
  const QString own = UserCacheFolder() + QStringLiteral("/tmp");
  if (EnsurePrivateFolder(own) == 0 && NoOneElseOnTheWay(own)) return own;
  return QString();
}

QString WorkFolderTemplate() {
  const QString folder = PrivateTempFolder();
  return folder.isEmpty() ? QString() : folder + QStringLiteral("/fenwright-%1-XXXXXX").arg(OwnPid());
}

TTemporary::TTemporary(TTemporary&& other) noexcept : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {
  other.path_.clear();
}

TTemporary& TTemporary::operator=(TTemporary&& other) noexcept {
  if (this != &other) {
    Release();
    path_ = std::move(other.path_);
    other.path_.clear();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void TTemporary::Release() {
  if (fd_ < 0) return;
  ForgetMade(IdentityOf(fd_));
  ::close(fd_);
  fd_ = -1;
}

TTemporary HoldWorkFolder(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return TTemporary();
  if (!LockStillNamed(fd, path)) {
    ::close(fd);
    return TTemporary();
  }
  RecordMade(fd, path);
  return TTemporary(path, fd);
}

int RemoveStaleTemporaries(const QString& folder, const TSweepProbe& beforeRemoving) {
  const TDescriptor dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() < 0) return 0;
  const bool privateFolder = IsPrivateTempFolder(dir.Get());
  // A device and an inode alone prove nothing where others can rename entries: the inode
  // of a temporary removed since may be a new folder's of the user's, renamed there.
  const bool othersRename = OthersCanExchange(dir.Get());
  const TDescriptor records(OpenRecords());
  int removed = 0;
  for (const std::string& name : ListNames(dir.Get())) {
    const QString text = QFile::decodeName(name.c_str());
    if (!TemporaryName().match(text).hasMatch()) continue;
    struct stat status {};
    if (::fstatat(dir.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !OwnedByUser(status)) continue;
    // A working file and a work folder beside a destination start with the dot, a work
    // folder in the private temporary folder does not; links and anything else are never
    // ours.
    const bool file = S_ISREG(status.st_mode);
    const bool folder = S_ISDIR(status.st_mode);
    if (!file && !folder) continue;
    if (!text.startsWith(QLatin1Char('.')) && !(folder && privateFolder)) continue;
    if (file && name.ends_with(kJournalSuffix)) {
      // The engine makes journals, the program does not record them: one is taken only
      // where no one else can put anything.
      if (!privateFolder || InUse(dir.Get(), name.substr(0, name.size() - kJournalSuffix.size()))) continue;
      if (beforeRemoving) beforeRemoving(text);
      if (RemoveEntryAt(dir.Get(), name, status, 0)) ++removed;
      continue;
    }
    const TIdentity identity = IdentityAt(dir.Get(), name.c_str(), AT_SYMLINK_NOFOLLOW);
    if (!IsRecorded(records.Get(), identity) || (othersRename && identity.Birth == "-")) continue;
    // Judged and removed under the lock: the owner cannot take it meanwhile. The entry
    // held must be the one found recorded: each look at a name may find another entry.
    const TDescriptor held(OpenUnlocked(dir.Get(), name, status));
    if (held.Get() < 0) continue;
    const TIdentity heldIdentity = IdentityOf(held.Get());
    if (heldIdentity.Key != identity.Key || heldIdentity.Birth != identity.Birth) continue;
    if (beforeRemoving) beforeRemoving(text);
    if (RemoveEntryAt(dir.Get(), name, status, 0)) {
      ++removed;
      ::unlinkat(records.Get(), identity.Key.constData(), 0);
    }
  }
  return removed;
}

namespace {

// Drops the records whose temporary no longer stands where it was made (removed by
// someone else, or moved away): its inode may be another file's one day.
void PruneRecords() {
  const TDescriptor records(OpenRecords());
  if (records.Get() < 0) return;
  for (const std::string& key : ListNames(records.Get())) {
    const QList<QByteArray> record = ReadRecord(records.Get(), QByteArray::fromStdString(key));
    const TIdentity now = record.isEmpty() ? TIdentity() : IdentityAt(AT_FDCWD, record[1].constData(), AT_SYMLINK_NOFOLLOW);
    if (!now.Valid || now.Key.toStdString() != key || now.Birth != record[0]) ::unlinkat(records.Get(), key.c_str(), 0);
  }
}

} // namespace

void RemoveStaleTemporariesAtStart() {
  // Every folder the program writes into of its own accord; a folder the user chose is
  // cleared by the next write into it (CreateTempFile).
  // The shared temporary folder still holds what earlier versions left there.
  const QStringList folders = {ProgramFolder(),  PrivateTempFolder(), QDir::tempPath(),
                               PersonalFolder(), UserCacheFolder(),   UserConfigFolder()};
  for (const QString& folder : folders)
    if (!folder.isEmpty()) RemoveStaleTemporaries(folder);
  PruneRecords();
}

TTemporary CreateTempFile(const QString& folder, int* error) {
  RemoveStaleTemporaries(folder);
  const QDir dir(folder);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const QString path = FreshTemporaryName(dir);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) {
      if (error) *error = errno;
      return TTemporary();
    }
    if (fd < 0) continue;
    // A sweep elsewhere may take the fresh file between its making and the lock: then
    // another name is tried.
    if (LockStillNamed(fd, path)) {
      RecordMade(fd, path);
      if (error) *error = 0;
      return TTemporary(path, fd);
    }
    ::close(fd);
  }
  if (error) *error = EEXIST;
  return TTemporary();
}

TTemporary CreateWorkFolderBeside(const QString& folder, int* error) {
  RemoveStaleTemporaries(folder);
  const QDir dir(folder);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const QString path = FreshTemporaryName(dir);
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0) {
      if (errno == EEXIST) continue;
      if (error) *error = errno;
      return TTemporary();
    }
    // Made by this process a moment ago: what is opened must be that folder, ours and
    // closed to others, whatever someone put at the name since.
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status {};
    if (fd >= 0 && ::fstat(fd, &status) == 0 && OwnedByUser(status) && ::fchmod(fd, 0700) == 0 && LockStillNamed(fd, path)) {
      RecordMade(fd, path);
      if (error) *error = 0;
      return TTemporary(path, fd);
    }
    if (fd >= 0) ::close(fd);
  }
  if (error) *error = EEXIST;
  return TTemporary();
}

void RemoveWorkFolder(TTemporary& folder) {
  if (!folder.IsValid()) return;
  struct stat held {};
  if (::fstat(folder.Descriptor(), &held) == 0) {
    // Emptied through its own handle, then removed from its parent only while the entry
    // there is still this folder.
    EmptyFolderAt(folder.Descriptor(), 1);
    const QFileInfo named(folder.Path());
    const TDescriptor parent(::open(QFile::encodeName(named.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent.Get() >= 0) RemoveEntryAt(parent.Get(), QFile::encodeName(named.fileName()).toStdString(), held, 0);
  }
  folder = TTemporary();
}

TWorkFileBeside::~TWorkFileBeside() {
  if (fd_ >= 0) ::close(fd_);
  if (destinationFolder_ >= 0) ::close(destinationFolder_);
  RemoveWorkFolder(folder_);
}

bool OthersCanExchange(int folderFd) {
  struct stat status {};
  if (::fstat(folderFd, &status) != 0) return true;
  const bool ownerTrusted = status.st_uid == ::geteuid() || status.st_uid == 0;
  const bool othersWrite = (status.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (status.st_mode & S_ISVTX) == 0;
  return !ownerTrusted || othersWrite;
}

int TWorkFileBeside::Create(const QString& destination) {
  const QString parent = QFileInfo(destination).absolutePath();
  destinationFolderPath_ = parent;
  destinationFolder_ = ::open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (destinationFolder_ < 0) return errno;
  // Where others can exchange what is in the folder, or the folder itself or one above it,
  // a work folder there could be swapped for theirs (or reached through theirs) while the
  // engine works in it by name: the work is done in the private temporary folder instead,
  // and only the finished file goes out (MoveIntoPlace), through the folder's handle.
  QString workParent = parent;
  if (OthersCanExchangeOnTheWay(destinationFolder_, parent)) {
    RemoveStaleTemporaries(parent);
    workParent = PrivateTempFolder();
    if (workParent.isEmpty()) return EACCES;
  }
  int error = 0;
  folder_ = CreateWorkFolderBeside(workParent, &error);
  if (!folder_.IsValid()) return error;
  fd_ = ::openat(folder_.Descriptor(), kWorkFileName, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  return fd_ < 0 ? errno : 0;
}

QString TWorkFileBeside::Path() const { return folder_.Path() + QLatin1Char('/') + QLatin1String(kWorkFileName); }

int TWorkFileBeside::Descriptor() {
  struct stat held {}, named {};
  if (fd_ >= 0 && ::fstat(fd_, &held) == 0 &&
      ::fstatat(folder_.Descriptor(), kWorkFileName, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameEntry(held, named))
    return fd_;
  const int fd = ::openat(folder_.Descriptor(), kWorkFileName, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return fd_;
}

int TWorkFileBeside::OpenWriter(TFileWriter& writer) {
  const int fd = Descriptor();
  if (fd < 0) return errno;
  const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  return copy < 0 ? errno : writer.Adopt(copy);
}

int TWorkFileBeside::OpenWriter(TFileWriter& writer, const QString& name) const {
  return writer.OpenAt(folder_.Descriptor(), name);
}

int TWorkFileBeside::OpenReader(const QString& name) const {
  return ::openat(folder_.Descriptor(), QFile::encodeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

// A copy of the finished file made in the destination's folder, through descriptors
// only: a fresh working file there (recorded and held like every temporary), written
// from fd. It stays open to this user alone (0600) until MoveIntoPlace gives it its mode.
int TWorkFileBeside::CopyOut(int fd, TTemporary& copy) const {
  for (int attempt = 0; attempt < kNameAttempts && !copy.IsValid(); ++attempt) {
    const QString name = TempFilePrefix() + QStringLiteral("%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const int out = ::openat(destinationFolder_, QFile::encodeName(name).constData(),
                             O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0 && errno != EEXIST) return errno;
    if (out < 0) continue;
    if (!TryLock(out)) {
      ::close(out);
      continue;
    }
    RecordMade(out, destinationFolderPath_ + QLatin1Char('/') + name);
    copy = TTemporary(name, out);
  }
  if (!copy.IsValid()) return EEXIST;
  TFileWriter writer;
  const int duplicate = ::fcntl(copy.Descriptor(), F_DUPFD_CLOEXEC, 0);
  if (duplicate < 0) return errno;
  if (const int error = writer.Adopt(duplicate)) return error;
  QByteArray chunk(1 << 20, Qt::Uninitialized);
  for (qint64 offset = 0;;) {
    const qint64 got = ReadAt(fd, chunk.data(), chunk.size(), offset);
    if (got < 0) return errno;
    if (got == 0) break;
    if (const int error = writer.Write(chunk.constData(), got)) return error;
    offset += got;
  }
  return writer.Close();
}

int TWorkFileBeside::MoveIntoPlace(const QString& destination, const std::function<int(int fd)>& beforePlacing) {
  const int fd = Descriptor();
  if (fd < 0) return errno;
  if (!StillNamed(folder_.Descriptor(), folder_.Path())) return ESTALE;
  const QByteArray name = QFile::encodeName(QFileInfo(destination).fileName());
  struct stat work {}, target {};
  if (::fstat(fd, &work) != 0 || ::fstat(destinationFolder_, &target) != 0) return errno;
  // Within one file system the file itself is renamed out; else a copy of it is made in
  // the destination's folder and renamed there.
  TTemporary copy;
  int placing = fd;
  int fromFolder = folder_.Descriptor();
  QByteArray fromName = kWorkFileName;
  if (work.st_dev != target.st_dev) {
    if (const int error = CopyOut(fd, copy)) {
      RemoveCopy(copy);
      return error;
    }
    placing = copy.Descriptor();
    fromFolder = destinationFolder_;
    fromName = QFile::encodeName(copy.Path());
  }
  // The file placed takes the working file's mode, or the one beforePlacing gives it: a
  // copy is never open to others before it has its own (a database's may be narrower).
  int error = 0;
  if (beforePlacing) error = beforePlacing(placing);
  else if (placing != fd && ::fchmod(placing, work.st_mode & 07777) != 0) error = errno;
  if (error == 0) error = SyncDescriptor(placing);
  if (error == 0 && ::renameat(fromFolder, fromName.constData(), destinationFolder_, name.constData()) != 0) error = errno;
  if (error != 0) {
    RemoveCopy(copy);
    return error;
  }
  placed_ = true;
  // Only the file that was exported counts as placed: another one standing at the name
  // now is reported, never taken for it.
  struct stat named {}, placed {};
  const bool ours = ::fstat(placing, &placed) == 0 &&
                    ::fstatat(destinationFolder_, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameEntry(placed, named);
  copy.Release();
  if (!ours) return ESTALE;
  return SyncDescriptor(destinationFolder_);
}

void TWorkFileBeside::RemoveCopy(TTemporary& copy) const {
  if (!copy.IsValid()) return;
  struct stat held {};
  if (::fstat(copy.Descriptor(), &held) == 0)
    RemoveEntryAt(destinationFolder_, QFile::encodeName(copy.Path()).toStdString(), held, 0);
  copy.Release();
}

int TakeOwnerAndMode(int fd, const struct stat& original) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) return errno;
  // Where the owner cannot be given, the group still can be to a member of it.
  if ((now.st_uid != original.st_uid || now.st_gid != original.st_gid) &&
      ::fchown(fd, original.st_uid, original.st_gid) != 0)
    (void)::fchown(fd, uid_t(-1), original.st_gid);
  return ::fchmod(fd, original.st_mode & 07777) == 0 ? 0 : errno;
}

QString FileErrorCause(int error) {
  switch (error) {
  case ENOSPC:
  case EDQUOT:
    return QStringLiteral("磁盘空间不足");
  case EFBIG:
    return QStringLiteral("文件超过了系统允许的大小");
  case EACCES:
  case EPERM:
    return QStringLiteral("没有写入权限");
  case EROFS:
    return QStringLiteral("磁盘是只读的");
  case ENOENT:
  case ENOTDIR:
    return QStringLiteral("文件夹不存在");
  case EIO:
    return QStringLiteral("磁盘读写错误");
  case EBUSY:
  case ETXTBSY:
    return QStringLiteral("文件正被其他程序使用");
  case ESTALE:
    return QStringLiteral("工作文件夹已被其他程序改动");
  default:
    return QString::fromLocal8Bit(std::strerror(error));
  }
}

} // namespace fw
