// What the grade model asks of the registry server, over the fake's card
// store: "KCAC", the course summaries of a list of courses, "ARVL", every
// grade card, and "LASP", the recomputation of calculated grades.
#pragma once

class TFakeRegistryServer;

// Installs "KCAC": for every listed course the store holds, its number, the
// text (study weeks of field 5 and the type of field 7, each followed by
// " , ", then the expression's parts joined with a blank) and an empty
// schools text. Expressions: quoted texts, "Kn" and "Nn" (field n; the
// fraction fields 5, 21, 24 and 39 as fraction texts) and "Kn^V1" (the card
// a link field points to), joined with "&"; the "#OPT16" head is dropped.
// "ARVL" answers one card whose field n is grade card n of "Arvosana";
// "LASP" answers the study-record card it was sent (no grade rules here);
// "HAE " shows each hit as the values of the display expression's parts
// (installed after other searches, it replaces them).
// The card store must be installed already.
void InstallFakeRegistryOpinnot(TFakeRegistryServer& Server);
// Only "KCAC", "ARVL" and "LASP", leaving the searches as they are (the
// demo data installs these).
void InstallFakeRegistryOpinnotKomennot(TFakeRegistryServer& Server);
