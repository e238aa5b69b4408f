/*
 * Prints a student's teaching chains period by period as one bordered table. TulostaRunko fetches
 * the student's chains from the own school and, if asked for, from others, sets each chain to the
 * period in turn and hands those that pass to TulostaKetjuRivi. That method writes the heading row
 * and the period cell only when a first row needs them, so FOtsikkoRivi and FOtsikkoSarakkeita are
 * state for one page and are reset at the start of the body. The chain lists are released at the
 * end of the page.
 */
#include "vakri/listreports/VakriPrintOppValinnat.h"

#include "Utils/Locale.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/VakriPrintTarjotin.h"

namespace {

constexpr TVirtualColor OppValinnatVaalea = 16772044;
// Each edge has its own bit, so they are joined with | and an edge can be added later without
// losing others: left and right make 10, and 15 is the full frame.
constexpr uint8_t ReunaYla = 1, ReunaOikea = 2, ReunaAla = 4, ReunaVasen = 8;
constexpr int OppValinnatSarakkeita = 8;

bool OppValinnatRastittu(TTulostusVakriSivu* s, const char* Nimi) {
  TCheckBox* c = s ? s->Chk(QString::fromLatin1(Nimi)) : nullptr;
  return c && c->Checked();
}

void OppValinnatAsetaRasti(TTulostusVakriSivu* s, const char* Nimi, bool Arvo) {
  if (TCheckBox* c = s ? s->Chk(QString::fromLatin1(Nimi)) : nullptr) c->SetChecked(Arvo);
}

TTulostusCell* OppValinnatSolu(TTulostusGrid* g, int Rivi, int Sarake) {
  TTulostusCell* c = g->FindCell(Rivi, Sarake, 0);
  return c ? c : g->CreateCell(Rivi, Sarake, 0);
}

}  // namespace

TVakriOppValinnatTuloste::TVakriOppValinnatTuloste() {
  SetCaption(LocText(3036, QStringLiteral("Opiskelijan valinnat")));
  SetTulosteTyyppi(ttVakriOppValinnat);
  SetHeaderHeightValue(2000);
  SetTunniste("oppvalinnat");
  SetNaytaMyosJaksottamaton(true);
  FTulostaJohtonumerot = true;
  FSortByJohtonumero = true;
  FTulostaTA = false;
  SetTulArkistoEnabled(true);
  FTulostaVainHuomioitavat = false;
  SetTulostaTyhjatSivut(false);
  // Other schools are searched unless the dialog says only the own one.
  FTulostaMuutKoulut = true;
}

TVakriOppValinnatTuloste::~TVakriOppValinnatTuloste() = default;

void TVakriOppValinnatTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriCustomJaksotusTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  // The stored flag has the sense of the box, own school only, which is the opposite of
  // FTulostaMuutKoulut; LueValintaLomake turns it round.
  KirjoitaOptioLippu(Options, 30, OppValinnatRastittu(s, "VakriOppValinnat_VainOmaKoulu"));
  KirjoitaOptioLippu(Options, 109, OppValinnatRastittu(s, "VakriOppValinnat_VainTarjotin"));
}

void TVakriOppValinnatTuloste::LueOptiot(const QByteArray& Options) {
  TVakriCustomJaksotusTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  OppValinnatAsetaRasti(s, "VakriOppValinnat_VainOmaKoulu", LueOptioLippu(Options, 30, false));
  OppValinnatAsetaRasti(s, "VakriOppValinnat_VainTarjotin", LueOptioLippu(Options, 109, false));
}

void TVakriOppValinnatTuloste::TaytaTulostettavat() { TaytaLuokatJaOppilaat(); }

void TVakriOppValinnatTuloste::KeraaTulostettavat() { KeraaOppilaatLuokista(); }

void TVakriOppValinnatTuloste::LueValintaLomake() {
  TVakriCustomJaksotusTuloste::LueValintaLomake();
  if (TTulostusVakriSivu* s = VakriSivu()) {
    FTulostaMuutKoulut = !OppValinnatRastittu(s, "VakriOppValinnat_VainOmaKoulu");
    FVainTarjotin = OppValinnatRastittu(s, "VakriOppValinnat_VainTarjotin");
  }
  // These fixed values come after the base has read the dialog, so they overrule whatever it may
  // have set.
  FTulostaVainHuomioitavat = false;
  AsetaTulostettavatTunnit(1);
  FTulostaVainSijoitukset = false;
  FTulostaKestoksi = TTulostaKesto::None;
}

