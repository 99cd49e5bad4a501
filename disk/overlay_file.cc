/*
 * Opens a file's base when its contents first need it and keeps that handle for later calls.
 */
#include "disk/overlay_file.h"

#include <string>

#include "disk/result_codes.h"

namespace xbd {

int OverlayFile::BaseOf(Disk& base, OverlayContents::Base* from) {
  if (contents_.needsBase() && baseHandle_ < 0) {
    if (int opened = base.Open(std::string(origin_), OpenMode::ReadOnly, &baseHandle_, nullptr))
      return opened == code::kTooManyOpenFiles ? opened : code::kAccessDenied;
  }
  *from = OverlayContents::Base(base, baseHandle_);
  return code::kOk;
}

void OverlayFile::CloseBase(Disk& base) {
  if (baseHandle_ < 0) return;
  base.Close(baseHandle_);
  // Makes a second close do nothing and lets BaseOf open the base again.
  baseHandle_ = -1;
}

}  // namespace xbd
