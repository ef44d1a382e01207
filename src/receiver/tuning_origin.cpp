/*
 * Maps each tuning source to a fixed name; the views point at string literals, so they stay valid
 * for the whole run.
 */
#include "receiver/tuning_origin.h"

namespace receiver {

std::string_view TuningSourceName(TuningSource source) {
  switch (source) {
    case TuningSource::kFreq:
      return "Freq";
    case TuningSource::kChannel:
      return "-Channel-";
    case TuningSource::kUp:
      return "Up";
    case TuningSource::kDown:
      return "Down";
    case TuningSource::kParameters:
      return "Parameters";
    case TuningSource::kByName:
      return "by Name";
    case TuningSource::kByTime:
      return "by Time";
    case TuningSource::kRigctld:
      return "rigctld";
  }
  // Reached only by a value that is none of the enumerators.
  return "?";
}

}  // namespace receiver
