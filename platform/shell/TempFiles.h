#pragma once
// Temporary files and folders of the program, and putting a finished file into place.
//
// Every temporary carries a recognisable name: ".fenwright-<pid>-<random>.tmp" for a
// working file or a work folder beside its destination (the database engine may add
// "-journal" to a working file) and "fenwright-<pid>-<random>" for a work folder in the
// user's own temporary folder (PrivateTempFolder), never loose in the shared one. While in
// use, a temporary is marked by a lock (flock) that the working process holds on it
// (TTemporary): the kernel lets it go however the process ends, and every process that
// shares the folder sees it, also one in another PID namespace or, on a network file
// system, on another machine. A process id in a name proves nothing there, and a name
// proves nothing in a folder others write to.
//
// A file written for the person (an export, a backup, a report) is made inside a work
// folder of its own beside the destination (TWorkFileBeside), which only this user can
// enter: in a folder others can write to, nothing they plant there (a link where a
// journal will go) or swap there (a link for the working file) reaches the work, and only
// the finished file is renamed out, over the destination.
//
// A name, an owner and a free lock are not proof enough: in a folder others write to,
// anyone can rename a folder of the user's to a name of ours. So every temporary is also
// recorded when it is made (its device, inode and time of birth, in the private temporary
// folder), and the record goes when the program is done with it. The sweep
// (RemoveStaleTemporaries) removes only what it can prove this program made and no one
// uses: recorded working files and work folders, plain files or folders (not links) of the
// current user whose lock it can take (where others can rename entries, only on a file
// system that keeps times of birth: there an inode alone may be a new entry's), work
// folders without the dot only inside the private temporary folder, and journals there
// only. Nothing is reached through a
// symbolic link, nor into another file system mounted inside.
//
// Functions report failures as errno values (0 is success); FileErrorCause turns one into
// words for a message.

#include <QString>
#include <QtGlobal>
#include <functional>
#include <sys/stat.h>

namespace fw {

class TFileWriter;

// ".fenwright-<pid>-" for this process: the start of every working file's name.
QString TempFilePrefix();

// The user's own temporary folder: "fenwright-<uid>" in the system's temporary folder, a
// real folder (not a link) owned by the user that only the user can enter (mode 0700;
// made so when missing or open to others), reached through no folder where others could
// exchange it for theirs. When that name is held by anything else (a link, a file,
// another user's folder) or lies in such a folder, the folder "tmp" in the user's cache
// folder serves, under the same checks. Empty when neither can be had.
QString PrivateTempFolder();

// The QTemporaryDir template of a private work folder: PrivateTempFolder() +
// "/fenwright-<pid>-XXXXXX"; empty when there is no private temporary folder.
QString WorkFolderTemplate();

// A temporary of this process (a working file or a work folder) and the lock that marks
// it as in use, held for as long as the object lives (or until Release). The object never
// removes the temporary itself: its owner renames it into place or removes it.
class TTemporary {
public:
  TTemporary() = default;
  ~TTemporary() { Release(); }
  TTemporary(TTemporary&& other) noexcept;
  TTemporary& operator=(TTemporary&& other) noexcept;
  TTemporary(const TTemporary&) = delete;
  TTemporary& operator=(const TTemporary&) = delete;

  bool IsValid() const { return !path_.isEmpty(); }
  QString Path() const { return path_; }
  // The handle that holds the lock: the open file or folder itself.
  int Descriptor() const { return fd_; }
  // Lets go of the lock: after the file was renamed into place (it is no temporary any
  // more, and a database engine may now open it under its own locks) or removed.
  void Release();

private:
  friend class TWorkFileBeside;
  friend TTemporary CreateTempFile(const QString& folder, int* error);
  friend TTemporary CreateWorkFolderBeside(const QString& folder, int* error);
  friend TTemporary HoldWorkFolder(const QString& path);
  TTemporary(const QString& path, int fd) : path_(path), fd_(fd) {}

