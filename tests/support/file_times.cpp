#include "tests/support/file_times.h"

#include <sys/stat.h>
#include <sys/time.h>

#include <ctime>

namespace kestrel_test {
namespace {

bool SetTimes(const std::string& path, std::time_t when) {
  const timeval times[2] = {{when, 0}, {when, 0}};
  return utimes(path.c_str(), times) == 0;
}

bool ModifiedAt(const std::string& path, std::time_t& when) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return false;
  when = status.st_mtime;
  return true;
}

}  // namespace

bool SetLocalModified(const std::string& path, int year, int month, int day, int hour,
                      int minute) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_isdst = -1;
  const std::time_t wanted = std::mktime(&local);
  std::time_t read = 0;
  if (!SetTimes(path, wanted) || !ModifiedAt(path, read)) return false;
  if (read != wanted && (!SetTimes(path, wanted - (read - wanted)) || !ModifiedAt(path, read))) {
    return false;
  }
  return read == wanted;
}

}  // namespace kestrel_test
