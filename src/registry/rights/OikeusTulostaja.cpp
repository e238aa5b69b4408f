/*
 * Prints the rights of user groups as a table: a shaded heading row for a group, then rows with
 * register, number and caption. Tulosta asks for the print target, fetches the groups with their
 * cards and has Rivit turn the rights bytes into plain rows, which TulostaRivit lays out and
 * prints. RekRuutu must be set before Tulosta, which otherwise returns without printing.
 */
#include "registry/rights/OikeusTulostaja.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "controls/TulostusAlign.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusGrid.h"
#include "print/TulostusPaaGrid.h"
#include "print/TulostusTauluSelkar.h"
#include "print/VirtPrinter.h"
#include "print/VirtualFont.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/oikeudet.h"
#include "registry/register/RekRuutu.h"
#include "registry/rights/OikeusPohja.h"
#include "session/OikeusLuettelo.h"
#include "session/SkCliTalk.h"

namespace {

constexpr TVirtualColor OikeusRyhmaVari = 0xFFEBCC;
// The same card field as TOikeusPohja::OikeusKentta; the two must stay equal for the printout to
// agree with the rights page.
constexpr int32_t OikeusRyhmaKentta = 1000;

void OikeusFontti(TTulostusGrid* g) {
  g->DefaultFont()->SetName(QStringLiteral("Arial"));
  g->DefaultFont()->SetSize(9);
}

}  // namespace

TOikeusTulostaja::TOikeusTulostaja() = default;
TOikeusTulostaja::~TOikeusTulostaja() = default;

std::vector<TOikeusTulostaja::TRivi> TOikeusTulostaja::Rivit(const std::vector<TRyhma>& Ryhmat) {
  std::vector<TRivi> out;
  for (const TRyhma& r : Ryhmat) {
    out.push_back({r.Nimi, QString(), 0, QString()});
    TOikeudet kaikki;
    kaikki.Setoikeudet(r.Oikeudet);
    if (kaikki.KaikkiSallittu()) {
      // Right 1 of the general section holds every right of every register.
      out.push_back({QString(), QString(), 0, LocText(5841, QStringLiteral("Täydet oikeudet"))});
      continue;
    }
    for (const auto& [osio, oikeudet] : TOikeudet::Osiot(r.Oikeudet)) {
      std::vector<int32_t> numerot;
      // The cast through uint8_t keeps rights above 127 positive where char is signed: byte 0xC8
      // gives 200, not -56.
      for (char b : oikeudet) numerot.push_back(static_cast<uint8_t>(b));
      std::sort(numerot.begin(), numerot.end());
      numerot.erase(std::unique(numerot.begin(), numerot.end()), numerot.end());
      const QString kanta = QString::fromLatin1(osio);
      // The section's name goes on its first printed row only. Bytes 0, 5, 3, 5 become 0, 3, 5;
      // the 0 is skipped without using up the name, which then lands on the row of right 3.
      bool ensimmainen = true;
      for (int32_t n : numerot) {
        if (n <= 0) continue;
        out.push_back({QString(), ensimmainen ? OikeusOsionNimi(kanta) : QString(), n, OikeudenNimi(kanta, n)});
        ensimmainen = false;
      }
    }
  }
  return out;
}

void TOikeusTulostaja::Tulosta() {
  TVuDerovuTalk* talk = SelkarTalk();
  TKanta* kanta = RekRuutu && RekRuutu->Rekisteri() ? RekRuutu->Rekisteri()->Kanta() : nullptr;
  if (!talk || !kanta) return;
  auto tuloste = std::make_unique<TTulostusTauluSelkar>(RekRuutu);
  tuloste->SetKanta(kanta);
  tuloste->SetTulosteNimi(LocText(5159, QStringLiteral("Tulosta oikeudet")));
  tuloste->ShowForm();
  // Leaving here spares the search and the reading of every group card when nothing is to be
  // printed.
  if (tuloste->TulostusKohde() == Hylkaa) return;
  std::vector<TRyhma> ryhmat;
  {
    TCursorScope odotus;
    TPikaHakuOsumat osumat;
    talk->HaeHaku(kanta->Nimi(), QStringLiteral("K1=%B0%"), QStringLiteral("K2"), osumat);
    std::unique_ptr<TRekKortti> kortti = kanta->RekKorttiCreate();
    for (const TPikaHakuOsuma& o : osumat) {
      TRyhma r{o.Numero, o.Nimi, QByteArray()};
      // A card that cannot be read leaves the rights empty, and the group still gets its heading
      // row from Rivit.
      if (kortti->Read(o.Numero)) r.Oikeudet = kortti->Get(OikeusRyhmaKentta);
      ryhmat.push_back(std::move(r));
    }
  }
  TulostaRivit(*tuloste, Rivit(ryhmat));
}

void TOikeusTulostaja::TulostaRivit(TTulostusTauluSelkar& Tuloste, const std::vector<TRivi>& Rivit) {
  // Cells are placed in columns 1 to 3, which the headings span; the count of 4 takes in column 0,
  // which gets no cell here.
  constexpr int Sarakkeet = 4;
  TTulostusGrid* h = Tuloste.CreateGrid({tgAll});
  Tuloste.SetHeaderGrid(h);
  h->SetLeft(500);
  h->SetTop(0);
  h->SetWidth(0);
  h->SetHeight(0);
  h->SetAutoHeight(true);
  h->SetColCount(Sarakkeet);
  OikeusFontti(h);
  TKanta* kanta = Tuloste.Kanta();
  TTulostusCell* otsikko = Tuloste.AddHeaderSolu(1, 1, kanta ? OikeusOsionNimi(kanta->Nimi()) : QString());
  otsikko->SetBold(true);
  otsikko->SetColspan(3);
  // The page numbers share the date's wide row: a column of their own
  // would wrap them in faces as wide as Arial.
  Tuloste
      .AddHeaderSolu(2, 1, FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), Now()) + QStringLiteral("    ") +
                               LocText(62, QStringLiteral("Sivu")) + QStringLiteral(" ###PageNum### / ###PageCount###"))
      ->SetColspan(3);
  const QString sarakkeet[] = {QStringLiteral("Rekisteri"), QStringLiteral("Nro"), QStringLiteral("Oikeus")};
  for (int i = 0; i < 3; ++i) {
    TTulostusCell* c = Tuloste.AddHeaderSolu(3, i + 1, sarakkeet[i]);
    c->SetBold(true);
    c->SetBorderBits(4);
  }

  OikeusFontti(PaaGridOtsikonAlle(Tuloste));
  int rivi = 0;
  for (const TRivi& r : Rivit) {
    // A filled Ryhma marks a group heading, as Rivit leaves it empty on the rows under it. The
    // page break is suggested at headings, so that a page can end between two groups.
    if (!r.Ryhma.isEmpty()) {
      TTulostusCell* c = Tuloste.AddSolu(rivi, 1, r.Ryhma);
      c->SetBold(true);
      c->SetColspan(3);
      c->SetBackColor(OikeusRyhmaVari);
      c->SetSuggestPageBreak(true);
    } else {
      Tuloste.AddSolu(rivi, 1, r.Rekisteri);
      // Number 0 belongs to the row for full rights, which prints its caption with the number left
      // blank.
      Tuloste.AddSolu(rivi, 2, r.Numero > 0 ? QString::number(r.Numero) : QString())->SetHorizAlign(haRight);
      Tuloste.AddSolu(rivi, 3, r.Oikeus);
    }
    ++rivi;
  }
  Tuloste.Print();
}
