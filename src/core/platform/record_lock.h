// A lock that other programs see, on this machine and on another one that reaches the same folder
// through a network share: a record lock (fcntl, open-file-description kind) on byte 0 of a lock file.
// NFS passes record locks to its server (v3 through lockd, v4 by itself) and SMB/CIFS passes them on as
// byte-range locks, where a whole-file lock (flock) is kept on the client alone by some CIFS versions.
// Two holds conflict even within one program, so that a test can play two programs in one process.
//
// Taken without waiting. The lock file is made when missing and removed by the last holder as it lets
// go; a holder that finds its file replaced in between takes the lock on the new one. One lock file
// carries two locks: byte 0 (`take`) and byte 1 (`takeByte`), each held on its own; the file goes only
// when neither is held by anyone else.
#pragma once

#include <filesystem>
#include <string>

namespace navo {

class RecordLock {
  public:
    enum class Kind { Exclusive, Shared };
    enum class Status {
        Held,      // the lock is held until this object lets it go
        Busy,      // another holder keeps a lock that conflicts: nothing is held
        Unlocked,  // no lock can be taken here (the file system keeps none, or the lock file cannot be
                   // made): nothing is held, and what other programs do is not known (`problem` says why)
    };

    RecordLock() = default;
    ~RecordLock();
    RecordLock(RecordLock&& other) noexcept;
    RecordLock& operator=(RecordLock&& other) noexcept;
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;

    static RecordLock take(const std::filesystem::path& lockFile, Kind kind);
    // The lock on byte `byte` (0 or 1) of the lock file; `take` is byte 0.
    static RecordLock takeByte(const std::filesystem::path& lockFile, Kind kind, int byte);

    Status status() const { return status_; }
    const std::string& problem() const { return problem_; }
    // Turns a held exclusive lock into a shared one in one step, so that no other holder takes the
    // lock exclusively in between. False when nothing is held.
    bool share();
    // Whether another holder (another program, or another lock of this one) keeps a lock on this lock's
    // byte. False when nothing is held.
    bool othersHold() const;
    // Lets the lock go, and removes the lock file when no other holder has it open under a lock.
    void release();

  private:
    int fd_ = -1;
    std::filesystem::path file_;
    Status status_ = Status::Unlocked;
    std::string problem_;
    int byte_ = 0;
};

}  // namespace navo
