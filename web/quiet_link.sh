#!/usr/bin/env bash
# Runs the link command given, without binaryen's warnings that a pattern of
# never_waiting.txt named no function: that list names every function of the
# code that never waits, and those the link dropped, unused, or inlined
# everywhere are no longer there to match. Every other line goes through.
set -o pipefail
unmatched='^warning: Asyncify removelist contained a non-(matching pattern|existing function name): '
{ "$@" 2>&1 1>&3 3>&- | sed -E "/$unmatched/d" >&2; } 3>&1
