// The course menu's grade-book actions: the course's grade books fetched
// into a small cache for one action, the user's choice among them, and the
// registry server moving the window's selected students into the chosen
// book or out of it ("TOPA" in a work thread behind the wait form).
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/askoptionsfrm.h"
#include "platform/ComCtrls.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/StringList.h"
#include "record/kanta.h"
#include "record/kentat.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/gradescreens/pkpohja.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/OhjelmanCachet.h"
#include "session/CliTalk.h"
#include "session/JuppariForm.h"
#include "session/MessageListService.h"
#include "session/SkCliTalk.h"

namespace {

// Both menu actions take the same path: ArvKirjaKurssi finds the course and has the window saved,
// a local TMiniPkCache reads that course's books, the user picks one, and AjaArvKirjaPyynto sends
// the request for the selected students. An empty cache ends either action with a message. The
// list shown and the vector of book numbers are filled side by side, so the chosen line's index
// leads back to the book. Only the move afterwards reloads the card and may write the book into
// the student's record.
QString KirjaPvm(TDateTime Pvm) { return PvmRawToText(DateToPvmRaw(Pvm)); }

// The dates, name and first teacher of a book as its list line shows them.
QString KirjaRivi(const TMiniPkCacheItem& Kirja, const QString& Alku) {
  // Parts that are missing leave no trace: both dates give "start - end name", an end date alone
  // stands without a dash, and the trim removes the space left when there is neither prefix nor
  // date.
  QString r = Alku;
  if (Kirja.StartDate > 0) {
    r += KirjaPvm(Kirja.StartDate);
    if (Kirja.EndDate > 0) r += QStringLiteral(" - ");
  }
  if (Kirja.EndDate > 0) r += KirjaPvm(Kirja.EndDate);
  r = (r + QLatin1Char(' ') + Kirja.Caption).trimmed();
  if (Kirja.FirstTeacher > 0) {
    TOhjelmanCachet* c = OhjelmanCachet();
    // Without the teacher cache the comma is left out along with the name.
    if (TOpettajaCache* o = c ? c->Opettajat() : nullptr)
      r += QStringLiteral(", ") + o->GetNimi(Kirja.FirstTeacher, false);
  }
  return r;
}

bool KirjassaOppilas(const TMiniPkCacheItem& Kirja, int32_t Oppilas) {
  return std::find(Kirja.Students.begin(), Kirja.Students.end(), Oppilas) != Kirja.Students.end();
}

}  // namespace

// ---------------------------------------------------------------------------
// The cache

QString TMiniPkCacheItem::SelectGradebookCaption() const {
  // The dates are shown only as a full range; with one of them missing the name stands alone,
  // unlike in KirjaRivi, which shows a single date too.
  if (StartDate > 0 && EndDate > 0)
    return Caption + QLatin1Char(' ') + KirjaPvm(StartDate) + QStringLiteral(" - ") + KirjaPvm(EndDate);
  return Caption;
}

void TMiniPkCache::Init(int32_t Kurssi) {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientKannat* kannat = ClientKannat();
  TKanta* henk = kannat ? kannat->Known(TKnownKanta::PkHenk) : nullptr;
  TKanta* suor = kannat ? kannat->Known(TKnownKanta::PkSuor) : nullptr;
  // Without a session or either card base the cache stays empty, which the menu actions then
  // report as a course without grade books.
  if (!talk || !henk || !suor) return;
  TPikaHakuOsumat osumat;
  talk->HaeHaku(QStringLiteral("pkhenk"), QStringLiteral("K1=%B0% AND K1000^V1=") + QString::number(Kurssi),
                QStringLiteral("K3"), osumat);
  // One card object of each kind is read over again for every hit, so AddGradebook must take its
  // values at once and keep no pointer to the cards.
  std::unique_ptr<TRekKortti> h = henk->RekKorttiCreate();
  std::unique_ptr<TRekKortti> s = suor->RekKorttiCreate();
  // Queued first so that the reads below come in batches.
  for (const TPikaHakuOsuma& o : osumat) {
    h->AddPrefetch(o.Numero);
    s->AddPrefetch(o.Numero);
  }
  // The two cards of one book share its number, so both are read to the same hit before the book
  // is added.
  for (const TPikaHakuOsuma& o : osumat) {
    h->Read(o.Numero);
    s->Read(o.Numero);
    AddGradebook(o.Numero, h.get(), s.get());
  }
}

