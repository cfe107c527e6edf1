// Built by the layering test as part of the rules layer: the rules may not
// reach the engines above them, so this must not build.
#include "ui/form.h"
