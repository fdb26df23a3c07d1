#!/usr/bin/env bash
# Only the SDL host may include SDL headers: everything else talks to the machine interface. And
# no other host takes a header of the SDL host: what hosts share lives in hosts/common.
set -euo pipefail
cd "$1"
hits=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]SDL' \
         --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
         machine display services play shell hosts tools png harness tests bench 2>/dev/null |
       grep -v '^hosts/sdl/' || true)
if [ -n "$hits" ]; then
  echo "SDL headers included outside hosts/sdl:"
  echo "$hits"
  exit 1
fi
echo "no SDL header outside hosts/sdl"
hits=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"hosts/sdl/' \
         --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
         hosts/common hosts/script hosts/web 2>/dev/null || true)
if [ -n "$hits" ]; then
  echo "headers of hosts/sdl included by another host:"
  echo "$hits"
  exit 1
fi
echo "no other host includes a header of hosts/sdl"
