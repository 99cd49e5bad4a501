// Every file operation of a whole run, failed one at a time, for every
// program: whatever fails, the program ends by itself, no byte of the
// board is lost, and a run that does not say that something went wrong
// did exactly what a clean run does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/failure.h"
#include "records/fault_injection.h"
#include "suite/clean_run.h"
#include "suite/every_file_board.h"
#include "suite/small_boards.h"

namespace xbd::testing {
namespace {

// The codes with which an operation of each kind fails in real life. The
// programs tell only "not found" (2) from every other code, so that and
// one other cover every path; a real full disk has a test of its own.
std::vector<int> CodesFor(char kind) {
  switch (static_cast<FileOperation>(kind)) {
    case FileOperation::Open:
    case FileOperation::Rename:
    case FileOperation::Delete:
    case FileOperation::Copy:
      return {code::kFileNotFound, code::kAccessDenied};
    case FileOperation::Create:
      return {code::kAccessDenied};
    case FileOperation::Read:
      return {code::kReadPastEnd};
    case FileOperation::Write:
    case FileOperation::Sync:
      return {code::kDiskFull};
    case FileOperation::Count:
    case FileOperation::Seek:
    case FileOperation::Close:
      return {code::kNotOpen};
  }
  return {code::kAccessDenied};
}

// On the board with a file of every kind, each operation fails once, the
// codes taking turns: CONVERT's loops treat every failure alike, and a
// whole sweep per code would double the run time for nothing.
std::vector<int> EveryFileCodesAt(std::int64_t operation) {
  return {operation % 2 ? code::kAccessDenied : code::kDiskFull};
}

// CONVERT makes some two thousand file operations on the small board and
// about as many on the board with a file of every kind; each of its sweeps
// runs in shards (every shard-th operation each) that the test runner can
// run side by side, so that no shard sets the length of the whole run.
constexpr int kConvertShards = 12;
constexpr int kEveryFileShards = 8;

struct SweepCase {
  const ProgramCase* program;
  BoardKind board;
  int shard;
  int shards;
};

void PrintTo(const SweepCase& sweep, std::ostream* out) {
  PrintTo(*sweep.program, out);
  if (sweep.board == BoardKind::EveryFile) *out << " on the board with a file of every kind";
  if (sweep.shards > 1) *out << ", shard " << sweep.shard + 1 << " of " << sweep.shards;
}

std::vector<SweepCase> AllSweeps() {
  std::vector<SweepCase> sweeps;
  for (const ProgramCase& program : AllPrograms()) {
    const bool converting = std::string(program.name) == "convert";
    const int shards = converting ? kConvertShards : 1;
    for (int shard = 0; shard < shards; ++shard) sweeps.push_back({&program, program.board, shard, shards});
    if (converting)
      for (int shard = 0; shard < kEveryFileShards; ++shard)
        sweeps.push_back({&program, BoardKind::EveryFile, shard, kEveryFileShards});
  }
  return sweeps;
}

class FaultSweepTest : public ::testing::TestWithParam<SweepCase> {};

TEST_P(FaultSweepTest, EveryFailedOperationEndsLoudlyAndLosesNothing) {
  const ProgramCase& program = *GetParam().program;
  const bool everyFile = GetParam().board == BoardKind::EveryFile;
  const BoardTree& original = SmallBoard(GetParam().board);
  const CountedRun reference = RunCleanly(program, original);
  ASSERT_EQ(reference.clean.run.status, 0) << reference.clean.run.out;
  ASSERT_GT(reference.operations, 0);
  ASSERT_EQ(reference.kinds.size(), static_cast<std::size_t>(reference.operations));
  if (everyFile) {
    ASSERT_GT(reference.operations, 50);
    ASSERT_EQ(EveryFileBoardLoss(original, reference.clean.after, reference.clean.after, 0, ""), "");
  }

  for (std::int64_t n = 1 + GetParam().shard; n <= reference.operations; n += GetParam().shards) {
    const char kind = reference.kinds[static_cast<std::size_t>(n - 1)];
    for (int failure : everyFile ? EveryFileCodesAt(n) : CodesFor(kind)) {
      RunOptions options = OptionsFor(program);
      options.env.emplace_back("XBD_FAIL_AT", std::to_string(n) + ":" + std::to_string(failure));
      const CleanRun faulty = RunOnCopy(program, original, options);
      EXPECT_EQ(JudgeFaultyRun(program, original, reference.clean, faulty.run, faulty.after, failure), "")
          << "operation " << n << " of " << reference.operations << " (kind " << kind
          << ") failing with code " << failure << ", status " << faulty.run.status << ":\n"
          << LastOf(faulty.run.out);
      if (everyFile) {
        EXPECT_EQ(EveryFileBoardLoss(original, reference.clean.after, faulty.after, faulty.run.status,
                                     faulty.run.out),
                  "")
            << "operation " << n << " of " << reference.operations << " failing with code " << failure
            << ", status " << faulty.run.status << ":\n"
            << LastOf(faulty.run.out);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, FaultSweepTest, ::testing::ValuesIn(AllSweeps()),
                         [](const ::testing::TestParamInfo<SweepCase>& info) {
                           std::string name = info.param.program->name;
                           if (info.param.board == BoardKind::EveryFile) name += "_every_file";
                           if (info.param.shards > 1) name += "_shard" + std::to_string(info.param.shard + 1);
                           return name;
                         });

}  // namespace
}  // namespace xbd::testing
