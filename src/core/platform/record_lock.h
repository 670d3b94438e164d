// A lock that other programs see, on this machine and on another one that reaches the same folder
// through a network share: a record lock (fcntl, open-file-description kind) on byte 0 of a lock file.
// NFS passes record locks to its server (v3 through lockd, v4 by itself) and SMB/CIFS passes them on as
// byte-range locks, where a whole-file lock (flock) is kept on the client alone by some CIFS versions.
// Two holds conflict even within one program, so that a test can play two programs in one process.
//
// Taken without waiting. The lock file is made when missing and removed by the last holder as it lets
// go; a holder that finds its file replaced in between takes the lock on the new one.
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

    Status status() const { return status_; }
    const std::string& problem() const { return problem_; }
    // Turns a held exclusive lock into a shared one in one step, so that no other holder takes the
    // lock exclusively in between. False when nothing is held.
    bool share();
    // Lets the lock go, and removes the lock file when no other holder has it open under a lock.
    void release();

  private:
    int fd_ = -1;
    std::filesystem::path file_;
    Status status_ = Status::Unlocked;
    std::string problem_;
};

}  // namespace navo
