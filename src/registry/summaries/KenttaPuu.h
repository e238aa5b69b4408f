// The field tree of a register for the summaries' windows: the fields the
// user may see, grouped by the card's pages, a link field carrying the
// linked register's fields as its children.
#pragma once

class TKanta;
class TQuorNode;
class TQuorTree;

// Fills Puu under Isa (nullptr: at the top, the tree emptied first) with
// Kanta's fields, Juuri being the register the tree started from. Page
// nodes have Data 0, field nodes their field number. Link fields get the
// linked register's fields below them, one depth further, while the depth
// stays below 5; at depth 4 link fields are left out.
void TaytaKenttaPuu(TKanta* Juuri, TKanta* Kanta, TQuorTree* Puu, TQuorNode* Isa, int Syvyys);
// The tree of a register of its own (Juuri = Kanta).
void TaytaKenttaPuu(TKanta* Kanta, TQuorTree* Puu, TQuorNode* Isa, int Syvyys);
