// The grouping grid's column catalogue (family 1000) and its chooser lines.
#include <functional>

#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/SafeStringList.h"
#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"
#include "vakri/grid/VakriRyhmittelyCtrlTunnit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriHost.h"
#include "vakri/views/VakriPalvelut.h"



// The school's settings decide which columns exist, and this builds them with their widths,
// places, hints and sort roles. Small lambdas share the work: one reads a column's settings, one
// adds a column or discards it, and two wrap that for hour columns and for columns made by a
// service. ValittavatSarakkeet lists the same numbers as text lines for the chooser, so a new
// column has to be added to both. Without a school no columns are built.
void TRyhCtrl::CreateSarakkeet(TSafeStringList*) {
  if (!FKoulu) return;
  FSarakeString = FKoulu->RyhmitSarStr();
  FSarakeBase = 1000;
  auto asetus = [this](int Nro, bool& Nakyy, int& Koko, int& Paikka) {
    // A width of 0 and a place of 100 stand unless GetSarInfo overwrites them.
    int32_t koko = 0, paikka = 100;
    Nakyy = FKoulu->GetSarInfo(Nro, koko, paikka);
    Koko = koko;
    Paikka = paikka;
  };
  // luo takes over S: a hidden column is deleted here and nullptr returned, so callers may touch
  // the column afterwards only through the result. Aina keeps the column even when the settings
  // hide it.
  auto luo = [&](int Nro, TRyhSarake* S, const QString& Caption, int Oletus, bool Aina = false) -> TRyhSarake* {
    bool nakyy = false;
    int koko = 0, paikka = 100;
    asetus(Nro, nakyy, koko, paikka);
    if (!nakyy && !Aina) {
      delete S;
      return nullptr;
    }
    if (!S) return nullptr;
    S->SetNro(Nro);
    S->SetPaikkaNro(paikka);
    S->SetAllowSelect(true);
    AddSarake(S, Caption, ScaleSarakeWidth(koko, Oletus, 0));
    return S;
  };
  auto tunnit = [&](int Nro, TLaskentaTila Moodi, int Teksti, const QString& Oletus, int Summa, const QString& SummaOletus) {
    auto* s = new TSijoitusInfoSarake;
    s->SetMoodi(Moodi);
    s->SetSummaHint(LocText(Summa, SummaOletus));
    // s is used again only inside this branch, because luo has already deleted it when the column
    // is hidden.
    if (luo(Nro, s, LocText(Teksti, Oletus), 50)) {
      s->SetJakso(FSelectedJakso);
      s->AsetaHint(FJaksotusKaynnissa);
    }
  };
  auto entiteetti = [&](int Nro, const QString& Caption, int Oletus, const QString& Vihje = QString()) {
    bool nakyy = false;
    int koko = 0, paikka = 100;
    asetus(Nro, nakyy, koko, paikka);
    // Visibility is tested before the service is asked, so no object is made for a hidden column.
    // The service may also return nothing, and then the column is left out.
    if (!nakyy) return;
    TRyhSarake* uusi = VakriPalvelut().LuoRyhmittelySarake(Nro);
    if (!uusi) return;
    if (TRyhSarake* s = luo(Nro, uusi, Caption, Oletus); s && !Vihje.isEmpty()) s->SetHint(Vihje);
  };

  // Columns 1000 and 1014 exclude each other: the plain hours are shown when no periodising is
  // under way, the periodised hours while it is. A hidden column 1000 comes back as nullptr, which
  // the dynamic_cast passes through.
  if (!FJaksotusKaynnissa) {
    if (auto* s = dynamic_cast<TTuntiSarake*>(luo(1000, new TJaksonTuntiSarake, LocText(64, QStringLiteral("Tunteja")), 40)))
      s->SetJakso(FSelectedJakso);
  } else {
    auto* s = new TJaksotettuInfoSarake;
    s->SetSummaHint(LocText(9960, QStringLiteral("Jaksotettu yhteensä")));
    luo(1014, s, LocText(2849, QStringLiteral("Jaksotettu")), 50);
  }
  tunnit(1008, TLaskentaTila::Sijoittamatta, 3554, QStringLiteral("Sijoittamatta"), 7455,
         QStringLiteral("Sijoittamatta yhteensä"));
  tunnit(1009, TLaskentaTila::Sijoitettu, 3555, QStringLiteral("Sijoitettu"), 7456,
         QStringLiteral("Sijoitettu yhteensä"));
  luo(1001, new TKetjuLkSarake, LocText(15, QStringLiteral("Luokat")), 50);
  luo(1002, new TResurssiSarake(vakrityyppi::Opettaja), LocText(6, QStringLiteral("Opettajat")), 50);
  luo(1003, new TResurssiSarake(vakrityyppi::Huone), LocText(19, QStringLiteral("Opetustilat")), 50);
  luo(1010, new TKetjunSijoitusTyyppiSarake, LocText(190, QStringLiteral("Sijoitustyypit")), 50);
  luo(1011, new TKetjunKurssiTyyppiSarake, LocText(148, QStringLiteral("Kurssityypit")), 50);
  luo(1004, new TRyhmaKokoSarake, LocText(3402, QStringLiteral("Ryhmäkoot")), 50);
  if (TRyhSarake* s = luo(1005, new TVapaanaSarake, LocText(3294, QStringLiteral("Vapaana")), 50)) s->SetNoFilter(true);
  if (TRyhSarake* s = luo(1006, new TPaallekkainSarake, LocText(3293, QStringLiteral("Päällekkäin")), 50))
    s->SetNoFilter(true);
  entiteetti(1051, LocText(2599, QStringLiteral("Yksikkö")), 80);
  luo(1050, new TKetjuOpsiSarake, LocText(10183, QStringLiteral("Opsi")), 80);
  entiteetti(1016, LocText(2856, QStringLiteral("KP")), 40, LocText(3423, QStringLiteral("Kustannuspaikka")));
  entiteetti(1017, LocText(6556, QStringLiteral("Tun1")), 40, LocText(4262, QStringLiteral("Laskentatunniste 1")));
  entiteetti(1018, LocText(6557, QStringLiteral("Tun2")), 40, LocText(4261, QStringLiteral("Laskentatunniste 2")));
  entiteetti(1019, LocText(6562, QStringLiteral("Tun3")), 40, LocText(4260, QStringLiteral("Laskentatunniste 3")));
  entiteetti(1020, LocText(8165, QStringLiteral("Tilinro")), 40, LocText(8166, QStringLiteral("Tilinumero")));
  entiteetti(1021, LocText(8167, QStringLiteral("Tunniste")), 100);
  // A feature switched on at the school only makes its column possible; the column settings still
  // decide whether it is shown.
  if (FKoulu->IsKiertoTuntiKaavioToimintoKaytossa())
    entiteetti(1022, LocText(30654, QStringLiteral("Kiertotuntipositio")), 70);
  if (FKoulu->IsTALajitToimintoKaytossa())
    luo(1090, new TKetjunTALajiSarake, LocText(10963, QStringLiteral("Työaikalaji")), 100);
  if (FKoulu->IsTAMoodiSeurantaKaytossa())
    luo(1092, new TKetjunTAMoodiSarake, LocText(11523, QStringLiteral("Työn luonne")), 75);
  // This column is forced with Aina because sorting and naming both need an object to refer to,
  // whatever the settings say.
  TRyhSarake* palkit = luo(1007, new TKetjuCaptionSarake, LocText(3292, QStringLiteral("Palkit")), 200, true);
  SetSortSarake(palkit);
  SetNimiSarake(palkit);
  // When the school column is shown it takes over the sorting set just above, so this must come
  // after it. The name column stays the same.
  if (TRyhSarake* koulu = luo(1012, new TKetjuKouluNimiSarake, LocText(11037, QStringLiteral("Koulu")), 100))
    SetSortSarake(koulu);
  luo(1013, new TKetjuOppKouluNimiSarake, LocText(7904, QStringLiteral("Opiskelijoiden koulut")), 100);
  if (VakriHostAdminMode()) {
    bool nakyy = false;
    int koko = 0, paikka = 100;
    asetus(1099, nakyy, koko, paikka);
    if (nakyy) {
      auto* s = new TIdxSarake;
      s->SetNro(1099);
      s->SetPaikkaNro(paikka);
      s->SetAllowSelect(true);
      // The stored width is not used here: ScaleSarakeWidth gets 0 and the default 50, while the
      // stored place still applies.
      AddSarake(s, QStringLiteral("Indeksi"), ScaleSarakeWidth(0, 50, 0));
    }
  }
  CreateSelkarHakuSarakkeet();
}

