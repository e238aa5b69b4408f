// The program's two runs: the silent self-update run (switch "update") and
// the user-interface run with the main screen.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class TClientIni;
struct TClientSettings;

// The switch "update" given as "-update" or "/update", in any letter case.
bool IsUpdateRun(const QStringList& Args);

// The silent self-update run: reads the ini file, connects to the registry
// server once and updates the program when its version differs. Shows
// nothing and reports nothing. Settings: the run's settings (null: read
// from the ini file).
void RunSelfUpdate(std::shared_ptr<TClientSettings> Settings = nullptr);

// The main routine: Args are the command line without the program name.
// Returns the exit code.
int RunSelkarVakri(int argc, char** argv);

// The user-interface run: the main screen as the main form and the message
// loop until it closes; the main screen and both sessions share Settings
// (null: the main screen reads them from the ini file); Ini: the ini file
// as read for them, which the main screen takes instead of reading it
// again. Returns the exit code.
int RunUserInterface(std::shared_ptr<TClientSettings> Settings = nullptr,
                     std::shared_ptr<const TClientIni> Ini = nullptr);

// The module's start-up work, once: the translation tables.
void InitUusiPaaRuutu();
