#!/usr/bin/env bash
# Renders the splash, every page of the main window and the about window, on
# the sample textbook, to PNG files (QWidget::grab, offscreen), so that a
# reviewer can look at them. Usage: tools/render_pages.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target shell_render_test testpage_render_test editorpage_render_test natige_review_test \
  results_page_test
QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 "$build/tests/shell_render_test" >/dev/null
# The test page with a long question and five answers, and its result.
QT_QPA_PLATFORM=offscreen "$build/tests/testpage_render_test" >/dev/null
# The password page with a password typed, and the editor on a record with
# Kazakh text typed into every memo.
QT_QPA_PLATFORM=offscreen "$build/tests/editorpage_render_test" >/dev/null
# The review of wrong answers, and the teacher's results page.
QT_QPA_PLATFORM=offscreen "$build/tests/natige_review_test" >/dev/null
QT_QPA_PLATFORM=offscreen "$build/tests/results_page_test" >/dev/null
ls -1 "$(cd "$build" && pwd)/tests/rendered-pages/"*.png
