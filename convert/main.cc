// CONVERT: converts the data files of a version 2.25 board to version 2.26.
#include "convert/driver.h"
#include "records/console.h"

int main() {
  xbd::StartProgram();
  xbd::EndProgram(xbd::convert::RunConvert());
}
