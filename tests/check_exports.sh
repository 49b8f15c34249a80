#!/usr/bin/env bash
# The shared object exports its boundary and nothing of the library's internals.
set -euo pipefail
lib="$1"
syms=$(nm -D --defined-only "$lib" | awk '{print $3}')
echo "$syms" | grep -qx 'NavoraModuleName' || { echo "NavoraModuleName is not exported"; exit 1; }
# Mangled names of the internal namespaces: Navora:: and navora::platform::.
leaked=$(echo "$syms" | grep -E '^_ZN(K)?(6Navora|6navora)' || true)
if [ -n "$leaked" ]; then
  echo "internal symbols are visible:"; echo "$leaked" | head -20 | c++filt; exit 1
fi
echo "exports ok"
