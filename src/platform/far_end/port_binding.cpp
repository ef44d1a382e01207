#include "platform/far_end/port_binding.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/far_end/hamlib_binding.h"
#include "platform/letters.h"

namespace platform {
namespace {

constexpr const char* kForms =
    "a device path, sim, tcp:HOST:PORT, hamlib:MODEL:DEVICE[:SPEED], rigctld:HOST[:PORT] or none";

// The words a binding starts with, and what the whole binding looks like.
struct BindingWord {
  std::string_view word;
  std::string_view form;  // empty: the word is the whole binding
};
constexpr std::array<BindingWord, 5> kWords{{
    {"sim", ""},
    {"none", ""},
    {"tcp", "tcp:HOST:PORT"},
    {"hamlib", "hamlib:MODEL:DEVICE[:SPEED]"},
    {"rigctld", "rigctld:HOST[:PORT]"},
}};

// The edits (a letter put in, left out, changed, or two swapped) that make
// `a` into `b`, letters compared without case.
int Edits(std::string_view a, std::string_view b) {
  const std::size_t n = a.size(), m = b.size();
  std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      const bool same = LowerLetter(a[i - 1]) == LowerLetter(b[j - 1]);
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same ? 0 : 1)});
      if (i > 1 && j > 1 && LowerLetter(a[i - 1]) == LowerLetter(b[j - 2]) &&
          LowerLetter(a[i - 2]) == LowerLetter(b[j - 1])) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[n][m];
}

// The binding `value` was most likely meant to be, or empty: its first
// field (up to a colon) is a binding's word in other case or mistyped by
// one edit (two in the longer words).
std::string MeantBinding(const std::string& value) {
  const std::size_t colon = value.find(':');
  const std::string_view head = std::string_view(value).substr(0, colon);
  if (head.empty() || head.find('/') != std::string_view::npos) return "";
  const BindingWord* best = nullptr;
  int fewest = 0;
  for (const BindingWord& w : kWords) {
    const int edits = Edits(head, w.word);
    const int allowed = w.word.size() <= 4 ? 1 : 2;
    if (edits <= allowed && (best == nullptr || edits < fewest)) {
      best = &w;
      fewest = edits;
    }
  }
  if (best == nullptr) return "";
  if (best->form.empty()) return std::string(best->word);
  if (colon == std::string::npos) return std::string(best->form);
  return std::string(best->word) + value.substr(colon);
}

std::string Variable(int card) {
  return "KESTREL_COM" + std::to_string(card + 1);
}

}  // namespace

bool SomethingAtPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  if (error) {
    // Something there that cannot be looked at is for the device to report.
    return error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory;
  }
  return status.type() != std::filesystem::file_type::not_found;
}

PortBinding ReadPortBinding(int card, const std::string& value, const PathCheck& something_at) {
  if (value == "none") {
    const int port = card + 1;
    return {PortBindingKind::kNone, "ports " + std::to_string(port) + ", " +
                                        std::to_string(port + 4) + " and " +
                                        std::to_string(port + 8) + " are bound to none (" +
                                        Variable(card) + "=none): no receiver is behind them"};
  }
  if (value == "sim") return {PortBindingKind::kSimulated, ""};
  if (value.rfind("tcp:", 0) == 0) return {PortBindingKind::kTcp, ""};
  if (IsRigBinding(value)) return {PortBindingKind::kRig, ""};
  if (value.empty()) {
    return {PortBindingKind::kMistake,
            Variable(card) + " is empty; a port is bound to " + std::string(kForms)};
  }
  if (something_at(value)) return {PortBindingKind::kDevicePath, ""};
  const std::string meant = MeantBinding(value);
  if (meant.empty() && value.find(':') == std::string::npos) {
    return {PortBindingKind::kDevicePath, ""};  // a device that is missing says so itself
  }
  std::string reason = Variable(card) + "=" + value + ": no such device, and no binding";
  if (!meant.empty()) reason += " (did you mean " + meant + "?)";
  reason += "; a port is bound to " + std::string(kForms);
  return {PortBindingKind::kMistake, reason};
}

}  // namespace platform
