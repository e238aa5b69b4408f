// The program's two runs: the silent self-update run (switch "update") and
// the user-interface run with the main screen.
#pragma once

#include <QString>
#include <QStringList>

// The switch "update" given as "-update" or "/update", in any letter case.
bool IsUpdateRun(const QStringList& Args);

// The silent self-update run: reads the ini file, connects to the registry
// server once and updates the program when its version differs. Shows
// nothing and reports nothing.
void RunSelfUpdate();

// The main routine: Args are the command line without the program name.
// Returns the exit code.
int RunSelkarVakri(int argc, char** argv);

// The user-interface run: the main screen as the main form and the message
// loop until it closes. Returns the exit code.
int RunUserInterface();

// The module's start-up work, once: the translation tables.
void InitUusiPaaRuutu();
