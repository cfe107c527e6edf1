#include "platform/keys.h"

namespace platform::key {

int mapped(int k) {
  switch (k) {
    case F2:
      return CtrlEnter;
    case F7:
      return CtrlEsc;
    case F9:
      return CtrlHome;
    case F10:
      return CtrlEnd;
    case ShiftEnter:
      return Enter;
    case CtrlSpace:
      return Code255;
    default:
      return k;
  }
}

}  // namespace platform::key
