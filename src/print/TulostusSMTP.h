// E-mailing of registry printouts: every card's part becomes a PDF that is
// uploaded as an attachment and handed to the registry server's message
// queue, addressed to people found through fields of that card. The
// client never talks to a mail server.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/Object.h"
#include "record/kentat.h"

class TSMTPLahettaja : public TObject {
 public:
  TSMTPLahettaja();
  ~TSMTPLahettaja() override;
  void Clear();
};
