// The main screen's part of switching the timetable file: every open
// timetabling window and the main screen move to the new file.
#pragma once

class TForm;
class TObject;
class TVakriKoulu;
class TVakriBaseClass;
class TJakso;

// The main screen (nullptr while there is none).
TForm* FindPaaruutu();
// Lets the user pick another file he may open and switches to it.
void KysyVaihdaTyojarjestys(TForm* Ikkuna, TVakriKoulu* Koulu);
// Switches every timetabling window to Koulu. Palkki: a bar, a bar chain
// or none, preselected in the calling window's replacement.
void SiirryTyojarjestykseen(TForm* Ikkuna, TVakriKoulu* Koulu, TJakso* Jakso, TVakriBaseClass* Olio,
                            TObject* Palkki, bool Kysy);
