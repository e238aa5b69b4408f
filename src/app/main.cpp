// The selkarvakri executable.
#include "mainscreen/SelkarVakriMain.h"

int main(int argc, char** argv) { return RunSelkarVakri(argc, argv); }
