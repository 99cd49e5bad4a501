#include "records/console.h"

#include <signal.h>
#include <stdio.h>  // putc_unlocked
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "records/fault_injection.h"
#include "records/record_file.h"

namespace xbd {
namespace {

void OnBreak(int) { ::_exit(255); }

}  // namespace

void StartProgram() {
  struct sigaction action {};
  action.sa_handler = OnBreak;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
  ::signal(SIGXFSZ, SIG_IGN);
  ::signal(SIGPIPE, SIG_IGN);
  // However main() ends, a fault-injection sweep learns how many file
  // operations the run made.
  std::atexit(ReportFileOperationCount);
  // A file left open at the end has everything it was given on disk.
  std::atexit(RecordFile::FlushAll);
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
}

[[noreturn]] void EndProgram(int status) {
  FlushScreen();
  std::exit(status);
}

void WriteLine(std::string_view text) {
  Write(text);
  std::fputc('\n', stdout);
}

void Write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  // A terminal shows a line as soon as it is complete.
  if (ScreenIsTerminal() && text.find('\n') != std::string_view::npos) FlushScreen();
}

void Bell(int count) {
  for (int i = 0; i < count; ++i) std::fputc(7, stdout);
}

void WriteProgress(std::int64_t count) {
  // Written once per record of every file. The counter nearly always
  // counts up by one, so its text is kept and stepped in place rather
  // than worked out anew, and then put into the buffer a character at a
  // time, without fwrite's stream lock and call.
  static char text[24];
  static char* const end = text + sizeof text;
  static char* at = end;  // the text is "\r" and the digits, at..end
  static std::int64_t shown = -1;
  if (shown >= 0 && count == shown + 1) {
    char* digit = end - 1;
    while (*digit == '9') *digit-- = '0';
    if (*digit == '\r') {  // 99 became 100
      *digit = '1';
      *--at = '\r';
    } else {
      ++*digit;
    }
  } else {
    at = end;
    unsigned long long magnitude = count < 0 ? 0ull - static_cast<unsigned long long>(count)
                                             : static_cast<unsigned long long>(count);
    do {
      *--at = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (count < 0) *--at = '-';
    *--at = '\r';
  }
  // A negative count is worked out anew each time.
  shown = count >= 0 ? count : -1;
  for (const char* c = at; c != end; ++c) putc_unlocked(*c, stdout);
  if (ScreenIsTerminal()) FlushScreen();
}

void FlushScreen() { std::fflush(stdout); }

std::string ReadLine() {
  FlushScreen();
  std::string line;
  int c;
  while ((c = std::fgetc(stdin)) != EOF && c != '\n') {
    if (line.size() < 255) line += static_cast<char>(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

bool IsYes(std::string_view answer) {
  return !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y');
}

bool ScreenIsTerminal() {
  static const bool terminal = ::isatty(STDOUT_FILENO) == 1;
  return terminal;
}

}  // namespace xbd
