/*
 * Prints the seating list: a dialog asks for the options, the chosen extra columns are fetched
 * from the server, and the rows are sorted and laid out in a grid with a repeated header.
 * TulostaYoNimiLista drives it all and saves the user's options once the dialog is accepted. Hetut
 * and Aineet each return a vector as long as Istujat, and the rows are joined by index, so neither
 * may drop a student it finds nothing for. Sorting comes after the join, because the exam text can
 * be the sort key.
 */
#include "registry/matriculation/YoIstumaTuloste.h"

#include <QStringList>
#include <algorithm>
#include <memory>

#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/TulostusAlign.h"
#include "platform/CheckLst.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusPaaGrid.h"
#include "print/TulostusTauluSelkar.h"
#include "print/TulostusYoSivu.h"
#include "print/VirtPrinter.h"
#include "print/VirtualFont.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/multiset.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// The student card's registrations: the term and the exam (a link to the
// exams' register), one row each.
constexpr int32_t KirjoitusAikaKentta = 395;
constexpr int32_t AineKentta = 393;

QString NimiListanNimi() { return QStringLiteral("Istumajärjestys"); }

void NimiListaFontti(TTulostusGrid* g) {
  g->DefaultFont()->SetName(QStringLiteral("Arial"));
  g->DefaultFont()->SetSize(10);
}

// The exams each student has registered to on the term, by their codes.
std::vector<QString> Aineet(const std::vector<TYoIstuja>& Istujat, const QString& Kirjoitusaika) {
  // Sized at once so that each early return and each unreadable card still leaves an empty text at
  // the student's own index.
  std::vector<QString> out(Istujat.size());
  TClientKannat* kannat = ClientKannat();
  TKanta* opp = kannat ? kannat->FindRekByName(QStringLiteral("OppHenk")) : nullptr;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!opp || !talk) return out;
  std::vector<std::vector<int32_t>> linkit(Istujat.size());
  QStringList kaikki;
  std::unique_ptr<TRekKortti> kortti = opp->RekKorttiCreate();
  for (size_t i = 0; i < Istujat.size(); ++i) {
    if (!kortti->Read(Istujat[i].Kortti)) continue;
    // The field order here sets the column numbers used below: 0 is the term and 1 the exam link.
    // Rows are counted from 1.
    TMultiSetBase rivit({KirjoitusAikaKentta, AineKentta}, {mstText, mstLink}, 1);
    rivit.GetFromKortti(kortti.get());
    for (int32_t r = 1; r <= rivit.RowCount(); ++r) {
      rivit.SetCurrentRow(r);
      if (rivit.GetFieldText(0).trimmed() != Kirjoitusaika.trimmed() || rivit.GetFieldLink(1) <= 0) continue;
      linkit[i].push_back(rivit.GetFieldLink(1));
      // Each exam is asked for once however many students take it: links 12 and 15 for one student
      // and 15 for another make the single request "12,15".
      if (!kaikki.contains(QString::number(rivit.GetFieldLink(1)))) kaikki << QString::number(rivit.GetFieldLink(1));
    }
  }
  TPikaHakuOsumat koodit;
  if (!kaikki.isEmpty())
    talk->HaeNumRivi(QStringLiteral("yoaine"), kaikki.join(QLatin1Char(',')), QStringLiteral("K2"), koodit, false);
  for (size_t i = 0; i < Istujat.size(); ++i) {
    QStringList a;
    for (int32_t l : linkit[i]) {
      // The link number stands in for an exam whose code the server didn't return, so a
      // registration is never dropped from the print.
      QString koodi = QString::number(l);
      for (const TPikaHakuOsuma& o : koodit)
        if (o.Numero == l) koodi = o.Nimi;
      a << koodi;
    }
    out[i] = a.join(QStringLiteral(", "));
  }
  return out;
}

