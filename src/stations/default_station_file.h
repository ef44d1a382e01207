// The name the default station file goes by in a directory. DOS did not tell
// capitals from small letters, so a collection copied from a DOS disk or
// named by hand may be "stations.stm" or "Stations.Stm": where no file has
// the exact name STATIONS.STM and exactly one file has it in another mix of
// case, that file is the default one. Reads the directory through the
// platform's files; changes nothing.
#pragma once

#include <string>

namespace stations {

// STATIONS.STM, unless nothing of that exact name is in `directory` and
// exactly one file there has that name without regard to case: then its
// name as the directory spells it. Several such files, none, or a directory
// that cannot be listed: STATIONS.STM.
std::string DefaultStationFileName(const std::string& directory);

}  // namespace stations
