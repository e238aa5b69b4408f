// Period systems over a free date range, for reports and computations that
// run over chosen dates instead of the school's periods.
#include <QString>
#include <cstdint>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "vakri/model/VakriBase.h"

namespace {

bool AikavaliOhitetaan(int32_t Pvm, bool OhitaViikonloput, bool OhitaArkipyhat) {
  if (OhitaViikonloput && DayOfTheWeek(Pvm) >= 6) return true;
  return OhitaArkipyhat && IsPyhapaiva(Pvm);
}

}  // namespace

TAikavaliJaksoJarj::~TAikavaliJaksoJarj() {
  // Unlike the school's systems, this one owns its period.
  for (int i = 0; i < FJaksot->Count(); ++i) delete VakriOlioAs<TJakso>(FJaksot.get(), i);
  FJaksot->Clear();
}

int32_t TAikavaliJaksoJarj::EkaPaiva() const { return FEkaPaiva != 0 ? FEkaPaiva : Alkaa(); }

int32_t TAikavaliJaksoJarj::VimppaPaiva() const { return FVimppaPaiva != 0 ? FVimppaPaiva : Loppuu(); }

QString TAikavaliJaksoJarj::PvmCaption() const {
  const int32_t eka = EkaPaiva();
  const int32_t vimppa = VimppaPaiva();
  if (eka <= 0 || vimppa <= 0) return QString();
  return PvmRangeText(eka, vimppa, QStringLiteral("dd.mm.yyyy"));
}

void TAikavaliJaksoJarj::Init() {
  // A second Init replaces the period instead of leaking the first.
  for (int i = 0; i < FJaksot->Count(); ++i) delete VakriOlioAs<TJakso>(FJaksot.get(), i);
  FJaksot->Clear();

  TPvmArray paivat;
  for (int32_t d = FEkaPaiva; d <= FVimppaPaiva; ++d)
    if (!AikavaliOhitetaan(d, FOhitaViikonloput, FOhitaArkipyhat)) paivat.push_back(d);

  auto* jakso = new TJakso();
  // The dates go in before the school: the period is not the school's and
  // must not touch the school's first and last day.
  jakso->SetPaivat(paivat);
  jakso->SetKoulu(FKoulu);
  jakso->SetTyyppi(vakrityyppi::Jakso);
  jakso->SetJaksoJarj(this);
  jakso->SetLaskennallinenPituus(LaskeAikavalinPituus(paivat));
  FJaksot->Add(VakriItem(jakso));
  ClearTempTiedot();
  FNimi = PvmCaption();
}

TMurtoLuku TAikavaliJaksoJarj::LaskeAikavalinPituus(const TPvmArray& Paivat) const {
  const TJaksoJarj* oletus = FKoulu ? FKoulu->OletusJaksoJarj() : nullptr;
  if (!oletus) return MakeMurto(Round(static_cast<double>(Paivat.size()) / 7.0), 1, true);
  double summa = 0;
  for (int i = 0; i < oletus->Jaksot()->Count(); ++i) {
    const auto* j = VakriOlioAs<TJakso>(oletus->Jaksot(), i);
    const TPvmArray& omat = j->Paivat();
    if (omat.empty()) continue;
    const int32_t alku = omat.front();
    const int32_t loppu = omat.back();
    int64_t c = 0;
    for (const int32_t d : Paivat)
      if (d >= alku && d <= loppu) ++c;
    // More than half of the period's dates count it in full.
    const int64_t osuus = Round(static_cast<double>(c) / static_cast<double>(omat.size()));
    summa += MurtoToFloat(j->LaskennallinenPituus()) * static_cast<double>(osuus);
  }
  return FloatToMurtoSafe(summa);
}

bool TAikavaliJaksoJarj::SamatPaivat(int32_t Alk, int32_t Lop, bool OhitaLoput, bool OhitaPyhat) const {
  return EkaPaiva() == Alk && VimppaPaiva() == Lop && FOhitaViikonloput == OhitaLoput &&
         FOhitaArkipyhat == OhitaPyhat;
}

bool TAikavaliJaksoJarj::Identtinen(const TAikavaliJaksoJarj* Toinen) const {
  return Toinen && Toinen->SamatPaivat(EkaPaiva(), VimppaPaiva(), FOhitaViikonloput, FOhitaArkipyhat);
}

int32_t TAikavaliJaksoJarj::YhteisiaPaivia(const TPvmArray& Paivat) const {
  if (Paivat.empty()) return 0;
  const int32_t eka = EkaPaiva();
  const int32_t vimppa = VimppaPaiva();
  if (!FOhitaViikonloput && !FOhitaArkipyhat && Paivat.front() >= eka && Paivat.back() <= vimppa)
    return static_cast<int32_t>(Paivat.size());
  int32_t n = 0;
  for (const int32_t d : Paivat) {
    if (d < eka) continue;
    if (d > vimppa) break;
    if (!AikavaliOhitetaan(d, FOhitaViikonloput, FOhitaArkipyhat)) ++n;
  }
  return n;
}
