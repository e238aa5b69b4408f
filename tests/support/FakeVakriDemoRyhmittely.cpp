#include "support/FakeVakriDemoRyhmittely.h"

#include <algorithm>
#include <map>

#include "Utils/murto.h"
#include "vakri/model/VakriBase.h"

namespace {

// Monday 0 ... Sunday 6; day 0 (30.12.1899) was a Saturday.
int DemoRyhViikonpaiva(int32_t Pvm) { return static_cast<int>((Pvm % 7 + 7 + 5) % 7); }

// A period's length in weeks by its weekdays, for the systems that were
// built without one (the week system keeps its own, exam week included).
void DemoRyhPituudet(TVakriKoulu* K) {
  TSafeTList* jjt = K->JaksoJarjestelmat();
  for (int i = 0; i < jjt->Count(); ++i) {
    auto* jj = VakriOlioAs<TJaksoJarj>(jjt, i);
    bool omat = false;
    for (int j = 0; j < jj->Jaksot()->Count() && !omat; ++j)
      omat = MurtoIsNonZero(VakriOlioAs<TJakso>(jj->Jaksot(), j)->LaskennallinenPituus());
    if (omat) continue;
    for (int j = 0; j < jj->Jaksot()->Count(); ++j) {
      auto* jakso = VakriOlioAs<TJakso>(jj->Jaksot(), j);
      int arkipaivia = 0;
      for (int32_t pvm : jakso->Paivat())
        if (DemoRyhViikonpaiva(pvm) < 5) ++arkipaivia;
      if (arkipaivia > 0) jakso->SetLaskennallinenPituus(MakeMurto(arkipaivia, 5, true));
    }
    jj->ClearTempTiedot();
  }
}

template <class T>
T* DemoRyhEtsi(TSafeTList* Lista, const QString& Caption) {
  for (int i = 0; Lista && i < Lista->Count(); ++i)
    if (auto* o = VakriOlioAs<T>(Lista, i);
        o && (o->Caption() == Caption || o->LongCaption() == Caption ||
              o->LongCaption().startsWith(Caption + QLatin1Char(' '))))
      return o;
  return nullptr;
}

// The heads of the tray bars get their numbers in the order of the bars:
// the tray panel shows a tray bar by its number.
void DemoRyhTarjotinNumerot(TVakriKoulu* K) {
  std::map<TTarjotin*, int> seuraava;
  for (int i = 0; i < K->Palkit()->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(K->Palkit(), i);
    if (!p || !p->Tarjotin() || p->KetjuPrev || !p->JohtoNumero().isEmpty()) continue;
    p->SetJohtoNumero(QString::number(++seuraava[p->Tarjotin()]));
  }
}

}  // namespace

void LisaaFakeVakriRyhmittely(TVakriKoulu* K) {
  if (!K) return;
  DemoRyhPituudet(K);
  DemoRyhTarjotinNumerot(K);

  TSijGrid* grid = K->SijGrids()->Count() > 0 ? VakriOlioAs<TSijGrid>(K->SijGrids(), 0) : nullptr;
  TJaksoJarj* jj = DemoRyhEtsi<TJaksoJarj>(K->JaksoJarjestelmat(), QStringLiteral("Lukuvuoden jaksot"));
  TLuokka* luokka = DemoRyhEtsi<TLuokka>(K->Luokat(), QStringLiteral("1A"));
  if (!grid || !jj || jj->Jaksot()->Count() == 0 || !luokka || K->Opettajat()->Count() == 0) return;

  // The rotating scheme: four positions, each two lessons of the week.
  K->SetKiertoTuntiKaavioKaytossa(true);
  TKiertoTuntiKaavio* kaavio = K->CreateKiertoTuntiKaavio(QStringLiteral("Lukion kierto"));
  std::vector<TKiertoTuntiPositio*> positiot;
  for (int n = 0; n < 4; ++n) {
    TKiertoTuntiPositio* p = K->CreateKiertoTuntiPositio(QString::number(n + 1));
    p->SetKaavio(kaavio);
    kaavio->Positiot()->SortAdd(VakriItem(p));
    for (int k = 0; k < 2; ++k) {
      const int paiva = (n + k * 2) % grid->Paivat()->Count();
      auto* gp = VakriOlioAs<TSijGridPaiva>(grid->Paivat(), paiva);
      if (gp->Tunnit()->Count() == 0) continue;
      TKiertoTuntiPositioTunti* t = K->CreateKiertoTuntiPositioTunti();
      t->SetPositio(p);
      t->SetPaiva(paiva + 1);
      t->SetTunti(VakriOlioAs<TSijGridTunti>(gp->Tunnit(), (n + k) % gp->Tunnit()->Count()));
      p->Tunnit()->SortAdd(VakriItem(t));
    }
    positiot.push_back(p);
  }

  // Advanced physical education for 1A in the first two periods: both
  // groups hold a position; a school assistant takes part in their lessons,
  // the charter bus and the document camera in those of the first period.
  TKurssi* kurssi =
      K->CreateKurssi(0, QStringLiteral("LI3"), QStringLiteral("Liikunnan syventävä"), QStringLiteral("LI3"));
  kurssi->SetKurssiKoodi(QStringLiteral("LI3"));
  if (K->KurssiTyypit()->Count() > 0) kurssi->SetKurssiTyyppi(VakriOlioAs<TKurssiTyyppi>(K->KurssiTyypit(), 0));
  kurssi->SetYksikko(QStringLiteral("op"));
  kurssi->SetVvt(MakeMurto(2, 1, true));
  kurssi->SetLkAste(QStringLiteral("1"));
  TResurssi* avustaja =
      K->Henkilokunta()->Count() > 0 ? VakriOlioAs<TResurssi>(K->Henkilokunta(), 0) : nullptr;
  TResurssi* kamera = DemoRyhEtsi<TResurssi>(K->MuutResurssit(), QStringLiteral("DOKU"));
  TResurssi* bussi = DemoRyhEtsi<TResurssi>(K->MuutResurssit(), QStringLiteral("BUSSI"));
  auto* ope = VakriOlioAs<TOpettaja>(K->Opettajat(), K->Opettajat()->Count() - 1);
  for (int n = 0; n < 2; ++n) {
    TRyhma* g = K->CreateRyhma(vakrityyppi::Ryhma, kurssi, QStringLiteral("LI3.%1").arg(n + 1), QString());
    g->SetVastuuOpettaja(ope);
    g->SetMaxOppLkm(20);
    g->SetKiertoTuntiPositio(positiot[static_cast<size_t>(n)]);
    for (int i = n; i < luokka->OppResurssit()->Count(); i += 2)
      g->AddOppResurssi(static_cast<TResurssi*>(VakriOlio(luokka->OppResurssit()->Items(i))));
    TPalkki* p = K->CreatePalkki(g);
    p->AddResurssi(ope);
    if (avustaja) p->AddResurssi(avustaja);
    if (kamera && n == 1) p->AddResurssi(kamera);
    if (bussi && n == 1) p->AddResurssi(bussi);
    p->SetMinuutteja(75);
    p->SetVvt(MakeMurto(2, 1, true));
    p->SetJakso(VakriOlioAs<TJakso>(jj->Jaksot(), n == 1 ? 0 : std::min(1, jj->Jaksot()->Count() - 1)));
  }
}
