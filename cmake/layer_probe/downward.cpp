// Built by the layering test as part of the rules layer: the layers below
// are within its reach, so this builds.
#include "data/records.h"
#include "platform/picture.h"
#include "rules/classic.h"