void TVakriOppValinnatTuloste::TulostaSivunOtsikko() {
  TVakriCustomJaksotusTuloste::TulostaSivunOtsikko();
  TTulostusGrid* h = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (!h) return;
  OppValinnatSolu(h, 0, 0)->SetText(FVainTarjotin
                                        ? LocText(3028, QStringLiteral("Opiskelijan kurssitarjotinvalinnat"))
                                        : Caption());
  OppValinnatSolu(h, 2, 0)->SetText(QString());
  TSafeTList* oliot = TulOliot();
  TTulostusCell* c = OppValinnatSolu(h, 3, 0);
  c->SetText(oliot && oliot->Count() > 0 ? static_cast<TVakriBaseClass*>(oliot->Items(0))->LongCaption() : QString());
  c->SetBold(true);
  c->Font()->SetSize(10);
}

// Overridden as empty, so the base footer is not printed.
void TVakriOppValinnatTuloste::TulostaAlatunniste() {}

void TVakriOppValinnatTuloste::TulostaJaksoSolu(int Rivi, TJakso* Jakso) {
  TTulostusCell* c = OppValinnatSolu(MainGrid(), Rivi, 0);
  c->SetBorderBits(c->BorderBits() | ReunaVasen | ReunaOikea);
  if (!Jakso)
    c->SetText(LocText(80, QStringLiteral("Jaksottamatta")));
  else
    c->SetText(Jakso->Caption().isEmpty() ? Jakso->PvmCaption() : Jakso->Caption());
  // A page break is suggested before a period's first row, except for the first period in the
  // list, which would otherwise be parted from the heading row.
  if (FJaksot.Count() > 0 && FJaksot.Items(0) != static_cast<void*>(Jakso))
    if (TTulostusRow* r = MainGrid()->FindRow(Rivi)) r->SetSuggestPageBreak(true);
}

void TVakriOppValinnatTuloste::TulostaOtsikkoRivi(bool MuitaKouluja) {
  struct TOtsikko {
    int Numero;
    const char* Teksti;
    uint8_t Reunat;
  };
  // The right edge of the table is on the course name when the school column is left out. The cast
  // there is needed because the chosen value is an int known only at run time, and braces do not
  // allow that to narrow to uint8_t.
  const TOtsikko otsikot[OppValinnatSarakkeita] = {
      {32, "Jakso", ReunaYla | ReunaOikea | ReunaAla | ReunaVasen},
      {49, "Palkki", ReunaYla | ReunaAla | ReunaVasen},
      {42, "Ryhmä", ReunaYla | ReunaAla},
      {61, "Koko", ReunaYla | ReunaAla},
      {8, "Opettaja", ReunaYla | ReunaAla},
      {67, "Huone", ReunaYla | ReunaAla},
      {44, "Kurssin nimi",
       static_cast<uint8_t>(MuitaKouluja ? ReunaYla | ReunaAla : ReunaYla | ReunaOikea | ReunaAla)},
      {11037, "Koulu", ReunaYla | ReunaOikea | ReunaAla},
  };
  // Eight columns with other schools' chains and seven without; TulostaKetjuRivi uses the count
  // again for the top edge of a block.
  FOtsikkoSarakkeita = MuitaKouluja ? OppValinnatSarakkeita : OppValinnatSarakkeita - 1;
  for (int i = 0; i < FOtsikkoSarakkeita; ++i) {
    TTulostusCell* c = MainGrid()->CreateCell(0, i, 0);
    c->SetText(LocText(otsikot[i].Numero, QString::fromUtf8(otsikot[i].Teksti)));
    c->SetBold(true);
    c->SetBorderBits(otsikot[i].Reunat);
  }
  FOtsikkoRivi = true;
}

// Rivi and JaksoSolu belong to the caller and are changed here: the row number moves on by one,
// and the flag keeps the period cell to a block's first row.
void TVakriOppValinnatTuloste::TulostaKetjuRivi(TPalkkiKetju* K, int& Rivi, int Alku, bool& JaksoSolu,
                                                bool MuitaKouluja) {
  TTulostusGrid* g = MainGrid();
  if (!FOtsikkoRivi) TulostaOtsikkoRivi(MuitaKouluja);
  if (!JaksoSolu) {
    TulostaJaksoSolu(Rivi, K->Jakso());
    JaksoSolu = true;
  }
  const TVirtualColor tausta = Varjosta() && Rivi % 2 == 1 ? OppValinnatVaalea : 0xFFFFFF;
  // Later rows of a block have no period cell yet. An empty one with side edges carries the period
  // column down.
  if (!g->FindCell(Rivi, 0, 0)) g->CreateCell(Rivi, 0, 0)->SetBorderBits(ReunaVasen | ReunaOikea);
  // A chain listed by its dates under a period of another period system
  // has no bar of that very period: its own bars name the teachers then.
  const TJakso* jakso = K->JaksoPalkki(K->Jakso(), false) ? K->Jakso() : nullptr;
  // Text 0 belongs to column 1, since column 0 is the period's; hence c - 1 below. The school name
  // at the end is left out when the last column is 6.
  const QString tekstit[] = {K->KetjunJohtonumero(QString()),
                             K->Caption(true, false, false),
                             K->RyhmaKootCaption(true, false),
                             K->ResCaption(vakrityyppi::Opettaja, true, jakso, false),
                             K->ResCaption(vakrityyppi::Huone, true, jakso, false),
                             K->Caption(true, false, true),
                             K->IsToisenKoulunKetju() ? K->KetjunKouluNimi() : QString()};
  const int viimeinen = MuitaKouluja ? OppValinnatSarakkeita - 1 : OppValinnatSarakkeita - 2;
  for (int c = 1; c <= viimeinen; ++c) {
    TTulostusCell* s = g->CreateCell(Rivi, c, 0);
    s->SetText(tekstit[c - 1]);
    s->SetBackColor(tausta);
  }
  TTulostusCell* loppu = g->FindCell(Rivi, viimeinen, 0);
  loppu->SetBorderBits(loppu->BorderBits() | ReunaOikea);
  if (Rivi == Alku)
    for (int c = 0; c < FOtsikkoSarakkeita; ++c)
      if (TTulostusCell* s = g->FindCell(Rivi, c, 0)) s->SetBorderBits(s->BorderBits() | ReunaYla);
  ++Rivi;
}