void TMiniPkCache::AddGradebook(int32_t ID, TRekKortti* Henk, TRekKortti* Suor) {
  auto i = std::make_unique<TMiniPkCacheItem>();
  i->ID = ID;
  i->Caption = RawToStr(Henk->Get(2));
  i->StartDate = PvmRawToDate(Henk->Get(3), true);
  i->EndDate = PvmRawToDate(Henk->Get(4), true);
  i->FirstTeacher = VarRawToInt(Henk->Get(6));
  // A book without a teacher in field 6 falls back on the first link of field 115; it can still
  // end up with 0, and KirjaRivi then shows no teacher.
  if (i->FirstTeacher == 0) i->FirstTeacher = TLinkMulti::First(Henk->Get(115));
  // Typed digits or a compact integer, as the book's kind.
  i->MaxStudents = PkKirjanTyyppi(Henk->Get(111));
  // The student numbers come from the second card through its Kurssit() list; their count is the
  // book's current size and KirjassaOppilas searches them.
  i->Students = Suor->Kurssit();
  FItems.push_back(std::move(i));
}

// The pointers are borrowed: the cache owns the items, so it has to outlive the array. Both menu
// actions keep the two as locals, the cache declared first.
TMiniPkCacheItemArray TMiniPkCache::GetItems() const {
  TMiniPkCacheItemArray out;
  for (const auto& i : FItems) out.push_back(i.get());
  return out;
}

// ---------------------------------------------------------------------------
// Moving into a grade book and out of one

int32_t TArvPohja::ArvKirjaKurssi() {
  // More than a lookup: 0 tells the caller to stop, and a positive answer means that the window,
  // if there is one, has been saved. Only the first two tabs and a node with a positive number
  // qualify.
  const int sivu = FPageCtrl ? FPageCtrl->ActivePageIndex() : -1;
  if ((sivu != 0 && sivu != 1) || !FStartNode) return 0;
  const int32_t k = FStartNode->Data();
  if (k <= 0) return 0;
  THenkEditIsanta* isanta = FHenkEdit ? FHenkEdit->RekRuutu() : nullptr;
  // Saving comes last, so a click that fits no course saves nothing. If the save fails the action
  // is dropped, since the later reload of the card would lose what is pending.
  if (isanta && !isanta->IsantaTallenna()) return 0;
  return k;
}

bool TArvPohja::AjaArvKirjaPyynto(int32_t Moodi, int32_t Kirja, const QString& Otsikko) {
  THenkEditIsanta* isanta = FHenkEdit ? FHenkEdit->RekRuutu() : nullptr;
  // While the work thread holds the session the tree paints from what it
  // looked up before (a paint would otherwise wait for the request).
  struct TPyynnonAika {
    bool& Kaynnissa;
    // Clears the flag on every way out, an exception included; a flag left set would keep the tree
    // painting from its old lookups.
    ~TPyynnonAika() { Kaynnissa = false; }
  } aika{FPyyntoKaynnissa};
  FPyyntoKaynnissa = true;
  // The request concerns all students selected in the window, not just the one shown; without a
  // window the list is empty. The mode is 8 for the move and 9 for the removal.
  auto pyynto = std::make_unique<TToimeenpanoRequest>(isanta ? isanta->IsantaValitut() : TIntegerArray(), Moodi,
                                                      Kirja);
  pyynto->SetOptioStr(IntToRaw(Kirja));
  TSafeStringList viestit;
  // The callback fills a local list by reference, which holds because the list outlives this call.
  // The cast is valid as the request handed over is of that very type.
  const bool valmis = AjaPyyntoSaikeessa(std::move(pyynto), Otsikko, nullptr, [&viestit](TCustomSelkarRequest& r) {
    auto& t = static_cast<TToimeenpanoRequest&>(r);
    for (int i = 0; t.Virheet() && i < t.Virheet()->Count(); ++i) viestit.Add(t.Virheet()->Get(i));
  });
  // Messages are shown only for a request that ran to its end. A true result does not mean it was
  // free of errors, as those are in the list.
  if (valmis) ShowMessageList(Otsikko, &viestit, 100, moNone);
  return valmis;
}

