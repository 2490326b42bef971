/*
 * Keeps one callback table, preset with stubs so calls work before connecting.
 */
#include "common/scenery_calls.h"

namespace {
int No(int) { return 0; }
void Nothing(int) {}
int NoTrees() { return 0; }

SceneryCallTable calls = {No, Nothing, NoTrees, Nothing};
}  // namespace

const SceneryCallTable& SceneryCalls() { return calls; }

// Replaces all four entries; one left null loses its stub.
void SceneryCallsConnect(const SceneryCallTable& table) { calls = table; }
