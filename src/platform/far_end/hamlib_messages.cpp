/*
 * Gives Hamlib one callback, TakeMessage, which formats each message, keeps the first error of the
 * calling thread and appends the text to the file when one is open. The file pointer and the
 * routed flag are shared by the whole program and change only under file_mutex; the kept error is
 * thread-local and needs no lock.
 */
#include "platform/far_end/hamlib_messages.h"

#include <hamlib/rig.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

std::mutex file_mutex;
std::FILE* message_file = nullptr;
bool routed = false;
thread_local std::string first_error;

int TakeMessage(enum rig_debug_level_e level, rig_ptr_t, const char* format, va_list arguments) {
  char text[1024];
  std::vsnprintf(text, sizeof text, format, arguments);
  // Hamlib's levels count up from the gravest, so this takes errors and anything worse. A later
  // error is dropped until ForgetHamlibErrors empties the text.
  if (level <= RIG_DEBUG_ERR && first_error.empty()) {
    first_error = text;
    while (!first_error.empty() && (first_error.back() == '\n' || first_error.back() == '\r')) {
      first_error.pop_back();
    }
  }
  std::lock_guard lock(file_mutex);
  if (message_file != nullptr) {
    std::fputs(text, message_file);
    std::fflush(message_file);
  }
  return 0;
}

}  // namespace

void RouteHamlibMessages(const std::string& path) {
  std::lock_guard lock(file_mutex);
  if (message_file != nullptr) std::fclose(message_file);
  message_file = path.empty() ? nullptr : std::fopen(path.c_str(), "ae");
  routed = true;
  rig_set_debug_callback(TakeMessage, nullptr);
  // Errors always reach the callback, which keeps the first; the rest only
  // when someone reads them.
  rig_set_debug(message_file != nullptr ? RIG_DEBUG_TRACE : RIG_DEBUG_ERR);
}

void RouteHamlibMessagesOnce() {
  {
    // The lock ends with this block because RouteHamlibMessages takes the same mutex, which is not
    // recursive.
    std::lock_guard lock(file_mutex);
    if (routed) return;
  }
  const char* path = std::getenv("KESTREL_HAMLIB_DEBUG");
  RouteHamlibMessages(path != nullptr ? path : "");
}

std::string FirstHamlibError() {
  return first_error;
}

void ForgetHamlibErrors() {
  first_error.clear();
}

}  // namespace platform
