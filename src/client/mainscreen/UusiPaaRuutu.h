// The main screen's program-wide flags that other windows read.
#pragma once

// While true the captions of field controls end in " [field number]".
bool ShowFieldNumbers();
void SetShowFieldNumbers(bool Value);
