// The wildcards of the DOS commands DEL, COPY and REN.
//
// A DOS name has a base of up to 8 characters and an extension of up to 3,
// matched each on its own: "?" stands for one character (or for none at
// the end of its part, because DOS pads both parts with blanks), "*" for
// the rest of its part. Case does not matter. In a REN target a "?" keeps
// the character of the old name at the same position, and "*" keeps the
// rest of that part.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace xbd {

class BoardDisk;

// True when the host file name `name` matches `pattern`. A host name that
// is not a valid 8.3 DOS name never matches: DOS could not see that file,
// so no DOS command may touch it.
bool MatchesDosWildcard(std::string_view pattern, std::string_view name);

// The name that REN gives to `name` for the target `pattern`
// ("XBD?SORT.225" turns "XBDDSORT.EXE" into "XBDDSORT.225"), in upper case,
// the spelling of a renamed file.
std::string DosRenameTarget(std::string_view pattern, std::string_view name);

// The files that a DOS name with wildcards in its last component names
// ("XBD*.225", "MSG\*.HDR"), as DOS names with the directory part of the
// pattern in front, in host byte order. *code is 0, or 3 when the
// directory does not resolve.
std::vector<std::string> FindDosMatches(BoardDisk& disk, std::string_view dosPattern, int* code);

}  // namespace xbd
