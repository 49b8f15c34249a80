#pragma once
#include "delta/Other.h"
