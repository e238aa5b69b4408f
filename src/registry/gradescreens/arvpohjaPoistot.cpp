// The student's study records removed in bulk: absences, performances (all,
// of one grade, outside the curriculum, one course) and choices. The course
// changes go into the change set with a field-1 marker that tells the
// registry server which removal they belong to.
#include <QByteArray>
#include <QString>
#include <memory>

#include "Utils/utils.h"
#include "controls/QuorTree.h"
#include "record/arvbase.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/kouluntiedot.h"
#include "record/muutokset.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/grades/CliArv.h"

namespace {

// The study-record card's course fields (numbered above 1) in ascending
// order, as they stood before the removal.
std::vector<std::pair<int32_t, QByteArray>> PoistoKentat(TCustomRekKortti* Kortti) {
  std::vector<std::pair<int32_t, QByteArray>> out;
  if (!Kortti) return out;
  TRekKorttiBase kopio;
  // The walk runs over a private copy and the result is a list of its own, because the callers
  // write to the same card while they go through it. A null card gives an empty list.
  kopio.SetData(Kortti->Data());
  QByteArray d;
  for (int32_t k = kopio.GetFirst(d); k > 0; k = kopio.GetNext(d))
    if (k > 1) out.emplace_back(k, d);
  std::sort(out.begin(), out.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
  return out;
}

}  // namespace

// Ends a bulk removal. The caller must have chosen the register with SetKanta and added its course
// changes first. The marker goes in as the old value of field 1 with an empty new value, which is
// why PoistoKentat leaves field 1 out. It is added even when no course changed.
void TArvPohja::PoistoLoppu(const QByteArray& Merkki) {
  FMuutokset->AddMuutos(1, QByteArray(), Merkki);
  if (FOpsi) FOpsi->BuildOpsiLista();
  AnnounceChange();
  if (FOpsi) FOpsi->BuildSuoritukset();
  PaivitaSuoritusInfo();
  PaivitaPuu();
}

void TArvPohja::PoistaPoissaolot() {
  TCustomRekKortti* kortti = FOpsi ? FOpsi->SuoritusKortti() : nullptr;
  if (!kortti) return;
  if (TClientKannat* kannat = ClientKannat()) FMuutokset->SetKanta(kannat->Known(TKnownKanta::OppSuor));
  for (const auto& [k, pala] : PoistoKentat(kortti)) {
    std::unique_ptr<TSuoritus> s = FOpsi->LuoSuoritus();
    s->SetArvPala(pala);
    s->SetIndex(1);
    // Courses without absences are left out of the change set; for the others the rest of the
    // piece is kept.
    if (s->GetPoissaolo() <= 0) continue;
    s->SetPoissaolo(0);
    FMuutokset->AddMuutos(k, s->ArvPala(), MuutosIgnore);
    kortti->Add(k, s->ArvPala());
  }
  PoistoLoppu(QByteArrayLiteral("KAIKKIPOIS"));
}

// Arvosana carries the kind of removal: below 0 the one course with that number negated, 0
// everything, 1 to 999999 the records with that grade, 1000000 the courses outside the curriculum
// numbered below 1000000, and 1000001 those above as well. So -1234 removes course 1234.
void TArvPohja::PoistaSuoritukset(int32_t Arvosana) {
  TCustomRekKortti* kortti = FOpsi ? FOpsi->SuoritusKortti() : nullptr;
  if (!kortti) return;
  if (TClientKannat* kannat = ClientKannat()) FMuutokset->SetKanta(kannat->Known(TKnownKanta::OppSuor));
  if (Arvosana < 0) {
    const int32_t k = -Arvosana;
    // Read before the field is emptied, as it is the old value of the change.
    const QByteArray vanha = kortti->Get(k);
    kortti->Add(k, QByteArray());
    FMuutokset->AddMuutos(k, QByteArray(), vanha);
  } else {
    for (const auto& [k, pala] : PoistoKentat(kortti)) {
      if (Arvosana == 0) {
        kortti->Add(k, QByteArray());
        FMuutokset->AddMuutos(k, QByteArray(), pala);
      } else if (Arvosana < 1000000) {
        std::unique_ptr<TSuoritus> s = FOpsi->LuoSuoritus();
        s->SetArvPala(pala);
        bool poistettiin = false;
        // Goes from the last record down, so a removal does not shift the ones still to be
        // checked.
        for (int32_t i = s->GetSuoritusLkm(); i >= 1; --i) {
          s->SetIndex(i);
          if (s->GetArvosana() != Arvosana) continue;
          s->PoistaSuoritus();
          poistettiin = true;
        }
        if (!poistettiin) continue;
        kortti->Add(k, s->ArvPala());
        FMuutokset->AddMuutos(k, s->ArvPala(), pala);
      } else {
        TOpsiNode* n = FOpsi->GetNode(k);
        // Courses that belong to the curriculum are kept here even when they have grades.
        if (!n || !n->MuuSuoritus || (k >= 1000000 && Arvosana != 1000001)) continue;
        kortti->Add(k, QByteArray());
        FMuutokset->AddMuutos(k, QByteArray(), pala);
      }
    }
  }
  QByteArray merkki;
  if (Arvosana == 0) {
    merkki = QByteArrayLiteral("KAIKKISUOR");
    // Empties the whole card, including field 1, which the loop above did not visit.
    kortti->Clear();
    FOpsi->PoistaMuutSuoritukset(FPuu, 0);
  } else if (Arvosana == 1000001) {
    merkki = QByteArrayLiteral("KAIKKIHANNAT");
    FOpsi->PoistaMuutSuoritukset(FPuu, 0);
  } else if (Arvosana == 1000000) {
    merkki = QByteArrayLiteral("KURSSIHANNAT");
    FOpsi->PoistaMuutSuoritukset(FPuu, 999999);
  } else {
    // Both a grade and a negated course number come here, written into a field five characters
    // wide.
    merkki = QByteArrayLiteral("KAIKKISUOR") + PadStr(QString::number(Arvosana), 5, QLatin1Char(' '), true).toLatin1();
  }
  PoistoLoppu(merkki);
}

void TArvPohja::PoistaValinnat(int32_t Lukuvuosi) {
  TCustomRekKortti* kortti = FOpsi ? FOpsi->SuoritusKortti() : nullptr;
  if (!kortti) return;
  if (TClientKannat* kannat = ClientKannat()) FMuutokset->SetKanta(kannat->Known(TKnownKanta::OppSuor));
  const int32_t y = KoulunLukuvuosi();
  for (const auto& [k, pala] : PoistoKentat(kortti)) {
    std::unique_ptr<TSuoritus> s = FOpsi->LuoSuoritus();
    s->SetArvPala(pala);
    s->SetIndex(1);
    const int32_t v = s->GetValinta();
    // If the current year is 2024, the argument 2024 takes the choices of 2022, 2023 and 2024 but
    // leaves 2025, the argument 2025 takes that year alone, and 0 takes them all.
    if (v <= 0 || !(Lukuvuosi == 0 || Lukuvuosi == v || (Lukuvuosi == y && v < y))) continue;
    s->SetValinta(0);
    s->SetJakso(0);
    s->SetValLaskettu(false);
    FMuutokset->AddMuutos(k, s->ArvPala(), MuutosIgnore);
    kortti->Add(k, s->ArvPala());
  }
  // The current year's removal takes the earlier years with it.
  PoistoLoppu(Lukuvuosi == y ? QByteArrayLiteral("KAIKKIVAL") + QByteArray::number(-y)
                             : QByteArrayLiteral("KAIKKIVAL ") + QByteArray::number(Lukuvuosi));
}
