#include "core/mathsub.h"

CMathSub::~CMathSub() = default;
