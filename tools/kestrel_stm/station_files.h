// The files a kestrel-stm command reads and writes, each problem said on
// standard error (messages.h) with the file's path: a directory given to
// read is said to be one, a file that is no station file is said to be none
// (and which command reads it, when it is a CSV), and a result without a station is never written
// (a mistyped filter or an empty input must not replace a collection with
// nothing). A station file is written by the program's own WriteStations,
// so it takes the old one's place only when it was written completely.
#pragma once

#include <functional>
#include <string>

#include "stations/station_list.h"

namespace kestrel_stm {

// The whole text file at `path`; false when it cannot be read.
bool ReadTextFile(const std::string& path, std::string& text);

// The stations of the station file at `path`; false when it does not read.
bool ReadStationFile(const std::string& path, stations::StationListType& list);

// Hands each Station of the station file at `path` to `take`, in file
// order, one Station for all (for a command that keeps only a part of
// each); false when the file does not read, said as ReadStationFile says it.
bool ReadStationRecords(const std::string& path,
                        const std::function<void(const stations::Station&)>& take);

// Writes `list` to the station file at `path`; false, with nothing written,
// when the list is empty or the file cannot be written.
bool WriteStationFile(const std::string& path, const stations::StationListType& list);

}  // namespace kestrel_stm