TSafeStringList* TRyhCtrl::ValittavatSarakkeet(const QString&) {
  // The caller receives a new list and has to delete it.
  auto* l = new TSafeStringList;
  const QString ryhmittely = LocText(69, QStringLiteral("Ryhmittely"));
  auto rivi = [&](int Nro, const QString& Caption, const QString& Ryhma) {
    // A line looks like 1000,"Tunteja","Ryhmittely","" with the last field empty. The number is
    // filled in first; the three texts then go in with one arg call, so a percent mark inside a
    // caption is not taken for a place to fill.
    l->Add(QStringLiteral("%1,\"%2\",\"%3\",\"%4\"").arg(Nro).arg(Caption, Ryhma, QString()));
  };
  // The order here is the order of the chooser lines. Both 1000 and 1014 are offered, although the
  // grid shows one of them at a time. Some captions are fuller than the column heads: 1016 is "KP"
  // in the grid but "Kustannuspaikka" here.
  const struct {
    int Nro;
    int Teksti;
    const char16_t* Oletus;
  } kiinteat[] = {
      {1000, 64, u"Tunteja"},
      {1014, 2849, u"Jaksotettu"},
      {1008, 3554, u"Sijoittamatta"},
      {1009, 3555, u"Sijoitettu"},
      {1001, 15, u"Luokat"},
      {1002, 6, u"Opettajat"},
      {1003, 19, u"Opetustilat"},
      {1010, 190, u"Sijoitustyypit"},
      {1011, 148, u"Kurssityypit"},
      {1004, 3402, u"Ryhmäkoot"},
      {1005, 3294, u"Vapaana"},
      {1006, 3293, u"Päällekkäin"},
      {1051, 2599, u"Yksikkö"},
      {1050, 10183, u"Opsi"},
      {1007, 3292, u"Palkit"},
      {1012, 11037, u"Koulu"},
      {1013, 7904, u"Opiskelijoiden koulut"},
      {1016, 3425, u"Kustannuspaikka"},
      {1017, 6543, u"Laskentatunniste1"},
      {1018, 6544, u"Laskentatunniste2"},
      {1019, 6545, u"Laskentatunniste3"},
      {1020, 8155, u"Tilinumero"},
      {1021, 8167, u"Tunniste"},
  };
  for (const auto& k : kiinteat) rivi(k.Nro, LocText(k.Teksti, QString::fromUtf16(k.Oletus)), ryhmittely);
  // The fixed lines are listed even without a school, but those that depend on its features need
  // one.
  if (FKoulu && FKoulu->IsKiertoTuntiKaavioToimintoKaytossa())
    rivi(1022, LocText(30654, QStringLiteral("Kiertotuntipositio")), ryhmittely);
  if (FKoulu && FKoulu->IsTALajitToimintoKaytossa()) rivi(1090, LocText(10963, QStringLiteral("Työaikalaji")), ryhmittely);
  if (FKoulu && FKoulu->IsTAMoodiSeurantaKaytossa()) rivi(1092, LocText(11523, QStringLiteral("Työn luonne")), ryhmittely);
  if (TLog::Level() > llNone) rivi(1099, QStringLiteral("Indeksi"), QStringLiteral("Indeksi"));
  TSafeTList* haut = FKoulu ? FKoulu->SelkarSarakeHaut() : nullptr;
  for (int i = 0; haut && i < haut->Count(); ++i) {
    auto* h = dynamic_cast<TSelkarSarakeHaku*>(static_cast<TObject*>(haut->Items(i)));
    // Only searches of base 1000, the family CreateSarakkeet sets in FSarakeBase, belong to this
    // grid. Entries of another type or base are skipped.
    if (h && h->HakuBase() == 1000) rivi(h->Nro(), h->Nimi(), ryhmittely);
  }
  return l;
}
