#include "records/console.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "records/code_page_437.h"
#include "records/failure.h"
#include "records/program_end.h"

namespace xbd {
namespace {

// The only mutable global of the programs, as a signal handler can set
// nothing else: a break asked for (Ctrl-C). The board disk ends the
// program at its next file operation once it is set, the console at its
// next read.
volatile std::sig_atomic_t breakRequested = 0;
void OnBreak(int) { breakRequested = 1; }

// A break ends the program where it is: status 255, what the screen has
// not shown yet dropped, nothing more written (ProgramEnd::atOnce).
[[noreturn]] void EndOnBreak() { throw ProgramEnd{255, "", true}; }

// A program started with standard input, output or error closed would hand
// that descriptor to the first board file it opens, and its screen would be
// written into the file (or the file read as its answers). Each closed one
// is opened on /dev/null first. Without /dev/null the program cannot keep
// its screen out of the board, so it ends before it touches anything.
void OpenStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor: this one, since those below are open.
    int opened = ::open("/dev/null", (fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) | O_NOCTTY);
    if (opened < 0) ::_exit(code::kAccessDenied);
    if (opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

constexpr std::size_t kScreenBytes = 1 << 16;

// Adds screen bytes to a route's log. A progress count ("\r" and digits)
// that the next "\r" writes over on the screen is left out: the counts of
// a large board's records would make the log megabytes that show nothing.
void Keep(std::string& log, const char* text, std::size_t size) {
  const char* const end = text + size;
  while (text < end) {
    const void* found = std::memchr(text, '\r', static_cast<std::size_t>(end - text));
    const char* stop = found != nullptr ? static_cast<const char*>(found) : end;
    log.append(text, static_cast<std::size_t>(stop - text));
    if (stop == end) return;
    const std::size_t last = log.find_last_of("\r\n");
    if (last != std::string::npos && log[last] == '\r' &&
        std::all_of(log.begin() + static_cast<std::ptrdiff_t>(last) + 1, log.end(),
                    [](char c) { return c >= '0' && c <= '9'; }))
      log.resize(last);
    log.push_back('\r');
    text = stop + 1;
  }
}

}  // namespace

Console::Console()
    : screen_(std::make_unique<char[]>(kScreenBytes)),
      terminal_(::isatty(STDOUT_FILENO) == 1),
      errorTerminal_(::isatty(STDERR_FILENO) == 1) {}

Console::Console(std::string& screen, std::string& errors, std::string answers)
    : screen_(std::make_unique<char[]>(kScreenBytes)),
      terminal_(false),
      errorTerminal_(false),
      capturedScreen_(&screen),
      capturedErrors_(&errors),
      answers_(std::move(answers)) {}

void Console::Show(const char* text, std::size_t size) {
  if (route_ != nullptr) {
    if (route_->log != nullptr) Keep(*route_->log, text, size);
    if (!route_->show) return;
  }
  if (capturedScreen_ != nullptr)
    capturedScreen_->append(text, size);
  else
    std::fwrite(text, 1, size, stdout);
}

void Console::Put(const char* text, std::size_t size) {
  if (size == 0) return;
  if (size > kScreenBytes - pending_) {
    FlushScreen();
    if (size > kScreenBytes) {
      Show(text, size);
      return;
    }
  }
  std::memcpy(screen_.get() + pending_, text, size);
  pending_ += size;
}

void Console::Put(char c) {
  if (pending_ == kScreenBytes) FlushScreen();
  screen_[pending_++] = c;
}

void StartProgram() {
  OpenStandardDescriptors();
  struct sigaction action {};
  action.sa_handler = OnBreak;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
  ::signal(SIGXFSZ, SIG_IGN);
  ::signal(SIGPIPE, SIG_IGN);
}

const volatile std::sig_atomic_t* CatchBreaks() { return &breakRequested; }

[[noreturn]] void EndProgram(Console& console, int status) {
  console.FlushScreen();
  throw ProgramEnd{status, ""};
}

void Console::WriteLine(std::string_view text) {
  Write(text);
  Put('\n');
}

void Console::Write(std::string_view text) {
  // The board's texts are code page 437; a terminal shows them in UTF-8,
  // while output that goes to a file or a pipe keeps the board's bytes.
  const bool upperHalf = terminal_ && std::any_of(text.begin(), text.end(), [](char c) {
                           return static_cast<unsigned char>(c) >= 0x80;
                         });
  if (upperHalf) {
    const std::string shown = Cp437ToUtf8(text);
    Put(shown.data(), shown.size());
  } else {
    Put(text.data(), text.size());
  }
  // A terminal shows a line as soon as it is complete.
  if (terminal_ && text.find('\n') != std::string_view::npos) FlushScreen();
}

void Console::Bell(int count) {
  for (int i = 0; i < count; ++i) Put(7);
}

void Console::WriteProgress(std::int64_t count) {
  // Written once per record of every file, into the screen buffer: no
  // system call of its own. A count stepped in place measured no faster.
  char text[24] = {'\r'};  // "\r", a sign and at most 19 digits
  const std::to_chars_result written = std::to_chars(text + 1, text + sizeof text, count);
  Put(text, static_cast<std::size_t>(written.ptr - text));
  if (terminal_) FlushScreen();
}

void Console::DropScreen() { pending_ = 0; }

void Console::FlushScreen() {
  if (pending_ != 0) Show(screen_.get(), pending_);
  pending_ = 0;
  if (capturedScreen_ == nullptr) std::fflush(stdout);
}

void Console::ShowError(const std::string& text) {
  FlushScreen();
  if (capturedErrors_ != nullptr) {
    capturedErrors_->append(text);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void Console::WriteErrorLine(std::string_view text) {
  std::string line = errorTerminal_ ? Cp437ToUtf8(text) : std::string(text);
  line += '\n';
  ShowError(line);
}

void Console::WriteErrorText(std::string_view text) { ShowError(std::string(text)); }

int Console::NextAnswerCharacter() {
  if (capturedScreen_ == nullptr) return std::fgetc(stdin);
  if (answered_ == answers_.size()) return EOF;
  return static_cast<unsigned char>(answers_[answered_++]);
}

std::string Console::ReadLine() {
  std::string line;
  ReadAnswer(line);
  return line;
}

void Console::Route(ConsoleRoute* given) {
  FlushScreen();
  route_ = given;
}

bool Console::ReadAnswer(std::string& line) {
  // A break asked for before the question: the question is not shown.
  if (route_ == nullptr && breakRequested != 0) EndOnBreak();
  FlushScreen();
  line.clear();
  if (route_ != nullptr) {
    std::string_view question;
    if (route_->log != nullptr) {
      question = *route_->log;
      const std::size_t lineStart = question.rfind('\n');
      if (lineStart != std::string_view::npos) question.remove_prefix(lineStart + 1);
    }
    if (!route_->answer || !route_->answer(question, line)) {
      line.clear();
      return false;
    }
    const std::string typed = line + "\n";
    Show(typed.data(), typed.size());
    if (capturedScreen_ == nullptr) std::fflush(stdout);
    return true;
  }
  // Ctrl-C interrupts the read (the handler is installed without
  // SA_RESTART), which then reads as end of input.
  int c = NextAnswerCharacter();
  if (c == EOF && breakRequested != 0) EndOnBreak();
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = NextAnswerCharacter()) {
    if (line.size() < 255) line += static_cast<char>(c);
  }
  if (breakRequested != 0) EndOnBreak();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool IsYes(std::string_view answer) { return !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y'); }

}  // namespace xbd
