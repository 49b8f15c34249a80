#!/usr/bin/env bash
# The shared object exports its boundary and nothing of the library's internals; it holds no
# copy of the platform layers but takes the process's one clock, timer service and message sink
# from libNavoraPlatform.so, which exports them.
# Usage: check_exports.sh libNavoraBridge.so libNavoraPlatform.so
set -euo pipefail
lib="$1"
platform="$2"
syms=$(nm -D --defined-only "$lib" | awk '{print $3}')
echo "$syms" | grep -qx 'NavoraModuleName' || { echo "NavoraModuleName is not exported"; exit 1; }
# Mangled names of the internal namespaces: Navora:: and navora::platform::.
leaked=$(echo "$syms" | grep -E '^_ZN(K)?(6Navora|6navora)' || true)
if [ -n "$leaked" ]; then
  echo "internal symbols are visible:"; echo "$leaked" | head -20 | c++filt; exit 1
fi
imports=$(nm -D --undefined-only "$lib" | awk '{print $2}')
provided=$(nm -D --defined-only "$platform" | awk '$2 == "T" {print $3}')
for shared in _ZN6navora8platform6system12CurrentClockEv _ZN6navora8platform6system19CurrentTimerServiceEv \
              _ZN6navora8platform6system18CurrentMessageSinkEv; do
  echo "$imports" | grep -qx "$shared" || { echo "$lib does not take $(echo "$shared" | c++filt) from the platform"; exit 1; }
  echo "$provided" | grep -qx "$shared" || { echo "$platform does not export $(echo "$shared" | c++filt)"; exit 1; }
done
# The platform layers define nothing of the library (weak copies of its inline value-type
# functions, which every object using them may carry, aside).
own=$(nm -D --defined-only "$platform" | awk '$2 != "W" && $2 != "V" {print $3}' | grep -E '^_ZN(K)?6Navora' || true)
if [ -n "$own" ]; then
  echo "the platform defines library symbols:"; echo "$own" | head -20 | c++filt; exit 1
fi
echo "exports ok"
