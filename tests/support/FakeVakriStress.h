// The load-test command "STRS" of the fake timetabling server: it records
// each change and keeps the two settings per school as the last change
// left them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class TFakeVakriServer;

class TFakeVakriStress {
 public:
  struct TMuutos {
    uint32_t KouluId = 0;
    bool JulkKaikki = false;
    bool TulKuvaus = false;
  };
  // Installs the handler on Server; it answers "ok" unless told otherwise.
  explicit TFakeVakriStress(TFakeVakriServer& Server);

  std::vector<TMuutos> Muutokset() const;
  // The settings the last change of that school set; false when none came.
  bool Tila(uint32_t KouluId, TMuutos& Tila) const;
  void SetVastaus(bool Ok);

 private:
  struct TTila {
    mutable std::mutex Lock;
    std::vector<TMuutos> Muutokset;
    std::map<uint32_t, TMuutos> Koulut;
    bool Ok = true;
  };
  std::shared_ptr<TTila> FTila;
};
