// The course and curriculum picker over the grade model: the course sort
// order of the client course cache, and the chosen curriculum read and
// drawn by the client curriculum.
#pragma once

#include <cstdint>
#include <memory>

#include "controls/OpsiEdit.h"

class TOpsi;

namespace opsiedit {

class TKurssiOpsiPaneeli : public ::TKurssiOpsiPaneeli {
 public:
  explicit TKurssiOpsiPaneeli(TComponent* AOwner = nullptr);
  ~TKurssiOpsiPaneeli() override;

  // The curriculum shown on page "Opsit"; it has no study-record card.
  TOpsi* KopioOpsi() const { return FKopioOpsi.get(); }
  TRekKorttiBase* LahdeOverrideKortti(int32_t Kurssi) const override;

 protected:
  void LataaOpsi(int32_t Opsi) override;

 private:
  std::unique_ptr<TOpsi> FKopioOpsi;
};

}  // namespace opsiedit
