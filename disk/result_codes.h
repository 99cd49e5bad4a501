// Result codes of file operations and range checks, as on DOS: what every
// disk answers with and what the failure report shows (records/failure.h).
#pragma once

namespace xbd {

namespace code {
inline constexpr int kOk = 0;
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kReadPastEnd = 100;
inline constexpr int kDiskFull = 101;
inline constexpr int kNotOpen = 103;
inline constexpr int kRangeError = 201;
inline constexpr int kFloatOverflow = 205;
}  // namespace code

}  // namespace xbd