std::vector<QString> Hetut(const std::vector<TYoIstuja>& Istujat) {
  std::vector<QString> out(Istujat.size());
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || Istujat.empty()) return out;
  QStringList numerot;
  for (const TYoIstuja& i : Istujat) numerot << QString::number(i.Kortti);
  TPikaHakuOsumat hetut;
  talk->HaeNumRivi(QStringLiteral("OppHenk"), numerot.join(QLatin1Char(',')), QStringLiteral("K5"), hetut, false);
  // Answers are matched by card number, not by position, so neither their order nor a missing one
  // can give a student someone else's code.
  for (size_t i = 0; i < Istujat.size(); ++i)
    for (const TPikaHakuOsuma& o : hetut)
      if (o.Numero == Istujat[i].Kortti) out[i] = o.Nimi;
  return out;
}

void TulostaRivit(TTulostusTauluSelkar& Tuloste, const QString& Otsikko, const std::vector<TYoNimiListaRivi>& Rivit,
                  bool Hetu, bool Aineet) {
  // The headings are added under the same conditions and in the same order as the cells further
  // down; a new column must be added in both places. Within this function the flag Aineet hides
  // the function of that name.
  QStringList sarakkeet = {QStringLiteral("Paikka"), LocText(7, QStringLiteral("Nimi"))};
  if (Hetu) sarakkeet << QStringLiteral("Henkilötunnus");
  if (Aineet) sarakkeet << QStringLiteral("Kokeet");
  const int lkm = static_cast<int>(sarakkeet.size());
  TTulostusGrid* h = Tuloste.CreateGrid({tgAll});
  Tuloste.SetHeaderGrid(h);
  h->SetLeft(500);
  h->SetTop(0);
  h->SetWidth(0);
  h->SetHeight(0);
  h->SetAutoHeight(true);
  // One more than the headings because the cells are placed from column 1, leaving column 0
  // unused.
  h->SetColCount(lkm + 1);
  NimiListaFontti(h);
  TTulostusCell* o = Tuloste.AddHeaderSolu(1, 1, Otsikko);
  o->SetBold(true);
  o->SetColspan(lkm);
  Tuloste.AddHeaderSolu(2, 1, FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), Now()) + QStringLiteral("    ") +
                                  LocText(62, QStringLiteral("Sivu")) +
                                  QStringLiteral(" ###PageNum### / ###PageCount###"))
      ->SetColspan(lkm);
  // Header rows 1 and 2 span all the columns with the title and the page line; row 3 holds the
  // headings.
  for (int i = 0; i < lkm; ++i) {
    TTulostusCell* c = Tuloste.AddHeaderSolu(3, i + 1, sarakkeet[i]);
    c->SetBold(true);
    c->SetBorderBits(4);
  }
  NimiListaFontti(PaaGridOtsikonAlle(Tuloste));
  int rivi = 0;
  for (const TYoNimiListaRivi& r : Rivit) {
    int s = 1;
    // Data rows start from 0 and columns from 1, and s moves on only for columns that are printed,
    // so leaving out the identity code shifts the exams left.
    Tuloste.AddSolu(rivi, s++, QString::number(r.Paikka))->SetHorizAlign(haRight);
    Tuloste.AddSolu(rivi, s++, r.Nimi);
    if (Hetu) Tuloste.AddSolu(rivi, s++, r.Hetu);
    if (Aineet) Tuloste.AddSolu(rivi, s++, r.Aineet);
    ++rivi;
  }
  Tuloste.Print();
}

}  // namespace

