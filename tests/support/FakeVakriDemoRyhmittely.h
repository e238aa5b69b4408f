// What the demo school's grouping window needs beside the generated school:
// the computed lengths of the periods (without them every period counts as
// an exam week and the placed and unplaced hours stay empty), a rotating
// scheme whose positions some groups hold, and staff and other resources
// taking part in groups' lessons.
#pragma once

class TVakriKoulu;

// Adds the above to a school built by the demo builder (the showcase's
// lesson grid, periods and lower-secondary groups must exist).
void LisaaFakeVakriRyhmittely(TVakriKoulu* K);
