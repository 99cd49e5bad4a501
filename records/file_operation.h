// The kinds of file operation that the record and text files make, one
// letter each: the board disk (board_disk.h) lists a run's operations by
// these letters, so that a test can fail each one with the codes that its
// kind meets in real life.
#pragma once

namespace xbd {

enum class FileOperation : char {
  Open = 'o',    // an existing file, as a record or text file
  Create = 'c',  // a new or emptied file
  Count = 'n',
  Seek = 's',
  Read = 'r',
  Write = 'w',
  Close = 'x',
  Rename = 'm',
  Delete = 'd',
  Copy = 'p',
  Sync = 'y',  // to stable storage: a file system, or a copied file
};

}  // namespace xbd
