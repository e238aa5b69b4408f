// Every test in a process of its own without starting the binary once per
// test: with --each-test-alone[=JOBS] the test main forks a child per test
// once the application object and the fonts are set up and before any test
// runs, so that each child begins where a fresh start of the binary would,
// runs its one test and ends. A process
// start costs a tenth of a second or more here (some eighty shared
// libraries, a large static initialisation); a fork costs a millisecond.
#pragma once

namespace testsupport {

// Without the flag, or in a forked child, returns -1 and main goes on (a
// child with its one test selected). With it, in the parent: runs the tests
// that the gtest flags and shard variables select, JOBS at a time (two per
// core by default), each with a time limit, shows the output of those that
// fail and returns main's exit status. The flag is taken out of argv.
int RunEachTestAlone(int& argc, char** argv);

// In a forked child after RUN_ALL_TESTS: its status, failing also when the
// filter did not select exactly its one test.
int EachTestAloneStatus(int status);

}  // namespace testsupport