// Takes the rows by value and returns them sorted, so the caller may move its vector in. Equal
// exams or names are ordered by seat, and equal seats keep their incoming order.
std::vector<TYoNimiListaRivi> JarjestaYoNimiLista(std::vector<TYoNimiListaRivi> Rivit, int JarjTapa) {
  const auto paikka = [](const TYoNimiListaRivi& a, const TYoNimiListaRivi& b) { return a.Paikka < b.Paikka; };
  switch (JarjTapa) {
    case 1:
      std::stable_sort(Rivit.begin(), Rivit.end(), [&](const TYoNimiListaRivi& a, const TYoNimiListaRivi& b) {
        // The whole joined text is compared, not single exams: "A" in seat 2 and "B" in seats 3
        // and 1 come out as seats 2, 1, 3, and students without exams come first.
        const int v = QString::localeAwareCompare(a.Aineet, b.Aineet);
        return v != 0 ? v < 0 : paikka(a, b);
      });
      break;
    case 3:
      std::stable_sort(Rivit.begin(), Rivit.end(), [&](const TYoNimiListaRivi& a, const TYoNimiListaRivi& b) {
        const int v = QString::localeAwareCompare(a.Nimi, b.Nimi);
        return v != 0 ? v < 0 : paikka(a, b);
      });
      break;
    default:
      std::stable_sort(Rivit.begin(), Rivit.end(), paikka);
      break;
  }
  return Rivit;
}

bool TulostaYoNimiLista(TCustomForm* Ikkuna, const std::vector<TYoIstuja>& Istujat, const QString& Kirjoitusaika) {
  TVuDerovuTalk* talk = SelkarTalk();
  TKayttajaAsetukset* asetukset = talk && talk->Oikeudet() ? talk->Oikeudet()->Asetukset() : nullptr;
  auto tuloste = std::make_unique<TTulostusTauluSelkar>(Ikkuna);
  tuloste->SetTulosteNimi(NimiListanNimi());
  // A dialog of its own: the seating page turns a dialog to timetabling
  // mode for good.
  auto* f = new TTulostusValintaForm(nullptr);
  tuloste->SetTulostusForm(f);
  tuloste->SetVapautaTulostusForm(true);
  // Captures locals by reference, which holds because the dialog is run through ShowForm below
  // while this function is still active.
  tuloste->OnShowForm = [&](TObject*) {
    f->Clear();
    f->Lista->Items()->Add(NimiListanNimi());
    f->ListaNumerot.push_back(0);
    f->Lista->SetChecked(0, true);
    f->Yo()->KalustaYoIstumajarj(1, asetukset ? asetukset->Asetus(YoNimiListaAsetus, true) : QByteArray());
    if (Ikkuna) CenterForm(f, Ikkuna);
    f->SetParentForm(Ikkuna);
    const int tulos = f->ShowModal();
    f->SetParentForm(nullptr);
    // A cancelled dialog is passed on as the target Hylkaa, the only sign of it that the code
    // after ShowForm looks at.
    if (tulos != mrOk) f->SetTulostusKohde(Hylkaa);
  };
  tuloste->ShowForm();
  if (tuloste->TulostusKohde() == Hylkaa) return false;
  TTulostusYoSivu* yo = f->Yo();
  // Stored only after the cancel check, so a cancelled dialog leaves the saved options as they
  // were.
  if (asetukset) asetukset->SetAsetus(YoNimiListaAsetus, yo->GetYoAsetukset(1), true);
  const bool hetu = yo->chkYoTulostaHetu->Checked();
  const bool aineet = yo->chkYoTulostaAineet->Checked();
  QString otsikko = f->OtsikkoTxt ? f->OtsikkoTxt->Text().trimmed() : QString();
  if (otsikko.isEmpty()) otsikko = NimiListanNimi();
  std::vector<TYoNimiListaRivi> rivit;
  {
    TCursorScope odotus;
    const std::vector<QString> h = hetu ? Hetut(Istujat) : std::vector<QString>(Istujat.size());
    // Exams are fetched also when they are only the sort key and not printed; otherwise order 1
    // would compare empty texts and fall back to seat order.
    const std::vector<QString> a = aineet || yo->GetYoJarjTapa() == 1 ? Aineet(Istujat, Kirjoitusaika)
                                                                       : std::vector<QString>(Istujat.size());
    for (size_t i = 0; i < Istujat.size(); ++i) rivit.push_back({Istujat[i].Paikka, Istujat[i].Nimi, h[i], a[i]});
  }
  TulostaRivit(*tuloste, otsikko, JarjestaYoNimiLista(std::move(rivit), yo->GetYoJarjTapa()), hetu, aineet);
  return true;
}