void TArvPohja::SiirraArvKirjaanClick(TObject*) {
  const int32_t k = ArvKirjaKurssi();
  if (k <= 0) return;
  TClientKurssiCacheBase* kc = FOpsi ? FOpsi->KurssiCache() : nullptr;
  // Without a course cache the messages show the course number in place of its name.
  const QString nimi = kc ? kc->KurssiNimi(k, nullptr, FOpsi.get(), false) : QString::number(k);
  TMiniPkCache cache;
  cache.Init(k);
  const TMiniPkCacheItemArray kirjat = cache.GetItems();
  if (kirjat.empty()) {
    ShowOptionMessage(Format(LocText(6430, QStringLiteral("Kurssille %s ei ole muodostettu arviointikirjoja")), {nimi}),
                      LocText(6431, QStringLiteral("Ei ryhmiä")), nullptr, 0, false, IDI_WARNING, RekIkkuna());
    return;
  }
  // The book recorded for the course, 0 for none. It is negative when it came from an earlier move
  // by this panel, so it is compared by absolute value: -52 means book 52.
  int32_t b = 0;
  if (FOpsi) {
    FOpsi->GetSuoritus(k);
    if (TCustomSuoritus* s = FOpsi->OpsiSuoritus()) b = s->GetArvKirja();
  }
  int32_t g = 0;
  // The sole book is already the recorded one, so there is nothing to choose and the question is
  // skipped; the move itself is still requested.
  if (kirjat.size() == 1 && std::abs(b) == kirjat[0]->ID) {
    g = kirjat[0]->ID;
  } else {
    TStrings* lista = new TStringList();
    std::unique_ptr<TStrings> omistaja(lista);
    TIntegerArray idt;
    std::vector<int> estetyt;
    if (b != 0) {
      const auto tallennettu = std::find_if(kirjat.begin(), kirjat.end(),
                                            [b](const TMiniPkCacheItem* I) { return I->ID == std::abs(b); });
      if (tallennettu != kirjat.end()) {
        // The recorded book is offered on the first line and appears again in its normal place
        // below, both lines leading to the same number.
        lista->Add(LocText(6944, QStringLiteral("Valinnan mukainen arviointikirja")) + QStringLiteral(" (") +
                   (*tallennettu)->SelectGradebookCaption() + QLatin1Char(')'));
        idt.push_back((*tallennettu)->ID);
      } else {
        // Only a notice: the user can still pick among the books that exist.
        ShowOptionMessage(LocText(6945, QStringLiteral("Valintaan tallennettua arviointikirjaa ei löydy")),
                          LocText(6946, QStringLiteral("Puuttuva arviointikirja")), nullptr, 0, false, IDI_WARNING,
                          RekIkkuna());
      }
    }
    THenkEditIsanta* isanta = FHenkEdit ? FHenkEdit->RekRuutu() : nullptr;
    // The mark "valittu" speaks of the shown student alone, so it is left out when several are
    // selected.
    const bool yksi = isanta && isanta->IsantaValitut().size() == 1;
    for (const TMiniPkCacheItem* i : kirjat) {
      const bool valittu = yksi && KirjassaOppilas(*i, FIndex);
      QString r = KirjaRivi(*i, valittu ? LocText(6432, QStringLiteral("valittu")) + QLatin1Char(' ') : QString());
      const int32_t n = static_cast<int32_t>(i->Students.size());
      // A limit below 1 means none, and just the count is shown. With a limit of 30, 24 students
      // give " (24/30)", and 30 or more give the text for a full course.
      if (i->MaxStudents < 1) {
        r += Format(LocText(6434, QStringLiteral(" (%d opp)")), {n});
      } else if (n < i->MaxStudents) {
        r += Format(QStringLiteral(" (%d/%d)"), {n, i->MaxStudents});
      } else {
        r += Format(QStringLiteral(" (%d - %s)"), {n, LocText(6433, QStringLiteral("kurssi täynnä"))});
        estetyt.push_back(lista->Count());
      }
      lista->Add(r);
      idt.push_back(i->ID);
    }
    const int valinta = KysyVaihtoehto(LocText(6435, QStringLiteral("Siirrä valinta arviointikirjaan")),
                                       Format(LocText(6436, QStringLiteral("Kurssin %s ryhmät")), {nimi}), lista,
                                       RekIkkuna(), false, estetyt);
    // A cancelled question or an index outside the list ends the action before anything is sent.
    if (valinta < 0 || valinta >= static_cast<int>(idt.size())) return;
    g = idt[static_cast<size_t>(valinta)];
  }
  if (g <= 0) return;
  if (TVuDerovuTalk* talk = SelkarTalk()) {
    // Type 7 is read from the book's field 30 on the server, and its question comes before the
    // request; a negative answer leaves everything as it was.
    if (PkKirjanTyyppi(talk->GetField(QStringLiteral("pkhenk"), g, 30)) == 7 &&
        AskYesNo(LocText(10826, QStringLiteral("Arviointikirjojen opiskelijatietojen muuttaminen Selkarissa ei "
                                               "päivitä Vakrin ryhmiä. Haluatko jatkaa?")),
                 LocText(6247, QStringLiteral("Siirrä arviointikirjaan"))) < 0)
      return;
  }
  // The program closing meanwhile: whether the students moved is not
  // known, so the record is not told they did.
  if (!AjaArvKirjaPyynto(8, g, LocText(6437, QStringLiteral("Opiskelijan siirto arviointikirjaan")))) return;
  // What the server recorded for the student, whatever its messages said:
  // the window saved before the move, so nothing pending is lost.
  if (THenkEditIsanta* isanta = FHenkEdit ? FHenkEdit->RekRuutu() : nullptr) isanta->IsantaLataaKortti();
  // The book the student was moved into goes into the record negated (a
  // move of this panel, not the choice's own book); no change of the set.
  if (g != b && FOpsi) {
    std::unique_ptr<TSuoritus> s = FOpsi->LuoSuoritus();
    // The new entry starts from what is recorded for the course; the book number is written after
    // it, so the rest carries over and the new book stands.
    s->SetArvPala(FOpsi->GetSuorArvPala(k));
    s->SetIndex(1);
    s->SetArvKirja(-g);
    FOpsi->AddSuoritus(k, s.get());
    // Brings the course's node in the tree in line with the changed record.
    FOpsi->RefreshKurssi(FPuu, k, false);
  }
}

