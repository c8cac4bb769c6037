#!/usr/bin/env bash
# The layer check on a small tree of its own: a sound tree passes, and each kind of fault it must catch makes it
# fail with a line that names the fault.
set -euo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/low" "$tree/high" "$tree/runtime/testing" "$tree/docs" "$tree/build"
printf 'runtime_testing\truntime/testing\t\nlow\tlow\t\nhigh\thigh\tlow Qt6::Core\n' > "$tree/build/layer_map.tsv"
printf '#pragma once\n' > "$tree/runtime/testing/double.h"
printf '#pragma once\n#include <vector>\n' > "$tree/low/low.h"
printf '#include "high/high.h"\n#include "low/low.h"\n#include "local.h"\n' > "$tree/high/high.cpp"
printf '#pragma once\n#include "low/low.h"\n' > "$tree/high/high.h"
printf '#pragma once\n' > "$tree/high/local.h"
printf '# Map\n\n## Layers\n\n| folder | holds |\n|---|---|\n| `runtime/testing` | doubles |\n| `low` | a |\n| `high` | b |\n\n## Next\n\n| `other` | x |\n' \
  > "$tree/docs/architecture.md"

run() { python3 "$check" --root "$tree" > "$tree/out" 2>&1; }
expect_fault() {  # a change already made to the tree, the text its line must hold
  if run; then echo "FAIL: the check passed a tree where $1"; cat "$tree/out"; exit 1; fi
  grep -qF "$2" "$tree/out" || { echo "FAIL: no line says $2"; cat "$tree/out"; exit 1; }
}

run || { echo "FAIL: a sound tree was refused"; cat "$tree/out"; exit 1; }

cp "$tree/build/layer_map.tsv" "$tree/map.sound"
printf 'runtime_testing\truntime/testing\t\nlow\tlow\thigh\nhigh\thigh\tlow\n' > "$tree/build/layer_map.tsv"
expect_fault "low links high" "low links high, a layer above it"
printf 'runtime_testing\truntime/testing\t\nlow\tlow\t\nhigh\thigh\tlow runtime_testing\n' > "$tree/build/layer_map.tsv"
expect_fault "high links the doubles" "high links runtime_testing"
printf 'runtime_testing\truntime/testing\t\nlow\tlow\tQt6::Widgets\nhigh\thigh\tlow\n' > "$tree/build/layer_map.tsv"
expect_fault "low links Qt Widgets" "low links Qt Widgets"
cp "$tree/map.sound" "$tree/build/layer_map.tsv"

printf '#pragma once\n#include "high/high.h"\n' > "$tree/low/low.h"
expect_fault "low includes high" 'low/low.h:2: includes "high/high.h" of high, a layer above it'
printf '#pragma once\n#include <QWidget>\n' > "$tree/low/low.h"
expect_fault "low includes a widget" "low/low.h:2: includes <QWidget>"
printf '#pragma once\n' > "$tree/low/low.h"
printf '#pragma once\n#include "runtime/testing/double.h"\n' > "$tree/high/high.h"
expect_fault "high includes a library it does not link" "which high does not link"
printf '#pragma once\n' > "$tree/high/high.h"

mkdir -p "$tree/stray" && printf 'int x;\n' > "$tree/stray/x.cpp"
expect_fault "a folder holds sources and no library" "stray/ holds sources but is no library"
rm -rf "$tree/stray"

sed -i 's/| `low` | a |/| `lower` | a |/' "$tree/docs/architecture.md"
expect_fault "the document lists another folder" "the layer table of docs/architecture.md"
sed -i 's/| `lower` | a |/| `low` | a |/' "$tree/docs/architecture.md"

run || { echo "FAIL: the tree put back was refused"; cat "$tree/out"; exit 1; }
echo "check-layers: every fault caught"
