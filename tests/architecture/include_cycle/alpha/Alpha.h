#pragma once
#include "beta/Beta.h"
#include "delta/Delta.h"