void TArvPohja::PoistaArvKirjastaClick(TObject*) {
  const int32_t k = ArvKirjaKurssi();
  if (k <= 0) return;
  TClientKurssiCacheBase* kc = FOpsi ? FOpsi->KurssiCache() : nullptr;
  const QString nimi = kc ? kc->KurssiNimi(k, nullptr, FOpsi.get(), false) : QString::number(k);
  TMiniPkCache cache;
  cache.Init(k);
  const TMiniPkCacheItemArray kirjat = cache.GetItems();
  if (kirjat.empty()) {
    ShowOptionMessage(Format(LocText(6430, QStringLiteral("Kurssille %s ei ole muodostettu arviointikirjoja")), {nimi}),
                      LocText(6431, QStringLiteral("Ei ryhmiä")), nullptr, 0, false, IDI_WARNING, RekIkkuna());
    return;
  }
  TStrings* lista = new TStringList();
  TIntegerArray idt;
  for (const TMiniPkCacheItem* i : kirjat) {
    // Only books that hold the shown student are offered, by the same test that marks a book as
    // chosen in the move.
    if (!KirjassaOppilas(*i, FIndex)) continue;
    lista->Add(KirjaRivi(*i, QString()));
    idt.push_back(i->ID);
  }
  // The course has books but none with this student, hence a message different from the one above.
  if (idt.empty()) {
    delete lista;
    ShowOptionMessage(
        Format(LocText(6867, QStringLiteral("Opiskelijaa ei löydy yhdestäkään kurssin %s arviointikirjasta.")), {nimi}),
        LocText(6431, QStringLiteral("Ei ryhmiä")), nullptr, 0, false, IDI_INFORMATION, RekIkkuna());
    return;
  }
  const int valinta = KysyVaihtoehto(LocText(6868, QStringLiteral("Poista valinta arviointikirjasta")),
                                     Format(LocText(6436, QStringLiteral("Kurssin %s ryhmät")), {nimi}), lista,
                                     RekIkkuna(), true);
  if (valinta < 0 || valinta >= static_cast<int>(idt.size())) return;
  AjaArvKirjaPyynto(9, idt[static_cast<size_t>(valinta)],
                    LocText(6866, QStringLiteral("Valintojen poisto arviointikirjasta")));
}
