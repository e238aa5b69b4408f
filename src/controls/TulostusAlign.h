// Text alignments of a printout cell; the aligned in-house controls of the
// client use the same values.
#pragma once

enum THorizAlign { haLeft, haCenter, haRight };
enum TVertAlign { vaTop, vaCenter, vaBottom };
