// A directory of a test's own under the system's temporary directory
// (std::filesystem::temp_directory_path(), so TMPDIR is honoured): made new
// and empty when constructed, removed with everything in it when destroyed.
// path() is empty when no directory could be made; the test then fails
// rather than work anywhere else.
#pragma once

#include <string>

namespace kestrel_test {

class TemporaryDirectory {
 public:
  // The directory's name is `prefix` and six random characters.
  explicit TemporaryDirectory(const std::string& prefix);
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::string& path() const { return path_; }
  std::string PathOf(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace kestrel_test