  QString path_;
  int fd_ = -1;
};

// Marks the work folder at path, just made by this process, as in use. Invalid when it
// is no longer there (a sweep of another process took it before the lock): make another.
TTemporary HoldWorkFolder(const QString& path);

// Called with the name of each stale entry after it was judged and before it is removed
// (for tests: the entry may be swapped for something else there).
using TSweepProbe = std::function<void(const QString& name)>;

// Removes the temporaries no process uses any more directly in folder: recorded working
// files and work folders beside destinations whose lock can be taken (a folder with what
// is in it) and, in the private temporary folder only, journals whose working file is
// gone or unused and recorded, unlocked work folders without the dot. Returns how many
// entries went. Only regular files and folders of the current user are touched, and
// only through opened folder handles without following symbolic links: a link is never
// followed, an entry swapped for a link or for another one after it was judged is left
// alone. Entries that cannot be removed are left quietly.
int RemoveStaleTemporaries(const QString& folder, const TSweepProbe& beforeRemoving = {});

// At start-up: RemoveStaleTemporaries over every folder the program writes into of its
// own accord: the program folder, the private temporary folder (the work folders of
// imports and other operations) and the shared one (working files only), the documents
// folder (reports, shown workbooks), and the per-user cache and configuration folders;
// then the records of temporaries that no longer stand where they were made are dropped.
void RemoveStaleTemporariesAtStart();

// Creates an empty working file with a fresh name in folder (never an existing one) and
// holds its lock, after removing the stale temporaries there. Invalid, with *error set,
// when the folder takes no file.
TTemporary CreateTempFile(const QString& folder, int* error);

// Makes a private work folder with a fresh name in folder (mkdir: never one that was there
// already), that only this user can enter (0700), opened without following a link and
// held, after removing the stale temporaries there. Invalid, with *error set, when the
// folder takes none.
TTemporary CreateWorkFolderBeside(const QString& folder, int* error);

// Removes a work folder of this process with everything in it, through its handle and
// without following a link (a folder swapped in at its name is left alone), and lets go
// of it.
void RemoveWorkFolder(TTemporary& folder);

// Whether others than this user (and the system's administrator) can rename, remove or
// exchange entries of the open folder: it belongs to someone else, or others may write to
// it without the sticky bit.
bool OthersCanExchange(int folderFd);

// A file being written for a destination inside a private work folder beside it
// (CreateWorkFolderBeside): everything this program does to the file goes through the
// folder's handle, or through the file's own, and never through a name in the
// destination's folder; only what opens files by name alone (the database engine) is
// given Path(), inside the folder, where no one else can put anything. Where others can
// exchange entries of the destination's folder or of any folder on the way to it
// (OthersCanExchange), a work folder there could itself be swapped for theirs, or reached
// through a folder of theirs, while the engine works in it by name: the work folder is
// then made in the private temporary folder instead. The finished file is renamed out
// over the destination (a link at the destination replaced and never followed), or, from
// another file system, copied into a fresh working file of the destination's folder
// through descriptors and renamed from there. The folder goes with the object, with
// whatever is left in it, on every path.
class TWorkFileBeside {
public:
  TWorkFileBeside() = default;
  ~TWorkFileBeside();
  TWorkFileBeside(const TWorkFileBeside&) = delete;
  TWorkFileBeside& operator=(const TWorkFileBeside&) = delete;

  // Opens the destination's folder (held until the end, for the move) and makes the work
  // folder and the empty working file in it. Returns errno or 0.
  int Create(const QString& destination);

  // The working file's name, for what can open a file by its name only.
  QString Path() const;

  // The working file as it stands in the folder now, open for reading and writing: the
  // descriptor held since it was made, or the new file that work done by name renamed
  // over it (a database engine that rewrites a file whole). -1, errno set, when none.
  int Descriptor();

  // Hands writer the working file, cut to nothing; or another file of the folder (a
  // spool of the work), made or cut to nothing. Return errno or 0.
  int OpenWriter(TFileWriter& writer);
  int OpenWriter(TFileWriter& writer, const QString& name) const;
  // Another file of the folder opened for reading; -1, errno set, when it cannot be.
  int OpenReader(const QString& name) const;

  // Puts the finished file in place of destination (the name in the folder opened by
  // Create): beforePlacing, when given, gets the descriptor of the file about to be put
  // there (to give it an owner, a mode or a lock) and returns errno or 0; it gives the
  // file its mode (a copy made on another file system is open to this user alone until
  // then), else the file keeps the working file's mode. The file is
  // synced, renamed over destination, and the folder synced. ESTALE, nothing renamed, when
  // the work folder no longer stands at its name; ESTALE too when, once renamed, the
  // destination is not the file put there (it was exchanged at once). Returns errno or 0.
  int MoveIntoPlace(const QString& destination, const std::function<int(int fd)>& beforePlacing = {});
  // Whether MoveIntoPlace renamed the file to the destination's name.
  bool Placed() const { return placed_; }

private:
  int CopyOut(int fd, TTemporary& copy) const;
  void RemoveCopy(TTemporary& copy) const;

  TTemporary folder_;
  int fd_ = -1;
  QString destinationFolderPath_;
  int destinationFolder_ = -1;
  bool placed_ = false;
};

// Gives the open file fd the mode of the file whose status is like (taken through its
// descriptor, never by a name others could point elsewhere) and, as far as the system
// lets this user, its owner and group (a file of someone else's keeps its owner only for
// the administrator). Returns errno or 0.
int TakeOwnerAndMode(int fd, const struct stat& like);

// The cause of a file error in words fit for a message: "磁盘空间不足" for a full disk (or a
// full quota), "没有写入权限", "工作文件夹已被其他程序改动" (ESTALE), ... and the system's own
// text for anything else.
QString FileErrorCause(int error);

} // namespace fw
