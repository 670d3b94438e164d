// A file named by its path and held open on a POSIX descriptor, with the low-level reads, writes and
// seeks of bytes, strings and CR LF lines, and an error state that most operations refresh.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace navo {

// `FILEOBJECT`
class FileObject {
  public:
    // Open modes: one access value plus one share value. The share values hold the file with an
    // advisory lock against other openers: exclusive and deny-read take it exclusively, deny-write
    // shares it with other deny-write openers, deny-none and compatible take no lock.
    static constexpr int kRead = 0;
    static constexpr int kWrite = 1;
    static constexpr int kReadWrite = 2;
    static constexpr int kShareCompatible = 0x00;
    static constexpr int kShareExclusive = 0x10;
    static constexpr int kShareDenyWrite = 0x20;
    static constexpr int kShareDenyRead = 0x30;
    static constexpr int kShareDenyNone = 0x40;
    // Creation attribute: the new file is read-only for everybody.
    static constexpr int kAttrReadOnly = 0x01;
    // Seek origins.
    static constexpr int kFromStart = 0;
    static constexpr int kFromCurrent = 1;
    static constexpr int kFromEnd = 2;
    // Error codes beside errno.
    static constexpr std::uint32_t kDiskFull = 256;   // a write wrote fewer bytes than asked
    static constexpr std::uint32_t kReadAtEnd = 257;  // a read found the end of the file

    // `INIT`: names the file; nothing is opened.
    explicit FileObject(std::filesystem::path path) : path_(std::move(path)) {}
    FileObject(const FileObject&) = delete;
    FileObject& operator=(const FileObject&) = delete;

    std::filesystem::path fullPath() const;  // `FULLPATH`
    bool exists() const;                     // `EXISTS`

    int create(int attributes =
                   0);  // `CREATE`: a new, empty file open for reading and writing; the descriptor or -1
    int open(int mode = kRead);  // `OPEN`: the descriptor or -1
    std::uint32_t close();       // `CLOSE`: the descriptor is forgotten, as the system may reuse it
    std::uint32_t commit();      // `COMMIT`: the file's data to disk

    // `GETS`: one line without its line end (CR LF or LF), at most maxBytes long.
    std::string gets(std::size_t maxBytes = 65535);
    // `PUTS`: the line and CR LF; the bytes written, capped at 65,535.
    std::uint16_t puts(const std::string& line);
    // `READ`: fills buffer with up to bytes bytes (by default its length); the bytes read.
    std::size_t read(std::string& buffer, std::optional<std::size_t> bytes = {});
    // `READTEXT`: as read, with the length always given.
    std::size_t readText(std::string& buffer, std::size_t bytes);
    // `READSTR`: up to bytes bytes as a string.
    std::string readStr(std::size_t bytes);
    // `WRITE`, `WRITETEXT`: the first bytes bytes of buffer (by default all of it); the bytes written.
    std::size_t write(const std::string& buffer, std::optional<std::size_t> bytes = {});
    std::size_t writeText(const std::string& buffer, std::optional<std::size_t> bytes = {});
    // `WRITELINE`: the first bytes bytes of line and CR LF; the bytes written.
    std::size_t writeLine(const std::string& line, std::optional<std::size_t> bytes = {});

    std::int32_t seek(std::int64_t offset, int origin = kFromStart);  // `SEEK`: the new position or -1
    std::int32_t goTop() { return seek(0); }                          // `GOTOP`
    std::int32_t goBottom() { return seek(0, kFromEnd); }             // `GOBOTTOM`: the file's size
    FileObject& rewind();                                             // `REWIND`
    std::int32_t tell() const;                                        // `TELL`, `POSITION`
    bool eof() const;                                                 // `EOF`
    // `LINECOUNT`: the lines from the start; the position is left at the end.
    std::uint32_t lineCount();

    int fileHandle() const { return fd_; }                  // `FILEHANDLE`
    bool error() const { return errorCode_ != 0; }          // `ERROR`
    std::uint32_t errorCode() const { return errorCode_; }  // `ERRORCODE`
    std::string errString() const;                          // `ERRSTRING`
    std::uint32_t updateErr() const { return errorCode_; }  // `UPDATEERR`

  private:
    std::uint32_t refresh(int code) { return errorCode_ = static_cast<std::uint32_t>(code); }
    std::size_t writeBytes(const char* data, std::size_t size);
    std::size_t readBytes(char* data, std::size_t size);

    std::filesystem::path path_;
    int fd_ = -1;
    std::uint32_t errorCode_ = 0;
};

}  // namespace navo
