// Symbol visibility for the exported boundary of libNavoraBridge.so.
#pragma once

#if defined(__GNUC__)
#define NAVORA_API __attribute__((visibility("default")))
#else
#define NAVORA_API
#endif
