/*
 * Gives each file-reading outcome a fixed phrase; a value outside the enumeration falls past the
 * switch and reads like an unreadable file.
 */
#include "hosts/files/regular_file.h"

namespace hostfiles {

const char* Describe(FileProblem problem) {
  switch (problem) {
    case FileProblem::None:
      return "read";
    case FileProblem::Missing:
      return "no such file";
    case FileProblem::NotRegular:
      return "not a regular file";
    case FileProblem::TooLarge:
      return "file too large";
    case FileProblem::Unreadable:
      return "cannot be read";
  }
  return "cannot be read";
}

}  // namespace hostfiles
