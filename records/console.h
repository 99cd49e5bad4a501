// The console of every program: standard output, standard input and
// standard error of the process, or a test's strings in their place.
//
// A line on screen ends with "\n". Output is buffered and flushed before
// each read, at the end of the program and before the failure report, so
// that a progress counter per record costs no system call of its own.
#pragma once

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace xbd {

// Call first in every main(): descriptors 0, 1 and 2 are open afterwards
// (on /dev/null where the program was started without one), so that no
// board file takes the place of the screen; Ctrl-C (SIGINT) then sets
// the break flag (CatchBreaks), which ends the program at its next file
// operation or console read with status 255 and no message of its own; a
// write past RLIMIT_FSIZE fails with EFBIG (code 101) instead of killing
// the program.
void StartProgram();

// The flag that Ctrl-C sets once StartProgram has run. A program's disk
// reads it at each file operation (BoardDisk::EndOnBreak); xbd-migrate
// reads it too, and holds it off its disk while it puts a board back.
const volatile std::sig_atomic_t* CatchBreaks();

// Yes when the first character, upper-cased, is Y.
bool IsYes(std::string_view answer);

// Where the screens of programs run one after another in one process go
// (xbd-migrate): each byte of the screen is added to `log` (but for a
// progress count that the next one writes over), and shown on
// standard output only when `show` is set; each question is answered by
// `answer`, given the question's line so far, and the answer is put on the
// screen as the operator's typing would be. `answer` returns false for end
// of input.
struct ConsoleRoute {
  std::string* log = nullptr;
  bool show = true;
  std::function<bool(std::string_view question, std::string& answer)> answer;
};

// The screen and the answers of one program run: what the screen has been
// given and not yet shown, where it goes while xbd-migrate routes it, and
// whether it is a terminal. RunProgram makes the process's one; a test
// makes one over strings. Every part of a program that writes or reads the
// screen is handed it, as it is handed the board disk.
//
// The text is the board's, in code page 437: a terminal gets it in UTF-8
// (control characters as they are), a file or pipe gets its bytes.
class Console {
 public:
  // Standard output, standard input and standard error of the process;
  // the screen is a terminal when standard output is one.
  Console();
  // A console of a test: the screen is added to `screen` and standard
  // error to `errors` as the process would write them to a file, and the
  // answers are read from `answers` as from standard input; never a
  // terminal. Both strings outlive the console.
  Console(std::string& screen, std::string& errors, std::string answers);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void WriteLine(std::string_view text = "");
  void Write(std::string_view text);
  void Bell(int count = 1);  // character 7, shows nothing
  // "\r" followed by the count in decimal, no line end.
  void WriteProgress(std::int64_t count);
  void FlushScreen();
  // Forgets what the screen has not shown yet: a break shows nothing more.
  void DropScreen();

  // One line on standard error, after everything of the screen so far, so
  // that a terminal shows the lines in the order they were written; the
  // screen itself stays as it is. The text is code page 437, as the
  // screen's.
  void WriteErrorLine(std::string_view text);
  // The same for text that is not the board's (a command line's refusal):
  // its bytes as they are, line ends included.
  void WriteErrorText(std::string_view text);

  // Reads one line of at most 255 characters, without its line end. End of
  // input reads as an empty line.
  std::string ReadLine();
  // As ReadLine, but tells end of input before any character of the line
  // apart from an empty line: false then, with `line` empty. A question
  // whose "no" lets a program go on takes end of input for no answer at all.
  bool ReadAnswer(std::string& line);

  // Until Route(nullptr); the route outlives its use.
  void Route(ConsoleRoute* route);
  // True when the screen is a terminal (colours and clearing the screen
  // are sent only then, and texts are shown in UTF-8).
  bool IsTerminal() const { return terminal_; }
  // True when standard error is a terminal (the board's text is shown on
  // it in UTF-8).
  bool ErrorIsTerminal() const { return errorTerminal_; }

 private:
  void Show(const char* text, std::size_t size);
  void Put(const char* text, std::size_t size);
  void Put(char c);
  void ShowError(const std::string& text);
  // The next character of the answers, or EOF.
  int NextAnswerCharacter();

  // Every write goes through here rather than through stdout's own
  // buffer, so that the progress counter of each record is a copy of a
  // few bytes, not a call into the stream; FlushScreen hands it all to
  // stdout.
  std::unique_ptr<char[]> screen_;
  std::size_t pending_ = 0;
  ConsoleRoute* route_ = nullptr;
  bool terminal_;
  bool errorTerminal_;
  // A test's console: where its screen and errors go, and its answers.
  std::string* capturedScreen_ = nullptr;
  std::string* capturedErrors_ = nullptr;
  std::string answers_;
  std::size_t answered_ = 0;
};

// Flushes the screen and ends the program with `status`: returns to the
// program's function (program_end.h), which ends the run.
[[noreturn]] void EndProgram(Console& console, int status);

}  // namespace xbd
