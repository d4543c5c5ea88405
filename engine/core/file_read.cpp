/*
 * Turns a path into bytes plus a status and a reason. The constructor opens and examines the file,
 * and later steps run only while the status is still Ok, so the reason kept is that of the step
 * that failed. Whole-file reads check the measured size against the cap, read, then check the
 * count again; tail reads seek first. Both routes end in the same finishing step, which drops the
 * bytes after a failure.
 */
#include "engine/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <system_error>

namespace engine {

namespace {

std::string errorText(int error) { return std::generic_category().message(error); }

/// A descriptor open on a regular file, with its size; or the status and reason it is not.
class RegularFile {
 public:
  explicit RegularFile(const std::string& path) {
    // Non-blocking, so opening a pipe nobody writes to returns at once (and is then refused).
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
      // Saved at once, because building the strings below may change errno.
      const int error = errno;
      if (error == ENOENT || error == ENOTDIR) fail(FileReadStatus::Missing, "does not exist");
      else fail(FileReadStatus::ReadError, "cannot be opened: " + errorText(error));
      return;
    }
    struct stat st {};
    // Examines the open descriptor rather than the path, so the file measured is the one read even
    // if the path is renamed meanwhile.
    if (::fstat(fd_, &st) != 0) fail(FileReadStatus::ReadError, "cannot be examined: " + errorText(errno));
    else if (S_ISDIR(st.st_mode)) fail(FileReadStatus::NotRegularFile, "is a directory, not a file");
    else if (!S_ISREG(st.st_mode)) fail(FileReadStatus::NotRegularFile, "is not a regular file");
    else size_ = static_cast<size_t>(st.st_size);
  }
  ~RegularFile() {
    // A refused directory or device still holds an open descriptor, so this tests fd_ and not the
    // status.
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor twice.
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  bool ok() const { return status_ == FileReadStatus::Ok; }
  size_t size() const { return size_; }
  FileReadStatus status() const { return status_; }
  const std::string& reason() const { return reason_; }

  bool seek(size_t offset) {
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) >= 0) return true;
    fail(FileReadStatus::ReadError, "gives a read error: " + errorText(errno));
    return false;
  }

  /// Reads until the end of the file or until `out` holds `stopAfter` bytes; false on a read error.
  template <class Bytes>
  bool readInto(Bytes& out, size_t stopAfter) {
    size_t total = 0;
    out.resize(std::min(size_, stopAfter));
    while (total < stopAfter) {
      // The buffer must have room here, since a zero-length read returns 0 and would pass for the
      // end of the file. A 100-byte file fills its buffer, grows it to 4096 (if stopAfter allows),
      // reads 0 and is trimmed back to 100.
      if (total == out.size()) out.resize(std::min(std::max(out.size() * 2, size_t{4096}), stopAfter));
      const ssize_t n = ::read(fd_, out.data() + total, out.size() - total);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        fail(FileReadStatus::ReadError, "gives a read error: " + errorText(errno));
        return false;
      }
      if (n == 0) break;
      total += static_cast<size_t>(n);
    }
    out.resize(total);
    return true;
  }

  void fail(FileReadStatus status, std::string reason) {
    status_ = status;
    reason_ = std::move(reason);
  }

 private:
  int fd_ = -1;
  size_t size_ = 0;
  FileReadStatus status_ = FileReadStatus::Ok;
  std::string reason_;
};

std::string tooLargeReason(size_t size, size_t maxBytes) {
  return "is larger than the limit of " + std::to_string(maxBytes) + " bytes (" + std::to_string(size) +
         " bytes)";
}

template <class Bytes>
FileRead<Bytes> finish(RegularFile& file, Bytes bytes) {
  if (!file.ok()) bytes = Bytes();
  return {std::move(bytes), file.status(), file.reason()};
}

template <class Bytes>
FileRead<Bytes> readWhole(const std::string& path, size_t maxBytes) {
  RegularFile file(path);
  Bytes bytes;
  if (file.ok() && file.size() > maxBytes) file.fail(FileReadStatus::TooLarge, tooLargeReason(file.size(), maxBytes));
  // One byte past the cap tells a file that grew beyond it since it was measured.
  const size_t stopAfter = maxBytes < std::numeric_limits<size_t>::max() ? maxBytes + 1 : maxBytes;
  // With a cap of 10 and a file that grew from 8 bytes to 20, reading stops at 11 and the file is
  // refused; the reason then gives 11, the count read, not the full length.
  if (file.ok() && file.readInto(bytes, stopAfter) && bytes.size() > maxBytes)
    file.fail(FileReadStatus::TooLarge, tooLargeReason(bytes.size(), maxBytes));
  return finish(file, std::move(bytes));
}

}  // namespace

FileRead<std::string> readTextFile(const std::string& path, size_t maxBytes) {
  return readWhole<std::string>(path, maxBytes);
}

FileRead<std::vector<uint8_t>> readBinaryFile(const std::string& path, size_t maxBytes) {
  return readWhole<std::vector<uint8_t>>(path, maxBytes);
}

FileRead<std::string> readTextFileTail(const std::string& path, size_t maxBytes) {
  RegularFile file(path);
  std::string bytes;
  // For 100 bytes and a limit of 30 this starts at 70. Comparing first keeps the unsigned
  // subtraction from wrapping on shorter files. A failed seek or read is recorded in the file
  // object, where finish finds it.
  if (file.ok() && file.seek(file.size() > maxBytes ? file.size() - maxBytes : 0)) file.readInto(bytes, maxBytes);
  return finish(file, std::move(bytes));
}

}  // namespace engine
