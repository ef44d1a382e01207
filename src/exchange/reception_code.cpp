#include "exchange/reception_code.h"

namespace exchange {

std::string_view ReceptionCodeName(ReceptionCodeKind kind) {
  return kind == ReceptionCodeKind::kSinpo ? "SINPO" : "SIO";
}

std::string WhyNotReceptionCode(std::string_view text, ReceptionCodeKind kind) {
  const std::string_view name = ReceptionCodeName(kind);
  std::string why = "\"";
  why += text;
  why += "\" is not a ";
  why += name;
  why += " code: ";
  if (text.size() != name.size()) {
    return why + "it has " + std::to_string(text.size()) +
           (text.size() == 1 ? " figure" : " figures") + "; a " + std::string(name) + " code has " +
           std::to_string(name.size()) + ", each 1 to 5";
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] >= '1' && text[i] <= '5') continue;
    why += "its ";
    why += name[i];
    why += " figure, ";
    why += text[i];
    return why + ", is not 1 to 5";
  }
  return "";
}

}  // namespace exchange