void TVakriOppValinnatTuloste::TulostaRunko() {
  TVakriCustomJaksotusTuloste::TulostaRunko();
  TTulostusGrid* g = MainGrid();
  if (!g) return;
  g->SetHorizMargin(125);
  g->SetColCount(OppValinnatSarakkeita);
  g->SetAutoWidth(false);
  // Row 0 is kept for the heading, which is written only if a chain gets printed.
  int rivi = 1;
  FOtsikkoRivi = false;
  FOtsikkoSarakkeita = 0;
  TSafeTList* oliot = TulOliot();
  FTulOlio = oliot && oliot->Count() > 0 ? static_cast<TVakriBaseClass*>(oliot->Items(0)) : nullptr;
  if (!FTulOlio) return;
  TSafeTList omat, muut;
  // From here to the two VapautaKetjut calls there must be no early return, or the chains in these
  // lists would not be released.
  LisaaOlionKetjut(FTulOlio, omat, false);
  // One school's chains after another's, each school in its own order.
  if (FTulostaMuutKoulut) LisaaToistenKoulujenKetjut(FTulOlio, muut, true);
  const bool muitaKouluja = muut.Count() > 0;
  if (omat.Count() > 0 || muitaKouluja) {
    for (int j = 0; j < FJaksot.Count(); ++j) {
      auto* jakso = static_cast<TJakso*>(FJaksot.Items(j));
      const int alku = rivi;
      bool jaksoSolu = false;
      for (const TSafeTList* lista : {&omat, &muut})
        for (int i = 0; i < lista->Count(); ++i) {
          TPalkkiKetju* k = KetjuItem(lista, i);
          if (!k->IsOpetusta()) continue;
          k->SetNaytaJohtonumero(true);
          // The chain object itself is set to the period before it is measured and printed,
          // because TulostaKetjuRivi reads the period back from it. A chain with time in two
          // periods is thus printed in both.
          k->SetJakso(jakso);
          if (MurtoToFloat(k->Kesto(jakso, TLaskentaTila::Kaikki, true, false)) <= 0) continue;
          if (FVainTarjotin && !k->IsTarjottimessa()) continue;
          TulostaKetjuRivi(k, rivi, alku, jaksoSolu, muitaKouluja);
        }
      // The block's last row (or the one above an empty block) closes it.
      if (rivi > 0)
        for (int c = 0; c < OppValinnatSarakkeita; ++c)
          if (TTulostusCell* s = g->FindCell(rivi - 1, c, 0)) s->SetBorderBits(s->BorderBits() | ReunaAla);
    }
  }
  VapautaKetjut(&omat);
  VapautaKetjut(&muut);
}

TVakriOppValinnatTuloste* TulostaOppilaanValinnat(TVakriKoulu* Koulu, TCustomForm* Kutsuja, const TSafeTList* Oppilaat,
                             const TSafeTList* Luokat) {
  if (!Koulu) return nullptr;
  auto* r = new TVakriOppValinnatTuloste();
  r->SetKoulu(Koulu);
  r->SetKutsuForm(Kutsuja);
  r->SetJaksoJarj(Koulu->CurrentJaksoJarj());
  // An empty student list counts as none, and the classes are checked instead. The settings have
  // to be in place before Tulosta, which starts the report.
  if (Oppilaat && Oppilaat->Count() > 0) {
    r->SetRastitettavat(Oppilaat);
    r->SetNaytettavaTyyppi(vakrityyppi::Oppilas);
  } else {
    r->SetRastitettavat(Luokat);
    r->SetNaytettavaTyyppi(vakrityyppi::Luokka);
  }
  r->Tulosta();
  return r;
}
