// The selkarvakri executable.
#include "client/mainscreen/SelkarVakriMain.h"

int main(int argc, char** argv) { return RunSelkarVakri(argc, argv); }
