// Text alignments of a report cell.
#pragma once

enum THorizAlign { haLeft, haCenter, haRight };
enum TVertAlign { vaTop, vaCenter, vaBottom };
