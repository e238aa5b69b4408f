// Wait forms: modal forms that the work they wait for closes, shown only
// when the work outlasts a delay. No user answers them, so a scripted
// interaction runs one until its work closes it unless the script expects it.
#pragma once

class TCustomForm;

void MarkClosesItself(TCustomForm& form);
bool ClosesItself(TCustomForm& form);
