// The table rules of the field-layout editor, over its own field
// definitions and the card editor's controls. A table is a group of
// multi-row fields led by one leader field; its members name the leader's
// field number. The rules keep the members on the leader's page unless the
// user agrees otherwise, take the members away with the leader and bring
// the leader along when a member is added.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class TCaptionControl;
class THenkEdit;
class TKenttaList;
class TKenttaMaaritys;
class TObject;
class TScrollBox;
class TSummaKentta;
class TWinControl;

// A drag from the field catalogue starts once the horizontal plus the
// vertical distance from the press reaches this many pixels.
constexpr int KenttaRaahausKynnys = 4;
bool KenttaRaahausAlkaa(int AlkuX, int AlkuY, int X, int Y);

// The first definition numbered Numero (the editor keeps its list by name,
// so it is walked); nullptr when none.
TKenttaMaaritys* KenttaNumerolla(TKenttaList* Kentat, int32_t Numero);
// The first sum field numbered Numero; nullptr when none.
TSummaKentta* SummaNumerolla(const std::vector<TSummaKentta*>& Summat, int32_t Numero);

// The caption of the page a page's container (its scroll box) lies on.
QString SivunOtsikko(TWinControl* Sivu);

// Before Kentta is added to the page captioned Sivu: a table member whose
// leader is neither in Puskuri (the card editor's new-field buffer) nor
// placed gets the leader appended to Puskuri; a leader placed on another
// page asks whether to go on. False when the user declines.
bool TaulukonLeaderMukaan(TKenttaList* Kentat, TKenttaMaaritys* Kentta, std::vector<TObject*>& Puskuri,
                          const QString& Sivu);

// The other controls of the table that control Leader (field Numero)
// leads, on every page, each page from its last control to its first:
// those whose leader is Leader or whose leader number is Numero.
std::vector<TCaptionControl*> TaulukonMuutKontrollit(THenkEdit* HenkEdit, TCaptionControl* Leader, int32_t Numero);

// The controls Lista are about to move from the page captioned Orig into
// Kohde: the layout objects of Kentat and Summat follow them. One multi-row
// control moved alone asks about its leader's page, or, when it leads a
// table, whether the table follows (the placed members' controls are then
// moved into Kohde here). False refuses the move: every layout object
// touched is back on Orig and the members are back where they were.
bool SiirraKentatSivulle(THenkEdit* HenkEdit, TKenttaList* Kentat, const std::vector<TSummaKentta*>& Summat,
                         const std::vector<TCaptionControl*>& Lista, TScrollBox* Kohde, const QString& Orig);
