// The field tree of a register for the summaries' windows: the fields the
// user may see, grouped by subject, a link field carrying the linked
// register's fields as its children.
#pragma once

class TKanta;
class TQuorNode;
class TQuorTree;

// Fills Puu under Isa (nullptr: at the top) with Kanta's fields; group
// nodes have Data 0, field nodes their field number. Link fields get the
// linked register's fields below them while Syvyys (levels of links) lasts.
void TaytaKenttaPuu(TKanta* Kanta, TQuorTree* Puu, TQuorNode* Isa, int Syvyys);
