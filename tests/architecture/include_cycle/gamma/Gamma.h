#pragma once
#include "alpha/Alpha.h"
#include <vector>
